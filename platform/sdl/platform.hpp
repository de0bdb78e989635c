#pragma once
// The platform a program runs on, chosen once: its backend (window, input, drawing, sound,
// files), its photo services (the gallery, the album, sharing) and the way its frames are
// run. Each platform has one factory, MakePlatform, in a folder of its own
// (platform/desktop, platform/web); the build links the one it is for, so that nothing
// above asks which platform it is.

#include <functional>
#include <memory>
#include <string>

#include "platform/gallery/folder_gallery.hpp"
#include "platform/sdl/sdl_backend.hpp"

namespace pw::sdl {

struct PlatformOptions {
  /// The window, the content and what a script or soak run changes.
  SdlOptions window;
  /// The gallery folder; gallery::DefaultGalleryDir() when empty.
  std::string galleryDir;
};

/// When a frame wants the next one, on the clock it was given.
struct NextFrame {
  /// Seconds: at or before the time given, the next frame runs at once (0: at once, as
  /// fast as frames are drawn); negative: no more frames.
  double due = 0;
  /// Nothing moves: input that comes before `due` starts the next frame early.
  bool idle = false;
};

class Platform {
 public:
  virtual ~Platform() = default;
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  SdlBackend& backend() { return *backend_; }
  const SdlBackend& backend() const { return *backend_; }
  gallery::FolderGallery& photos() { return *photos_; }

  /// Runs `frame(now)` (`now` in seconds on the platform's clock) again and again, each time
  /// when the one before asked for it. On the desktop Run returns when the frames stop; in
  /// a browser it returns at once, and the frames come from the browser's animation frames
  /// afterwards.
  virtual void Run(std::function<NextFrame(double now)> frame) = 0;
  /// Frames a second the display shows, or 0 when the platform cannot tell.
  virtual int DisplayRate() const = 0;
  /// The first frame is on the screen.
  virtual void FirstFrameShown() {}

 protected:
  Platform() = default;
  /// The gallery in files, written and read with SDL_image; worker threads unless the run
  /// is scripted (a script's waits count frames, so the work is done inside the frame).
  static gallery::FolderGalleryOptions GalleryOptions(const PlatformOptions& options);

  std::unique_ptr<SdlBackend> backend_;
  // After the backend, so that photos still being written finish before it goes.
  std::unique_ptr<gallery::FolderGallery> photos_;
};

/// The platform this program is built for. Throws std::runtime_error when it cannot start
/// (no window can be made).
std::unique_ptr<Platform> MakePlatform(const PlatformOptions& options);

/// The game stopped: it quit or a script ended (`code` 0), or it failed (`why` says how),
/// also before a platform could be made. A browser's page says so and puts a script's
/// outcome into its title; the desktop has nobody to tell.
void GameEnded(int code, const std::string& why);

}  // namespace pw::sdl
