// Saving the main doll into a slot and loading it back, through the dress-up controller on
// the headless engine. The doll wears 30 items of mixed tags, each with two layers.
//   BM_SaveLoadRoundTrip: SaveGame + LoadGame of one slot: the record from the doll, the
//     file written atomically (flushed to disk) and read back, the doll rebuilt. The frame
//     that carries out the removals of the replaced copies is not timed.
//   BM_SaveLoadRoundTripWithFrame: the same with that frame, as the player sees it.
//   BM_SaveOnly / BM_LoadOnly: the two halves.
// Target: the round trip within 2 ms.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "menu/game_components.hpp"
#include "model/doll.hpp"
#include "platform/ads/recording_ads.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/headless/headless.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/ui_system.hpp"
#include "scene/game_core.hpp"

namespace {

using namespace pw;

// Builds a small game world by hand, with a doll, a save page, a profile page and a GameCore wired
// to them, then calls SaveOrLoad as a tap on the slot would. The shared RunState tells that call
// which way to go, so Save and LoadBack set it just before calling. Each benchmark makes its own
// world and ends by checking how many children the doll has.
constexpr int kItems = 30;
// Dealt out by item number modulo 5, so each tag lands on six items; item 7, for example, gets
// "eyes".
const char* const kTags[] = {"", "hair", "eyes", "2layers", "3layers"};

// The raw pointers refer to objects that the engine's scene owns, so they are valid only until the
// engine is reset.
struct SaveLoadWorld {
  HeadlessBackend backend;
  ads::RecordingAds ads;
  std::filesystem::path root;
  std::unique_ptr<Engine> engine;
  GameCore* core = nullptr;
  Doll* doll = nullptr;
  /// The slot tapped; made in the engine, as every object is.
  Object* slot = nullptr;

