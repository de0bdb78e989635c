// Feeds arbitrary bytes to the save reader. Beyond not crashing, a stream that reads must
// write and read back as the same record, and a failure must point inside the input.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "saves/format/save_file.hpp"

namespace {

bool SameFloats(const std::vector<float>& a, const std::vector<float>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * 4) == 0);
}

bool Same(const pw::saves::Save& a, const pw::saves::Save& b) {
  return a.savedItemStr == b.savedItemStr && SameFloats(a.savedHueFlt, b.savedHueFlt) &&
         SameFloats(a.savedSatFlt, b.savedSatFlt) &&
         SameFloats(a.savedBrightFlt, b.savedBrightFlt) &&
         SameFloats(a.savedContrastFlt, b.savedContrastFlt) && a.charactername == b.charactername &&
         a.characterjob == b.characterjob && a.characterbio == b.characterbio &&
         a.characterzodiac == b.characterzodiac && a.posetype == b.posetype;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const pw::saves::ReadResult result = pw::saves::DecodeSave(input);
  if (!result) {
    if (result.error.offset > size || result.error.reason.empty()) __builtin_trap();
    return 0;
  }
  const std::string bytes = pw::saves::EncodeSave(*result.record);
  const pw::saves::ReadResult again = pw::saves::DecodeSave(bytes);
  if (!again || !Same(*again.record, *result.record)) __builtin_trap();
  if (pw::saves::EncodeSave(*again.record) != bytes) __builtin_trap();
  return 0;
}
