/*
 * Switches pinch and drag on for one doll and off for the other, and mirrors a doll by the sign of
 * its x scale. An unresolved doll or an absent component is skipped.
 */
#include "view/zoom_manager.hpp"

#include "platform/ui/controls.hpp"
#include "view/pinch_zoom.hpp"

namespace pw {

namespace {

template <class T>
void Enable(const ObjectRef& doll, bool on) {
  if (Object* o = doll.get())
    if (T* c = o->Get<T>()) c->SetEnabled(on);
}

// Negates x; z goes back to 1.
void Flip(const ObjectRef& doll) {
  if (Object* o = doll.get()) {
    Vec3 s = o->localScale();
    // Size survives the flip: x 1.5 becomes -1.5, and a second flip restores it.
    o->SetLocalScale({-s.x, s.y, 1});
  }
}

}  // namespace

void ZoomManager::TurnOnDoll1() {
  Enable<PinchZoom>(doll1, true);
  Enable<Drag>(doll1, true);
  Enable<PinchZoom>(doll2, false);
  Enable<Drag>(doll2, false);
}

void ZoomManager::TurnOnDoll2() {
  Enable<PinchZoom>(doll1, false);
  Enable<Drag>(doll1, false);
  Enable<PinchZoom>(doll2, true);
  Enable<Drag>(doll2, true);
}

void ZoomManager::FlipDoll1() {
  Flip(doll1);
}

void ZoomManager::FlipDoll2() {
  Flip(doll2);
}

}  // namespace pw
