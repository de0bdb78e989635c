#include "view/stage.hpp"

#include "platform/ui/controls.hpp"
#include "view/pinch_zoom.hpp"

namespace pw {

StagePlace Stage::Read(const Object& doll) {
  StagePlace place;
  place.position = doll.localPosition();
  place.scale = doll.localScale();
  // The drag is the finger's own; a doll without one is held by its zoom alone.
  if (const auto* drag = doll.Get<Drag>())
    place.fingers = drag->enabled();
  else if (const auto* zoom = doll.Get<PinchZoom>())
    place.fingers = zoom->enabled();
  return place;
}

void Stage::Put(Object& doll, const StagePlace& place) {
  doll.SetLocalScale(place.scale);
  doll.SetLocalPosition(place.position);
  if (auto* zoom = doll.Get<PinchZoom>()) zoom->SetEnabled(place.fingers);
  if (auto* drag = doll.Get<Drag>()) drag->SetEnabled(place.fingers);
}

void Stage::Keep(Object* doll1, Object* doll2) {
  if (kept_) return;
  std::array<StagePlace, 2> places;
  if (doll1) places[0] = Read(*doll1);
  if (doll2) places[1] = Read(*doll2);
  kept_ = places;
}

void Stage::Restore(Object* doll1, Object* doll2) {
  if (!kept_) return;
  std::array<StagePlace, 2> places = *kept_;
  kept_.reset();
  if (places[1].fingers && !(doll2 && doll2->activeSelf())) {
    places[1].fingers = false;
    places[0].fingers = true;
  }
  if (doll1) Put(*doll1, places[0]);
  if (doll2) Put(*doll2, places[1]);
}

}  // namespace pw
