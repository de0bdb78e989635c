// One colour-slider move on a doll wearing 30 items, timed from the slider's value change to
// the next frame's recoloured sprites being ready: the slider writes the materials, the
// frame builds its draw list, and every sprite whose material revision changed is
// recoloured by the colour kernel, the way the renderer refreshes its per-revision cache.
//
// Arguments: the moved item's tag (0 untagged: one sprite written, 1 "hair": two,
// 2 "3layers": three) and where the kernel works: 0 at the size the sprite is shown on the
// 1920 x 1080 canvas (a 500 x 1000 box, what the renderer recolours, from a copy of the
// 1024 x 2048 picture scaled once), 1 on the whole 1024 x 2048 picture (the upper bound);
// and whether the changed sprites are recoloured one after the other (0) or at once (1).
// BM_SliderMoveLogic leaves out the kernel to show the logic's share.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <unistd.h>

#include "bench/smoke.hpp"
#include "colour/sliders.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/kernel/colour_kernel.hpp"
#include "platform/headless/headless.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/ui_system.hpp"
#include "scene/game_core.hpp"

namespace {

using namespace pw;

constexpr int kWidth = 1024, kHeight = 2048, kItems = 30;

std::shared_ptr<const Image> MakePicture(uint32_t seed) {
  auto img = std::make_shared<Image>();
  img->width = kWidth;
  img->height = kHeight;
  img->pixels.resize(size_t{kWidth} * kHeight);
  std::mt19937 rng(seed);
  // Opaque and transparent runs, as a garment layer over a whole-doll canvas has.
  for (size_t i = 0; i < img->pixels.size(); i += 64) {
    uint32_t p = rng();
    uint32_t alpha = (p & 3) == 0 ? 0u : 0xFF000000u;
    for (size_t j = i; j < i + 64 && j < img->pixels.size(); ++j)
      img->pixels[j] =
          ((p & 0x00FFFFFFu) ^ (static_cast<uint32_t>(j * 2654435761u) & 0x0F0F0Fu)) | alpha;
  }
  return img;
}

/// The renderer's side: one recoloured copy per drawing object, redone when its
/// material's revision changes, from a source kept at the size it is recoloured at.
class RecolourCache {
 public:
  explicit RecolourCache(bool fullSize) : fullSize_(fullSize) {}

  /// Returns the number of sprites recoloured. With `parallel`, each changed sprite is
  /// recoloured on a thread of its own (one core alone cannot reach the memory bandwidth).
  int Refresh(const DrawList& list, bool parallel = false) {
    std::vector<std::pair<Entry*, const DrawCmd*>> work;
    for (const DrawCmd& c : list.cmds) {
      if (!c.material || !c.picture || !c.picture->image()) continue;
      Entry& e = entries_[c.source.get()];
      if (e.revision == c.materialRevision) continue;
      if (e.source.empty()) e.source = SourceFor(*c.picture->image(), c.rect);
      e.pixels.resize(e.source.size());
      work.emplace_back(&e, &c);
    }
    auto one = [](Entry& e, const DrawCmd& c) {
      const Material& m = *c.material;
      using namespace colour_param;
      kernel::ColourTransform t = kernel::MakeTransform(
          m.GetFloat(kHue, kNeutralHue), m.GetFloat(kSaturation, kNeutralOther),
          m.GetFloat(kBrightness, kNeutralOther), m.GetFloat(kContrast, kNeutralOther));
      kernel::Recolour(e.source.data(), e.pixels.data(), e.source.size(), t);
      e.revision = c.materialRevision;
    };
    if (parallel && work.size() > 1) {
      std::vector<std::thread> threads;
      for (auto& [e, c] : work) threads.emplace_back([&one, e = e, c = c] { one(*e, *c); });
      for (auto& t : threads) t.join();
    } else {
      for (auto& [e, c] : work) one(*e, *c);
    }
    return static_cast<int>(work.size());
  }

 private:
  struct Entry {
    uint64_t revision = 0;
    std::vector<uint32_t> source;
    std::vector<uint32_t> pixels;
  };
  std::vector<uint32_t> SourceFor(const Image& img, const Rect& shown) const {
    if (fullSize_) return img.pixels;
    const int w = static_cast<int>(shown.w), h = static_cast<int>(shown.h);
    std::vector<uint32_t> out(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        out[static_cast<size_t>(y) * w + x] =
            img.pixels[static_cast<size_t>(y * img.height / h) * img.width + x * img.width / w];
    return out;
  }
  bool fullSize_;
  std::map<const Object*, Entry> entries_;
};

struct Doll {
  HeadlessBackend backend;
  std::filesystem::path data;
  std::unique_ptr<Engine> engine;
  Slider* slider = nullptr;
  Object* target = nullptr;
  RecolourCache cache;

