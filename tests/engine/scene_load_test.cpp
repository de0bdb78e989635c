/*
 * Drives scene loads on a headless engine, frame by frame, and checks what a caller can observe:
 * rising progress, the moment the scenes switch, handles that go empty, and loads that fail or are
 * replaced. The fixture writes two small scene files and enters the first, so a test begins with
 * /Menu live. One component kind appends its lifecycle calls to a shared static list, the other
 * runs a coroutine that samples progress. Static values outlast objects and tests, so the setup
 * resets them.
 */
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/registry.hpp"
#include "tests/engine/test_support.hpp"

namespace pw {
namespace {

// Holds a class-level value, the way the game keeps values across scene loads.
class Keeper : public Behaviour<Keeper> {
 public:
  // Belongs to the class, so destroying the menu's component cannot take it along: the first test
  // sets 42 and still reads 42 after the switch.
  static int sValue;
  // One list for both scenes keeps the order across a switch visible; the label in front tells the
  // instances apart.
  static std::vector<std::string> sCalls;
  std::string label;
  void Awake() override { sCalls.push_back(label + ".Awake"); }
  void Start() override { sCalls.push_back(label + ".Start"); }
  void OnDisable() override { sCalls.push_back(label + ".OnDisable"); }
};
int Keeper::sValue = 0;
std::vector<std::string> Keeper::sCalls;

// Runs the scene-load step routine: start the load, then copy its progress every frame.
class Loader : public Behaviour<Loader> {
 public:
  // Points at a vector owned by the test, and must be set before the routine gets past its first
  // wait.
  std::vector<float>* seen = nullptr;
  // The name is taken by value because a coroutine keeps its parameters in its own frame, while a
  // reference could outlive the caller's string.
  Routine Load(std::string name) {
    auto op = Engine::Get().LoadSceneAsync(name);
    while (!op->done) {
      // Waiting before the read makes each sample the progress as it stands at the end of a frame.
      co_await WaitEndOfFrame{};
      seen->push_back(op->progress);
    }
  }
};

void RegisterKinds() {
  // SetUp runs once per test but the registry is reached through a global accessor, so the flag
  // lets only the first call register the kinds.
  static bool done = false;
  if (done) return;
  done = true;
  Registry::Get().Kind<Keeper>("Keeper").Field("label", &Keeper::label);
  Registry::Get().Kind<Loader>("Loader");
}

class SceneLoadTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The scene files name components by kind, so the kinds must be known before the first scene
    // is loaded.
    RegisterKinds();
    Keeper::sValue = 0;
    Keeper::sCalls.clear();
    WriteContent("scenes/First.json", R"({"objects": [
      {"name": "Menu", "components": [{"kind": "Keeper", "label": "menu"}, {"kind": "Loader"}],
       "children": [{"name": "Bar"}]}]})");
    WriteContent("scenes/Second.json", R"({"scene": "Second", "objects": [
      {"name": "Game", "components": [{"kind": "Keeper", "label": "game"}]}]})");
    engine->LoadSceneNow("First");
    engine->Frame();
    // Entering First and running a frame logged the menu's own Awake and Start; without this they
    // would stand in front of the calls a test expects.
    Keeper::sCalls.clear();
  }
};

