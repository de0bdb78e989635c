/*
 * Saves position, scale and finger control of two dolls and puts them back later. Keep fills a
 * single slot through Read, and Restore empties it through Put, so a second Keep before Restore
 * changes nothing.
 */
#include "view/stage.hpp"

#include "platform/engine/engine.hpp"
#include "platform/ui/controls.hpp"
#include "view/pinch_zoom.hpp"

namespace pw {

namespace {

// Without a Placement, or with one that has no home, the origin serves as home and the offset
// equals the plain local position.
Vec3 HomeOf(const Object& doll) {
  if (const auto* placed = doll.Get<Placement>())
    if (auto home = placed->home()) return *home;
  return {};
}

Vec2 Screen() {
  return Engine::Exists() ? Engine::Get().camera().referenceSize() : Vec2{};
}

}  // namespace

StagePlace Stage::Read(const Object& doll) {
  StagePlace place;
  // With home at x 2 and the doll at 3, the offset is 1; if home is at 5 on return, Put sets her
  // at 6.
  place.position = doll.localPosition() - HomeOf(doll);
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
  doll.SetLocalPosition(place.position + HomeOf(doll));
  if (auto* zoom = doll.Get<PinchZoom>()) zoom->SetEnabled(place.fingers);
  if (auto* drag = doll.Get<Drag>()) drag->SetEnabled(place.fingers);
}

void Stage::Keep(Object* doll1, Object* doll2) {
  if (kept_) return;
  std::array<StagePlace, 2> places;
  if (doll1) places[0] = Read(*doll1);
  if (doll2) places[1] = Read(*doll2);
  kept_ = places;
  keptOn_ = Screen();
}

void Stage::Restore(Object* doll1, Object* doll2) {
  if (!kept_) return;
  std::array<StagePlace, 2> places = *kept_;
  // Emptied here so that the next Keep records afresh.
  kept_.reset();
  if (places[1].fingers && !(doll2 && doll2->activeSelf())) {
    places[1].fingers = false;
    places[0].fingers = true;
  }
  if (doll1) Put(*doll1, places[0]);
  if (doll2) Put(*doll2, places[1]);
  // Kept on another screen (the phone turned meanwhile): each stays on her stage here.
  if (Screen() == keptOn_) return;
  // Runs after Put because OnStage works from the restored world position; a doll without Drag
  // stays where Put left her.
  for (Object* doll : {doll1, doll2})
    if (const auto* drag = doll ? doll->Get<Drag>() : nullptr)
      doll->SetPosition(drag->OnStage(doll->position()));
}

}  // namespace pw
