/*
 * Checks the order in which components are called and the ways objects are removed, copied and
 * searched. Recorder writes its label and the call into the shared g_calls, and the tests compare
 * that list with the exact sequence expected after hand-driven frames. SetUp clears it, and some
 * tests clear it again midway to look at one step alone. Waiter does the same for routines, with a
 * log that the test owns.
 */
#include <string>
#include <vector>

#include "platform/engine/registry.hpp"
#include "tests/engine/test_support.hpp"

namespace pw {
namespace {

std::vector<std::string> g_calls;

class Recorder : public Behaviour<Recorder> {
 public:
  std::string label;
  ObjectRef other;
  void Awake() override { g_calls.push_back(label + ".Awake"); }
  void OnEnable() override { g_calls.push_back(label + ".OnEnable"); }
  void Start() override { g_calls.push_back(label + ".Start"); }
  void Update() override { g_calls.push_back(label + ".Update"); }
  void OnDisable() override { g_calls.push_back(label + ".OnDisable"); }
};

class Waiter : public Behaviour<Waiter> {
 public:
  std::vector<std::string>* out = nullptr;
  // name is taken by value because a coroutine keeps its own copy of such a parameter; a reference
  // to a temporary would dangle after the first wait. out must be set before the routine starts.
  Routine Run(std::string name, double seconds) {
    out->push_back(name + ".begin");
    co_await WaitSeconds{seconds};
    out->push_back(name + ".after-wait");
    co_await WaitEndOfFrame{};
    out->push_back(name + ".end-of-frame");
  }
};

class LifecycleTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    g_calls.clear();
  }
  Object& Add(const std::string& label, Object* parent = nullptr) {
    auto o = std::make_unique<Object>(label);
    // The label is set before the object joins the scene, as the first callbacks can come on
    // joining and would log an empty label.
    o->Add<Recorder>().label = label;
    if (parent) return parent->AddChild(std::move(o));
    return engine->AddToScene(std::move(o));
  }
};

TEST_F(LifecycleTest, FreshSceneGetsAwakeEverywhereBeforeAnyStart) {
  auto scene = std::make_unique<Scene>("s");
  auto a = std::make_unique<Object>("a");
  a->Add<Recorder>().label = "a";
  auto b = std::make_unique<Object>("b");
  b->Add<Recorder>().label = "b";
  auto hidden = std::make_unique<Object>("h");
  hidden->Add<Recorder>().label = "h";
  hidden->SetActive(false);
  a->AddChild(std::move(b));
  scene->AddRoot(std::move(a));
  scene->AddRoot(std::move(hidden));
  engine->SetScene(std::move(scene));
  engine->Frame();
  // Parent comes before child, Awake and OnEnable run as a pair per object, and h, switched off,
  // gets no call at all.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable",
                                               "a.Start", "b.Start", "a.Update", "b.Update"}));
}

TEST_F(LifecycleTest, EnableDisableFollowActiveFlagsAndUpdateStops) {
  Object& a = Add("a");
  Object& b = Add("b", &a);
  engine->Frame();
  g_calls.clear();
  a.SetActive(false);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.OnDisable", "b.OnDisable"}));
  g_calls.clear();
  engine->Frame();
  EXPECT_TRUE(g_calls.empty());
  // b's own component is switched off while its parent is inactive, so bringing a back enables a
  // alone.
  b.Get<Recorder>()->SetEnabled(false);
  a.SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.OnEnable"}));
}

TEST_F(LifecycleTest, RemovalAtEndOfFrameAndAtOnce) {
  Object& a = Add("a");
  Object& child = Add("child", &a);
  ObjectRef ra = a.ref(), rc = child.ref();
  Ref<Recorder> comp = child.Get<Recorder>();
  engine->Frame();
  engine->Destroy(&a);
  EXPECT_TRUE(ra);  // still there until the frame ends
  EXPECT_TRUE(a.pendingDestroy());
  engine->Frame();
  EXPECT_FALSE(ra);
  EXPECT_FALSE(rc);  // the subtree goes with it
  EXPECT_FALSE(comp);

  Object& b = Add("b");
  ObjectRef rb = b.ref();
  engine->DestroyNow(&b);
  EXPECT_FALSE(rb);
  engine->Destroy(rb.get());  // a dead reference is harmless
  engine->Frame();
}

