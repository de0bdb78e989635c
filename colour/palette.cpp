/*
 * Finds the four material values that move a piece's tone towards a wanted colour, and supplies
 * the colours to want. ValuesFor runs a coarse and then a fine grid search over the same
 * arithmetic that Preview evaluates, with a separate path for pictures without colour of their
 * own. The matrices, PlainTurn and Finish must therefore stay in step with the material's kernel,
 * or the values found will show a different colour on screen. HarmoniousColours draws a whole
 * outfit from a Dice, where the order of the draws is part of the result.
 */
#include "colour/palette.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "model/items.hpp"
#include "platform/ui/widgets.hpp"

namespace pw {

namespace {

// Takes 0xRRGGBB and gives an opaque colour: 0xff8000 becomes 1, about 0.502, 0.
constexpr Color Hex(uint32_t rgb) {
  return {static_cast<float>((rgb >> 16) & 0xff) / 255.f,
          static_cast<float>((rgb >> 8) & 0xff) / 255.f, static_cast<float>(rgb & 0xff) / 255.f,
          1.f};
}

// Natural shades first, then a few playful ones: the order a player reads the row in.
constexpr std::array kHair{Hex(0x2a2320), Hex(0x4b3022), Hex(0x7a4528), Hex(0x9c3f24),
                           Hex(0xc8682f), Hex(0xd6a354), Hex(0xeadcb4), Hex(0xf28cb4),
                           Hex(0xa98be0), Hex(0x6fb1e8)};
constexpr std::array kSkin{Hex(0xfbe3d6), Hex(0xf4cdb2), Hex(0xeab894), Hex(0xdba27a),
                           Hex(0xc68b5f), Hex(0xad7248), Hex(0x94603d), Hex(0x7a4a30),
                           Hex(0x5f3824), Hex(0x46291b)};
constexpr std::array kEyes{Hex(0x4a2c1c), Hex(0x7b4a2a), Hex(0x9b7a3a), Hex(0xc8902c),
                           Hex(0x4f9a4e), Hex(0x2f8f8f), Hex(0x3d7fd0), Hex(0x6fb6e8),
                           Hex(0x8a96a3), Hex(0x8a5cc8)};
// HarmoniousColours draws only from the first six of these, so reordering the row changes which
// lips an outfit can get.
constexpr std::array kLips{Hex(0xe0607e), Hex(0xf08cae), Hex(0xf07a62), Hex(0xf4a988),
                           Hex(0xd8343f), Hex(0xb03a6a), Hex(0xd49a8a), Hex(0xc08aa8),
                           Hex(0x8e3a5e), Hex(0xe8885a)};
constexpr std::array kClothes{Hex(0xe23b4b), Hex(0xf08a32), Hex(0xf5d04a), Hex(0x5fbf5a),
                              Hex(0x2ea3a8), Hex(0x3c78d8), Hex(0x8e5ad6), Hex(0xf06aa8),
                              Hex(0xf5f1ea), Hex(0x2b2b33)};
constexpr std::array kTree{Hex(0xd8343f), Hex(0xe8b83a), Hex(0x3fa14a), Hex(0x2ea3a8),
                           Hex(0x4a7fd4), Hex(0x8e5ad6), Hex(0xf06aa8), Hex(0xc9ccd6),
                           Hex(0xc8682f), Hex(0xf5f1ea)};
constexpr std::array kBackground{Hex(0xf7c6d9), Hex(0xf9d3b4), Hex(0xf8ebb0), Hex(0xc4ecd6),
                                 Hex(0xc4e0f7), Hex(0xdccbf2), Hex(0xf6f4f0), Hex(0xf2a07a),
                                 Hex(0x8dbf8a), Hex(0x4a4f7a)};

// Playful hair hues; natural hair comes from the first seven ready hair colours.
constexpr std::array kPlayfulHairHues{330.f, 285.f, 205.f, 165.f, 15.f};
// Used as an index bound into kHair, so it must not exceed that row's length, and the natural
// shades must stay in front.
constexpr size_t kNaturalHair = 7;

using Matrix = std::array<std::array<float, 3>, 3>;

// The product applies b first and then a. The zeroed start matters because the entries are summed
// in place.
Matrix Multiply(const Matrix& a, const Matrix& b) {
  Matrix m{};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      for (int k = 0; k < 3; ++k) m[r][c] += a[r][k] * b[k][c];
  return m;
}

// The luminance-keeping hue rotation and the saturation of the filter-effects colour
// matrices, as the material's kernel uses them.
Matrix HueMatrix(float hue) {
  // Hue 0..1 is one full turn. At 0 the cosine is 1 and the sine 0, which makes the matrix the
  // identity.
  const float t = hue * 2 * std::numbers::pi_v<float>;
  const float a = std::cos(t), b = std::sin(t);
  return {{{0.213f + a * 0.787f - b * 0.213f, 0.715f - a * 0.715f - b * 0.715f,
            0.072f - a * 0.072f + b * 0.928f},
           {0.213f - a * 0.213f + b * 0.143f, 0.715f + a * 0.285f + b * 0.140f,
            0.072f - a * 0.072f - b * 0.283f},
           {0.213f - a * 0.213f - b * 0.787f, 0.715f - a * 0.715f + b * 0.715f,
            0.072f + a * 0.928f + b * 0.072f}}};
}

Matrix SaturationMatrix(float saturation) {
  // The slider's middle is neutral: 0.5 gives k = 1 and the identity, 0 gives three equal luma
  // rows and so a grey, 1 doubles the distance from grey. Each row sums to 1, so greys are left
  // alone.
  const float k = 2 * saturation;
  return {{{0.213f + 0.787f * k, 0.715f - 0.715f * k, 0.072f - 0.072f * k},
           {0.213f - 0.213f * k, 0.715f + 0.285f * k, 0.072f - 0.072f * k},
           {0.213f - 0.213f * k, 0.715f - 0.715f * k, 0.072f + 0.928f * k}}};
}

std::array<float, 3> Apply(const Matrix& m, const std::array<float, 3>& v) {
  return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2],
          m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
          m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

// Contrast and brightness on a colour that hue and saturation have already moved.
Color Finish(const std::array<float, 3>& v, float brightness, float contrast) {
  // Contrast scales around 0.5 and brightness scales the outcome, both neutral at 0.5: with
  // contrast 0.5 and brightness 0.75, 0.4 becomes 0.6. Clamping waits until here, so the matrix
  // steps may pass through values outside 0..1.
  auto channel = [&](float x) {
    return std::clamp(2 * brightness * (2 * contrast * (x - 0.5f) + 0.5f), 0.f, 1.f);
  };
  return {channel(v[0]), channel(v[1]), channel(v[2]), 1};
}

// The material on a plain picture (platform/engine/kernel/colour_kernel.hpp): above the
// middle of the saturation slider the hue slider's own colour comes in.
std::array<float, 3> PlainTurn(const std::array<float, 3>& v, float hue, float saturation,
                               float plain) {
  const auto turned =
      Apply(Multiply(SaturationMatrix(std::min(saturation, 0.5f)), HueMatrix(hue)), v);
  if (saturation <= 0.5f) return turned;
  // Runs from 0 at the middle to 1 at full saturation, so the blend starts without a jump; 0.75
  // mixes both halves equally.
  const float k = 2 * saturation - 1;
  const Color u = FromHsv({hue * 360, 1, 1});
  // The pixel's luma relative to the picture's: a pixel as light as `plain` gives 1 and takes the
  // full hue colour, darker ones keep their shading. The lower bound keeps a very dark picture
  // from blowing up the division.
  const float y = (0.213f * v[0] + 0.715f * v[1] + 0.072f * v[2]) / std::clamp(plain, 0.05f, 1.f);
  return {(1 - k) * turned[0] + k * y * u.r, (1 - k) * turned[1] + k * y * u.g,
          (1 - k) * turned[2] + k * y * u.b};
}

// A distance that weighs green most and blue least, as eyes do.
float Distance(Color a, Color b) {
  // A squared distance, good for ranking candidates only. Alpha plays no part.
  const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return 2 * dr * dr + 4 * dg * dg + 3 * db * db;
}

float Wrap(float degrees) {
  // fmod keeps the sign of its input, hence the correction: -30 becomes 330, and 390 becomes 30.
  float d = std::fmod(degrees, 360.f);
  return d < 0 ? d + 360.f : d;
}

}  // namespace

Hsv ToHsv(Color c) {
  const float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
  const float d = mx - mn;
  Hsv out{0, mx > 0 ? d / mx : 0, mx};
  // Greys leave here with hue 0, before the division by d.
  if (d <= 0) return out;
  // The largest channel picks the third of the colour circle. Red with more blue than green comes
  // out negative: (1, 0, 0.5) gives -0.5, or -30 degrees, which Wrap turns into 330.
  float h = mx == c.r ? (c.g - c.b) / d : mx == c.g ? 2 + (c.b - c.r) / d : 4 + (c.r - c.g) / d;
  out.h = Wrap(h * 60);
  return out;
}

// Takes hues outside 0..360, which callers rely on when they add offsets to a base hue. Hue 90 at
// full saturation and value falls in sector 1 with f = 0.5 and gives (0.5, 1, 0).
Color FromHsv(Hsv c) {
  const float h = Wrap(c.h) / 60, s = std::clamp(c.s, 0.f, 1.f), v = std::clamp(c.v, 0.f, 1.f);
  // A tiny negative hue can round up to exactly 360 in Wrap; the remainder sends that sixth sector
  // back to red.
  const int i = static_cast<int>(h) % 6;
  const float f = h - std::floor(h);
  const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i) {
    case 0:
      return {v, t, p, 1};
    case 1:
      return {q, v, p, 1};
    case 2:
      return {p, v, t, 1};
    case 3:
      return {p, q, v, 1};
    case 4:
      return {t, p, v, 1};
    default:
      return {v, p, q, 1};
  }
}

