#include "platform/engine/input.hpp"

namespace pw {

float Camera::scale() const {
  float sx = screen_.x / kCanvasWidth, sy = screen_.y / kCanvasHeight;
  float s = sx < sy ? sx : sy;
  return s > 0 ? s : 1.f;
}

Rect Camera::viewport() const {
  float s = scale();
  float w = kCanvasWidth * s, h = kCanvasHeight * s;
  return {(screen_.x - w) * 0.5f, (screen_.y - h) * 0.5f, w, h};
}

Vec3 Camera::ScreenToWorld(Vec3 p) const {
  Rect v = viewport();
  float s = scale();
  return {(p.x - v.x) / s - kCanvasWidth * 0.5f, (p.y - v.y) / s - kCanvasHeight * 0.5f, p.z};
}

Vec2 Camera::WorldToScreen(Vec2 w) const {
  Rect v = viewport();
  float s = scale();
  return {(w.x + kCanvasWidth * 0.5f) * s + v.x, (w.y + kCanvasHeight * 0.5f) * s + v.y};
}

}  // namespace pw
