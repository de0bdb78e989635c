#pragma once
// Two saved dolls compared field by field, the colour values by their bits: a round trip
// must keep -0, NaN payloads and the last bit of every float.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "saves/format/save_file.hpp"

namespace pwtest {

inline std::vector<std::uint32_t> FloatBits(const std::vector<float>& v) {
  std::vector<std::uint32_t> out;
  for (float f : v) out.push_back(std::bit_cast<std::uint32_t>(f));
  return out;
}

inline void ExpectSameSave(const pw::saves::Save& a, const pw::saves::Save& b) {
  EXPECT_EQ(a.savedItemStr, b.savedItemStr);
  EXPECT_EQ(FloatBits(a.savedHueFlt), FloatBits(b.savedHueFlt));
  EXPECT_EQ(FloatBits(a.savedSatFlt), FloatBits(b.savedSatFlt));
  EXPECT_EQ(FloatBits(a.savedBrightFlt), FloatBits(b.savedBrightFlt));
  EXPECT_EQ(FloatBits(a.savedContrastFlt), FloatBits(b.savedContrastFlt));
  EXPECT_EQ(a.charactername, b.charactername);
  EXPECT_EQ(a.characterjob, b.characterjob);
  EXPECT_EQ(a.characterbio, b.characterbio);
  EXPECT_EQ(a.characterzodiac, b.characterzodiac);
  EXPECT_EQ(a.posetype, b.posetype);
}

}  // namespace pwtest