  SaveLoadWorld() {
    // The process id keeps two running benchmarks apart. Worlds within one process share the path,
    // so one must be gone before the next is made.
    root = std::filesystem::temp_directory_path() /
           ("pw_bench_saveload_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "content");
    std::filesystem::create_directories(root / "data");
    log::SetEcho(false);
    RegisterGameComponents();
    ads::SetAds(&ads);
    engine = std::make_unique<Engine>(
        backend, EngineConfig{(root / "content").string(), (root / "data").string()});
    InstallUi(*engine);
    engine->SetScene(std::make_unique<Scene>("Game"));
    slot = &engine->AddToScene(std::make_unique<Object>("/slotsave1"));

    // One material serves the resources, the doll and the controller alike, so a change to it
    // reaches all three.
    auto mat = std::make_shared<Material>("_Matcolor");
    WriteColourValues(*mat, ColourValues{});  // the neutral values
    engine->resources().AddMaterial(mat);

    Object& dollObject = engine->AddToScene(std::make_unique<Object>("Doll"));
    doll = &dollObject.Add<Doll>();
    doll->mat = mat;
    dollObject.Add<Sprite>();

    Object& page = engine->AddToScene(std::make_unique<Object>("SaveLoadPage"));
    Object& notif = page.AddChild(std::make_unique<Object>("Notif"));
    Object& title = page.AddChild(std::make_unique<Object>("Title"));
    Object& profile = engine->AddToScene(std::make_unique<Object>("ProfilePage"));
    Object& gui = engine->AddToScene(std::make_unique<Object>("GUI"));

    Object& game = engine->AddToScene(std::make_unique<Object>("Game"));
    core = &game.Add<GameCore>();
    core->doll = doll;
    core->Matcolor = mat;
    core->SaveLoadPage = &page;
    core->ProfilePage = &profile;
    core->GUI = &gui;
    core->ShowNotifSaveLoad = &notif.Add<Label>();
    core->SaveLoadLabel = &title.Add<Label>();
    core->CharacterName = &profile.AddChild(std::make_unique<Object>("Name")).Add<TextInput>();
    core->CharacterJob = &profile.AddChild(std::make_unique<Object>("Job")).Add<TextInput>();
    core->CharacterBio = &profile.AddChild(std::make_unique<Object>("Bio")).Add<TextInput>();
    core->CharacterZodiac = &profile.AddChild(std::make_unique<Object>("Zodiac")).Add<Label>();
    core->myname = &gui.AddChild(std::make_unique<Object>("myname")).Add<Label>();
    core->myjob = &gui.AddChild(std::make_unique<Object>("myjob")).Add<Label>();
    engine->Frame();

    core->CharacterName->SetValue("Mia");
    core->CharacterJob->SetValue("Baker");
    core->CharacterBio->SetValue("Bakes cakes for the whole street and never tires of it.");
    core->CharacterZodiac->SetText("Leo");
    for (int i = 0; i < kItems; ++i) {
      std::string name = "Item" + std::to_string(i);
      auto tpl = std::make_unique<Object>(name);
      tpl->SetTag(kTags[i % 5]);
      tpl->Add<Sprite>();
      // Each item asks for a slot of its own, 0 to 29, so no two compete for the same one and all
      // 30 can be worn together.
      tpl->Add<EquippableItem>().neededslot = {static_cast<DollSlot>(i)};
      for (int l = 0; l < 2; ++l)
        tpl->AddChild(std::make_unique<Object>("layer" + std::to_string(l))).Add<Sprite>();
      engine->resources().AddTemplate(std::move(tpl));
      // The template was moved into the resources, so tpl is empty by now and the item has to be
      // looked up by name.
      doll->EquipItem(engine->resources().FindTemplate(name)->Get<EquippableItem>());
    }
    engine->Frame();
  }

  ~SaveLoadWorld() {
    // The engine goes first, while the ads recorder is still installed and the folders still
    // exist, so nothing torn down with it finds them missing. The recorder is a member, so the
    // global pointer to it must be cleared before the world ends.
    engine.reset();
    ads::SetAds(nullptr);
    std::filesystem::remove_all(root);
  }

  void Save() {
    RunState::Get().currentState = GameState::SaveState;
    core->SaveOrLoad(slot);
  }
  void LoadBack() {
    RunState::Get().currentState = GameState::LoadState;
    core->SaveOrLoad(slot);
  }
  // Copies waiting for removal still count as children, so after a load this holds only once a
  // frame has run.
  bool Intact() const { return doll->object().childCount() == kItems; }
};

void BM_SaveLoadRoundTrip(benchmark::State& state) {
  SaveLoadWorld w;
  for (auto _ : state) {
    w.Save();
    w.LoadBack();
    // The frame must still run in every pass, though untimed: without it the replaced copies would
    // pile up under the doll, and later passes would work on an ever larger one.
    state.PauseTiming();
    w.engine->Frame();
    state.ResumeTiming();
  }
  if (!w.Intact()) state.SkipWithError("the doll lost or gained items");
}

void BM_SaveLoadRoundTripWithFrame(benchmark::State& state) {
  SaveLoadWorld w;
  for (auto _ : state) {
    w.Save();
    w.LoadBack();
    w.engine->Frame();
  }
  if (!w.Intact()) state.SkipWithError("the doll lost or gained items");
}

void BM_SaveOnly(benchmark::State& state) {
  SaveLoadWorld w;
  // No frame is needed here, as saving replaces no items; every pass writes the same slot again.
  for (auto _ : state) w.Save();
  if (!w.Intact()) state.SkipWithError("the doll lost or gained items");
}

void BM_LoadOnly(benchmark::State& state) {
  SaveLoadWorld w;
  // Fills the slot once, untimed, so that every load has a record to read.
  w.Save();
  for (auto _ : state) {
    w.LoadBack();
    state.PauseTiming();
    w.engine->Frame();
    state.ResumeTiming();
  }
  if (!w.Intact()) state.SkipWithError("the doll lost or gained items");
}

}  // namespace

BENCHMARK(BM_SaveLoadRoundTrip)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveLoadRoundTripWithFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
