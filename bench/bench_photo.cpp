// Photo capture, timed from the accept button to the PNG written in the data folder and
// the gallery JPG handed to its writer, on a 1920 x 1080 canvas with the SDL backend's
// encoders: the button's click, the frame it ends, and the capture at the end of that
// frame (time stamp, screenshot read back and encoded as PNG, screen texture, gallery
// hand-off). The JPG itself is written on the package's worker thread;
// BM_GalleryJpgWrite shows how long that takes, and BM_SdlPngEncode the PNG encoder's
// share of the main thread's time.
//
// Argument: what the screen shows. 0: the dress-up screen composed from the authored art
// (background, tree, a dressed doll); 1: noise, the worst case for both encoders.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/smoke.hpp"
#include "menu/game_components.hpp"
#include "platform/ads/local_ads.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_file.hpp"
#include "platform/gallery/folder_gallery.hpp"
#include "platform/sdl/image_io.hpp"
#include "platform/sdl/picture_source.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/ui_system.hpp"
#include "scene/game_core.hpp"

namespace {

using namespace pw;
namespace fs = std::filesystem;

constexpr int kW = 1920, kH = 1080;

// Straight-alpha "over" of `src` with its top-left corner at (x, y), scaled by `scale`.
void Blit(Image& dst, const Image& src, int x, int y, float scale) {
  int w = static_cast<int>(src.width * scale), h = static_cast<int>(src.height * scale);
  for (int j = 0; j < h; ++j) {
    int dy = y + j;
    if (dy < 0 || dy >= dst.height) continue;
    int sy = std::min(src.height - 1, static_cast<int>(j / scale));
    for (int i = 0; i < w; ++i) {
      int dx = x + i;
      if (dx < 0 || dx >= dst.width) continue;
      int sx = std::min(src.width - 1, static_cast<int>(i / scale));
      uint32_t s = src.pixels[static_cast<size_t>(sy) * src.width + sx];
      uint32_t a = s >> 24;
      if (a == 0) continue;
      uint32_t& d = dst.pixels[static_cast<size_t>(dy) * dst.width + dx];
      uint32_t out = 0xFF000000u;
      for (int c = 0; c < 24; c += 8) {
        uint32_t sc = (s >> c) & 0xFF, dc = (d >> c) & 0xFF;
        out |= ((sc * a + dc * (255 - a)) / 255) << c;
      }
      d = out;
    }
  }
}

Image DressUpScreen() {
  Image canvas;
  canvas.width = kW;
  canvas.height = kH;
  canvas.pixels.assign(size_t{kW} * kH, 0xFFF0E0F0u);
  const std::string art = std::string(PW_SOURCE_CONTENT_DIR) + "/art/";
  struct Layer {
    const char* path;
    int x, y;
    float scale;
  };
  const Layer layers[] = {
      {"backgrounds/bg01.svg", 0, 0, 1},
      {"tree/tree_base.svg", 1150, 180, 1},
      {"items/hair/hair01_back.svg", 560, 40, 1},
      {"doll/girl1/skin_1.svg", 560, 40, 1},
      {"items/dresses/dress01_girl1.svg", 560, 40, 1},
      {"items/shoes/shoes01_girl1.svg", 560, 40, 1},
      {"items/hairfront/hairfront01.svg", 560, 40, 1},
      {"items/hair/hair01_front.svg", 560, 40, 1},
  };
  for (const Layer& l : layers) {
    std::string error;
    if (auto img = sdl::DecodePicture(art + l.path, 0, 0, &error)) {
      Blit(canvas, *img, l.x, l.y, l.scale);
    } else {
      std::fprintf(stderr, "bench_photo: %s\n", error.c_str());
    }
  }
  return canvas;
}

Image Noise() {
  Image canvas;
  canvas.width = kW;
  canvas.height = kH;
  canvas.pixels.resize(size_t{kW} * kH);
  std::mt19937 rng(7);
  for (auto& p : canvas.pixels) p = rng() | 0xFF000000u;
  return canvas;
}

// A backend whose canvas holds a prepared picture; reading it back copies it, as a real
// read-back of the drawn canvas does.
class CanvasBackend final : public Backend {
 public:
  explicit CanvasBackend(Image canvas) : canvas_(std::move(canvas)) {}
  void PollInput(Input&) override {}
  void Present(const DrawList&) override {}
  Vec2 ScreenSize() const override { return {kCanvasWidth, kCanvasHeight}; }
  LocalTime Now() const override { return {2024, 1, 31, 14, 5, 9}; }
  std::optional<Image> CaptureCanvas() override { return canvas_; }
  void OpenUrl(const std::string&) override {}
  void SetTextInputActive(bool) override {}
  int PlayLoop(const AudioClip&, float) override { return 1; }
  void StopLoop(int) override {}
  void PlayOnce(const AudioClip&, float) override {}
  void Alert(const std::string&, const std::string&) override {}

