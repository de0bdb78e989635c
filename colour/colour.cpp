/*
 * Maps an object to the sprites or texture widget that hold its colour, and reads or writes the
 * four values there. An item's tag and child count pick a row of kRules, the row names layers for
 * the slider, load or save, and LayerSprite turns each layer into a sprite. ReadColour and
 * WriteColour both start from SliderLayers, so they agree on the target. The pointers are looked
 * up again on each call and belong to the item, so they should not outlive a change to its
 * children.
 */
#include "colour/colour.hpp"

#include <array>
#include <limits>

#include "model/items.hpp"
#include "model/run_state.hpp"
#include "platform/engine/engine.hpp"

namespace pw {

namespace {

// The upper bound is inclusive, so the largest size_t leaves a row open-ended.
constexpr size_t kAny = std::numeric_limits<size_t>::max();
constexpr Layer kMain = Layer::kMain;
constexpr Layer kFirst = Layer::kFirstChild;
constexpr Layer kSecond = Layer::kSecondChild;

// - "3layers" with a single child: a slider writes the main sprite only, because that is
//   all a load restores and the save reads, so what the player sees survives a reload.
// - "eyes" with two or more children are written and restored through the first child but
//   saved from the main sprite, as saved dolls have always been (the game's own eyes have
//   a single iris child, which saves from the child).
// clang-format off
constexpr std::array kRules{
    //      tag        children      slider writes              load shares                save
    TagRule{"eyes",    0, 0,    {kMain},                   {kMain},                   kMain},
    TagRule{"eyes",    1, 1,    {kFirst},                  {kFirst},                  kFirst},
    TagRule{"eyes",    2, kAny, {kFirst},                  {kFirst},                  kMain},
    TagRule{"hair",    0, 0,    {kMain},                   {kMain},                   kMain},
    TagRule{"hair",    1, kAny, {kMain, kFirst},           {kMain, kFirst},           kMain},
    TagRule{"2layers", 0, 0,    {kMain},                   {kMain},                   kMain},
    TagRule{"2layers", 1, kAny, {kMain, kFirst},           {kMain, kFirst},           kMain},
    TagRule{"3layers", 0, 0,    {kMain},                   {kMain},                   kMain},
    TagRule{"3layers", 1, 1,    {kMain},                   {kMain},                   kMain},
    TagRule{"3layers", 2, kAny, {kMain, kFirst, kSecond},  {kMain, kFirst, kSecond},  kMain},
    TagRule{"",        0, kAny, {kMain},                   {kMain},                   kMain},
};
// clang-format on

constexpr std::array kWritingOrder{kMain, kFirst, kSecond};

// Walks kWritingOrder instead of the set, which has no order of its own. ReadColour relies on
// this: it takes the front sprite as the one that speaks for the item.
std::vector<Sprite*> SpritesOf(const Object& item, LayerSet layers) {
  std::vector<Sprite*> out;
  for (Layer l : kWritingOrder)
    if (layers.has(l))
      if (Sprite* s = LayerSprite(item, l)) out.push_back(s);
  return out;
}

// Uses the current child count, so adding a child can change the row: a "3layers" item goes from
// main only at one child to all three layers at two.
const TagRule& RuleFor(const Object& item) {
  return FindTagRule(item.tag(), item.childCount());
}

}  // namespace

std::span<const TagRule> TagRules() {
  return kRules;
}

// The first matching row wins. The rows of each named tag cover all counts from 0 up without a
// gap, so "eyes" with 3 children lands on its 2..kAny row and the fallback serves the other tags.
// The reference points into a constant table and stays valid.
const TagRule& FindTagRule(std::string_view tag, size_t children) {
  for (const TagRule& r : kRules)
    if (r.tag == tag && children >= r.minChildren && children <= r.maxChildren) return r;
  return kRules.back();
}

Sprite* LayerSprite(const Object& item, Layer layer) {
  const Object* o = &item;
  if (layer == Layer::kFirstChild) o = item.child(0);
  if (layer == Layer::kSecondChild) o = item.child(1);
  return o ? o->Get<Sprite>() : nullptr;
}

// Cloning keeps the values out of the material passed in, which other sprites may share.
MaterialRef ColourCopy(const MaterialRef& material, const ColourValues& values) {
  MaterialRef copy = material ? material->Clone() : std::make_shared<Material>("_Matcolor");
  WriteColourValues(*copy, values);
  return copy;
}

// The order of the tests matters: an object with both a sprite and a texture widget counts as a
// piece.
TargetKind KindOf(const Object& target) {
  if (target.Get<Sprite>()) return TargetKind::Piece;
  if (target.Get<TextureWidget>()) return TargetKind::Background;
  if (target.Get<Label>()) return TargetKind::Text;
  return TargetKind::None;
}

SliderTargets SliderLayers(const Object& target) {
  SliderTargets out;
  switch (KindOf(target)) {
    case TargetKind::Piece:
      out.sprites = SpritesOf(target, RuleFor(target).slider);
      break;
    case TargetKind::Background:
      out.texture = target.Get<TextureWidget>();
      break;
    case TargetKind::Text:
    case TargetKind::None:
      break;
  }
  return out;
}

std::vector<Sprite*> LoadLayers(const Object& item) {
  return SpritesOf(item, RuleFor(item).load);
}

Sprite* SaveLayer(const Object& item) {
  return LayerSprite(item, RuleFor(item).save);
}

// Only the first widget is consulted. If a "hair" item's main sprite has no material, the result
// is neutral even when its child's sprite has one.
ColourValues ReadColour(const Object& target) {
  SliderTargets layers = SliderLayers(target);
  const Material* m = layers.texture            ? layers.texture->material.get()
                      : !layers.sprites.empty() ? layers.sprites.front()->material.get()
                                                : nullptr;
  return ReadColourValues(m);
}

// An existing material is changed in place, so whatever shares it changes too; two layers sharing
// one simply receive the same values twice.
void WriteColour(const Object& target, const ColourValues& values, const MaterialRef& material) {
  SliderTargets layers = SliderLayers(target);
  if (TextureWidget* t = layers.texture) {
    if (!t->material) t->SetMaterial(MakeNeutralCopy(material));
    WriteColourValues(*t->material, values);
  }
  for (Sprite* s : layers.sprites) {
    if (!s->material) s->SetMaterial(MakeNeutralCopy(material));
    WriteColourValues(*s->material, values);
  }
  // The check lets this run where no engine has been created.
  if (Engine::Exists()) Engine::Get().RequestRedraw();
}

namespace {

bool IsHair(const Object& o) {
  const auto* item = o.Get<EquippableItem>();
  if (!item || o.pendingDestroy()) return false;
  for (DollSlot s : item->neededslot)
    if (s == DollSlot::Hair || s == DollSlot::HairBang || s == DollSlot::HairBack ||
        s == DollSlot::HairFront)
      return true;
  return false;
}

}  // namespace

// Looks only at direct children of the parent. A piece pending removal fails IsHair, so it neither
// has mates nor appears as one.
std::vector<Object*> HairMates(const Object& piece) {
  std::vector<Object*> out;
  const Object* doll = piece.parent();
  if (!doll || !IsHair(piece)) return out;
  for (size_t i = 0; i < doll->childCount(); ++i)
    if (Object* c = doll->child(i); c != &piece && IsHair(*c)) out.push_back(c);
  return out;
}

// The whole parent chain is checked, because an item is also on its way out when the doll holding
// it is.
Object* LiveColourTarget() {
  Object* target = RunState::Get().lastItem.get();
  for (const Object* o = target; o; o = o->parent())
    if (o->pendingDestroy()) return nullptr;
  return target;
}

}  // namespace pw
