#include "colour/tint.hpp"

#include "colour/colour.hpp"
#include "model/look_history.hpp"
#include "model/run_state.hpp"
#include "platform/ui/controls.hpp"

namespace pw {

void SwitchSlider::Start() {
  SetShown(TintSlider, false);
  SetShown(HueSlider, true);
}

void SwitchSlider::SwitchColorSlider() {
  Object* target = LiveColourTarget();
  const bool text = target && KindOf(*target) == TargetKind::Text;
  SetShown(TintSlider, text);
  SetShown(HueSlider, !text);
  SetShown(ContSlider, !text);
  SetShown(SatSlider, !text);
  SetShown(BritSlider, !text);
}

void SwitchSlider::ShowText(Object* textObject) {
  if (!textObject) return;
  LookHistory::Record();
  if (textObject->activeSelf()) {
    textObject->SetActive(false);
    return;
  }
  textObject->SetActive(true);
  ColourTarget::Choose(ColourSide::Wardrobe, textObject);
}

void StickerWords::Update() {
  TextInput* field = object().Get<TextInput>();
  Object* target = LiveColourTarget();
  Label* words = target && KindOf(*target) == TargetKind::Text ? target->Get<Label>() : nullptr;
  if (!field || !words) return;
  if (!(shown == ObjectRef(target))) {
    shown = target;
    field->SetValue(words->text);
    return;
  }
  // The field keeps to its length limit; the sticker's label fits the words to its box.
  if (field->focused() && field->value != words->text) {
    // What she types while the field has the focus is one undo step.
    if (!typing_) LookHistory::Begin();
    typing_ = true;
    words->SetText(field->value);
  }
  if (typing_ && !field->focused()) StopTyping();
  // An undo or redo changes the words under the field: it shows them again.
  if (!field->focused() && field->value != words->text) field->SetValue(words->text);
}

void StickerWords::OnDisable() {
  StopTyping();
}

void StickerWords::StopTyping() {
  if (typing_) LookHistory::End();
  typing_ = false;
}

Component* FindGraphicComponent(const Object& object) {
  for (const auto& c : object.components())
    if (dynamic_cast<Graphic*>(c.get())) return c.get();
  return nullptr;
}

Graphic* TintSlider::widget() const {
  return dynamic_cast<Graphic*>(tintWidget.get());
}

void TintSlider::SetToColorCurrent() {
  Object* target = LiveColourTarget();
  if (!target) return;
  if (!widget() || !(tintTarget == ObjectRef(target))) {
    tintTarget = target;
    tintWidget = FindGraphicComponent(*target);
  }
  Graphic* g = widget();
  const ColorPicker* picker = ColorPicker::Reporting();
  if (!g || !picker) return;
  LookHistory::Record();
  g->SetColor(picker->color);
}

}  // namespace pw
