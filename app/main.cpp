// pinwheel-style: the game.

#include <cstdio>
#include <string>
#include <vector>

#include "app/game.hpp"
#include "app/options.hpp"

#ifndef PW_VERSION
#define PW_VERSION "0"
#endif

int main(int argc, char** argv) {
  std::string program = "pinwheel-style";
  std::vector<std::string> args(argv + 1, argv + argc);
  auto parsed = pw::app::ParseOptions(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "%s: %s\n\n%s", program.c_str(), parsed.error.c_str(),
                 pw::app::Usage(program).c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(pw::app::Usage(program).c_str(), stdout);
    return 0;
  }
  if (parsed.options.version) {
    std::printf("%s %s\n", program.c_str(), PW_VERSION);
    return 0;
  }
  return pw::app::Run(parsed.options, program);
}