Color ToneOf(const Object& target) {
  if (const auto* t = target.Get<ItemTone>()) return t->tone;
  return ItemTone{}.tone;
}

float PlainOf(const Object& target) {
  // Takes the same first sprite that ReadColour reads, so the values and the kind of picture
  // belong together.
  const SliderTargets layers = SliderLayers(target);
  return layers.sprites.empty() ? 0.f : layers.sprites.front()->plain;
}

Color Preview(Color tone, const ColourValues& v, float plain) {
  const std::array<float, 3> rgb{tone.r, tone.g, tone.b};
  if (plain > 0)
    return Finish(PlainTurn(rgb, v.hue, v.saturation, plain), v.brightness, v.contrast);
  // Hue first, then saturation, the order in which ValuesFor applies them one at a time.
  const Matrix m = Multiply(SaturationMatrix(v.saturation), HueMatrix(v.hue));
  return Finish(Apply(m, rgb), v.brightness, v.contrast);
}

namespace {

// A plain picture: the wanted hue itself (and a little around it, for a cream tone's own
// tint), how much of it by saturation, how light by brightness.
ColourValues PlainValuesFor(Color tone, Color wanted, float plain) {
  const std::array<float, 3> rgb{tone.r, tone.g, tone.b};
  ColourValues best{};
  float bestDistance = INFINITY;
  // Both passes share best and bestDistance, so the fine pass can only improve on the coarse one.
  auto search = [&](float hueAt, int hueSteps, float hueStep, float sAt, int sSteps, float bAt,
                    int bSteps, float step) {
    for (int i = -hueSteps; i <= hueSteps; ++i) {
      const float h = hueAt + static_cast<float>(i) * hueStep;
      const float hue = h - std::floor(h);
      for (int j = -sSteps; j <= sSteps; ++j) {
        const float s = sAt + static_cast<float>(j) * step;
        // Below the middle none of the wanted hue comes in, so those saturations are not tried;
        // exactly 0.5 stays in for greys.
        if (s < 0.5f || s > 1) continue;
        // Does not depend on brightness, so it is worked out once outside the innermost loop.
        const auto v = PlainTurn(rgb, hue, s, plain);
        for (int k = -bSteps; k <= bSteps; ++k) {
          const float b = bAt + static_cast<float>(k) * step;
          if (b < 0 || b > 1) continue;
          const float d = Distance(Finish(v, b, 0.5f), wanted);
          if (d < bestDistance) bestDistance = d, best = {hue, s, b, 0.5f};
        }
      }
    }
  };
  // A grey wanted colour has no hue to bring: the saturation stays at the middle.
  const Hsv to = ToHsv(wanted);
  const bool hasHue = to.s > 0.06f && to.v > 0.06f;
  // Coarse pass. With a hue it tries 5 hues within 0.02 of the wanted one, saturation 0.5 to 1 and
  // brightness 0 to 1 in steps of 0.05; for a grey only the 21 brightness steps remain.
  search(hasHue ? to.h / 360 : 0, hasHue ? 2 : 0, 0.01f, hasHue ? 0.75f : 0.5f, hasHue ? 5 : 0,
         0.5f, 10, 0.05f);
  const ColourValues coarse = best;
  // Five steps of 0.01 reach one coarse step to either side; candidates beyond the sliders' range
  // are skipped.
  search(coarse.hue, hasHue ? 2 : 0, 0.004f, coarse.saturation, hasHue ? 5 : 0, coarse.brightness,
         5, 0.01f);
  best.hue = best.hue - std::floor(best.hue);
  return best;
}

}  // namespace

