#include "colour/tint.hpp"

#include "colour/colour.hpp"
#include "colour/sticker_spot.hpp"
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
  PlaceSticker(*textObject);
  ColourTarget::Choose(ColourSide::Wardrobe, textObject);
}

void SwitchSlider::ChooseText(Object* textObject) {
  if (!textObject || !textObject->activeInHierarchy()) return;
  ColourTarget::Choose(ColourSide::Wardrobe, textObject);
  SwitchColorSlider();
}

void SwitchSlider::PlaceSticker(Object& sticker) {
  if (!(stageMax.x > stageMin.x && stageMax.y > stageMin.y)) return;
  // The art of the dolls and the tree fills about this share of its canvas's width.
  constexpr float kBodyShare = 0.6f;
  StageRoom room;
  room.stage = {stageMin.x, stageMin.y, stageMax.x - stageMin.x, stageMax.y - stageMin.y};
  room.centreMin = stageMin;
  room.centreMax = stageMax;
  if (const auto* drag = sticker.Get<Drag>(); drag && drag->stageMax.x > drag->stageMin.x) {
    room.centreMin = drag->stageMin;
    room.centreMax = drag->stageMax;
  }
  if (const Object* all = sticker.parent())
    for (size_t i = 0; i < all->childCount(); ++i)
      if (const Object* other = all->child(i); other != &sticker && other->activeSelf())
        if (Rect r = PicturesBox(*other); !r.Empty()) room.stickers.push_back(r);
  for (const ObjectRef& ref : avoid)
    if (const Object* body = ref.get(); body && body->activeInHierarchy())
      if (Rect r = PicturesBox(*body, kBodyShare); !r.Empty()) room.bodies.push_back(r);
  const Rect own = PicturesBox(sticker);
  if (own.Empty()) return;
  const Vec3 at = sticker.position();
  // The box need not be centred on the sticker's own point (its picture is offset).
  const Vec2 offset = own.Centre() - Vec2{at.x, at.y};
  const Vec2 spot = FreeSpot({own.w, own.h}, own.Centre(), room);
  sticker.SetPosition({spot.x - offset.x, spot.y - offset.y, at.z});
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
