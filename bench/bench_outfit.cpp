// Dressing the doll and switching item groups, on the headless engine.
//   BM_PutOnOver30: a doll that wears 30 items (three sprites each) puts on an item for
//     one of those slots: conflict resolution, the clone with its layers, material copies.
//     The removal that follows at the end of the frame is not timed.
//   BM_TakeOff: the same doll takes one of its items off.
//   BM_SwitchGroups: the item browser shows a 40-item and a 10-item group in turn once its
//     button pool exists; the time is per switch.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "menu/game_components.hpp"
#include "model/doll.hpp"
#include "platform/ads/recording_ads.hpp"
#include "platform/engine/engine.hpp"
#include "platform/headless/headless.hpp"
#include "platform/ui/layout.hpp"
#include "platform/ui/ui_system.hpp"
#include "scene/game_core.hpp"

namespace {

using namespace pw;

constexpr int kWorn = 30;

std::string Numbered(const char* prefix, int i) {
  std::string s = prefix;
  s += std::to_string(i);
  return s;
}

struct World {
  HeadlessBackend backend;
  ads::RecordingAds ads;
  std::filesystem::path root;
  std::unique_ptr<Engine> engine;
  MaterialRef mat;

  World() {
    root = std::filesystem::temp_directory_path() / Numbered("pw_bench_outfit_", ::getpid());
    std::filesystem::create_directories(root / "content");
    std::filesystem::create_directories(root / "data");
    RegisterGameComponents();
    ads::SetAds(&ads);
    engine = std::make_unique<Engine>(
        backend, EngineConfig{(root / "content").string(), (root / "data").string()});
    InstallUi(*engine);
    engine->SetScene(std::make_unique<Scene>("Bench"));
    mat = std::make_shared<Material>("_Matcolor");
    WriteColourValues(*mat, ColourValues{});  // the neutral values
  }
  ~World() {
    engine.reset();
    ads::SetAds(nullptr);
    std::filesystem::remove_all(root);
  }

  /// An item template with a sprite and `layers` sprite children, in the catalogue.
  EquippableItem* Template(const std::string& name, DollSlot slot, int layers = 2) {
    auto tpl = std::make_unique<Object>(name);
    tpl->Add<Sprite>();
    tpl->Add<EquippableItem>().neededslot = {slot};
    for (int i = 0; i < layers; ++i)
      tpl->AddChild(std::make_unique<Object>(Numbered("layer", i))).Add<Sprite>();
    engine->resources().AddTemplate(std::move(tpl));
    return engine->resources().FindTemplate(name)->Get<EquippableItem>();
  }
};

struct Wardrobe {
  World world;
  Doll* doll = nullptr;
  std::vector<EquippableItem*> worn, other;

  Wardrobe() {
    Object& o = world.engine->AddToScene(std::make_unique<Object>("Doll"));
    doll = &o.Add<Doll>();
    doll->mat = world.mat;
    for (int i = 0; i < kWorn; ++i) {
      auto slot = static_cast<DollSlot>(i);
      worn.push_back(world.Template(Numbered("A", i), slot));
      other.push_back(world.Template(Numbered("B", i), slot));
      doll->EquipItem(worn.back());
    }
    world.engine->Frame();
  }
};

void BM_PutOnOver30(benchmark::State& state) {
  Wardrobe w;
  size_t i = 0;
  bool useOther = true;
  for (auto _ : state) {
    auto& set = useOther ? w.other : w.worn;
    w.doll->EquipItem(set[i]);
    state.PauseTiming();
    w.world.engine->Frame();  // carries out the removal of the replaced copy
    if (++i == set.size()) i = 0, useOther = !useOther;
    state.ResumeTiming();
  }
  if (w.doll->object().childCount() != kWorn) state.SkipWithError("the doll lost or gained items");
}

void BM_TakeOff(benchmark::State& state) {
  Wardrobe w;
  size_t i = 0;
  for (auto _ : state) {
    w.doll->UnequipItem(w.worn[i]);
    state.PauseTiming();
    w.doll->EquipItem(w.worn[i]);
    w.world.engine->Frame();
    if (++i == w.worn.size()) i = 0;
    state.ResumeTiming();
  }
}

void BM_SwitchGroups(benchmark::State& state) {
  World world;
  Engine& engine = *world.engine;
  Object& game = engine.AddToScene(std::make_unique<Object>("Game"));
  Object& scroll = engine.AddToScene(std::make_unique<Object>("Scroll"));
  auto& view = scroll.Add<ScrollView>();
  Object& content = scroll.AddChild(std::make_unique<Object>("Content"));
  Object& grid = content.AddChild(std::make_unique<Object>("ItemGrid"));
  grid.Add<Grid>().columns = 4;
  auto button = std::make_unique<Object>("ItemButton");
  button->Add<Sprite>();
  button->Add<Button>();
  button->AddChild(std::make_unique<Object>("Face")).Add<Sprite>();
  Object& dollObject = engine.AddToScene(std::make_unique<Object>("Doll"));
  Doll& doll = dollObject.Add<Doll>();

  GameCore& core = game.Add<GameCore>();
  core.ItemScrollView = &view;
  core.ItemGrid = &grid;
  core.myitem = button.get();
  core.doll = &doll;
  engine.Frames(2);

  auto big = std::make_unique<Object>("Big");
  auto& bigGroup = big->Add<ItemGroup>();
  auto small = std::make_unique<Object>("Small");
  auto& smallGroup = small->Add<ItemGroup>();
  for (int i = 0; i < 40; ++i) {
    auto* item = world.Template(Numbered("I", i), DollSlot::Necklace, 0);
    bigGroup.items.emplace_back(item);
    if (i < 10) smallGroup.items.emplace_back(item);
  }
  core.CreateNewItemButtons(&bigGroup);  // the pool exists before timing

  bool toBig = false;
  for (auto _ : state) {
    core.CreateNewItemButtons(toBig ? &bigGroup : &smallGroup);
    toBig = !toBig;
  }
  if (core.itemButtons.size() != 40) state.SkipWithError("the pool changed size");
}

}  // namespace

BENCHMARK(BM_PutOnOver30)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TakeOff)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SwitchGroups)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
