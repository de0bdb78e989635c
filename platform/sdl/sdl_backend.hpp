#pragma once
// The real backend: an SDL2 window drawn at its own pixels (the camera's reference canvas
// fitted into it, the bars beside it in the canvas's edge colours), the SDL renderer
// (hardware where there is one, software otherwise), mouse, touch and keys, SDL2_mixer
// audio, the desktop's browser and message boxes.
//
// Input: the left mouse button is one finger (with the system's click count as tap
// count), touchscreen fingers are fingers, the mouse wheel and touchpad pinches become a
// two-finger pinch about the pointer, Escape is the Back key, F11 toggles fullscreen (and
// is reported as Key::Fullscreen). Positions are drawable pixels with the origin at the
// bottom-left corner, y up, matching ScreenSize().
//
// Frames that look like the previous one are not drawn again; changed areas are redrawn
// on their own (see canvas_renderer.hpp).

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/backend.hpp"
#include "platform/sdl/canvas_renderer.hpp"
#include "platform/sdl/touch_tracker.hpp"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace pw::sdl {

struct SdlOptions {
  /// Window size in screen coordinates; 0 picks a size that fits the display.
  int width = 0;
  int height = 0;
  bool fullscreen = false;
  /// One drawable pixel per screen pixel on high-density screens.
  bool highDpi = true;
  std::string title = "Pinwheel Style";
  /// Folder that authored picture and sound paths are relative to.
  std::string contentDir;
  /// Scripted runs: real pointer, touch and key input is ignored (closing the window
  /// still quits), links are logged instead of opened and alerts go to standard error.
  bool scripted = false;
  /// Where OfferDownload writes; empty: the XDG downloads folder (XDG_DOWNLOAD_DIR from
  /// the environment or user-dirs.dirs), else ~/Downloads.
  std::string downloadDir;
  /// Picture shown as the window icon (content-relative), if it exists.
  std::string iconPath = "art/icon/pinwheel-style.svg";
};

class SdlBackend : public Backend {
 public:
  /// Opens the window. Throws std::runtime_error with SDL's reason when it cannot.
  explicit SdlBackend(SdlOptions options);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  /// The window was closed (or the system asked the program to quit).
  bool closeRequested() const { return closeRequested_; }

  // ---- pacing played frames ----
  /// A finger, the mouse button or the wheel's pinch is down.
  bool touching() const { return tracker_.anyDown() || pinch_.active(); }
  /// The display's refresh rate, or 0 when it does not say.
  int displayRate() const;
  /// Whether input that the game reacts to is waiting (a press, a key, a change of the
  /// window); pointer moves with no button down are taken in passing and wake nothing.
  bool InputWaiting();
  /// Waits up to `seconds` for such input; true when it came.
  bool WaitForInput(double seconds);

  /// Queues one frame of made-up input; each PollInput delivers the next queued frame
  /// alongside real input. Touch positions are screen pixels (bottom-left origin); keys
  /// and text come in the order given.
  void QueueFrame(std::vector<Touch> touches, std::vector<KeyPress> keys = {});
  size_t queuedFrames() const { return queued_.size(); }

  /// Puts text on the system clipboard (logged instead in scripted runs).
  void SetClipboardText(const std::string& text) override;
  std::optional<Image> RenderOffscreen(const DrawList& list, Rect area, int width,
                                       int height) override;
  std::string WriteImageFile(const Image& image, const std::string& path,
                             std::string_view note) override;
  std::optional<Image> ReadImageFile(const std::string& path, int maxWidth, int maxHeight,
                                     std::string* note) override;
  /// Writes the file into the downloads folder, under the next free name when its name is
  /// taken ("name-2.ext").
  std::string OfferDownload(const std::string& fileName, std::string_view bytes,
                            std::string* error) override;
  /// The folder OfferDownload writes into (see SdlOptions::downloadDir); empty when there
  /// is no home folder to hold one.
  std::string DownloadDir() const;
  /// A file dropped on the window in the next frame, as if by the desktop (scripted runs).
  void QueueDrop(std::string path) { queuedDrops_.push_back(std::move(path)); }

  void SetFullscreen(bool on);
  /// Makes the window `width` x `height` points (a scripted run turning the phone).
  /// Returns an error text, empty on success.
  virtual std::string ResizeWindow(int width, int height);
  bool fullscreen() const { return fullscreen_; }
  bool textInputActive() const { return textInput_; }
  bool audioAvailable() const { return mixer_.open; }
  /// A point in screen pixels (bottom-left origin) as window coordinates (top-left origin,
  /// in the window's own units: CSS pixels in a browser, points on a high-density desktop).
  Vec2 ScreenToWindow(Vec2 screen) const;
  /// The SDL renderer in use ("software", "opengl", ...).
  std::string rendererName() const;
  const RenderStats& renderStats() const { return canvas_->stats(); }
  size_t cachedBytes() const { return canvas_->cachedBytes(); }
  /// Number of frames actually shown in the window.
  uint64_t presentCount() const { return presents_; }
  /// Milliseconds spent so far bringing the canvas up to date, and showing it.
  double drawMs() const { return drawMs_; }
  double showMs() const { return showMs_; }

