// make_man: writes the man page of pinwheel-style or pinwheel-save from the same table of
// options that its --help prints. Run by the build.
//
//   make_man pinwheel-style|pinwheel-save VERSION YYYY-MM-DD OUT_FILE

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/options.hpp"
#include "tools/save_cli.hpp"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr,
                 "usage: make_man pinwheel-style|pinwheel-save VERSION YYYY-MM-DD OUT_FILE\n");
    return 2;
  }
  const std::string program = argv[1];
  const pw::cli::Page* page = program == "pinwheel-style"  ? &pw::app::CommandLine()
                              : program == "pinwheel-save" ? &pw::tools::SaveToolCommandLine()
                                                           : nullptr;
  if (!page) {
    std::fprintf(stderr, "make_man: no page for '%s'\n", argv[1]);
    return 2;
  }
  std::FILE* out = std::fopen(argv[4], "wb");
  const std::string text = pw::cli::Man(*page, argv[2], argv[3]);
  if (!out || std::fwrite(text.data(), 1, text.size(), out) != text.size() ||
      std::fclose(out) != 0) {
    std::fprintf(stderr, "make_man: cannot write %s: %s\n", argv[4], std::strerror(errno));
    return 1;
  }
  return 0;
}
