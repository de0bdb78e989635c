#pragma once
// The web build's backend: the SDL2 backend (SDL's web port draws into the page's canvas,
// reads mouse, touch and keys, and plays sound through Web Audio) with the browser's own
// services where SDL's port has none: the on-screen keyboard, the clipboard, downloads,
// the file picker, the browser's languages and the Web Share API. Storage, the browser's
// Back button, dropped files and the loading page are the page script's
// (platform/web/page/).

#include <functional>

#include "platform/engine/backend.hpp"
#include "platform/sdl/sdl_backend.hpp"

namespace pw::web {

// Everything SDL's port does is inherited, so that a service the desktop backend gains
// works in the browser too unless the browser needs its own.
class WebBackend final : public sdl::SdlBackend {
 public:
  /// `options.scripted`: a script drives the game, so links, shares, downloads, the
  /// clipboard and the file picker are logged, not handed to the browser.
  explicit WebBackend(sdl::SdlOptions options);
  ~WebBackend() override;

  /// Shares a photo file with its text: the system's share sheet with the file where the
  /// browser has one (Web Share), else the text on the clipboard and the photo offered as
  /// a download for her to take.
  void SharePhoto(const std::string& path, const std::string& text);

  // ---- Backend ----
  void OpenUrl(const std::string& url) override;
  void SetClipboardText(const std::string& text) override;
  void SetTextInputActive(bool active) override;
  std::string OfferDownload(const std::string& fileName, std::string_view bytes,
                            std::string* error) override;
  bool CanPickFiles() const override { return true; }
  bool CanQuit() const override { return false; }
  std::string PageAddress() const override;
  /// Another tab of the game holds the saved dolls (the page's storage lock).
  bool DataHeldElsewhere() const override { return dataElsewhere_; }
  void PollInput(Input& input) override;
  /// Unless the page has a touchscreen and no mouse or touchpad.
  bool HasKeyboard() const override;
  /// The page's size is the browser's: a phone is turned by the browser (or a test's
  /// emulation), not by the game.
  std::string ResizeWindow(int, int) override { return "the page's size is the browser's"; }
  void PickFile() override;
  void Alert(const std::string& title, const std::string& message) override;
  /// `navigator.languages`, the browser's wish list.
  std::vector<std::string> PreferredLanguages() const override;
  /// The page around the game speaks the game's language too.
  void LanguageChanged(const std::string& code) override;
  /// While the page downloads the font of the language just chosen.
  bool StillLoading() const override;

 protected:
  /// Counts the frame for the page; with SDL's software renderer the changed rectangles
  /// of the canvas go to the page's canvas at the device's pixels.
  void ShowCanvas(SDL_Texture* canvas, const std::vector<sdl::PixelRect>* changed) override;

 private:
  bool scripted_;
  std::vector<uint32_t> scratch_;  // a band of the canvas on its way to the page
  bool dataElsewhere_ = false;
};

/// Runs `frame(now)` (`now` in seconds) from the browser's animation frames. It returns
/// when it is due again, on the same clock (0: at once, as many frames as fit in an
/// animation frame), or a negative number to stop. A frame not yet due runs early when
/// `woken()` says that input came. Returns at once; the frames run after the caller has
/// returned to the browser.
void RunLoop(std::function<double(double)> frame, std::function<bool()> woken);

/// The first frame is on the screen: the page takes its loading bar away.
void FirstFrameShown();

/// The game stopped: it quit or a script ended (`code` 0), or it failed (`why` says how).
/// The page says so, and a script's outcome goes into the page title.
void GameEnded(int code, const std::string& why);

}  // namespace pw::web
