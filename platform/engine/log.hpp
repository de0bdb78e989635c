#pragma once
// The game's log. Lines go to standard error and are kept in memory so tests can read
// them.

#include <string>
#include <string_view>
#include <vector>

namespace pw::log {

void Info(std::string_view line);
void Error(std::string_view line);
/// Every line logged since the last Clear(), oldest first (information and errors).
const std::vector<std::string>& Lines();
void Clear();
/// Whether lines are also printed to standard error (on by default).
void SetEcho(bool on);

}  // namespace pw::log
