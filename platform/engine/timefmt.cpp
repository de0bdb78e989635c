/*
 * Reads the system clock as local calendar fields, and renders such fields through a pattern
 * scanned once from left to right, zero-padding the numbers and copying whatever is no token.
 */
#include "platform/engine/timefmt.hpp"

#include <ctime>

namespace pw {

LocalTime LocalTimeNow() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string FormatTime(const LocalTime& t, std::string_view pattern) {
  auto two = [](int v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
  };
  std::string out;
  size_t i = 0;
  // substr stops at the end of the pattern, so a lone trailing "M" matches no token and is copied
  // as it is.
  auto starts = [&](std::string_view tok) { return pattern.substr(i, tok.size()) == tok; };
  while (i < pattern.size()) {
    if (starts("yyyy")) {
      std::string y = std::to_string(t.year);
      while (y.size() < 4) y = "0" + y;
      out += y;
      i += 4;
    } else if (starts("MM")) {
      out += two(t.month), i += 2;
    } else if (starts("dd")) {
      out += two(t.day), i += 2;
    } else if (starts("HH")) {
      out += two(t.hour), i += 2;
    } else if (starts("hh")) {
      int h = t.hour % 12;
      // Hours 0 and 12 both show as 12, and 13 as 01.
      out += two(h == 0 ? 12 : h), i += 2;
    } else if (starts("mm")) {
      out += two(t.minute), i += 2;
    } else if (starts("ss")) {
      out += two(t.second), i += 2;
    } else {
      out += pattern[i++];
    }
  }
  return out;
}

}  // namespace pw
