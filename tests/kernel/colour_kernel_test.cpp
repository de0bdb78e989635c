#include "platform/engine/kernel/colour_kernel.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

namespace k = pw::kernel;
using Rgba = std::array<uint8_t, 4>;

uint32_t Pack(Rgba c) {
  uint32_t p;
  std::memcpy(&p, c.data(), 4);
  return p;
}

Rgba Unpack(uint32_t p) {
  Rgba c;
  std::memcpy(c.data(), &p, 4);
  return c;
}

std::vector<uint32_t> Apply(k::KernelPath path, const std::vector<uint32_t>& src,
                            const k::ColourTransform& t) {
  std::vector<uint32_t> dst(src.size());
  EXPECT_TRUE(k::RecolourWith(path, src.data(), dst.data(), src.size(), t));
  return dst;
}

/// A generator whose seed is printed, so that a failure can be replayed with PW_TEST_SEED.
std::mt19937 SeededRng() {
  const char* fixed = std::getenv("PW_TEST_SEED");
  const uint32_t seed =
      fixed ? static_cast<uint32_t>(std::strtoul(fixed, nullptr, 10)) : std::random_device{}();
  std::cout << "colour kernel test seed: " << seed << " (replay with PW_TEST_SEED=" << seed
            << ")\n";
  return std::mt19937(seed);
}

std::vector<uint32_t> RandomPixels(std::mt19937& rng, size_t n) {
  std::vector<uint32_t> px(n);
  for (auto& p : px) p = rng();
  for (size_t i = 0; i < n; i += 7) px[i] &= 0x00FFFFFFu;  // fully transparent ones too
  return px;
}

TEST(ColourKernel, NeutralLeavesEveryColourBitExact) {
  const auto t = k::MakeTransform(0.f, 0.5f, 0.5f, 0.5f);
  EXPECT_TRUE(t.IsIdentity());

  std::vector<uint32_t> all(size_t{1} << 24);
  for (uint32_t c = 0; c < all.size(); ++c) all[c] = c | ((c * 2654435761u) & 0xFF000000u);
  for (const auto path : k::AvailablePaths()) {
    SCOPED_TRACE(k::PathName(path));
    // Through the arithmetic, not only the copy shortcut.
    EXPECT_TRUE(Apply(path, all, t) == all);
  }
  std::vector<uint32_t> copy(all.size());
  k::Recolour(all.data(), copy.data(), all.size(), t);
  EXPECT_TRUE(copy == all);
}

struct Case {
  const char* name;
  float hue, saturation, brightness, contrast;
  Rgba in, expected;
};

// Expected values from the mapping documented in the header, within one step of rounding.
const Case kCases[] = {
    {"brightness 0 is black", 0, 0.5f, 0, 0.5f, {200, 120, 40, 77}, {0, 0, 0, 77}},
    {"brightness 1 doubles", 0, 0.5f, 1, 0.5f, {100, 60, 10, 255}, {200, 120, 20, 255}},
    {"brightness 1 clamps at white", 0, 0.5f, 1, 0.5f, {200, 128, 0, 9}, {255, 255, 0, 9}},
    {"brightness 0.25 halves", 0, 0.5f, 0.25f, 0.5f, {200, 100, 2, 1}, {100, 50, 1, 1}},
    {"contrast 0 is mid grey", 0, 0.5f, 0.5f, 0, {250, 3, 90, 128}, {128, 128, 128, 128}},
    {"contrast 1 spreads from mid grey", 0, 0.5f, 0.5f, 1, {64, 100, 200, 255}, {0, 72, 255, 255}},
    {"contrast 0 then brightness", 0, 0.5f, 1, 0, {1, 2, 3, 4}, {255, 255, 255, 4}},
    {"saturation 0 is luma grey", 0, 0, 0.5f, 0.5f, {255, 0, 0, 255}, {54, 54, 54, 255}},
    {"saturation 0 of green", 0, 0, 0.5f, 0.5f, {0, 200, 0, 3}, {143, 143, 143, 3}},
    {"saturation 1 doubles chroma", 0, 1, 0.5f, 0.5f, {200, 100, 50, 200}, {255, 82, 0, 200}},
    {"hue keeps grey", 0.37f, 0.5f, 0.5f, 0.5f, {90, 90, 90, 255}, {90, 90, 90, 255}},
    {"transparent pixel keeps alpha 0", 0, 0.5f, 1, 0.5f, {10, 20, 30, 0}, {20, 40, 60, 0}},
};

