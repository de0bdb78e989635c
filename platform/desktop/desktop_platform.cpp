// The desktop: the SDL backend in a window, the gallery in the pictures folder, and frames
// run by the program's own loop, which sleeps until the next is due or input comes.

#include <chrono>
#include <thread>

#include "platform/sdl/platform.hpp"

namespace pw::sdl {

namespace {

class DesktopPlatform final : public Platform {
 public:
  explicit DesktopPlatform(const PlatformOptions& options) {
    backend_ = std::make_unique<SdlBackend>(options.window);
    photos_ = std::make_unique<gallery::FolderGallery>(GalleryOptions(options));
  }

  void Run(std::function<NextFrame(double)> frame) override {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto seconds = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    for (;;) {
      const NextFrame next = frame(seconds());
      if (next.due < 0) return;
      if (next.due == 0) continue;
      const double wait = next.due - seconds();
      if (next.idle) {
        backend_->WaitForInput(wait);
      } else {
        std::this_thread::sleep_for(std::chrono::duration<double>(wait));
      }
    }
  }
  int DisplayRate() const override { return backend_->displayRate(); }
};

}  // namespace

std::unique_ptr<Platform> MakePlatform(const PlatformOptions& options) {
  return std::make_unique<DesktopPlatform>(options);
}

void GameEnded(int, const std::string&) {}

}  // namespace pw::sdl
