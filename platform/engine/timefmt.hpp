#pragma once
// Local date and time, and formatting by pattern.

#include <string>
#include <string_view>

namespace pw {

struct LocalTime {
  int year = 1970, month = 1, day = 1;   ///< month 1-12, day 1-31
  int hour = 0, minute = 0, second = 0;  ///< hour 0-23
};

LocalTime LocalTimeNow();

/// Formats `t` by `pattern`: "yyyy" year, "MM" month, "dd" day, "HH" hour 00-23, "hh"
/// hour 01-12 (no AM/PM marker), "mm" minute, "ss" second; every other character is kept
/// as it is. "yyyyMMdd_hh-mm-ss" at 14:05:09 on 31 January 2024 gives "20240131_02-05-09".
std::string FormatTime(const LocalTime& t, std::string_view pattern);

}  // namespace pw
