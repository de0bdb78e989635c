#pragma once
// Helpers for the end-to-end tests: a temporary folder per test and running the game.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace pw::e2e {

inline std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void Spit(const std::filesystem::path& p, const std::string& text) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out << text;
}

/// A fresh folder for one test, removed afterwards.
class TempDir {
 public:
  TempDir() {
    static int n = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("pw_e2e_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& rel) const { return path_ / rel; }

 private:
  std::filesystem::path path_;
};

struct RunResult {
  int code = -1;
  std::string output;  ///< standard output and error together
};

inline std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

/// Runs the game program in `dir` with `args` and the content folder `content` (the
/// fixture's unless given), offscreen, without sound, on the software renderer (the GL
/// drivers that a machine without a GPU falls back to leak at exit, which the sanitizer
/// build would report).
inline RunResult RunGame(const TempDir& dir, const std::string& args,
                         const std::string& content = PW_E2E_DIR "/content") {
  std::string cmd =
      "cd " + Quote(dir.path().string()) +
      " && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software "
      "PINWHEEL_CONTENT_DIR=" +
      Quote(content) + " " + Quote(PW_GAME_EXE) + " " + args + " > out.txt 2>&1";
  int status = std::system(cmd.c_str());
  RunResult r;
  r.code =
      WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  r.output = Slurp(dir / "out.txt");
  return r;
}

}  // namespace pw::e2e
