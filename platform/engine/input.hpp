#pragma once
// The touch model the game reads every frame. Screen positions are window pixels with the
// origin at the bottom-left corner and y up; the camera converts them to world points.

#include <string>
#include <string_view>
#include <utility>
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

/// Undo and Redo stand for the keyboard's shortcuts (Ctrl+Z; Ctrl+Shift+Z and Ctrl+Y), as
/// SelectAll, Copy and Cut do for Ctrl+A, Ctrl+C and Ctrl+X. Text is typed text.
enum class Key {
  Back,
  Backspace,
  Delete,
  Enter,
  Left,
  Right,
  Up,
  Down,
  Home,
  End,
  Tab,
  Fullscreen,
  Undo,
  Redo,
  SelectAll,
  Copy,
  Cut,
  Text
};

/// One key that went down, or text typed: every press counts, however many land in a
/// frame, in the order they came.
struct KeyPress {
  KeyPress() = default;
  KeyPress(Key k, bool withShift = false) : key(k), shift(withShift) {}  // NOLINT: a key is a press
  static KeyPress Typed(std::string utf8) {
    KeyPress p(Key::Text);
    p.text = std::move(utf8);
    return p;
  }

  Key key = Key::Text;
  /// Shift was held: Shift with an arrow, Home or End selects, Shift+Tab goes back.
  bool shift = false;
  std::string text;  ///< UTF-8, for Key::Text
  /// A system answered it already (a text field took Escape to leave the field): the
  /// components that read keys afterwards do not see it.
  bool taken = false;
};

/// What happened since the previous frame.
struct Input {
  std::vector<Touch> touches;
  std::vector<KeyPress> keys;  ///< keys and text of this frame, in order
  /// Files dropped on the window during this frame, as the desktop names them.
  std::vector<std::string> droppedFiles;
  /// The data folder's files were replaced from outside during this frame: another window
  /// of the game (a browser tab) that held the saved dolls closed, and this one took them
  /// over as that one left them. What was read from them is read again.
  bool dataReplaced = false;

  /// How often `k` went down in this frame (presses already taken do not count).
  int Presses(Key k) const {
    int n = 0;
    for (const KeyPress& p : keys) n += p.key == k && !p.taken;
    return n;
  }
  bool KeyDown(Key k) const { return Presses(k) > 0; }
  /// All the text typed in this frame.
  std::string Typed() const {
    std::string all;
    for (const KeyPress& p : keys)
      if (p.key == Key::Text) all += p.text;
    return all;
  }
  /// Adds a key press, or text (joined to text typed just before it).
  void Press(Key k, bool shift = false) { keys.emplace_back(k, shift); }
  void Type(std::string_view utf8) {
    if (utf8.empty()) return;
    if (!keys.empty() && keys.back().key == Key::Text) {
      keys.back().text += utf8;
      return;
    }
    keys.push_back(KeyPress::Typed(std::string(utf8)));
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