TEST(ColourKernel, MappingTable) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto t = k::MakeTransform(c.hue, c.saturation, c.brightness, c.contrast);
    const std::vector<uint32_t> src(37, Pack(c.in));  // long enough for every vector width
    for (const auto path : k::AvailablePaths()) {
      SCOPED_TRACE(k::PathName(path));
      for (const uint32_t p : Apply(path, src, t)) {
        const Rgba out = Unpack(p);
        EXPECT_EQ(out[3], c.expected[3]);
        for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(out[ch], c.expected[ch], 1) << "channel " << ch;
      }
    }
  }
}

TEST(ColourKernel, HueTurnsAFullCircle) {
  // Pure red walks to green at a third of a turn and to blue at two thirds.
  const std::vector<uint32_t> red{Pack({255, 0, 0, 255})};
  const auto dominant = [&](float hue) {
    const Rgba c =
        Unpack(Apply(k::KernelPath::kScalar, red, k::MakeTransform(hue, .5f, .5f, .5f))[0]);
    return c[0] > c[1] && c[0] > c[2] ? 0 : c[1] > c[2] ? 1 : 2;
  };
  EXPECT_EQ(dominant(0.f), 0);
  EXPECT_EQ(dominant(1.f / 3), 1);
  EXPECT_EQ(dominant(2.f / 3), 2);

  for (const float s : {0.f, 0.3f, 0.5f, 1.f})
    for (const float b : {0.1f, 0.5f, 0.9f})
      for (const float c : {0.f, 0.5f, 0.8f})
        EXPECT_EQ(k::MakeTransform(1.f, s, b, c), k::MakeTransform(0.f, s, b, c))
            << s << " " << b << " " << c;
  EXPECT_TRUE(k::MakeTransform(1.f, .5f, .5f, .5f).IsIdentity());
}

TEST(ColourKernel, PicturesWithColourDrawExactlyAsTheyAlwaysHave) {
  // Every saved doll keeps her look: a grid of parameters over a cube of colours, hashed,
  // against the hash the game's first colour material gave (checked there pixel by pixel).
  std::vector<uint32_t> cube;
  for (int r = 0; r < 256; r += 15)
    for (int g = 0; g < 256; g += 15)
      for (int b = 0; b < 256; b += 15)
        cube.push_back(Pack({uint8_t(r), uint8_t(g), uint8_t(b), 255}));
  std::vector<uint32_t> out(cube.size());
  uint64_t hash = 1469598103934665603ull;  // FNV-1a over the pixels drawn
  constexpr int kSteps = 5;
  for (int h = 0; h < kSteps; ++h)
    for (int s = 0; s < kSteps; ++s)
      for (int b = 0; b < kSteps; ++b)
        for (int c = 0; c < kSteps; ++c) {
          const auto at = [](int i) { return static_cast<float>(i) / (kSteps - 1); };
          k::Recolour(cube.data(), out.data(), cube.size(),
                      k::MakeTransform(at(h), at(s), at(b), at(c)));
          for (uint32_t v : out) hash = (hash ^ v) * 1099511628211ull;
        }
  EXPECT_EQ(hash, 0x34d9a9288fbb14caull);
}