ColourValues ValuesFor(Color tone, Color wanted, float plain) {
  if (plain > 0) return PlainValuesFor(tone, wanted, plain);
  const Hsv from = ToHsv(tone), to = ToHsv(wanted);
  // Rotation does nothing to a grey, and a nearly black or grey tone has no dependable hue, so for
  // those only saturation and brightness are searched.
  const bool canTurn = from.s > 0.06f && from.v > 0.06f;
  // The turn needed, as a fraction of a circle: from 350 to 10 degrees is -340, wrapped to 20, or
  // about 0.056.
  const float hue0 = canTurn ? Wrap(to.h - from.h) / 360 : 0;
  const std::array<float, 3> rgb{tone.r, tone.g, tone.b};

  // The rotation does not keep HSV hue exactly, so a few hues around the plain difference
  // are tried; saturation and brightness on a grid, then a finer one around the best.
  ColourValues best{};
  float bestDistance = INFINITY;
  // Steps are counted, not summed, so that no value drifts past 1.
  auto search = [&](float hueAt, int hueSteps, float hueStep, float sAt, float bAt, int steps,
                    float step) {
    for (int i = -hueSteps; i <= hueSteps; ++i) {
      const float h = hueAt + static_cast<float>(i) * hueStep;
      // Brings the hue back into one turn, so -0.02 is tried as 0.98.
      const float hue = h - std::floor(h);
      const auto turned = Apply(HueMatrix(hue), rgb);
      for (int j = -steps; j <= steps; ++j) {
        const float s = sAt + static_cast<float>(j) * step;
        if (s < 0 || s > 1) continue;
        const auto v = Apply(SaturationMatrix(s), turned);
        for (int k = -steps; k <= steps; ++k) {
          const float b = bAt + static_cast<float>(k) * step;
          if (b < 0 || b > 1) continue;
          const float d = Distance(Finish(v, b, 0.5f), wanted);
          // Strictly less, so the earliest of equally good candidates is kept and the result
          // depends on the loop order.
          if (d < bestDistance) bestDistance = d, best = {hue, s, b, 0.5f};
        }
      }
    }
  };
  // Coarse pass over the full range of both sliders: up to 7 hues within 0.06 of the plain
  // difference, times 21 saturations and 21 brightnesses.
  search(hue0, canTurn ? 3 : 0, 0.02f, 0.5f, 0.5f, 10, 0.05f);
  const ColourValues coarse = best;
  // Fine pass of up to 5 by 11 by 11 candidates, spanning one coarse step of saturation and
  // brightness on each side.
  search(coarse.hue, canTurn ? 2 : 0, 0.005f, coarse.saturation, coarse.brightness, 5, 0.01f);
  best.hue = best.hue - std::floor(best.hue);
  return best;
}

