#pragma once
// The touch model the game reads every frame. Screen positions are window pixels with the
// origin at the bottom-left corner and y up; the camera converts them to world points.

#include <string>
#include <vector>

#include "platform/engine/math.hpp"

namespace pw {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  /// 1 for a single tap, 2 for the second tap of a double tap, and so on.
  int tapCount = 1;
  Vec2 position;       ///< screen pixels now
  Vec2 deltaPosition;  ///< screen pixels moved since the previous frame
};

/// Undo and Redo stand for the keyboard's shortcuts (Ctrl+Z; Ctrl+Shift+Z and Ctrl+Y).
enum class Key {
  Back,
  Backspace,
  Delete,
  Enter,
  Left,
  Right,
  Home,
  End,
  Tab,
  Fullscreen,
  Undo,
  Redo
};

/// What happened since the previous frame.
struct Input {
  std::vector<Touch> touches;
  std::vector<Key> keysDown;  ///< keys that went down during this frame
  std::string text;           ///< UTF-8 text typed during this frame
  /// Files dropped on the window during this frame, as the desktop names them.
  std::vector<std::string> droppedFiles;

  bool KeyDown(Key k) const {
    for (Key d : keysDown)
      if (d == k) return true;
    return false;
  }
};

/// Converts between screen pixels and world points. The world is the current layout's
/// reference canvas (its size in reference pixels, origin at the centre, y up), scaled to
/// fit the window and centred; the screen is the window in device pixels (origin at the
/// bottom-left corner, y up). What the reference canvas leaves of the window is the bars.
class Camera {
 public:
  void SetScreenSize(Vec2 size) { screen_ = size; }
  Vec2 screenSize() const { return screen_; }
  /// The current layout's reference canvas, in world units (1920 x 1080 unless a layout
  /// says otherwise). Sizes of zero or less are ignored.
  void SetReferenceSize(Vec2 size);
  Vec2 referenceSize() const { return reference_; }
  /// Screen pixels per world unit.
  float scale() const;
  /// The reference canvas inside the window, in screen pixels (bottom-left origin), its
  /// corner on a whole pixel.
  Rect viewport() const;
  /// The reference canvas in world units: centred on the origin.
  Rect worldArea() const {
    return {-reference_.x * 0.5f, -reference_.y * 0.5f, reference_.x, reference_.y};
  }
  Vec3 ScreenToWorld(Vec3 screen) const;
  Vec2 WorldToScreen(Vec2 world) const;
  /// Reference pixels from the top-left corner, y down (as scripts write points), to world
  /// units, and back.
  Vec2 ReferenceToWorld(Vec2 p) const {
    return {p.x - reference_.x * 0.5f, reference_.y * 0.5f - p.y};
  }
  Vec2 WorldToReference(Vec2 w) const {
    return {w.x + reference_.x * 0.5f, reference_.y * 0.5f - w.y};
  }

 private:
  Vec2 screen_{kCanvasWidth, kCanvasHeight};
  Vec2 reference_{kCanvasWidth, kCanvasHeight};
};

}  // namespace pw
