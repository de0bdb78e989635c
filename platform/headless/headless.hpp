#pragma once
// The headless backend: no window. Tests inject touches, keys and text, set the clock,
// and read what each frame would have drawn.

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/backend.hpp"

namespace pw {

class HeadlessBackend final : public Backend {
 public:
  HeadlessBackend();

  // ---- what tests inject (delivered with the next frame) ----
  /// Puts touches into the next frame, exactly as given (positions in screen pixels).
  void QueueTouches(std::vector<Touch> touches);
  /// Keys and text queued for one frame reach it in the order queued.
  void QueueKey(Key key, bool shift = false);
  void QueueText(std::string text);
  /// A file dropped on the window in the next queued frame.
  void QueueDrop(std::string path);
  /// What the game last put on the clipboard.
  const std::string& clipboard() const { return clipboard_; }
  void SetClipboardText(const std::string& text) override { clipboard_ = text; }
  /// Offscreen pictures without a rasteriser: each picture command is an opaque rectangle
  /// of its colour, so tests can see what was drawn where. Files hold the raw pixels.
  std::optional<Image> RenderOffscreen(const DrawList& list, Rect area, int width,
                                       int height) override;
  /// A raw file of its own ("PWRAW w h", the note's line, the pixels).
  std::string WriteImageFile(const Image& image, const std::string& path,
                             std::string_view note) override;
  std::optional<Image> ReadImageFile(const std::string& path, int maxWidth, int maxHeight,
                                     std::string* note) override;
  /// Keeps the file handed out, for tests.
  std::string OfferDownload(const std::string& fileName, std::string_view bytes,
                            std::string* error) override {
    (void)error;
    download_ = {fileName, std::string(bytes)};
    return "downloads/" + fileName;
  }
  const std::pair<std::string, std::string>& lastDownload() const { return download_; }
  /// A file picker, as in a browser: tests switch it on and count how often it opened.
  bool canPickFiles = false;
  int filePickerOpened = 0;
  bool CanPickFiles() const override { return canPickFiles; }
  void PickFile() override { ++filePickerOpened; }
  void SetNow(LocalTime t) { now_ = t; }
  void SetScreenSize(Vec2 size) { screen_ = size; }
  /// Device pixels per point, as a high-density screen has them.
  void SetPixelsPerPoint(float ppp) { pixelsPerPoint_ = ppp > 0 ? ppp : 1; }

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
  float PixelsPerPoint() const override { return pixelsPerPoint_; }
  LocalTime Now() const override { return now_; }
  /// Headless frames are not rasterised: the capture is a photo-sized image of one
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
  /// Another window holds the saved dolls while set (a second browser tab); TakeDataOver
  /// plays that window closing: the next frame reports the data replaced.
  bool heldElsewhere = false;
  bool DataHeldElsewhere() const override { return heldElsewhere; }
  void TakeDataOver() {
    heldElsewhere = false;
    Back().input.dataReplaced = true;
  }
  /// A web page's address, for tests of links (none by default: a desktop game).
  std::string pageAddress;
  std::string PageAddress() const override { return pageAddress; }
  /// A window that can close by default; a test switches it off to play a browser tab.
  bool canQuit = true;
  bool CanQuit() const override { return canQuit; }
  /// A keyboard by default; a test switches it off to play a phone.
  bool keyboard = true;
  bool HasKeyboard() const override { return keyboard; }
  /// None unless a test names some, so that tests see English whatever the machine's locale.
  std::vector<std::string> PreferredLanguages() const override { return languages; }
  std::vector<std::string> languages;

 private:
  struct Pending {
    Input input;
  };
  std::deque<Pending> queue_;
  std::string clipboard_;
  std::pair<std::string, std::string> download_;
  Pending& Back();
  Vec2 screen_{kCanvasWidth, kCanvasHeight};
  float pixelsPerPoint_ = 1;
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
/// screen); the helper converts them to screen pixels. Every call queues whole frames for
/// this one finger; gestures of several fingers at once go through QueueTouches.
class Finger {
 public:
  explicit Finger(HeadlessBackend& backend, int id = 0) : backend_(backend), id_(id) {}
  /// Converts top-left canvas pixels to the backend's screen pixels (bottom-left origin).
  static Vec2 ToScreen(const HeadlessBackend& b, Vec2 canvasTopLeft);

  /// Puts the finger down (one frame). `tapCount` 2 is the second tap of a double tap.
  void Down(Vec2 canvasTopLeft, int tapCount = 1);
  /// Moves the finger there in `steps` frames of equal movement.
  void MoveTo(Vec2 canvasTopLeft, int steps = 1);
  /// Keeps the finger still for `frames` frames.
  void Hold(int frames = 1);
  /// Lifts the finger where it is (one frame).
  void Up();
  /// Down and up again in the next frame.
  void Tap(Vec2 canvasTopLeft, int tapCount = 1);
  bool down() const { return down_; }

 private:
  void Queue(TouchPhase phase, Vec2 at, Vec2 delta);
  HeadlessBackend& backend_;
  int id_;
  bool down_ = false;
  int taps_ = 1;
  Vec2 at_{};  ///< where the finger is, top-left canvas pixels
};

}  // namespace pw