// Decor is tested before items. For an item, the first slot in neededslot that has a row of its
// own decides; slots without one are passed over, and an item with none gets Clothes.
PaletteKind PaletteOf(const Object& target) {
  if (target.Get<EquippableDecor>()) return PaletteKind::Tree;
  if (const auto* item = target.Get<EquippableItem>()) {
    for (DollSlot slot : item->neededslot) {
      switch (slot) {
        case DollSlot::Skin:
          return PaletteKind::Skin;
        case DollSlot::Hair:
        case DollSlot::HairBang:
        case DollSlot::HairBack:
        case DollSlot::HairFront:
        case DollSlot::EyeBow:
          return PaletteKind::Hair;
        case DollSlot::Eyes:
          return PaletteKind::Eyes;
        case DollSlot::Mouth:
        case DollSlot::Blush:
          return PaletteKind::Lips;
        default:
          break;
      }
    }
    return PaletteKind::Clothes;
  }
  if (!target.Get<Sprite>() && target.Get<TextureWidget>()) return PaletteKind::Background;
  return PaletteKind::Clothes;
}

// The spans view constant arrays and stay valid. Clothes leaves the switch for the final return,
// which also serves as the fallback.
std::span<const Color> ReadyColours(PaletteKind kind) {
  switch (kind) {
    case PaletteKind::Hair:
      return kHair;
    case PaletteKind::Skin:
      return kSkin;
    case PaletteKind::Eyes:
      return kEyes;
    case PaletteKind::Lips:
      return kLips;
    case PaletteKind::Tree:
      return kTree;
    case PaletteKind::Background:
      return kBackground;
    case PaletteKind::Clothes:
      break;
  }
  return kClothes;
}