TEST_F(SceneLoadTest, ProgressMovesFromZeroToOneOverSeveralFramesThenTheSceneSwitches) {
  Object* menu = engine->scene().Find("/Menu");
  ASSERT_NE(menu, nullptr);
  // Handles to the object, its child and its component are taken while all three live. After the
  // switch only these handles are tested, never the raw menu pointer.
  ObjectRef menuRef = menu->ref(), barRef = menu->Find("Bar")->ref();
  Ref<Keeper> keeper = menu->Get<Keeper>();
  Keeper::sValue = 42;

  auto op = engine->LoadSceneAsync("Second");
  EXPECT_EQ(op->progress, 0.f);
  EXPECT_FALSE(op->done);
  std::vector<float> progress;
  int frames = 0;
  // The bound of 20 frames turns a load that never ends into a failed assertion instead of a hang.
  while (!op->done && frames < 20) {
    EXPECT_TRUE(menuRef) << "the old scene stays until the load is done";
    EXPECT_TRUE(engine->loading());
    engine->Frame();
    ++frames;
    progress.push_back(op->progress);
  }
  ASSERT_TRUE(op->done);
  EXPECT_FALSE(engine->loading());
  EXPECT_TRUE(op->error.empty()) << op->error;
  EXPECT_GE(frames, 3);
  for (size_t i = 1; i < progress.size(); ++i) EXPECT_GT(progress[i], progress[i - 1]);
  EXPECT_GT(progress.front(), 0.f);
  EXPECT_LT(progress[progress.size() - 2], 1.f);
  EXPECT_EQ(progress.back(), 1.f);

  // The new scene is live; the old one's objects and components read as nothing.
  EXPECT_EQ(engine->scene().name(), "Second");
  EXPECT_NE(engine->scene().Find("/Game"), nullptr);
  EXPECT_EQ(engine->scene().Find("/Menu"), nullptr);
  EXPECT_FALSE(menuRef);
  EXPECT_FALSE(barRef);
  EXPECT_FALSE(keeper);
  EXPECT_EQ(Keeper::sValue, 42);  // class-level values outlive the load
  // The old scene was switched off, then the new one set up; Start follows next frame.
  EXPECT_EQ(Keeper::sCalls, (std::vector<std::string>{"menu.OnDisable", "game.Awake"}));
  engine->Frame();
  EXPECT_EQ(Keeper::sCalls.back(), "game.Start");
}

TEST_F(SceneLoadTest, LoadRoutineSeesRisingProgressAndEndsWithItsScene) {
  Object* menu = engine->scene().Find("/Menu");
  auto& loader = *menu->Get<Loader>();
  std::vector<float> seen;
  loader.seen = &seen;
  engine->StartRoutine(loader, loader.Load("Second"));
  EXPECT_EQ(engine->routineCount(), 1u);
  engine->Frames(6);
  EXPECT_EQ(engine->scene().name(), "Second");
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen.front(), 0.f);
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]);
  EXPECT_EQ(engine->routineCount(), 0u);  // its object went with the old scene
}

TEST_F(SceneLoadTest, MissingOrUnsafeSceneNamesFailWithoutLeavingTheScene) {
  // Covers a name with no file, paths that climb through folders, an empty name, and First.json,
  // which fails although that file exists because names are given without the extension.
  for (const char* name : {"Nowhere", "../First", "", "First/../First", "First.json"}) {
    SCOPED_TRACE(name);
    auto op = engine->LoadSceneAsync(name);
    engine->Frames(4);
    EXPECT_TRUE(op->done);
    EXPECT_FALSE(op->error.empty());
    EXPECT_NE(engine->scene().Find("/Menu"), nullptr);
    // The immediate load reports the same bad names by throwing, where the asynchronous one fills
    // op->error.
    EXPECT_THROW(engine->LoadSceneNow(name), ContentError);
  }
}

TEST_F(SceneLoadTest, ALaterLoadReplacesAPendingOneAndTheFirstStillFinishes) {
  auto first = engine->LoadSceneAsync("Second");
  engine->Frame();
  auto second = engine->LoadSceneAsync("First");
  engine->Frames(5);
  EXPECT_TRUE(second->done);
  EXPECT_TRUE(first->done) << "a routine waiting on the first load must not wait forever";
  EXPECT_FALSE(first->error.empty());
  EXPECT_NE(engine->scene().Find("/Menu"), nullptr);
}

TEST_F(SceneLoadTest, ALoadAtOnceEndsAPendingOne) {
  auto pending = engine->LoadSceneAsync("Second");
  engine->Frame();
  engine->LoadSceneNow("First");
  // The extra frames would give the abandoned load time to switch to Second if it were still
  // running.
  engine->Frames(5);
  EXPECT_TRUE(pending->done);
  EXPECT_FALSE(pending->error.empty());
  EXPECT_NE(engine->scene().Find("/Menu"), nullptr) << "the pending load switched the scene";
}

}  // namespace
}  // namespace pw