  // ---- Backend ----
  void PollInput(Input& input) override;
  void Present(const DrawList& list) override;
  Vec2 ScreenSize() const override { return screen_; }
  float PixelsPerPoint() const override {
    return window_size_.x > 0 ? screen_.x / window_size_.x : 1.f;
  }
  LocalTime Now() const override;
  /// The last frame at one pixel per world unit over its reference canvas (the photo's
  /// picture), whatever the window's size.
  std::optional<Image> CaptureCanvas() override;
  /// The window's pixels as last shown.
  std::optional<Image> CaptureScreen();
  void OpenUrl(const std::string& url) override;
  void SetTextInputActive(bool active) override;
  int PlayLoop(const AudioClip& clip, float volume) override;
  void StopLoop(int handle) override;
  void PlayOnce(const AudioClip& clip, float volume) override;
  void DropUnusedCaches() override;
  void UseCacheFolder(const std::string& folder) override;
  void SceneChanged() override { canvas_->ForgetOthersAtNextUpdate(); }
  void Alert(const std::string& title, const std::string& message) override;
  std::vector<std::string> PreferredLanguages() const override;
  void LanguageChanged(const std::string& code) override;
  std::vector<std::string> OverflowingTexts(const DrawList& list) override {
    return canvas_->OverflowingTexts(list);
  }
  std::vector<float> TextOffsets(std::string_view utf8, float fontSize) override {
    return canvas_->TextOffsets(utf8, fontSize);
  }
  /// A phone's SDL has an on-screen keyboard instead.
  bool HasKeyboard() const override;

 protected:
  /// Shows the canvas (the window's pixels) in the window. `changed` holds the only
  /// rectangles that differ from the frame shown before, or is null when all of it may.
  virtual void ShowCanvas(SDL_Texture* canvas, const std::vector<PixelRect>* changed);
  SDL_Window* window() const { return window_.get(); }
  SDL_Renderer* renderer() const { return renderer_.get(); }
  /// Whether SDL's software renderer draws straight into the window's pixels.
  bool softwareRenderer() const { return software_; }

 private:
  struct Audio;
  void Handle(const SDL_Event& e, Input& input);
  void UpdateScreenSize();
  Vec2 WindowToScreen(float x, float y) const;
  double Seconds() const;

  // Each holder undoes one step of the start-up, in reverse order of the members, so a
  // start-up that fails part way leaves nothing behind.
  struct SdlSession {
    bool started = false;
    ~SdlSession();  // the image and text libraries, then SDL itself
  };
  struct WindowCloser {
    void operator()(SDL_Window* w) const;
  };
  struct RendererCloser {
    void operator()(SDL_Renderer* r) const;
  };
  struct MixerSession {
    bool open = false;
    ~MixerSession();
  };

  SdlOptions options_;
  SdlSession sdl_;
  std::unique_ptr<SDL_Window, WindowCloser> window_;
  std::unique_ptr<SDL_Renderer, RendererCloser> renderer_;
  std::unique_ptr<CanvasRenderer> canvas_;
  MixerSession mixer_;
  std::unique_ptr<Audio> audio_impl_;
  bool closeRequested_ = false;
  bool fullscreen_ = false;
  bool textInput_ = false;
  bool windowDirty_ = true;  // the window needs the whole canvas shown again
  /// After a fullscreen switch, the size is asked again every frame until then (seconds).
  static constexpr double kSettleSeconds = 1.5;
  double settleUntil_ = 0;
  bool software_ = false;
  std::vector<PixelRect> shownRects_;  // of the frame being shown
  Vec2 screen_{kCanvasWidth, kCanvasHeight};
  Vec2 window_size_{kCanvasWidth, kCanvasHeight};
  Vec2 mouse_;  // last pointer position, screen pixels
  float wheel_ = 0;
  float gesture_ = 0;
  uint64_t presents_ = 0;
  double drawMs_ = 0, showMs_ = 0;
  uint64_t start_ = 0;

  TouchTracker tracker_;
  SyntheticPinch pinch_;
  std::map<std::pair<int64_t, int64_t>, int64_t> fingerKeys_;
  int64_t nextFingerKey_ = 1;
  struct Queued {
    std::vector<Touch> touches;
    std::vector<KeyPress> keys;
  };
  std::deque<Queued> queued_;
  std::vector<std::string> queuedDrops_;
};

}  // namespace pw::sdl