TEST_F(LifecycleTest, TimedRemoval) {
  Object& a = Add("a");
  ObjectRef r = a.ref();
  engine->Destroy(&a, 1.0);
  // 19 * 0.05 = 0.95 s is short of the 1.0 s delay; two more frames reach 1.05 s, which leaves
  // room for rounding.
  engine->Frames(19, 0.05);
  EXPECT_TRUE(r);
  engine->Frames(2, 0.05);
  EXPECT_FALSE(r);
}

TEST_F(LifecycleTest, RoutinesWaitAndEndWithTheirObject) {
  std::vector<std::string> log;
  Object& o = engine->AddToScene(std::make_unique<Object>("w"));
  auto& w = o.Add<Waiter>();
  w.out = &log;
  engine->StartRoutine(w, w.Run("one", 0.1));
  engine->StartRoutine(w, w.Run("two", 0.3));
  EXPECT_EQ(log, (std::vector<std::string>{"one.begin", "two.begin"}));
  engine->Frame(0.05);
  EXPECT_EQ(log.size(), 2u);
  // 0.05 + 0.05 reaches the 0.1 s wait, and the end-of-frame wait that follows is over within the
  // same frame.
  engine->Frame(0.05);
  EXPECT_EQ(log, (std::vector<std::string>{"one.begin", "two.begin", "one.after-wait",
                                           "one.end-of-frame"}));
  engine->Destroy(&o);
  // Ten frames are 0.5 s, well past the 0.3 s of two, so its silence comes from the removal.
  engine->Frames(10, 0.05);
  EXPECT_EQ(log.size(), 4u);  // "two" never resumes
  EXPECT_EQ(engine->routineCount(), 0u);
}

TEST_F(LifecycleTest, CloneCopiesSubtreeAndRedirectsInnerReferences) {
  Registry::Get()
      .Kind<Recorder>("Recorder")
      .Field("label", &Recorder::label)
      .Field("other", &Recorder::other);
  Object outside("outside");
  Object tpl("tpl");
  auto& top = tpl.Add<Recorder>();
  auto& child = tpl.AddChild(std::make_unique<Object>("child"));
  top.other = child.ref();
  auto& cr = child.Add<Recorder>();
  cr.other = outside.ref();
  auto copy = tpl.Clone();
  ASSERT_EQ(copy->childCount(), 1u);
  // A reference into the copied subtree moves to the copy's child; one to an object outside stays
  // as it was.
  EXPECT_EQ(copy->Get<Recorder>()->other.get(), copy->child(0));
  EXPECT_EQ(copy->child(0)->Get<Recorder>()->other.get(), &outside);
}

TEST_F(LifecycleTest, SearchSkipsSwitchedOffDescendantsButNotTheRoot) {
  Object root("root");
  root.SetActive(false);
  root.Add<Recorder>();
  auto& on = root.AddChild(std::make_unique<Object>("on"));
  on.Add<Recorder>();
  auto& off = root.AddChild(std::make_unique<Object>("off"));
  off.Add<Recorder>();
  off.SetActive(false);
  off.AddChild(std::make_unique<Object>("under-off")).Add<Recorder>();
  // Counted are root, though it is off, and on; off is skipped together with the active object
  // below it.
  EXPECT_EQ(root.GetInChildren<Recorder>().size(), 2u);
}

TEST_F(LifecycleTest, WorldPositionFollowsParentsScale) {
  Object& p = engine->AddToScene(std::make_unique<Object>("p"));
  p.SetLocalPosition({100, 50, 0});
  p.SetLocalScale({2, -1, 1});
  Object& c = p.AddChild(std::make_unique<Object>("c"));
  c.SetLocalPosition({10, 10, 0});
  // Per axis 100 + 2 * 10 = 120 and 50 - 1 * 10 = 40. Setting the world position inverts this: (0
  // - 100) / 2 = -50 and (0 - 50) / -1 = 50.
  EXPECT_EQ(c.position(), (Vec3{120, 40, 0}));
  c.SetPosition({0, 0, 0});
  EXPECT_EQ(c.localPosition(), (Vec3{-50, 50, 0}));
}

}  // namespace
}  // namespace pw
