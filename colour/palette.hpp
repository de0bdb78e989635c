#pragma once
// Ready colours. The colour material only shifts and scales what a piece's art already
// holds, so "make it chestnut brown" means finding the four values that turn this piece's
// own colour (its tone, authored in the catalogue) into chestnut brown. The swatch row and
// "surprise me" both ask that question; the answer is worked out on a float copy of the
// material's arithmetic (platform/engine/kernel/colour_kernel.hpp), on one pixel.

#include <cstdint>
#include <span>

#include "colour/colour.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/object.hpp"

namespace pw {

/// The colour a piece shows at the neutral values: the main colour of the layer that the
/// sliders write first (for eyes, the iris). Authored on every item and decor template.
class ItemTone : public Behaviour<ItemTone> {
 public:
  Color tone{0.8f, 0.55f, 0.4f, 1};
};

/// Hue in degrees 0..360, saturation and value 0..1.
struct Hsv {
  float h = 0, s = 0, v = 0;
};
Hsv ToHsv(Color c);
Color FromHsv(Hsv c);

/// The tone of a target: its ItemTone, or a mid, warm colour for a target without one (the
/// background), so that ready colours still move it the right way.
Color ToneOf(const Object& target);

/// How the material treats a target's first coloured picture: its `Sprite::plain` (the
/// luma of a picture without colour of its own, else 0). 0 for a background.
float PlainOf(const Object& target);

/// What the material makes of `tone` with these four values (alpha 1), on a picture with
/// colour (`plain` 0) or without (`plain` as PlainOf says).
Color Preview(Color tone, const ColourValues& values, float plain = 0);

/// The four values that bring `tone` closest to `wanted`, keeping the contrast neutral. A
/// picture with colour turns its own hue; a plain one (white, cream, grey) takes the wanted
/// hue itself, so that a white dress can be red.
ColourValues ValuesFor(Color tone, Color wanted, float plain = 0);

/// Which row of ready colours suits a target.
enum class PaletteKind : uint8_t { Hair, Skin, Eyes, Lips, Clothes, Tree, Background };
PaletteKind PaletteOf(const Object& target);

/// The ready colours of a kind, in the order the row shows them.
std::span<const Color> ReadyColours(PaletteKind kind);

/// A small, fully specified random source: the same seed gives the same numbers on every
/// machine and compiler (the standard distributions do not promise that).
class Dice {
 public:
  Dice() = default;
  explicit Dice(uint64_t seed) : state_(seed) {}
  /// Dice made from this state throw on from here.
  uint64_t state() const { return state_; }
  uint64_t Next();
  /// 0 .. n-1; 0 when n is 0.
  uint32_t Below(uint32_t n);
  /// 0 <= x < 1.
  float Unit();
  float Between(float lo, float hi) { return lo + (hi - lo) * Unit(); }
  bool Chance(float p) { return Unit() < p; }

 private:
  uint64_t state_ = 0;
};

/// A harmonious set of colours for one outfit: a base hue with its accents, at moderate
/// saturation, and hair, eyes and lips from their own natural or playful ranges.
struct OutfitColours {
  Color main;     ///< the dress, or the top
  Color second;   ///< the skirt or bottoms, layers
  Color accent;   ///< shoes and accessories
  Color accent2;  ///< a second accent for a further accessory
  Color hair;
  Color brows;
  Color eyes;
  Color lips;
};
OutfitColours HarmoniousColours(Dice& dice);

}  // namespace pw