TEST(ColourKernel, APlainPictureTakesTheHueOfTheSliderItself) {
  const float white = 0.96f;  // the luma of a white dress's main colour
  const std::vector<uint32_t> dress(37, Pack({247, 242, 246, 255}));
  const auto drawn = [&](float h, float s, float b, float plain) {
    return Unpack(Apply(k::ActivePath(), dress, k::MakeTransform(h, s, b, 0.5f, plain))[36]);
  };
  // Neutral is still the identity, and at or below the middle of saturation a plain
  // picture is drawn as a coloured one is.
  EXPECT_TRUE(k::MakeTransform(0, 0.5f, 0.5f, 0.5f, white).IsIdentity());
  for (const float s : {0.f, 0.2f, 0.5f})
    for (const float h : {0.f, 0.4f})
      EXPECT_EQ(k::MakeTransform(h, s, 0.3f, 0.7f, white), k::MakeTransform(h, s, 0.3f, 0.7f))
          << h << " " << s;
  // At the top of saturation the white dress is the slider's colour: red at hue 0, green
  // at a third of a turn, blue at two thirds; halfway up it is a pastel of it.
  struct Case {
    float hue, saturation;
    Rgba expected;
  };
  const Case cases[] = {{0, 1, {255, 0, 0, 255}},
                        {1.f / 3, 1, {0, 255, 0, 255}},
                        {2.f / 3, 1, {0, 0, 255, 255}},
                        {0, 0.75f, {251, 123, 125, 255}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hue << " " << c.saturation);
    const Rgba out = drawn(c.hue, c.saturation, 0.5f, white);
    for (int ch = 0; ch < 4; ++ch) EXPECT_NEAR(out[ch], c.expected[ch], 2) << "channel " << ch;
  }
  // Brightness darkens the new colour, keeping its hue; the outline stays darker.
  const Rgba deep = drawn(0, 1, 0.25f, white);
  EXPECT_NEAR(deep[0], 128, 2);
  EXPECT_EQ(deep[1], 0);
  const Rgba outline =
      Unpack(Apply(k::ActivePath(), std::vector<uint32_t>(37, Pack({60, 60, 60, 255})),
                   k::MakeTransform(0, 1, 0.5f, 0.5f, white))[36]);
  EXPECT_NEAR(outline[0], 62, 2);
  EXPECT_EQ(outline[1], 0);
  // A grey picture's shades lift to the full colour: its main colour is the colour asked.
  const Rgba grey =
      Unpack(Apply(k::ActivePath(), std::vector<uint32_t>(37, Pack({170, 180, 200, 255})),
                   k::MakeTransform(2.f / 3, 1, 0.5f, 0.5f, 0.7f))[36]);
  EXPECT_EQ(grey[0], 0);
  EXPECT_GE(grey[2], 250);
}

TEST(ColourKernel, SaturationZeroIsGreyAndContrastZeroIsFlat) {
  auto rng = SeededRng();
  const auto src = RandomPixels(rng, 4096);
  std::uniform_real_distribution<float> unit(0.f, 1.f);
  for (int round = 0; round < 8; ++round) {
    const float h = unit(rng), s = unit(rng), b = unit(rng), c = unit(rng);
    SCOPED_TRACE(testing::Message() << h << " " << s << " " << b << " " << c);
    for (const uint32_t p : Apply(k::ActivePath(), src, k::MakeTransform(h, 0.f, b, c))) {
      const Rgba g = Unpack(p);
      ASSERT_TRUE(g[0] == g[1] && g[1] == g[2]);
    }
    const auto flat = Apply(k::ActivePath(), src, k::MakeTransform(h, s, b, 0.f));
    const uint32_t rgb = flat[0] & 0x00FFFFFFu;
    for (const uint32_t p : flat) ASSERT_EQ(p & 0x00FFFFFFu, rgb);
  }
  const auto grey = Apply(k::ActivePath(), src, k::MakeTransform(0.4f, 0.9f, 0.5f, 0.f));
  EXPECT_EQ(Unpack(grey[0]), (Rgba{128, 128, 128, Unpack(src[0])[3]}));
}

TEST(ColourKernel, BrightnessNeverDarkens) {
  auto rng = SeededRng();
  const auto src = RandomPixels(rng, 2048);
  const std::array<std::array<float, 3>, 4> others{
      {{0.f, 0.5f, 0.5f}, {0.3f, 1.f, 0.9f}, {0.8f, 0.1f, 0.2f}, {0.55f, 0.7f, 1.f}}};
  for (const auto& [h, s, c] : others) {
    SCOPED_TRACE(testing::Message() << h << " " << s << " " << c);
    std::vector<uint32_t> previous(src.size(), 0);
    for (int step = 0; step <= 64; ++step) {
      const auto out = Apply(k::ActivePath(), src, k::MakeTransform(h, s, step / 64.f, c));
      for (size_t i = 0; i < src.size(); ++i) {
        const Rgba now = Unpack(out[i]), before = Unpack(previous[i]);
        for (int ch = 0; ch < 3; ++ch)
          ASSERT_GE(now[ch], before[ch]) << "step " << step << " pixel " << i << " ch " << ch;
        if (step == 0) {
          ASSERT_EQ(out[i] & 0x00FFFFFFu, 0u) << "brightness 0 is not black at " << i;
        }
      }
      previous = out;
    }
  }
}

