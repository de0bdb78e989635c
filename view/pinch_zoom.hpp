#pragma once
// Two-finger zoom of a doll in fixed steps, and a one-finger double tap back to where the
// doll started. Dragging with one finger is the UI toolkit's Drag component on the same
// object; ZoomManager decides which doll's pair is enabled.

#include "platform/engine/layout.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/object.hpp"

namespace pw {

class PinchZoom : public Behaviour<PinchZoom>, public LayoutAware {
 public:
  /// Scale change per twentieth of a second of pinching, however far the fingers move: a
  /// frame takes its share of it by the time it stands for.
  float zoomStep = 0.07f;
  static constexpr double kStepsPerSecond = 20;
  float maxScale = 2.f;
  float minScale = 0.8f;
  /// First finger minus second finger, one frame earlier, in screen pixels.
  Vec2 previousSpan{};
  /// First finger minus second finger now, in screen pixels.
  Vec2 currentSpan{};
  /// The point between the fingers, in world coordinates.
  Vec2 pinchCentre{};
  /// The object's local position when the component started; a double tap returns here.
  /// In another layout, where that layout puts the doll.
  Vec3 startPosition{};

  void OnLayoutChanged() override;

 protected:
  void Start() override;
  void Update() override;

 private:
  void HandlePinch();
  void ZoomAt(Vec3 newScale, Vec3 pivot);
};

}  // namespace pw
