/*
 * Appends each message to one process-wide list and, while echo is on, prints it to standard error
 * with its level; Write does both for Info and Error.
 */
#include "platform/engine/log.hpp"

#include <cstdio>

namespace pw::log {
namespace {
struct State {
  std::vector<std::string> lines;
  bool echo = true;
};
State& S() {
  static State s;
  return s;
}
void Write(const char* level, std::string_view line) {
  auto& s = S();
  // The level is not stored with the text. The 10001st line drops the oldest 5000 and leaves 5001.
  s.lines.emplace_back(line);
  // Keep memory bounded in long sessions; tests read recent lines only.
  if (s.lines.size() > 10000) s.lines.erase(s.lines.begin(), s.lines.begin() + 5000);
  if (s.echo)
    std::fprintf(stderr, "[%s] %.*s\n", level, static_cast<int>(line.size()), line.data());
}
}  // namespace

void Info(std::string_view line) {
  Write("info", line);
}
void Error(std::string_view line) {
  Write("error", line);
}
const std::vector<std::string>& Lines() {
  return S().lines;
}
void Clear() {
  S().lines.clear();
}
void SetEcho(bool on) {
  S().echo = on;
}

}  // namespace pw::log