TEST(ColourKernel, OutOfRangeAndNanParametersAreClamped) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Clamp {
    std::array<float, 4> given, same_as;
  };
  const Clamp cases[] = {
      {{nan, nan, nan, nan}, {0, 0.5f, 0.5f, 0.5f}},
      {{-1, -1, -1, -1}, {0, 0, 0, 0}},
      {{7, 2, 3, 1.5f}, {1, 1, 1, 1}},
      {{inf, -inf, inf, -inf}, {1, 0, 1, 0}},
      {{-0.2f, nan, 0.7f, 9}, {0, 0.5f, 0.7f, 1}},
      {{1.5f, 0.2f, nan, 0.3f}, {0, 0.2f, 0.5f, 0.3f}},
  };
  for (const auto& c : cases) {
    const auto& g = c.given;
    const auto& w = c.same_as;
    EXPECT_EQ(k::MakeTransform(g[0], g[1], g[2], g[3]), k::MakeTransform(w[0], w[1], w[2], w[3]))
        << g[0] << " " << g[1] << " " << g[2] << " " << g[3];
  }
  EXPECT_TRUE(k::MakeTransform(nan, nan, nan, nan).IsIdentity());
}

TEST(ColourKernel, EveryPathMatchesScalarAndKeepsAlpha) {
  auto rng = SeededRng();
  std::uniform_real_distribution<float> param(-0.2f, 1.2f);  // some out of range on purpose
  std::uniform_int_distribution<size_t> length(0, 100), offset(0, 15);

  const auto random = [&] {
    // Half of them for plain pictures (white, cream or grey art).
    const float plain = rng() % 2 ? 0.f : param(rng);
    return k::MakeTransform(param(rng), param(rng), param(rng), param(rng), plain);
  };
  const auto check = [&](size_t n, size_t skip, bool in_place, const k::ColourTransform& t) {
    constexpr size_t kGuard = 4;  // pixels after the end that must stay untouched
    const auto buffer = RandomPixels(rng, skip + n + kGuard);
    const uint32_t* src = buffer.data() + skip;  // unaligned starts
    std::vector<uint32_t> expected(src, src + n);
    k::RecolourWith(k::KernelPath::kScalar, src, expected.data(), n, t);
    for (size_t i = 0; i < n; ++i)
      ASSERT_EQ(Unpack(expected[i])[3], Unpack(src[i])[3]) << "alpha changed at " << i;
    for (const auto path : k::AvailablePaths()) {
      SCOPED_TRACE(testing::Message() << k::PathName(path) << " n=" << n << " skip=" << skip
                                      << " in_place=" << in_place);
      std::vector<uint32_t> out = buffer;
      if (!in_place) std::fill(out.begin(), out.end(), 0xDEADBEEFu);
      uint32_t* dst = out.data() + skip;
      ASSERT_TRUE(k::RecolourWith(path, in_place ? dst : src, dst, n, t));
      ASSERT_TRUE(std::equal(dst, dst + n, expected.begin()));
      for (size_t i = 0; i < out.size(); ++i) {
        if (i >= skip && i < skip + n) continue;
        ASSERT_EQ(out[i], in_place ? buffer[i] : 0xDEADBEEFu) << "wrote outside at " << i;
      }
    }
  };
  for (int round = 0; round < 300; ++round)
    check(length(rng), offset(rng), round % 3 == 0, random());
  // Large enough for the streaming stores, with an odd length and start.
  check((size_t{3} << 19) + 13, 3, false, random());
  check((size_t{3} << 19) + 5, 1, true, random());
  // Sums far outside 16 bits (a plain picture of a dark main colour at full saturation and
  // contrast): the vector paths saturate where the scalar one clamps.
  for (const float b : {0.01f, 0.3f, 1.f})
    for (const float c : {0.5f, 1.f}) check(200, 1, false, k::MakeTransform(0.1f, 1, b, c, 0.05f));
}

TEST(ColourKernel, RecolourUsesTheFastestPath) {
  auto rng = SeededRng();
  const auto src = RandomPixels(rng, 1000);
  const auto t = k::MakeTransform(0.6f, 0.8f, 0.4f, 0.7f);
  std::vector<uint32_t> out(src.size());
  k::Recolour(src.data(), out.data(), src.size(), t);
  EXPECT_TRUE(out == Apply(k::KernelPath::kScalar, src, t));
  EXPECT_EQ(k::AvailablePaths().front(), k::KernelPath::kScalar);
  EXPECT_EQ(k::ActivePath(), k::AvailablePaths().back());
}

}  // namespace
