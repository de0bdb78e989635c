/*
 * Pins down engine behaviour that component code can lean on: when a waiting routine wakes, who
 * hears of the teardown, how loops and references end, and how world positions, materials and the
 * picture cache stay right. Each test starts from the engine held by the fixture, steps it or
 * changes objects by hand, and reads the outcome from the objects, the audio backend or g_calls.
 * The helper behaviours share that list, so SetUp empties it before a test begins.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/audio.hpp"
#include "platform/engine/material.hpp"
#include "tests/engine/test_support.hpp"

namespace pw {
namespace {

// A global and not a member, so that it can still be read after the engine and its components are
// gone.
std::vector<std::string> g_calls;

class Note : public Behaviour<Note> {
 public:
  std::string label;
  void OnDisable() override { g_calls.push_back(label + ".OnDisable"); }
};

// Starts a routine from Update, once.
class Starter : public Behaviour<Starter> {
 public:
  double wait = 0;
  bool started = false;
  Routine Run() {
    g_calls.push_back("begin@" + std::to_string(Engine::Get().frameCount()));
    co_await WaitSeconds{wait};
    g_calls.push_back("resumed@" + std::to_string(Engine::Get().frameCount()));
  }
  void Update() override {
    if (started) return;
    // Set before the routine starts: Update comes again in the following frames, and without the
    // flag each would begin another run.
    started = true;
    Engine::Get().StartRoutine(*this, Run());
  }
};

class EngineContractTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    g_calls.clear();
  }
};

TEST_F(EngineContractTest, WaitOfZeroSecondsResumesInTheNextFrame) {
  Object& o = engine->scene().CreateObject("s");
  o.Add<Starter>();
  // Frame 1 runs Update, which begins the routine; the zero wait still gives up the rest of that
  // frame, so it resumes in frame 2. The third frame shows that nothing is logged again.
  engine->Frames(3);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"begin@1", "resumed@2"}));
}

TEST_F(EngineContractTest, EngineTeardownSwitchesLiveComponentsOff) {
  Object& a = engine->scene().CreateObject("a");
  a.Add<Note>().label = "a";
  Object& hidden = engine->scene().CreateObject("hidden");
  hidden.Add<Note>().label = "hidden";
  hidden.SetActive(false);
  engine->Frame();
  // Leaves just the calls of the teardown itself: hidden was switched off before and must not hear
  // of it twice.
  g_calls.clear();
  engine.reset();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.OnDisable"}));
}

TEST_F(EngineContractTest, AudioSourceLoopsWhileEnabledAndACopyPlaysItsOwnLoop) {
  WriteContent("sound/music.ogg", "ogg");
  auto clip = engine->resources().Clip("sound/music.ogg");
  auto tpl = std::make_unique<Object>("music");
  auto& src = tpl->Add<AudioSource>();
  src.clip = clip;
  // Set while the object is outside the scene: AddToScene switches the source on, and the loop has
  // to be playing right after it, with no frame in between.
  src.playOnEnable = true;
  Object& music = engine->AddToScene(std::move(tpl));
  EXPECT_EQ(backend.loopsPlaying(), (std::vector<std::string>{"sound/music.ogg"}));

  Object& copy = engine->Instantiate(music, nullptr);
  EXPECT_EQ(backend.loopsPlaying().size(), 2u);
  engine->DestroyNow(&copy);
  EXPECT_EQ(backend.loopsPlaying().size(), 1u) << "removing the copy stopped only its own loop";

  music.Get<AudioSource>()->SetEnabled(false);
  EXPECT_TRUE(backend.loopsPlaying().empty());
  music.Get<AudioSource>()->SetEnabled(true);
  EXPECT_EQ(backend.loopsPlaying().size(), 1u);
  music.SetActive(false);
  EXPECT_TRUE(backend.loopsPlaying().empty());

  // The object is switched off here, yet the one-shot still reaches the backend. The null clip
  // after it adds no sound, so the last one recorded is still this, at volume 0.5.
  music.Get<AudioSource>()->PlayOneShot(clip, 0.5f);
  music.Get<AudioSource>()->PlayOneShot(nullptr);  // nothing to play: no call
  ASSERT_FALSE(backend.sounds().empty());
  EXPECT_FALSE(backend.sounds().back().loop);
  EXPECT_EQ(backend.sounds().back().volume, 0.5f);
}

TEST_F(EngineContractTest, StaleReferenceNeverReachesAnObjectInTheSameSlot) {
  Object& a = engine->scene().CreateObject("a");
  ObjectRef ra = a.ref();
  Ref<Note> na = &a.Add<Note>();
  engine->DestroyNow(&a);
  // New objects take the freed slot; the old references must still read as nothing.
  std::vector<Object*> fresh;
  for (int i = 0; i < 4; ++i) fresh.push_back(&engine->scene().CreateObject("b"));
  EXPECT_EQ(ra.get(), nullptr);
  EXPECT_EQ(na.get(), nullptr);
  // fresh[0] may sit in the slot that a had, so equality has to tell the two apart by more than
  // the slot.
  EXPECT_FALSE(ra == fresh[0]->ref());
  EXPECT_TRUE(ObjectRef(fresh[0]) == fresh[0]->ref());
}

// Objects belong to the engine they were made under: a reference kept from an engine that
// is gone reads as nothing in every later one, also once its world number comes round
// again, and an object that outlives its engine is harmless.
TEST_F(EngineContractTest, AReferenceFromAnEngineThatIsGoneReadsAsNothing) {
  ObjectRef old = engine->scene().CreateObject("first").ref();
  auto outlives = std::make_unique<Object>("kept");
  ObjectRef kept = outlives->ref();
  MakeEngine();
  EXPECT_EQ(old.get(), nullptr);
  EXPECT_EQ(kept.get(), nullptr);
  // The object itself is still alive; its references read as nothing because its engine is gone.
  EXPECT_EQ(outlives->ref().get(), nullptr);
  outlives.reset();  // frees nothing of the new engine's
  // Every world number in turn, each engine with objects in the first slots.
  for (uint32_t i = 0; i < detail::HandleWorld::kWorlds; ++i) {
    MakeEngine();
    Object& a = engine->scene().CreateObject("a");
    engine->scene().CreateObject("b");
    ASSERT_EQ(old.get(), nullptr) << "after " << i << " engines";
    ASSERT_EQ(a.ref().get(), &a);
  }
}

TEST_F(EngineContractTest, WorldPositionFollowsEveryChangeAboveIt) {
  Object& a = engine->scene().CreateObject("a");
  Object& b = engine->scene().CreateObject("b");
  Object& mid = a.AddChild(std::make_unique<Object>("mid"));
  Object& leaf = mid.AddChild(std::make_unique<Object>("leaf"));
  leaf.SetLocalPosition({1, 1, 0});
  EXPECT_EQ(leaf.position(), (Vec3{1, 1, 0}));  // read once, so a stale value would show
  // The steps build on one another and must run in this order. World position is the parent's
  // position plus its scale times the local position, per axis; changing the parent keeps the
  // local values.
  struct Step {
    const char* name;
    std::function<void()> change;
    Vec3 position, scale;
  } steps[] = {
      {"grandparent moves",
       [&] {
         a.SetLocalPosition({100, 0, 0});
       },
       {101, 1, 0},
       {1, 1, 1}},
      {"parent scales",
       [&] {
         // The parent stands at (100, 0, 0) now, so x is 100 + 2 * 1 = 102 and y is 0 + 3 * 1 = 3.
         mid.SetLocalScale({2, 3, 1});
       },
       {102, 3, 0},
       {2, 3, 1}},
      {"leaf moves",
       [&] {
         leaf.SetLocalPosition({-1, 0, 0});
       },
       {98, 0, 0},
       {2, 3, 1}},
      {"parent moves to another root", [&] { mid.SetParent(&b); }, {-2, 0, 0}, {2, 3, 1}},
      {"new root scales",
       [&] {
         // Under b the leaf's x was 2 * -1 = -2; the factor -1 turns it to 2 and the world scale
         // in x to -1 * 2 = -2.
         b.SetLocalScale({-1, 1, 1});
       },
       {2, 0, 0},
       {-2, 3, 1}},
      {"leaf becomes a root", [&] { leaf.SetParent(nullptr); }, {-1, 0, 0}, {1, 1, 1}},
      {"world position set",
       [&] {
         leaf.SetPosition({5, 6, 0});
       },
       {5, 6, 0},
       {1, 1, 1}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.change();
    EXPECT_EQ(leaf.position(), s.position);
    EXPECT_EQ(leaf.worldScale(), s.scale);
  }
}

TEST_F(EngineContractTest, MaterialsCopyByValueAndEveryWriteChangesTheRevision) {
  Material m("_Matcolor");
  m.SetFloat(colour_param::kHue, 0.f);
  uint64_t r1 = m.revision();
  m.SetFloat(colour_param::kHue, 0.f);  // same value: still a write
  uint64_t r2 = m.revision();
  EXPECT_NE(r1, r2);
  auto copy = m.Clone();
  EXPECT_NE(copy->revision(), m.revision());
  copy->SetFloat(colour_param::kHue, 0.3f);
  EXPECT_EQ(m.GetFloat(colour_param::kHue), 0.f);
  EXPECT_FLOAT_EQ(copy->GetFloat(colour_param::kHue), 0.3f);
  EXPECT_EQ(copy->name(), "_Matcolor");
  EXPECT_EQ(m.GetFloat("_Missing", 0.5f), 0.5f);
}

TEST_F(EngineContractTest, UnloadingDropsOnlyPicturesNothingUses) {
  PictureRef kept = engine->resources().Picture("art/a.png");
  // Just a weak pointer is kept, so after this line the resource cache is what holds the picture
  // alive; kept is a strong reference and must survive the unloading.
  std::weak_ptr<const Picture> unused = engine->resources().Picture("art/b.png");
  EXPECT_EQ(engine->resources().Picture("art/a.png"), kept);  // shared while in use
  EXPECT_FALSE(unused.expired());
  engine->UnloadUnusedResources();
  EXPECT_TRUE(unused.expired());
  EXPECT_EQ(engine->resources().Picture("art/a.png"), kept);
}

}  // namespace
}  // namespace pw
