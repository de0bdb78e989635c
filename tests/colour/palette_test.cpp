// Ready colours: the float model of the material against the kernel itself, how close the
// found values bring a piece to a wanted colour, the palettes by target, and the dice.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <tuple>

#include "colour/palette.hpp"
#include "platform/engine/kernel/colour_kernel.hpp"

namespace pw {
namespace {

Color Hex(uint32_t rgb) {
  return {((rgb >> 16) & 0xff) / 255.f, ((rgb >> 8) & 0xff) / 255.f, (rgb & 0xff) / 255.f, 1};
}

// The kernel's own result for one pixel, of a picture with colour or a plain one.
Color Kernel(Color c, const ColourValues& v, float plain = 0) {
  auto byte = [](float x) { return static_cast<uint32_t>(std::lround(x * 255)); };
  uint32_t px = byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | 0xffu << 24;
  uint32_t out = 0;
  kernel::Recolour(&px, &out, 1,
                   kernel::MakeTransform(v.hue, v.saturation, v.brightness, v.contrast, plain));
  return {(out & 0xff) / 255.f, ((out >> 8) & 0xff) / 255.f, ((out >> 16) & 0xff) / 255.f, 1};
}

float Far(Color a, Color b) {
  return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}

TEST(PaletteTest, ThePreviewIsWhatTheMaterialDraws) {
  const Color tones[] = {Hex(0xcf9262), Hex(0xf7d774), Hex(0x8cc6f0), Hex(0xf7f2f6), Hex(0x2a2320)};
  const ColourValues values[] = {{0, 0.5f, 0.5f, 0.5f},     {0.3f, 0.8f, 0.4f, 0.5f},
                                 {0.75f, 0.1f, 0.9f, 0.5f}, {0.5f, 1, 1, 0.2f},
                                 {0.99f, 0, 0, 1},          {0.12f, 0.6f, 0.7f, 0.8f}};
  for (Color t : tones)
    for (const float plain : {0.f, 0.213f * t.r + 0.715f * t.g + 0.072f * t.b})
      for (const ColourValues& v : values) {
        SCOPED_TRACE(testing::Message()
                     << t.r << "," << t.g << "," << t.b << " h" << v.hue << " s" << v.saturation
                     << " b" << v.brightness << " plain " << plain);
        EXPECT_LT(Far(Preview(t, v, plain), Kernel(t, v, plain)), 3.f / 255);
      }
}

TEST(PaletteTest, ReadyColoursAreReachedFromEveryKindOfTone) {
  // Hair art is light brown, clothes are pastels; each should come close to ready colours
  // of its own kind, and no ready colour may leave the piece unchanged by accident.
  struct Case {
    Color tone;
    PaletteKind kind;
    float worst;  // the largest channel error allowed for any ready colour
  };
  const Case cases[] = {{Hex(0xcf9262), PaletteKind::Hair, 0.2f},
                        {Hex(0xfde3d3), PaletteKind::Skin, 0.2f},
                        {Hex(0x8cc6f0), PaletteKind::Clothes, 0.25f},
                        {Hex(0xf7d774), PaletteKind::Clothes, 0.25f},
                        {Hex(0x9b82dc), PaletteKind::Eyes, 0.25f}};
  for (const Case& c : cases) {
    float worst = 0, sum = 0;
    for (Color want : ReadyColours(c.kind)) {
      const ColourValues v = ValuesFor(c.tone, want);
      for (float x : {v.hue, v.saturation, v.brightness, v.contrast}) {
        EXPECT_GE(x, 0.f);
        EXPECT_LE(x, 1.f);
      }
      const float e = Far(Kernel(c.tone, v), want);
      worst = std::max(worst, e);
      sum += e;
    }
    EXPECT_LT(worst, c.worst) << static_cast<int>(c.kind);
  }
}

TEST(PaletteTest, APlainPieceTakesEveryReadyColourAsThatColour) {
  // White, cream and grey art (luma as the catalogue marks it): every ready colour of
  // clothes and of the tree comes out as itself, each from its own values.
  struct Case {
    Color tone;
    float plain;
  };
  const Case cases[] = {
      {Hex(0xf7f2f6), 0.9543f}, {Hex(0xf4e6cf), 0.9072f}, {Hex(0xaab4c8), 0.6948f}};
  for (const Case& c : cases)
    for (PaletteKind kind : {PaletteKind::Clothes, PaletteKind::Tree}) {
      std::set<std::tuple<float, float, float>> distinct;
      for (Color want : ReadyColours(kind)) {
        SCOPED_TRACE(testing::Message()
                     << c.tone.r << " wanting " << want.r << "," << want.g << "," << want.b);
        const ColourValues v = ValuesFor(c.tone, want, c.plain);
        EXPECT_LT(Far(Kernel(c.tone, v, c.plain), want), 0.1f);
        distinct.insert({v.hue, v.saturation, v.brightness});
      }
      EXPECT_EQ(distinct.size(), ReadyColours(kind).size());
    }
}

TEST(PaletteTest, TheDiceReplayFromTheirSeed) {
  Dice a(42), b(42), c(43);
  std::set<uint32_t> seen;
  for (int i = 0; i < 100; ++i) {
    const uint64_t x = a.Next();
    EXPECT_EQ(x, b.Next());
    EXPECT_NE(x, c.Next());
  }
  // A fixed first number, so that an outfit replays on every compiler and machine.
  EXPECT_EQ(Dice(1).Next(), 0x910a2dec89025cc1ull);
  for (int i = 0; i < 1000; ++i) {
    const uint32_t n = a.Below(7);
    ASSERT_LT(n, 7u);
    seen.insert(n);
    const float u = a.Unit();
    ASSERT_GE(u, 0.f);
    ASSERT_LT(u, 1.f);
  }
  EXPECT_EQ(seen.size(), 7u);
  EXPECT_EQ(a.Below(0), 0u);
}

TEST(PaletteTest, OutfitColoursAreModerateAndHairIsHair) {
  Dice dice(7);
  for (int i = 0; i < 200; ++i) {
    const OutfitColours c = HarmoniousColours(dice);
    for (Color x : {c.main, c.second, c.accent}) {
      const Hsv h = ToHsv(x);
      EXPECT_LE(h.s, 0.76f);
      EXPECT_GE(h.v, 0.44f);
    }
    const Hsv hair = ToHsv(c.hair);
    EXPECT_LE(hair.s, 0.8f) << "no neon hair";
  }
}

TEST(PaletteTest, HsvRoundTrips) {
  for (uint32_t rgb : {0xff0000u, 0x00ff80u, 0x123456u, 0xffffffu, 0x000000u, 0xcf9262u}) {
    const Color c = Hex(rgb);
    EXPECT_LT(Far(FromHsv(ToHsv(c)), c), 1e-4f) << std::hex << rgb;
  }
}

}  // namespace
}  // namespace pw
