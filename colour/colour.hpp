#pragma once
// The colour material's copies and the tag rule: which sprites of an item carry the four
// colour values, as the sliders write them, as a load restores them and as the save reads
// them. The rule is one table (TagRules()); the three views below read it, so the sliders,
// the save and the load can never disagree about an item.
//
// An item copy is an object with a sprite (its main sprite) whose first and second
// children are the layers the rule can name. A target without a sprite but with a texture
// widget (the background) has that one widget and no layers.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "platform/engine/material.hpp"
#include "platform/engine/object.hpp"
#include "platform/ui/widgets.hpp"

namespace pw {

/// What the colour controls do with a target, named once from the widgets it carries: a
/// piece, which has a sprite (the sliders write the sprites the tag rule names); the
/// background, a texture widget without a sprite (the sliders write it); a text, a label
/// without either (the tint colours it). Anything else takes no colour.
enum class TargetKind : uint8_t { None, Piece, Background, Text };
TargetKind KindOf(const Object& target);

/// A sprite of an item copy that the tag rule can name.
enum class Layer : uint8_t { kMain = 1, kFirstChild = 2, kSecondChild = 4 };

/// A set of layers. Callers always visit them in the order main, first child, second child,
/// which is also the order in which they are written.
struct LayerSet {
  uint8_t bits = 0;

  constexpr LayerSet() = default;
  constexpr LayerSet(std::initializer_list<Layer> layers) {
    for (Layer l : layers) bits |= static_cast<uint8_t>(l);
  }
  constexpr bool has(Layer l) const { return (bits & static_cast<uint8_t>(l)) != 0; }
  friend constexpr bool operator==(LayerSet, LayerSet) = default;
};

/// One row of the tag rule: items whose tag is `tag` and whose number of children lies in
/// minChildren..maxChildren. The last row, with an empty tag, holds every other item.
struct TagRule {
  std::string_view tag;
  size_t minChildren;
  size_t maxChildren;
  LayerSet slider;  ///< the sprites a slider writes
  LayerSet load;    ///< the sprites that share one restored copy
  Layer save;       ///< the sprite the save reads the four values from
};

/// The whole rule, most specific rows first.
std::span<const TagRule> TagRules();
/// The row for an item with this tag and number of children.
const TagRule& FindTagRule(std::string_view tag, size_t children);

/// The sprite of one layer of `item`: its own sprite, or its first or second child's;
/// nullptr when that object is missing or has no sprite.
Sprite* LayerSprite(const Object& item, Layer layer);

/// A new copy of `material` with the four colour values written (its other parameters kept).
/// Without a material (an unconfigured reference) it is a fresh "_Matcolor" holding just
/// those four values, so a slider still has something to write into.
MaterialRef ColourCopy(const MaterialRef& material, const ColourValues& values);
/// The copy with the neutral values: "_HueShift" 0, the other three 0.5.
inline MaterialRef MakeNeutralCopy(const MaterialRef& material) {
  return ColourCopy(material, ColourValues{});
}

/// What a slider writes for a target: the texture widget of a target without a sprite, or
/// the sprites that the tag rule names, in writing order.
struct SliderTargets {
  TextureWidget* texture = nullptr;
  std::vector<Sprite*> sprites;

  bool empty() const { return texture == nullptr && sprites.empty(); }
};

/// The widgets a slider writes for `target`. Empty for a target with neither a sprite nor
/// a texture widget (a text object). Named layers without a sprite are left out.
SliderTargets SliderLayers(const Object& target);

/// The sprites that share the one copy a load restores for `item`, in order. Named layers
/// without a sprite are left out.
std::vector<Sprite*> LoadLayers(const Object& item);

/// The sprite whose material the save reads the four values from, or nullptr when the item
/// has no sprite there. The sprite may hold no material; the caller decides what that means.
Sprite* SaveLayer(const Object& item);

/// The values of `target` as the sliders see them: those of the first widget they write
/// (its texture widget, or the first sprite the tag rule names); neutral where that widget
/// has no material, or for a target the sliders do not write (a text object).
ColourValues ReadColour(const Object& target);

/// Writes all four values into every widget the sliders write for `target`; a widget
/// without a material first gets its own neutral copy of `material`.
void WriteColour(const Object& target, const ColourValues& values, const MaterialRef& material);

/// Her hair is one colour: the other hair pieces (hair, bangs, back and front hair) worn on
/// the same doll as `piece`, in the order they were put on; empty when `piece` is not hair.
std::vector<Object*> HairMates(const Object& piece);

/// RunState::lastItem, the object the colour controls act on, or nullptr when it is unset,
/// destroyed, or about to be removed at the end of this frame (an item just taken off).
Object* LiveColourTarget();

}  // namespace pw
