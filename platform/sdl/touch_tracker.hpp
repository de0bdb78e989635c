#pragma once
// Turns a stream of pointer events (mouse, touchscreen fingers, the synthetic fingers of a
// wheel pinch) into the per-frame touch list the engine reads. Kept free of SDL so that it
// can be tested on its own.
//
// Every finger that is down appears in every frame's list: Began in the frame it went
// down, then Moved or Stationary, then Ended (or Canceled) once. A finger changes phase at
// most once per frame: a press and a release that arrive between the same two frames come
// out as Began in one frame and Ended in the next, so the UI always sees the press.

#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "platform/engine/input.hpp"

namespace pw::sdl {

struct FingerEvent {
  enum class Type { Down, Move, Up, Cancel };
  Type type = Type::Down;
  /// Identifies the finger while it is down (any number unique among the fingers down).
  int64_t key = 0;
  /// Screen pixels, bottom-left origin, y up.
  Vec2 position;
  /// Seconds, any monotonic clock; used for the tap-count rule.
  double time = 0;
  /// Tap count reported by the system (the mouse's click count), or 0 to work it out from
  /// time and distance.
  int taps = 0;
  /// A finger made up for a gesture (the wheel's pinch): it must not press the button
  /// under it, so its first frame reads Stationary instead of Began.
  bool madeUp = false;
};

class TouchTracker {
 public:
  /// A second tap counts as a double tap when it begins within this time of the previous
  /// tap's release...
  static constexpr double kMultiTapSeconds = 0.35;
  /// ...and within this many screen pixels of it.
  static constexpr float kMultiTapSlop = 40.f;

  /// Finger ids: the key `kMouseKey` is always finger 0; others get the lowest free id
  /// from 1 on.
  static constexpr int64_t kMouseKey = -1;

  void Push(const FingerEvent& e) { pending_.push_back(e); }
  /// The touches of the next frame.
  std::vector<Touch> NextFrame();
  /// Cancels every finger (the window lost focus, a scene of its own ended the gesture).
  void CancelAll(double time);
  bool anyDown() const { return !fingers_.empty(); }
  size_t fingersDown() const { return fingers_.size(); }

 private:
  struct Finger {
    int id = 0;
    int taps = 1;
    Vec2 position;
    Vec2 framePosition;  // where it was in the previous frame's list
    bool madeUp = false;
    bool began = false;
    bool ended = false;
    bool canceled = false;
  };
  struct LastTap {
    Vec2 position;
    double time = -1e9;
    int taps = 0;
  };
  int FreeId(int64_t key) const;
  int TapsFor(const FingerEvent& e) const;

  std::deque<FingerEvent> pending_;
  std::map<int64_t, Finger> fingers_;
  LastTap lastTap_;
};

/// The two fingers of a pinch made from the mouse wheel or a touchpad gesture, about a
/// point. Each step is a twentieth of a second of both fingers moving (apart for a
/// positive step, together for a negative one), which is what a real two-finger pinch
/// gives the game: one frame at twenty frames a second, three at sixty. They never press
/// what lies under the pointer.
class SyntheticPinch {
 public:
  static constexpr float kStartSpan = 160.f;  ///< screen pixels between the fingers
  static constexpr float kStepSpan = 12.f;    ///< ... added or taken by a step
  static constexpr float kMaxSpan = 1200.f;
  static constexpr double kStepSeconds = 0.05;
  static constexpr int64_t kKeyA = -2;
  static constexpr int64_t kKeyB = -3;

  /// Adds steps (positive: apart) about `centre` (screen pixels, y up).
  void AddSteps(int steps, Vec2 centre);
  /// Feeds this frame's finger events into `tracker`; call once per frame before
  /// TouchTracker::NextFrame(). `time`: seconds, any steady clock.
  void Tick(TouchTracker& tracker, double time);
  bool active() const { return active_; }

 private:
  void Emit(TouchTracker& tracker, FingerEvent::Type type, double time);
  double left_ = 0;  ///< seconds of pinching still to come; negative: together
  bool active_ = false;
  double last_ = 0;  ///< time of the previous tick
  Vec2 centre_;
  float span_ = kStartSpan;
};

}  // namespace pw::sdl
