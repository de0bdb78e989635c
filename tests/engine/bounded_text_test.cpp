#include <gtest/gtest.h>

#include <string>

#include "platform/engine/draw.hpp"

namespace pw {
namespace {

TEST(BoundedText, CutsLongTextAtACharacterStart) {
  EXPECT_EQ(BoundedText("short"), "short");
  EXPECT_EQ(BoundedText(std::string(10'000'000, 'x')).size(), kMaxDrawnText);
  // "é" is two bytes: a cut inside it falls back before it.
  EXPECT_EQ(BoundedText("abé", 3), "ab");
  EXPECT_EQ(BoundedText("abé", 4), "abé");
  EXPECT_EQ(BoundedText("🌸🌸", 5), "🌸");
}

}  // namespace
}  // namespace pw
