// The engine's frame and scene load on a scene of 2,000 objects with 4 components each
// (a sprite with the colour material, a label, a button and a component that updates every
// frame). Targets: one frame (every update and the draw-list build) at most 1 ms; loading
// the scene from its JSON file at most 20 ms.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/registry.hpp"
#include "platform/engine/scene_file.hpp"
#include "platform/files/files.hpp"
#include "platform/ui/ui_system.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kRoots = 20;
constexpr int kChildrenPerRoot = 99;  // 20 + 20 * 99 = 2,000 objects

// Stands for the game's per-frame logic: a little work in every Update.
class Ticker : public pw::Behaviour<Ticker> {
 public:
  float phase = 0;
  void Update() override { phase += 0.01f; }
};

// A backend that presents nothing, so the figure is the engine's own work.
class NullBackend final : public pw::Backend {
 public:
  void PollInput(pw::Input&) override {}
  void Present(const pw::DrawList& list) override { benchmark::DoNotOptimize(list.cmds.data()); }
  pw::Vec2 ScreenSize() const override { return {pw::kCanvasWidth, pw::kCanvasHeight}; }
  pw::LocalTime Now() const override { return {}; }
  std::optional<pw::Image> CaptureCanvas() override { return std::nullopt; }
  void OpenUrl(const std::string&) override {}
  void SetTextInputActive(bool) override {}
  int PlayLoop(const pw::AudioClip&, float) override { return 1; }
  void StopLoop(int) override {}
  void PlayOnce(const pw::AudioClip&, float) override {}
  void Alert(const std::string&, const std::string&) override {}
};

// Prefix first, then the number (avoids a false -Wrestrict of GCC 12 on "x" + to_string).
std::string Name(const char* prefix, int n) {
  std::string s = prefix;
  s += std::to_string(n);
  return s;
}

std::string ObjectJson(const std::string& name, int i, const std::string& children) {
  std::string x = std::to_string((i % 40) * 45 - 900), y = std::to_string((i / 40) * 20 - 500);
  return R"({"name": ")" + name + R"(", "position": [)" + x + ", " + y +
         R"(], "components": [
      {"kind": "Sprite", "picture": "art/item.png", "material": "_Matcolor", "size": [40, 40],
       "depth": )" +
         std::to_string(i % 7) + R"(},
      {"kind": "Label", "text": "item )" +
         std::to_string(i) + R"(", "size": [40, 16], "depth": 8},
      {"kind": "Button", "size": [40, 40]},
      {"kind": "Ticker"}])" +
         (children.empty() ? "" : R"(, "children": [)" + children + "]") + "}";
}

struct Content {
  fs::path root;
  Content() {
    root = fs::temp_directory_path() / ("pw_bench_engine_" + std::to_string(::getpid()));
    fs::create_directories(root / "content/scenes");
    fs::create_directories(root / "content/resources");
    fs::create_directories(root / "content/art");
    fs::create_directories(root / "data");
    Write("content/art/item.png", "png");
    Write("content/resources/materials.json",
          R"({"materials": [{"name": "_Matcolor", "floats": {"_HueShift": 0,
              "_Saturation": 0.5, "_Brightness": 0.5, "_Contrast": 0.5}}]})");
    std::string roots;
    int n = 0;
    for (int r = 0; r < kRoots; ++r) {
      std::string children;
      int rootIndex = n++;
      for (int c = 0; c < kChildrenPerRoot; ++c) {
        if (c) children += ",\n";
        children += ObjectJson(Name("o", n), n, "");
        ++n;
      }
      if (r) roots += ",\n";
      roots += ObjectJson(Name("r", r), rootIndex, children);
    }
    Write("content/scenes/Big.json", R"({"scene": "Big", "objects": [)" + roots + "]}");
  }
  ~Content() { fs::remove_all(root); }
  void Write(const std::string& rel, const std::string& text) {
    FILE* f = std::fopen((root / rel).c_str(), "w");
    std::fputs(text.c_str(), f);
    std::fclose(f);
  }
};

