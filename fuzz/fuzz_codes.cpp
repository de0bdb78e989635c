// Feeds arbitrary bytes to the look-code and backup readers (see
// tests/support/code_checks.hpp for what must hold).

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "tests/support/code_checks.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string fault =
      pwtest::code_checks::CodeFault(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!fault.empty()) {
    std::fprintf(stderr, "%s\n", fault.c_str());
    __builtin_trap();
  }
  return 0;
}
