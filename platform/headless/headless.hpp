#pragma once
// The headless backend: no window. Tests inject touches, keys and text, set the clock,
// and read what each frame would have drawn.

#include <deque>
#include <string>
#include <vector>

#include "platform/engine/backend.hpp"

namespace pw {

class HeadlessBackend final : public Backend {
 public:
  HeadlessBackend();

  // ---- what tests inject (delivered with the next frame) ----
  /// Puts touches into the next frame, exactly as given (positions in screen pixels).
  void QueueTouches(std::vector<Touch> touches);
  void QueueKey(Key key);
  void QueueText(std::string text);
  void SetNow(LocalTime t) { now_ = t; }
  void SetScreenSize(Vec2 size) { screen_ = size; }

  // ---- what tests read ----
  /// The draw list of the latest frame.
  const DrawList& lastFrame() const { return last_; }
  int presentCount() const { return presents_; }
  const std::vector<std::string>& openedUrls() const { return urls_; }
  struct Sound {
    std::string clip;
    float volume;
    bool loop;
  };
  const std::vector<Sound>& sounds() const { return sounds_; }
  /// Clips playing in a loop right now.
  std::vector<std::string> loopsPlaying() const;
  bool textInputActive() const { return textInput_; }
  const std::vector<std::pair<std::string, std::string>>& alerts() const { return alerts_; }

  // ---- Backend ----
  void PollInput(Input& input) override;
  void Present(const DrawList& list) override;
  Vec2 ScreenSize() const override { return screen_; }
  LocalTime Now() const override { return now_; }
  /// Headless frames are not rasterised: the capture is a canvas-sized image of one
  /// neutral colour.
  std::optional<Image> CaptureCanvas() override;
  void OpenUrl(const std::string& url) override { urls_.push_back(url); }
  void SetTextInputActive(bool active) override { textInput_ = active; }
  int PlayLoop(const AudioClip& clip, float volume) override;
  void StopLoop(int handle) override;
  void PlayOnce(const AudioClip& clip, float volume) override;
  void Alert(const std::string& title, const std::string& message) override {
    alerts_.emplace_back(title, message);
  }

 private:
  struct Pending {
    std::vector<Touch> touches;
    std::vector<Key> keys;
    std::string text;
  };
  std::deque<Pending> queue_;
  Pending& Back();
  Vec2 screen_{kCanvasWidth, kCanvasHeight};
  LocalTime now_{2024, 1, 31, 14, 5, 9};
  DrawList last_;
  int presents_ = 0;
  std::vector<std::string> urls_;
  std::vector<Sound> sounds_;
  std::vector<std::pair<int, std::string>> loops_;
  int nextLoop_ = 1;
  bool textInput_ = false;
  std::vector<std::pair<std::string, std::string>> alerts_;
};

/// Turns gestures into per-frame touches for the headless backend, the way a finger
/// produces them: Began, then Moved (or Stationary), then Ended. Coordinates are canvas
/// pixels with the origin at the top-left corner and y down (as a person reads the
/// screen); the helper converts them to screen pixels.
class Finger {
 public:
  explicit Finger(HeadlessBackend& backend, int id = 0) : backend_(backend), id_(id) {}
  /// Converts top-left canvas pixels to the backend's screen pixels (bottom-left origin).
  static Vec2 ToScreen(const HeadlessBackend& b, Vec2 canvasTopLeft);

 private:
  HeadlessBackend& backend_;
  int id_;
};

}  // namespace pw
