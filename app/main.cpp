// pinwheel-style: the game.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/game.hpp"
#include "app/options.hpp"

#ifndef PW_VERSION
#define PW_VERSION "0"
#endif

namespace {

// Turns a failed write to standard output into exit status 1, so that a caller who sends the text
// to a full disk does not see success.
int Unwritten(const std::string& program) {
  std::fprintf(stderr, "%s: cannot write the output: %s\n", program.c_str(), std::strerror(errno));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string program = "pinwheel-style";
  std::vector<std::string> args(argv + 1, argv + argc);
  auto parsed = pw::app::ParseOptions(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", program.c_str(),
                 parsed.error.c_str(), program.c_str());
    // Status 2 is kept for a bad command line, apart from the 1 of a failed run.
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(pw::app::Usage().c_str(), stdout);
    // The text may still sit in stdio's buffer, so it is flushed here, while the exit status can
    // still tell of an error.
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : Unwritten(program);
  }
  if (parsed.options.version) {
    std::printf("%s %s\n", program.c_str(), PW_VERSION);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : Unwritten(program);
  }
  return pw::app::Run(parsed.options, program);
}
