#include "view/pinch_zoom.hpp"

#include <algorithm>

#include "model/run_state.hpp"
#include "platform/engine/engine.hpp"

namespace pw {

void PinchZoom::Start() {
  startPosition = object().localPosition();
}

void PinchZoom::OnLayoutChanged() {
  if (auto* placed = object().Get<Placement>())
    if (auto home = placed->home()) startPosition = *home;
}

void PinchZoom::Update() {
  const auto& touches = Engine::Get().input().touches;
  if (touches.size() == 1 && touches[0].phase == TouchPhase::Began && touches[0].tapCount == 2) {
    object().SetLocalScale({1, 1, 1});
    object().SetLocalPosition(startPosition);
  }
  HandlePinch();
}

void PinchZoom::HandlePinch() {
  Engine& engine = Engine::Get();
  const auto& touches = engine.input().touches;
  // A finger that rests while the other moves stops the zoom.
  if (touches.size() != 2 || touches[0].phase != TouchPhase::Moved ||
      touches[1].phase != TouchPhase::Moved)
    return;

  Vec2 p0 = touches[0].position, p1 = touches[1].position;
  Vec2 d0 = touches[0].deltaPosition, d1 = touches[1].deltaPosition;
  Vec3 centre{(p0.x + p1.x) * 0.5f, (p0.y + p1.y) * 0.5f, 0};
  pinchCentre = engine.camera().ScreenToWorld(centre).xy();
  currentSpan = p0 - p1;
  previousSpan = (p0 - d0) - (p1 - d1);
  float change = currentSpan.Length() - previousSpan.Length();

  Vec3 pivot{pinchCentre.x, pinchCentre.y, 0};
  Object& o = object();
  const float step = zoomStep * static_cast<float>(engine.deltaTime() * kStepsPerSecond);

  Vec3 s = o.localScale();
  if (s.x > 0) {
    if (change > 0 && s.x < maxScale && s.y < maxScale) {
      ZoomAt({std::min(s.x + step, maxScale), std::min(s.y + step, maxScale), 1}, pivot);
    } else if (change < 0 && s.x > minScale && s.y > minScale) {
      ZoomAt({std::max(s.x - step, minScale), std::max(s.y - step, minScale), 1}, pivot);
    }
  }

  // A mirrored doll zooms on its size -x and keeps the sign.
  s = o.localScale();
  if (s.x < 0) {
    if (change > 0 && -s.x < maxScale && s.y < maxScale) {
      ZoomAt({-std::min(-s.x + step, maxScale), std::min(s.y + step, maxScale), 1}, pivot);
    } else if (change < 0 && -s.x > minScale && s.y > minScale) {
      ZoomAt({-std::max(-s.x - step, minScale), std::max(s.y - step, minScale), 1}, pivot);
    }
  }
}

void PinchZoom::ZoomAt(Vec3 newScale, Vec3 pivot) {
  Object& o = object();
  Vec3& lastPivot = RunState::Get().lastPivot;
  if (pivot.x != lastPivot.x || pivot.y != lastPivot.y || pivot.z != lastPivot.z) {
    // Deliberately not a scaling about the world point: the pivot is written as a local
    // position and the shift mixes local and world values, as the game has always done.
    Vec3 p0 = o.localPosition();
    o.SetLocalPosition(pivot);
    Vec3 w = o.position();
    Vec3 s = o.localScale();
    o.SetLocalPosition({pivot.x - (w.x - p0.x) / s.x, pivot.y - (w.y - p0.y) / s.y, w.z});
  }
  o.SetLocalScale(newScale);
  lastPivot = pivot;
}

}  // namespace pw