Content& Files() {
  static Content c;
  return c;
}

void Register() {
  static bool done = false;
  if (done) return;
  done = true;
  pw::log::SetEcho(false);
  pw::RegisterUiComponents();
  pw::Registry::Get().Kind<Ticker>("Ticker");
}

std::unique_ptr<pw::Engine> MakeEngine(NullBackend& backend) {
  Register();
  auto engine = std::make_unique<pw::Engine>(
      backend,
      pw::EngineConfig{(Files().root / "content").string(), (Files().root / "data").string()});
  pw::InstallUi(*engine);
  return engine;
}

size_t CountComponents(pw::Scene& s) {
  size_t n = 0;
  s.ForEach([&](pw::Object& o) { n += o.components().size(); });
  return n;
}

void BM_Frame(benchmark::State& state) {
  NullBackend backend;
  auto engine = MakeEngine(backend);
  engine->LoadSceneNow("Big");
  engine->Frames(2);  // Start calls are behind us
  for (auto _ : state) engine->Frame();
  state.counters["objects"] = 0;
  size_t objects = 0;
  engine->scene().ForEach([&](pw::Object&) { ++objects; });
  state.counters["objects"] = static_cast<double>(objects);
  state.counters["components"] = static_cast<double>(CountComponents(engine->scene()));
  state.counters["draws"] = static_cast<double>(engine->drawList().cmds.size());
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

void BM_LoadScene(benchmark::State& state) {
  NullBackend backend;
  auto engine = MakeEngine(backend);
  engine->LoadSceneNow("Big");  // the catalogue is read once, as in the game
  for (auto _ : state) engine->LoadSceneNow("Big");
  state.counters["components"] = static_cast<double>(CountComponents(engine->scene()));
}
BENCHMARK(BM_LoadScene)->Unit(benchmark::kMillisecond);

// The parts of a load, for finding where its time goes.
void BM_LoadParseOnly(benchmark::State& state) {
  auto text = pw::files::ReadAll((Files().root / "content/scenes/Big.json").string());
  for (auto _ : state) benchmark::DoNotOptimize(pw::JsonDoc::Parse(*text));
  state.counters["bytes"] = static_cast<double>(text->size());
}
BENCHMARK(BM_LoadParseOnly)->Unit(benchmark::kMillisecond);

// nlohmann::json's own parse of the same text, for comparison: scenes loaded from a file
// no longer go through it.
void BM_LoadParseNlohmann(benchmark::State& state) {
  auto text = pw::files::ReadAll((Files().root / "content/scenes/Big.json").string());
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(*text));
}
BENCHMARK(BM_LoadParseNlohmann)->Unit(benchmark::kMillisecond);

void BM_LoadBuildOnly(benchmark::State& state) {
  NullBackend backend;
  auto engine = MakeEngine(backend);
  engine->resources().LoadCatalogue();
  std::string path = (Files().root / "content/scenes/Big.json").string();
  auto doc = pw::ReadJsonFile(path);
  for (auto _ : state) benchmark::DoNotOptimize(pw::BuildScene(doc, path, engine->resources()));
}
BENCHMARK(BM_LoadBuildOnly)->Unit(benchmark::kMillisecond);

// Switching to an already built scene: the old one switched off and freed, the new one
// set up (Awake, OnEnable).
void BM_LoadSwitchOnly(benchmark::State& state) {
  NullBackend backend;
  auto engine = MakeEngine(backend);
  engine->LoadSceneNow("Big");
  std::string path = (Files().root / "content/scenes/Big.json").string();
  auto doc = pw::ReadJsonFile(path);
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = pw::BuildScene(doc, path, engine->resources());
    state.ResumeTiming();
    engine->SetScene(std::move(scene));
  }
}
BENCHMARK(BM_LoadSwitchOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
