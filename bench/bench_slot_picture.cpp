// Slot pictures on the real content and the real rasteriser (SDL2_image, our colour
// kernel, libpng). The doll wears 30 catalogue items, each with its colours changed.
//   BM_WriteSlotPicture: the picture of one saved doll drawn and written as its PNG file.
//     Target: at most 30 ms.
//   BM_DrawSlotPicture: the drawing alone.
//   BM_ReadTwentyFourPictures: the 24 picture files of a full set of slots read back into
//     pictures, which is what the save pages cost once every slot holds a doll.
//     Target: the page with its pictures within 100 ms of the tap.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/bench_support.hpp"
#include "menu/game_components.hpp"
#include "model/items.hpp"
#include "platform/ads/recording_ads.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/headless/headless.hpp"
#include "platform/sdl/image_io.hpp"
#include "platform/sdl/offscreen.hpp"
#include "platform/sdl/picture_source.hpp"
#include "saves/slot_picture.hpp"

namespace {

using namespace pw;

struct World {
  HeadlessBackend backend;
  std::filesystem::path dir;
  std::unique_ptr<Engine> engine;
  saves::Save record;

  World() {
    dir = std::filesystem::temp_directory_path() /
          ("pw_bench_slot_picture_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    log::SetEcho(false);
    RegisterGameComponents();
    sdl::InitPictureDecoding();
    engine = std::make_unique<Engine>(backend, EngineConfig{PW_SOURCE_CONTENT_DIR, dir.string()});
    engine->resources().LoadCatalogue();
    record = bench::ThirtyItems(engine->resources());
  }
  ~World() {
    engine.reset();
    std::filesystem::remove_all(dir);
  }
  std::string Write(int slot) {
    auto image = sdl::ComposeOffscreen(saves::DollPictureList(record), PW_SOURCE_CONTENT_DIR,
                                       saves::kSlotPictureArea, saves::kSlotPictureWidth,
                                       saves::kSlotPictureHeight);
    std::string path = (dir / ("slotsave" + std::to_string(slot) + ".png")).string();
    if (!image || !sdl::WritePng(*image, path)) return {};
    return path;
  }
};

World& TheWorld() {
  static World world;
  return world;
}

void BM_WriteSlotPicture(benchmark::State& state) {
  World& w = TheWorld();
  for (auto _ : state) benchmark::DoNotOptimize(w.Write(1));
}
BENCHMARK(BM_WriteSlotPicture)->Unit(benchmark::kMillisecond)->UseRealTime();

// The drawing alone, without the file.
void BM_DrawSlotPicture(benchmark::State& state) {
  World& w = TheWorld();
  for (auto _ : state)
    benchmark::DoNotOptimize(sdl::ComposeOffscreen(
        saves::DollPictureList(w.record), PW_SOURCE_CONTENT_DIR, saves::kSlotPictureArea,
        saves::kSlotPictureWidth, saves::kSlotPictureHeight));
}
BENCHMARK(BM_DrawSlotPicture)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadTwentyFourPictures(benchmark::State& state) {
  World& w = TheWorld();
  std::vector<std::string> paths;
  for (int slot = 1; slot <= 24; ++slot) paths.push_back(w.Write(slot));
  for (auto _ : state) {
    std::vector<PictureRef> pictures;
    for (const std::string& p : paths)
      if (auto image = sdl::ReadImage(p))
        pictures.push_back(std::make_shared<Picture>(std::make_shared<const Image>(*image)));
    benchmark::DoNotOptimize(pictures);
  }
}
BENCHMARK(BM_ReadTwentyFourPictures)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
