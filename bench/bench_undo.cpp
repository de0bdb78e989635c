// Undo and redo of the look, on the headless engine, for a doll that wears 30 items (three
// sprites each, every sprite with its own colour material copy).
//   BM_UndoColour / BM_RedoColour: the step changed one colour; the copies stay, their
//     materials are put back.
//   BM_UndoOutfit / BM_RedoOutfit: the step replaced all 30 items (a load, a pose switch,
//     "surprise me"): every copy is made again from its template, records and materials
//     put back. The removal of the old copies at the end of the frame is not timed.
//   BM_Record: the look taken before a change (at every tap that changes it).
//   BM_FullHistory: the heap the history holds once it keeps its most steps of this doll
//     (counter "bytes"; malloc's own count, so the figure is glibc's).

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "menu/game_components.hpp"
#include "model/doll.hpp"
#include "model/look_history.hpp"
#include "platform/ads/recording_ads.hpp"
#include "platform/engine/engine.hpp"
#include "platform/headless/headless.hpp"
#include "platform/ui/ui_system.hpp"
#include "saves/scene_look.hpp"

namespace {

using namespace pw;

constexpr int kWorn = 30;

std::string Numbered(const char* prefix, int i) {
  return prefix + std::to_string(i);
}

struct Dressed {
  HeadlessBackend backend;
  ads::RecordingAds ads;
  std::filesystem::path root;
  std::unique_ptr<Engine> engine;
  Doll* doll = nullptr;
  std::vector<EquippableItem*> worn, other;
  std::unique_ptr<LookHistory> history;

  Dressed() {
    root = std::filesystem::temp_directory_path() / Numbered("pw_bench_undo_", ::getpid());
    std::filesystem::create_directories(root / "content");
    std::filesystem::create_directories(root / "data");
    RegisterGameComponents();
    ads::SetAds(&ads);
    engine = std::make_unique<Engine>(
        backend, EngineConfig{(root / "content").string(), (root / "data").string()});
    InstallUi(*engine);
    engine->SetScene(std::make_unique<Scene>("Bench"));
    auto mat = std::make_shared<Material>("_Matcolor");
    WriteColourValues(*mat, ColourValues{});  // the neutral values
    Object& o = engine->AddToScene(std::make_unique<Object>("Doll"));
    doll = &o.Add<Doll>();
    doll->mat = mat;
    for (int i = 0; i < kWorn; ++i) {
      auto slot = static_cast<DollSlot>(i);
      worn.push_back(Template(Numbered("A", i), slot));
      other.push_back(Template(Numbered("B", i), slot));
      doll->EquipItem(worn.back());
    }
    engine->Frame();
    history = std::make_unique<LookHistory>(
        [this](MaterialCopies& copies) {
          LookState state;
          state.look = saves::CaptureLook(Parts(), &state.detail, &copies);
          return state;
        },
        [this](const LookState& state) { saves::ApplyLook(Parts(), state.look, &state.detail); });
  }
  ~Dressed() {
    history.reset();
    engine.reset();
    ads::SetAds(nullptr);
    std::filesystem::remove_all(root);
  }

  saves::LookParts Parts() {
    saves::LookParts parts;
    parts.doll = doll;
    return parts;
  }

  EquippableItem* Template(const std::string& name, DollSlot slot) {
    auto tpl = std::make_unique<Object>(name);
    tpl->Add<Sprite>();
    tpl->Add<EquippableItem>().neededslot = {slot};
    for (int i = 0; i < 2; ++i)
      tpl->AddChild(std::make_unique<Object>(Numbered("layer", i))).Add<Sprite>();
    engine->resources().AddTemplate(std::move(tpl));
    return engine->resources().FindTemplate(name)->Get<EquippableItem>();
  }

  /// One step that recolours the first item.
  void ColourStep(float hue = 0.7f) {
    LookHistory::Record();
    Object* first = doll->object().child(0);
    first->Get<Sprite>()->material->SetFloat(colour_param::kHue, hue);
    history->Settle(false);
  }
  /// One step that replaces every item.
  void OutfitStep() {
    LookHistory::Record();
    for (EquippableItem* item : other) doll->EquipItem(item);
    history->Settle(false);
    engine->Frame();
  }
};

bool Wears30(const Dressed& d) {
  size_t live = 0;
  for (size_t i = 0; i < d.doll->object().childCount(); ++i)
    live += d.doll->object().child(i)->pendingDestroy() ? 0 : 1;
  return live == kWorn;
}

template <bool kUndoTimed>
void RunSteps(benchmark::State& state, void (*step)(Dressed&)) {
  Dressed d;
  step(d);
  for (auto _ : state) {
    if (kUndoTimed) {
      d.history->Undo();
      state.PauseTiming();
      d.engine->Frame();
      d.history->Redo();
      d.engine->Frame();
      state.ResumeTiming();
    } else {
      state.PauseTiming();
      d.history->Undo();
      d.engine->Frame();
      state.ResumeTiming();
      d.history->Redo();
      state.PauseTiming();
      d.engine->Frame();
      state.ResumeTiming();
    }
  }
  if (!Wears30(d)) state.SkipWithError("the doll lost or gained items");
}

void ColourStep(Dressed& d) {
  d.ColourStep();
}
void OutfitStep(Dressed& d) {
  d.OutfitStep();
}

void BM_UndoColour(benchmark::State& state) {
  RunSteps<true>(state, ColourStep);
}
void BM_RedoColour(benchmark::State& state) {
  RunSteps<false>(state, ColourStep);
}
void BM_UndoOutfit(benchmark::State& state) {
  RunSteps<true>(state, OutfitStep);
}
void BM_RedoOutfit(benchmark::State& state) {
  RunSteps<false>(state, OutfitStep);
}

void BM_Record(benchmark::State& state) {
  Dressed d;
  for (auto _ : state) {
    LookHistory::Record();
    state.PauseTiming();
    d.history->Settle(false);  // nothing changed: the step is dropped
    state.ResumeTiming();
  }
}

void BM_FullHistory(benchmark::State& state) {
  for (auto _ : state) {
    Dressed d;
    const size_t before = mallinfo2().uordblks;
    for (size_t i = 0; i < LookHistory::kMaxSteps; ++i)
      d.ColourStep(static_cast<float>(i + 1) / 1000);
    state.counters["bytes"] = static_cast<double>(mallinfo2().uordblks - before);
    state.counters["steps"] = static_cast<double>(d.history->undoSteps());
  }
}

}  // namespace

BENCHMARK(BM_UndoColour)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RedoColour)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UndoOutfit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RedoOutfit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Record)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullHistory)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
