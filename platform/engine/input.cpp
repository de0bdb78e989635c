/*
 * Fits the reference canvas into the window; both conversions share one scale and rounded corner,
 * so they undo each other.
 */
#include "platform/engine/input.hpp"

#include <cmath>

namespace pw {

void Camera::SetReferenceSize(Vec2 size) {
  if (size.x > 0 && size.y > 0) reference_ = size;
}

float Camera::scale() const {
  float sx = screen_.x / reference_.x, sy = screen_.y / reference_.y;
  // The smaller ratio fits both ways: 1280 x 1024 gives 0.667 against 0.948, so 1920 x 1080
  // becomes 1280 x 720.
  float s = sx < sy ? sx : sy;
  // A zero-sized window would give 0, and ScreenToWorld divides by this.
  return s > 0 ? s : 1.f;
}

Rect Camera::viewport() const {
  float s = scale();
  float w = reference_.x * s, h = reference_.y * s;
  // On a whole pixel, so that what is drawn lines up with the window's pixels.
  return {std::round((screen_.x - w) * 0.5f), std::round((screen_.y - h) * 0.5f), w, h};
}

Vec3 Camera::ScreenToWorld(Vec3 p) const {
  Rect v = viewport();
  float s = scale();
  return {(p.x - v.x) / s - reference_.x * 0.5f, (p.y - v.y) / s - reference_.y * 0.5f, p.z};
}

Vec2 Camera::WorldToScreen(Vec2 w) const {
  Rect v = viewport();
  float s = scale();
  return {(w.x + reference_.x * 0.5f) * s + v.x, (w.y + reference_.y * 0.5f) * s + v.y};
}

}  // namespace pw
