// The browser: the web backend in the page's canvas, the gallery in the browser's storage
// (the album keeps every photo; sharing goes through the Web Share API, with the file where
// the browser takes one, else the photo is a download she asks for), and frames from the
// browser's animation frames.

#include "platform/sdl/platform.hpp"
#include "platform/web/web_backend.hpp"

namespace pw::sdl {

namespace {

class BrowserGallery final : public gallery::FolderGallery {
 public:
  BrowserGallery(gallery::FolderGalleryOptions options, web::WebBackend& web)
      : FolderGallery(std::move(options)), web_(web) {}

 private:
  void Share(const std::string& path, const std::string& text) override {
    web_.SharePhoto(path, text);
  }
  web::WebBackend& web_;
};

class WebPlatform final : public Platform {
 public:
  explicit WebPlatform(const PlatformOptions& options) {
    auto web = std::make_unique<web::WebBackend>(options.window);
    gallery::FolderGalleryOptions gallery = GalleryOptions(options);
    // No threads here: photos are written, and album pictures decoded, on the main loop.
    gallery.threads = 0;
    photos_ = std::make_unique<BrowserGallery>(std::move(gallery), *web);
    backend_ = std::move(web);
  }

  void Run(std::function<NextFrame(double)> frame) override {
    // A frame not yet due runs early whenever input came, idle or not.
    web::RunLoop([frame = std::move(frame)](double now) { return frame(now).due; },
                 [this] { return backend_->InputWaiting(); });
  }
  int DisplayRate() const override { return 0; }
  void FirstFrameShown() override { web::FirstFrameShown(); }
};

}  // namespace

std::unique_ptr<Platform> MakePlatform(const PlatformOptions& options) {
  return std::make_unique<WebPlatform>(options);
}

void GameEnded(int code, const std::string& why) {
  web::GameEnded(code, why);
}

}  // namespace pw::sdl
