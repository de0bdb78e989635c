// Holds the flat JSON document to its promise: on every input it accepts and rejects what
// nlohmann::json accepts and rejects, and reads the same values.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "tests/support/json_agreement.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string disagreement = pw::test::JsonDisagreement(text);
  if (!disagreement.empty()) {
    std::fprintf(stderr, "%s\n", disagreement.c_str());
    __builtin_trap();
  }
  return 0;
}
