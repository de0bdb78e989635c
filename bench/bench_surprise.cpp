// "Surprise me" on the shipped dress-up scene, headless.
//   BM_SurpriseOver30: a doll that wears 30 items taps "surprise me": the outfit and its
//     colours are chosen, what goes comes off and the new pieces are on, coloured. The
//     removal of the old copies at the end of the frame is not timed (BM_SurpriseAndFrame
//     times it, with the frame's drawing). Target: at most 5 ms.
//   BM_ReadyColours: the row of ready colours is made for a new target (ten colours
//     worked out for the piece).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "colour/palette.hpp"
#include "menu/game_components.hpp"
#include "platform/ads/recording_ads.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/headless/headless.hpp"
#include "platform/ui/ui_system.hpp"
#include "scene/game_core.hpp"
#include "scene/surprise.hpp"

namespace {

using namespace pw;

constexpr size_t kWorn = 30;

struct GameWorld {
  HeadlessBackend backend;
  ads::RecordingAds ads;
  std::filesystem::path data;
  std::unique_ptr<Engine> engine;
  GameCore* core = nullptr;
  SurpriseMe* surprise = nullptr;

  GameWorld() {
    data = std::filesystem::temp_directory_path() /
           ("pw_bench_surprise_" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    log::SetEcho(false);
    RegisterGameComponents();
    ads::SetAds(&ads);
    engine = std::make_unique<Engine>(backend, EngineConfig{PW_SOURCE_CONTENT_DIR, data.string()});
    InstallUi(*engine);
    engine->LoadSceneNow("Game");
    engine->Frames(3);
    Object* game = engine->scene().Find("/Game");
    core = game ? game->Get<GameCore>() : nullptr;
    surprise = game ? game->Get<SurpriseMe>() : nullptr;
    SurpriseMe::Seed(2024);
  }
  ~GameWorld() {
    engine.reset();
    ads::SetAds(nullptr);
    std::filesystem::remove_all(data);
  }

  size_t Worn() const {
    size_t n = 0;
    const Object& d = core->doll->object();
    for (size_t i = 0; i < d.childCount(); ++i)
      n += !d.child(i)->pendingDestroy() && d.child(i)->Get<EquippableItem>();
    return n;
  }

  /// Dresses her in the first item of every group that has room beside what she wears,
  /// up to 30 pieces, as taps would.
  void DressIn30() {
    for (auto& g : surprise->groups) {
      if (Worn() >= kWorn) break;
      ItemGroup* group = g.get();
      if (!group || group->items.empty()) continue;
      EquippableItem* item = group->items.front().get();
      if (item->neededslot.front() == DollSlot::Dress) continue;  // it would take four off
      if (!core->doll->HasItemEquipped(item)) core->ToogleItem(item);
    }
    engine->Frame();
  }
};

void BM_SurpriseOver30(benchmark::State& state) {
  GameWorld w;
  if (!w.core || !w.surprise) return state.SkipWithError("the Game scene has no surprise");
  for (auto _ : state) {
    state.PauseTiming();
    w.DressIn30();
    if (w.Worn() != kWorn) return state.SkipWithError("could not dress her in 30 items");
    state.ResumeTiming();
    w.surprise->Surprise();
  }
}
BENCHMARK(BM_SurpriseOver30)->Unit(benchmark::kMillisecond);

void BM_SurpriseAndFrame(benchmark::State& state) {
  GameWorld w;
  if (!w.core || !w.surprise) return state.SkipWithError("the Game scene has no surprise");
  for (auto _ : state) {
    state.PauseTiming();
    w.DressIn30();
    state.ResumeTiming();
    w.surprise->Surprise();
    w.engine->Frame();
  }
}
BENCHMARK(BM_SurpriseAndFrame)->Unit(benchmark::kMillisecond);

void BM_ReadyColours(benchmark::State& state) {
  const Color tone{0.81f, 0.57f, 0.38f, 1};
  for (auto _ : state)
    for (Color c : ReadyColours(PaletteKind::Hair)) benchmark::DoNotOptimize(ValuesFor(tone, c));
}
BENCHMARK(BM_ReadyColours)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