// SplitMix64: tiny, fast and with a fixed definition.
uint64_t Dice::Next() {
  // The state moves by a fixed odd step, with unsigned wrap-around, and only the copy in z is
  // scrambled. That is why the state alone is enough to continue a sequence.
  uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

uint32_t Dice::Below(uint32_t n) {
  // Scales the upper 32 bits to the range by multiplying instead of taking a remainder: with n =
  // 4, an upper half of 0x80000000 gives 2. When n is 0 nothing is drawn, so the sequence does not
  // advance.
  return n == 0 ? 0 : static_cast<uint32_t>(((Next() >> 32) * n) >> 32);
}

float Dice::Unit() {
  // Keeps 24 bits, which a float holds exactly, so the largest result is just under 1 and never
  // rounds up to it.
  return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24);
}

// The same dice state gives the same outfit only while the draws keep their order and number; a
// draw added in the middle shifts all later colours. Draws inside a braced list run left to right
// by the language's rules, which a plain function call would not promise.
OutfitColours HarmoniousColours(Dice& dice) {
  const float base = dice.Between(0, 360);
  // Analogous, complementary, split-complementary or triadic accents around the base.
  static constexpr std::array<std::array<float, 2>, 4> kSchemes{
      {{30, -30}, {180, 150}, {150, 210}, {120, 240}}};
  const auto& scheme = kSchemes[dice.Below(kSchemes.size())];

  OutfitColours c;
  c.main = FromHsv({base, dice.Between(0.45f, 0.7f), dice.Between(0.75f, 0.95f)});
  const bool lighter = dice.Chance(0.5f);
  // The sums may pass 360 and FromHsv wraps them: base 300 with an offset of 120 gives hue 60.
  // Either side of the lightness choice takes exactly one draw.
  c.second = FromHsv({base + scheme[0], dice.Between(0.35f, 0.6f),
                      lighter ? dice.Between(0.85f, 0.97f) : dice.Between(0.45f, 0.65f)});
  c.accent = FromHsv({base + scheme[1], dice.Between(0.5f, 0.75f), dice.Between(0.6f, 0.9f)});
  // Now and then a soft white or a deep ink instead of a third hue: it calms the outfit.
  const uint32_t calm = dice.Below(4);
  // Two of the four outcomes are neutrals and draw nothing more. The others use the hue halfway
  // between main and second, so an offset of 120 gives base + 60.
  c.accent2 =
      calm == 0 ? Hex(0xf5f1ea)
      : calm == 1
          ? Hex(0x2b2b33)
          : FromHsv({base + scheme[0] / 2, dice.Between(0.4f, 0.65f), dice.Between(0.7f, 0.92f)});

  // Three outfits in four, on average, get natural hair.
  if (dice.Chance(0.75f)) {
    const Color natural = kHair[dice.Below(kNaturalHair)];
    Hsv h = ToHsv(natural);
    h.h += dice.Between(-6, 6);
    // Clamped before the brows are derived from it, so they are darkened from the value the hair
    // really has.
    h.v = std::clamp(h.v * dice.Between(0.92f, 1.06f), 0.f, 1.f);
    c.hair = FromHsv(h);
    // Brows follow the hair's shifted hue, slightly more saturated and at 70% of its value.
    c.brows = FromHsv({h.h, std::min(1.f, h.s * 1.1f), h.v * 0.7f});
  } else {
    const float hue = kPlayfulHairHues[dice.Below(kPlayfulHairHues.size())];
    c.hair = FromHsv({hue, dice.Between(0.35f, 0.55f), dice.Between(0.85f, 0.95f)});
    c.brows = kHair[1];
  }
  c.eyes = kEyes[dice.Below(kEyes.size())];
  c.lips = kLips[dice.Below(6)];
  return c;
}

}  // namespace pw
