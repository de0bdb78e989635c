// Hit testing a tap against a scene with 500 shown buttons (each a sprite and a button;
// in one variant with an icon child as well), beside a hidden screen of as many. Target:
// at most 20 microseconds per tap.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/headless/headless.hpp"
#include "platform/ui/ui_system.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kColumns = 25, kRows = 20;  // 500 buttons
constexpr float kCellW = 70, kCellH = 48;

pw::Vec2 CellCentre(int col, int row) {
  return {-kColumns * kCellW * 0.5f + (col + 0.5f) * kCellW,
          kRows * kCellH * 0.5f - (row + 0.5f) * kCellH};
}

// A button is an object with a sprite and a button; `icons` gives each a child sprite too,
// as item buttons have.
void AddButtons(pw::Object& screen, bool icons) {
  for (int row = 0; row < kRows; ++row)
    for (int col = 0; col < kColumns; ++col) {
      std::string name = "b";
      name += std::to_string(row * kColumns + col);
      auto b = std::make_unique<pw::Object>(name);
      pw::Vec2 c = CellCentre(col, row);
      b->SetLocalPosition({c.x, c.y, 0});
      auto& s = b->Add<pw::Sprite>();
      s.size = {kCellW - 6, kCellH - 6};
      s.depth = 1;
      b->Add<pw::Button>().size = s.size;
      if (icons) {
        auto icon = std::make_unique<pw::Object>("icon");
        auto& is = icon->Add<pw::Sprite>();
        is.size = {30, 30};
        is.depth = 2;
        is.raycastTarget = false;
        b->AddChild(std::move(icon));
      }
      screen.AddChild(std::move(b));
    }
}

struct World {
  fs::path dir;
  pw::HeadlessBackend backend;
  std::unique_ptr<pw::Engine> engine;
  pw::UiSystem* ui = nullptr;
  explicit World(bool icons) {
    pw::log::SetEcho(false);
    dir = fs::temp_directory_path() / ("pw_bench_ui_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    engine = std::make_unique<pw::Engine>(backend, pw::EngineConfig{dir.string(), dir.string()});
    pw::InstallUi(*engine);
    ui = engine->GetSystem<pw::UiSystem>();
    pw::Object& background = engine->scene().CreateObject("Background");
    background.Add<pw::Sprite>().size = {pw::kCanvasWidth, pw::kCanvasHeight};
    pw::Object& hidden = engine->scene().CreateObject("HiddenScreen");
    AddButtons(hidden, icons);
    hidden.SetActive(false);
    AddButtons(engine->scene().CreateObject("Screen"), icons);
    engine->Frames(2);
  }
  ~World() {
    engine.reset();
    fs::remove_all(dir);
  }
};

World& Shared(bool icons = false) {
  static World plain(false);
  static World withIcons(true);
  return icons ? withIcons : plain;
}

void HitAt(benchmark::State& state, pw::Vec2 p, bool expectButton, bool icons = false) {
  World& w = Shared(icons);
  pw::Interactive* hit = w.ui->HitTest(*w.engine, p);
  if ((hit != nullptr) != expectButton) state.SkipWithError("the tap reached the wrong widget");
  for (auto _ : state) benchmark::DoNotOptimize(w.ui->HitTest(*w.engine, p));
}

void BM_HitLastButton(benchmark::State& state) {
  HitAt(state, CellCentre(kColumns - 1, kRows - 1), true);
}
BENCHMARK(BM_HitLastButton)->Unit(benchmark::kMicrosecond);

void BM_HitLastButtonWithIcons(benchmark::State& state) {
  HitAt(state, CellCentre(kColumns - 1, kRows - 1), true, true);
}
BENCHMARK(BM_HitLastButtonWithIcons)->Unit(benchmark::kMicrosecond);

void BM_HitFirstButton(benchmark::State& state) {
  HitAt(state, CellCentre(0, 0), true);
}
BENCHMARK(BM_HitFirstButton)->Unit(benchmark::kMicrosecond);

void BM_HitBackground(benchmark::State& state) {
  HitAt(state, {900, -500}, false);
}
BENCHMARK(BM_HitBackground)->Unit(benchmark::kMicrosecond);

// The whole way of a tap through the UI system: press and release in two frames.
void BM_TapThroughFrames(benchmark::State& state) {
  World& w = Shared();
  pw::Vec2 p = w.engine->camera().WorldToScreen(CellCentre(12, 10));
  for (auto _ : state) {
    pw::Touch t;
    t.position = p;
    t.phase = pw::TouchPhase::Began;
    w.backend.QueueTouches({t});
    t.phase = pw::TouchPhase::Ended;
    w.backend.QueueTouches({t});
    w.engine->Frames(2);
  }
}
BENCHMARK(BM_TapThroughFrames)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
