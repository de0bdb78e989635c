#include "colour/sliders.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "model/look_history.hpp"
#include "model/run_state.hpp"
#include "platform/engine/engine.hpp"
#include "platform/ui/controls.hpp"

namespace pw {

namespace {

/// What one colour slider class differs by.
template <class S>
struct SliderRow {
  std::string_view parameter;
  float RunState::SliderValues::*classValue = nullptr;
  ObjectRef S::*target = nullptr;
};

// Only the four classes below have a row; another class would not compile.
template <class S>
constexpr SliderRow<S> RowOf();

// clang-format off
template <> constexpr SliderRow<SliderHue>        RowOf() { return {colour_param::kHue,        &RunState::SliderValues::myValue,     &SliderHue::mObj}; }
template <> constexpr SliderRow<SliderSaturation> RowOf() { return {colour_param::kSaturation, &RunState::SliderValues::_mySat,      &SliderSaturation::vObj}; }
template <> constexpr SliderRow<SliderBrightness> RowOf() { return {colour_param::kBrightness, &RunState::SliderValues::_myBright,   &SliderBrightness::vObj}; }
template <> constexpr SliderRow<SliderContrast>   RowOf() { return {colour_param::kContrast,   &RunState::SliderValues::_myContrast, &SliderContrast::vObj}; }
// clang-format on

/// The class-wide value moves only while a slider reports a change; otherwise the last one
/// is written again (onto a new target, for instance).
void TakeReportedValue(float& classValue) {
  const Slider* s = Slider::Reporting();
  if (!s) return;
  float v = s->value;
  classValue = std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f);
}

}  // namespace

template <class Self>
void ColourSlider<Self>::WriteColour() {
  constexpr SliderRow<Self> row = RowOf<Self>();
  Self& self = static_cast<Self&>(*this);

  Object* target = LiveColourTarget();
  if (!target) return;
  // A drag's many moves settle into one step when the finger lifts.
  if (Slider::Reporting()) LookHistory::Record();
  ObjectRef& targetField = self.*row.target;
  if (!(targetField == ObjectRef(target))) targetField = target;

  const TargetKind kind = KindOf(*target);
  // The hair pieces that wear her hair's colour follow it: her hair stays one colour. One
  // loaded with a colour of its own keeps it.
  std::vector<Object*> followers;
  if (kind == TargetKind::Piece) {
    const ColourValues now = ReadColour(*target);
    for (Object* mate : HairMates(*target))
      if (ReadColour(*mate) == now) followers.push_back(mate);
  }
  auto firstUse = [&self](Object& piece) {
    Sprite* main = piece.Get<Sprite>();
    if (!main || main->material) return;
    main->SetMaterial(MakeNeutralCopy(self.mat));
    if (Object* first = piece.child(0))
      if (Sprite* s = first->Get<Sprite>()) s->SetMaterial(MakeNeutralCopy(self.mat));
  };
  if (kind == TargetKind::Piece) {
    if (!target->Get<Sprite>()->material)
      if (Object* first = target->child(0)) self.layer1 = first;
    firstUse(*target);
    for (Object* mate : followers) firstUse(*mate);
  } else if (kind == TargetKind::Background) {
    TextureWidget* tex = target->Get<TextureWidget>();
    if (!tex->material) tex->SetMaterial(MakeNeutralCopy(self.mat));
  } else {
    return;  // a text: the tint colours it, not these sliders
  }

  float& value = RunState::Get().sliders.*row.classValue;
  TakeReportedValue(value);

  SliderTargets layers = SliderLayers(*target);
  if (layers.texture) layers.texture->material->SetFloat(row.parameter, value);
  for (Sprite* s : layers.sprites) {
    Object& layer = s->object();
    if (&layer == target->child(0)) self.layer1 = &layer;
    if (&layer == target->child(1)) self.layer2 = &layer;
  }
  for (Object* piece : followers)
    for (Sprite* s : SliderLayers(*piece).sprites) layers.sprites.push_back(s);
  for (Sprite* s : layers.sprites) {
    // A named layer can still lack a material (a decor authored without one, on a layer
    // the first-use copies do not reach); it gets its own neutral copy rather than nothing.
    if (!s->material) s->SetMaterial(MakeNeutralCopy(self.mat));
    s->material->SetFloat(row.parameter, value);
  }

  if (Panel* p = self.mPanel.get()) p->Redraw();
  if (Panel* p = self.BGPanel.get()) p->Redraw();
}

template class ColourSlider<SliderHue>;
template class ColourSlider<SliderSaturation>;
template class ColourSlider<SliderBrightness>;
template class ColourSlider<SliderContrast>;

void SliderHue::DestroyColorPicker() {
  if (Engine::Exists()) Engine::Get().Destroy(&object());
}

}  // namespace pw