 private:
  Image canvas_;
};

const char* kScene = R"({
  "scene": "Game",
  "objects": [
    { "name": "Game", "components": [
      { "kind": "AudioSource" },
      { "kind": "GameCore", "GUI": "/GUI", "ReadyScreen": "/ReadyScreen",
        "gameTitle": "/Title", "SharingNotif": "/Share", "doll": "/Doll",
        "currentTree": "/Tree", "accept_btn": "/ReadyScreen/Accept" } ] },
    { "name": "Tree", "position": [300, -100] },
    { "name": "Doll", "components": [ { "kind": "Doll" }, { "kind": "PinchZoom" },
                                      { "kind": "Drag" } ] },
    { "name": "GUI" },
    { "name": "ReadyScreen", "active": false, "children": [
      { "name": "Accept", "components": [ { "kind": "Button" } ] } ] },
    { "name": "Title", "active": false },
    { "name": "Share", "active": false }
  ]
})";

gallery::ImageEncoder SdlEncoder() {
  return [](const Image& img, const std::string& path, ImageFormat f, std::string* error) {
    return f == ImageFormat::Png ? sdl::WritePng(img, path, error)
                                 : sdl::WriteJpg(img, path, error);
  };
}

struct Rig {
  explicit Rig(Image canvas) : backend(std::move(canvas)) {
    root = fs::temp_directory_path() / ("pw_bench_photo_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "content" / "resources");
    log::SetEcho(false);
    gallery::FolderGalleryOptions o;
    o.galleryDir = (root / "gallery").string();
    o.encoder = SdlEncoder();
    package = std::make_unique<gallery::FolderGallery>(o);
    ads::SetAds(&ads);
    RegisterGameComponents();
    engine = std::make_unique<Engine>(
        backend, EngineConfig{(root / "content").string(), (root / "data").string()},
        package.get());
    InstallUi(*engine);
    engine->resources().LoadCatalogue();
    engine->SetScene(BuildScene(JsonDoc::Parse(kScene), "Game.json", engine->resources()));
    engine->Frame();
    Object* game = engine->scene().Find("Game");
    Object* button = engine->scene().Find("ReadyScreen/Accept");
    core = game ? game->Get<GameCore>() : nullptr;
    accept = button ? button->Get<Button>() : nullptr;
    if (!core || !accept) {
      std::fprintf(stderr, "bench_photo: the photo scene did not build\n");
      std::exit(1);
    }
  }
  ~Rig() {
    engine.reset();
    package.reset();
    ads::SetAds(nullptr);
    fs::remove_all(root);
  }
  // Back to the main screen, the gallery emptied.
  void Settle() {
    package->WaitForWrites();
    package->Pump();
    engine->Frames(21);
    core->NotSharePhoto();
    fs::remove_all(root / "gallery");
  }

  CanvasBackend backend;
  fs::path root;
  ads::LocalAds ads;
  std::unique_ptr<gallery::FolderGallery> package;
  std::unique_ptr<Engine> engine;
  GameCore* core = nullptr;
  Button* accept = nullptr;
};

Image ScreenFor(int64_t which) {
  return which == 0 ? DressUpScreen() : Noise();
}

void BM_AcceptToPngAndJpgHandOff(benchmark::State& state) {
  Rig rig(ScreenFor(state.range(0)));
  for (auto _ : state) {
    rig.core->GotoCamera();
    rig.engine->Frame();
    auto t0 = std::chrono::steady_clock::now();
    rig.accept->Click();
    rig.engine->Frame();  // the capture runs at the end of this frame
    auto t1 = std::chrono::steady_clock::now();
    if (rig.core->photoPath.empty()) state.SkipWithError("the PNG was not written");
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    state.PauseTiming();
    rig.Settle();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AcceptToPngAndJpgHandOff)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(pw::bench::MinTime(2));

void BM_GalleryJpgWrite(benchmark::State& state) {
  Rig rig(ScreenFor(state.range(0)));
  PictureRef picture = rig.package->CaptureScreenTexture();
  for (auto _ : state) {
    std::string error = "(none)";
    rig.package->SaveToGallery(picture, "20240131_02-05-09", ImageFormat::Jpg,
                               [&](const std::string& e) { error = e; });
    rig.package->WaitForWrites();
    state.PauseTiming();
    rig.package->Pump();
    if (!error.empty()) state.SkipWithError(error.c_str());
    fs::remove_all(rig.root / "gallery");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_GalleryJpgWrite)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(pw::bench::MinTime(2));

void BM_SdlPngEncode(benchmark::State& state) {
  Image img = ScreenFor(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(sdl::EncodePng(img));
}
BENCHMARK(BM_SdlPngEncode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
