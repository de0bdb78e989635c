#pragma once
// When a played game runs its next frame, and how much game time a frame stands for.
//
// While a finger is down, a scene loads or the last frame drew something (a drag, a
// tween), frames follow one another at the display's rate, up to 60 a second; otherwise
// the game only looks again at its idle rate (the frame rate the game asks for, which a
// scene may change), and input brings that look forward. Scripted and soak runs are not paced: each
// of their frames is a fixed step.

namespace pw::app {

class FramePacer {
 public:
  /// The most frames a second, whatever the display says.
  static constexpr int kMaxRate = 60;
  /// The most game time one frame stands for: after a stall the game goes on from where
  /// it was rather than jumping ahead.
  static constexpr double kMaxStep = 0.1;

  /// `displayRate`: the display's refresh rate (0 when unknown: 60).
  explicit FramePacer(int displayRate);

  /// A frame starts at `now` (seconds, any steady clock): the game time it stands for, or
  /// a negative number for the first frame (the game's own step).
  double Begin(double now);
  /// After the frame: when the next one is due, on the same clock. `busy`: a finger is
  /// down or the frame drew something; `idleRate`: the frame rate the game asks for.
  double NextDue(bool busy, int idleRate) const;

  int busyRate() const { return busyRate_; }

 private:
  int busyRate_;
  double last_ = 0;
  bool started_ = false;
};

}  // namespace pw::app
