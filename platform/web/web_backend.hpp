#pragma once
// The web build's backend: the SDL2 backend (SDL's web port draws into the page's canvas,
// reads mouse, touch and keys, and plays sound through Web Audio) with the browser's own
// services where SDL's port has none: the on-screen keyboard, the clipboard, photo
// downloads and the Web Share API. Storage, the browser's Back button and the loading
// page are the page script's (platform/web/page/).

#include <functional>

#include "platform/ads/local_ads.hpp"
#include "platform/engine/backend.hpp"
#include "platform/sdl/sdl_backend.hpp"

namespace pw::web {

class WebBackend final : public Backend {
 public:
  /// `scripted`: a script drives the game, so links and shares are logged, not opened.
  WebBackend(sdl::SdlBackend& sdl, bool scripted);
  ~WebBackend() override;
  WebBackend(const WebBackend&) = delete;
  WebBackend& operator=(const WebBackend&) = delete;

  /// Points the ads package's photo and sharing hooks at the browser.
  void SetUpSharing(ads::LocalAdsOptions& options);

  // ---- Backend ----
  void PollInput(Input& input) override { sdl_.PollInput(input); }
  void Present(const DrawList& list) override { sdl_.Present(list); }
  Vec2 ScreenSize() const override { return sdl_.ScreenSize(); }
  LocalTime Now() const override { return sdl_.Now(); }
  std::optional<Image> CaptureCanvas() override { return sdl_.CaptureCanvas(); }
  void OpenUrl(const std::string& url) override;
  void SetTextInputActive(bool active) override;
  int PlayLoop(const AudioClip& clip, float volume) override { return sdl_.PlayLoop(clip, volume); }
  void StopLoop(int handle) override { sdl_.StopLoop(handle); }
  void PlayOnce(const AudioClip& clip, float volume) override { sdl_.PlayOnce(clip, volume); }
  void DropUnusedCaches() override { sdl_.DropUnusedCaches(); }
  void Alert(const std::string& title, const std::string& message) override;

 private:
  sdl::SdlBackend& sdl_;
  bool scripted_;
};

/// Runs `frame` from the browser's animation frames. `frame` returns the seconds of game
/// time until it wants to run again (0: the next animation frame), or a negative number to
/// stop. Returns at once; the frames run after the caller has returned to the browser.
void RunLoop(std::function<double()> frame);

/// The first frame is on the screen: the page takes its loading bar away.
void FirstFrameShown();

/// The game stopped: it quit or a script ended (`code` 0), or it failed (`why` says how).
/// The page says so, and a script's outcome goes into the page title.
void GameEnded(int code, const std::string& why);

}  // namespace pw::web
