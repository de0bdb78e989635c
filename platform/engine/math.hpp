#pragma once
// Small value types shared by the engine, the widgets and the game. World units are
// reference pixels of the layout on screen, origin at the centre of the screen, y up.

#include <algorithm>
#include <cmath>

namespace pw {

struct Vec2 {
  float x = 0, y = 0;
  friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend constexpr bool operator==(Vec2 a, Vec2 b) = default;
  float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  friend constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr bool operator==(Vec3 a, Vec3 b) = default;
  constexpr Vec2 xy() const { return {x, y}; }
};

/// Straight (not premultiplied) RGBA, each channel 0 to 1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend constexpr bool operator==(Color a, Color b) = default;
};

/// Axis-aligned rectangle in world units: minimum corner and size.
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  friend constexpr bool operator==(Rect a, Rect b) = default;
  constexpr bool Contains(Vec2 p) const {
    return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h;
  }
  constexpr Vec2 Centre() const { return {x + w * 0.5f, y + h * 0.5f}; }
  Rect Intersect(Rect o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
  }
  Rect Union(Rect o) const {
    if (w <= 0 || h <= 0) return o;
    if (o.w <= 0 || o.h <= 0) return *this;
    float x0 = std::min(x, o.x), y0 = std::min(y, o.y);
    float x1 = std::max(x + w, o.x + o.w), y1 = std::max(y + h, o.y + o.h);
    return {x0, y0, x1 - x0, y1 - y0};
  }
  constexpr bool Empty() const { return w <= 0 || h <= 0; }
};

/// The reference size of the roomy sideways layout, the one a scene without layouts has.
inline constexpr float kCanvasWidth = 1920.f;
inline constexpr float kCanvasHeight = 1080.f;

/// The smallest window on the desktop, either way round: a small phone's shorter side.
/// The window gets the layout that fits its shape (an upright window the upright one).
inline constexpr int kMinWindowWidth = 360;
inline constexpr int kMinWindowHeight = 360;

}  // namespace pw