  Doll(int targetKind, bool fullSize) : cache(fullSize) {
    data = std::filesystem::temp_directory_path() / ("pw_bench_slider_" + std::to_string(getpid()));
    std::filesystem::create_directories(data);
    engine = std::make_unique<Engine>(backend, EngineConfig{PW_SOURCE_CONTENT_DIR, data.string()});
    InstallUi(*engine);
    engine->SetTargetFrameRate(20);
    auto scene = std::make_unique<Scene>("Game");
    auto mat = std::make_shared<Material>("_Matcolor");
    for (auto p : {colour_param::kHue, colour_param::kSaturation, colour_param::kBrightness,
                   colour_param::kContrast})
      mat->SetFloat(p, p == colour_param::kHue ? 0.f : 0.5f);

    Object& doll = scene->CreateObject("Doll");
    uint32_t seed = 1;
    auto sprite = [&](Object& o, float depth) {
      auto& s = o.Add<Sprite>();
      s.size = {500, 1000};
      s.depth = depth;
      s.picture = std::make_shared<Picture>(MakePicture(seed++), "item");
      s.material = mat->Clone();
    };
    for (int i = 0; i < kItems; ++i) {
      auto item = std::make_unique<Object>("Item" + std::to_string(i));
      sprite(*item, static_cast<float>(i));
      if (i == kItems - 1) {
        static const char* kTags[] = {"", "hair", "3layers"};
        item->SetTag(kTags[targetKind]);
        for (int c = 0; c < 2; ++c) {
          auto layer = std::make_unique<Object>("Layer" + std::to_string(c));
          sprite(*layer, static_cast<float>(i) + 0.5f);
          item->AddChild(std::move(layer));
        }
      }
      doll.AddChild(std::move(item));
    }
    target = doll.child(kItems - 1);

    Object& panels = scene->CreateObject("Panels");
    auto& panel = panels.Add<Panel>();
    Object& hueObj = scene->CreateObject("Hue");
    auto& hue = hueObj.Add<SliderHue>();
    hue.mat = mat;
    hue.mPanel = &panel;
    hue.BGPanel = &panel;
    slider = &hueObj.Add<Slider>();
    slider->onValueChanged.Set([&hue] { hue.SetMatColor(); });

    engine->SetScene(std::move(scene));
    RunState::Get().lastItem = target;
    // Other parameters away from neutral, so the kernel does its full arithmetic.
    target->Get<Sprite>()->material->SetFloat(colour_param::kContrast, 0.65f);
    engine->Frame();
    cache.Refresh(engine->drawList());  // every sprite once, as the first frame does
  }
  ~Doll() {
    RunState::Get().lastItem = nullptr;
    engine.reset();
    std::filesystem::remove_all(data);
  }
};

// Between two moves the game draws a frame and more, so the pictures are not in the cache
// when the next move comes; a move timed with a warm cache would flatter the kernel.
void EvictCaches() {
  static std::vector<uint32_t> junk(size_t{32} << 20 >> 2);
  for (size_t i = 0; i < junk.size(); i += 16) junk[i] += 1;
  benchmark::DoNotOptimize(junk.data());
}

void Run(benchmark::State& state, bool recolour) {
  Doll doll(static_cast<int>(state.range(0)), recolour && state.range(1) != 0);
  int recoloured = 0;
  float v = 0.2f;
  for (auto _ : state) {
    if (recolour) {
      state.PauseTiming();
      EvictCaches();
      state.ResumeTiming();
    }
    v = v > 0.8f ? 0.2f : v + 0.01f;
    doll.slider->SetValue(v);
    doll.engine->Frame();
    if (recolour) recoloured = doll.cache.Refresh(doll.engine->drawList(), state.range(2) != 0);
    benchmark::ClobberMemory();
  }
  state.counters["sprites"] = recolour ? recoloured : 0;
  state.SetLabel(recolour ? kernel::PathName(kernel::ActivePath()) : "logic only");
}

void BM_SliderMove(benchmark::State& state) {
  Run(state, true);
}
void BM_SliderMoveLogic(benchmark::State& state) {
  Run(state, false);
}

BENCHMARK(BM_SliderMove)
    ->ArgsProduct({{0, 1, 2}, {0, 1}, {0, 1}})
    ->ArgNames({"tag", "full", "threads"})
    ->Iterations(pw::bench::Iterations(200))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_SliderMoveLogic)
    ->DenseRange(0, 2)
    ->ArgName("tag")
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
