#include "view/pinch_zoom.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/run_state.hpp"
#include "platform/ui/controls.hpp"
#include "tests/support/game_fixture.hpp"

namespace pw {
namespace {

// Two dolls, each with the zoom and the drag of the real scene; the second starts with
// both switched off. DollB sits under a moved and scaled parent, so its world and local
// positions differ.
const char* kScene = R"({
  "scene": "Test",
  "objects": [
    { "name": "DollA", "position": [100, 40, 5],
      "components": [ { "kind": "Sprite", "size": [200, 400] }, { "kind": "PinchZoom" },
                      { "kind": "Drag" } ] },
    { "name": "Holder", "position": [50, 20, 0], "scale": [0.5, 0.5, 1],
      "children": [
        { "name": "DollB", "position": [100, 40, 5],
          "components": [ { "kind": "Sprite", "size": [200, 400] },
                          { "kind": "PinchZoom", "enabled": false },
                          { "kind": "Drag", "enabled": false } ] } ] }
  ]
})";

class PinchZoomTest : public test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine->SetTargetFrameRate(20);  // the game's frame step
    LoadSceneJson(kScene);
    engine->Frame();  // Start: the start positions are taken
    a = Find("DollA");
    b = Find("Holder/DollB");
    ASSERT_TRUE(a && b);
  }

  // One frame of two fingers on a horizontal line about `centre`, `from` apart one frame
  // earlier and `to` apart now (world units).
  // `seconds`: the game time the frame stands for (a negative one: the game's step).
  void PinchFrame(Vec2 centre, float from, float to, TouchPhase second = TouchPhase::Moved,
                  double seconds = -1) {
    float d = (to - from) * 0.5f;
    backend.QueueTouches({At({centre.x - to * 0.5f, centre.y}, TouchPhase::Moved, 0, 1, {-d, 0}),
                          At({centre.x + to * 0.5f, centre.y}, second, 1, 1, {d, 0})});
    engine->Frame(seconds);
  }
  void Spread(Vec2 centre = {300, 100}, int frames = 1) {
    for (int i = 0; i < frames; ++i) PinchFrame(centre, 200, 240);
  }
  void Squeeze(Vec2 centre = {300, 100}, int frames = 1) {
    for (int i = 0; i < frames; ++i) PinchFrame(centre, 240, 200);
  }

  Object* a = nullptr;
  Object* b = nullptr;
};

void ExpectScale(const Object& o, Vec3 want, const std::string& why) {
  Vec3 s = o.localScale();
  EXPECT_NEAR(s.x, want.x, 1e-5) << why;
  EXPECT_NEAR(s.y, want.y, 1e-5) << why;
  EXPECT_NEAR(s.z, want.z, 1e-5) << why;
}

TEST_F(PinchZoomTest, FixedStepsBetweenTheLimitsWithAndWithoutMirroring) {
  struct Case {
    const char* what;
    Vec3 before;
    bool spread;
    Vec3 after;
  };
  const Case cases[] = {
      {"spread at one", {1, 1, 1}, true, {1.07f, 1.07f, 1}},
      {"pinch at one", {1, 1, 1}, false, {0.93f, 0.93f, 1}},
      {"spread stops at the largest", {1.98f, 1.98f, 1}, true, {2, 2, 1}},
      {"spread at the largest", {2, 2, 1}, true, {2, 2, 1}},
      {"pinch stops at the smallest", {0.85f, 0.85f, 1}, false, {0.8f, 0.8f, 1}},
      {"pinch at the smallest", {0.8f, 0.8f, 1}, false, {0.8f, 0.8f, 1}},
      {"z goes back to one", {1, 1, 3}, true, {1.07f, 1.07f, 1}},
      {"mirrored spread", {-1, 1, 1}, true, {-1.07f, 1.07f, 1}},
      {"mirrored pinch stops at the smallest", {-0.85f, 0.85f, 1}, false, {-0.8f, 0.8f, 1}},
      {"mirrored pinch at the smallest", {-0.8f, 0.8f, 1}, false, {-0.8f, 0.8f, 1}},
      {"mirrored spread at the largest", {-2, 2, 1}, true, {-2, 2, 1}},
      {"y at the largest blocks spreading", {1.5f, 2, 1}, true, {1.5f, 2, 1}},
      {"x at the smallest blocks pinching", {0.8f, 1.5f, 1}, false, {0.8f, 1.5f, 1}},
      {"mirrored y at the largest", {-1.5f, 2, 1}, true, {-1.5f, 2, 1}},
      {"each limit on its own axis", {1.96f, 1.5f, 1}, true, {2, 1.57f, 1}},
  };
  for (const Case& c : cases) {
    a->SetLocalScale(c.before);
    c.spread ? Spread() : Squeeze();
    ExpectScale(*a, c.after, c.what);
  }
}

TEST_F(PinchZoomTest, StepIsPerFrameHoweverFarTheFingersMove) {
  a->SetLocalScale({1, 1, 1});
  PinchFrame({300, 100}, 100, 900);
  ExpectScale(*a, {1.07f, 1.07f, 1}, "a wide spread is one step");
  PinchFrame({300, 100}, 200, 201);
  ExpectScale(*a, {1.14f, 1.14f, 1}, "a tiny spread is one step too");

  a->SetLocalScale({0.8f, 0.8f, 1});
  Spread({300, 100}, 17);
  EXPECT_LT(a->localScale().x, 2.f) << "17 frames are not enough";
  Spread();
  ExpectScale(*a, {2, 2, 1}, "the 18th frame reaches the largest scale");
}

TEST_F(PinchZoomTest, ZoomsAsFastASecondAtAnyFrameRate) {
  // Three frames of a sixtieth of a second zoom as far as one of a twentieth; a frame
  // that stands for a long time still stops at the limit.
  a->SetLocalScale({1, 1, 1});
  for (int i = 0; i < 3; ++i) PinchFrame({300, 100}, 200, 240, TouchPhase::Moved, 1.0 / 60);
  ExpectScale(*a, {1.07f, 1.07f, 1}, "three short frames");
  PinchFrame({300, 100}, 240, 200, TouchPhase::Moved, 1.0 / 60);
  ExpectScale(*a, {1.07f - 0.07f / 3, 1.07f - 0.07f / 3, 1}, "a short frame pinching in");
  PinchFrame({300, 100}, 200, 240, TouchPhase::Moved, 2.0);
  ExpectScale(*a, {2, 2, 1}, "a long frame");
}

TEST_F(PinchZoomTest, OnlyTwoMovingFingersThatChangeDistanceZoom) {
  struct Case {
    const char* what;
    std::vector<Touch> touches;
  };
  const Vec2 l{200, 100}, r{400, 100};
  const Case cases[] = {
      {"second finger resting",
       {At(l, TouchPhase::Moved, 0, 1, {-20, 0}), At(r, TouchPhase::Stationary, 1)}},
      {"first finger resting",
       {At(l, TouchPhase::Stationary, 0), At(r, TouchPhase::Moved, 1, 1, {20, 0})}},
      {"second finger just down",
       {At(l, TouchPhase::Moved, 0, 1, {-20, 0}), At(r, TouchPhase::Began, 1)}},
      {"three fingers",
       {At(l, TouchPhase::Moved, 0, 1, {-20, 0}), At(r, TouchPhase::Moved, 1, 1, {20, 0}),
        At({300, 300}, TouchPhase::Moved, 2, 1, {0, 20})}},
      {"one finger", {At(l, TouchPhase::Moved, 0, 1, {-20, 0})}},
      {"both move the same way",
       {At(l, TouchPhase::Moved, 0, 1, {30, 5}), At(r, TouchPhase::Moved, 1, 1, {30, 5})}},
  };
  for (const Case& c : cases) {
    a->SetLocalScale({1, 1, 1});
    a->SetLocalPosition({100, 40, 5});
    backend.QueueTouches(c.touches);
    engine->Frame();
    ExpectScale(*a, {1, 1, 1}, c.what);
  }
}

TEST_F(PinchZoomTest, ShiftFollowsTheFormulaAsWritten) {
  // DollA is a root: world and local agree. At scale 2, about the pivot (300, 100):
  // x = 300 - (300 - 100) / 2, y = 100 - (100 - 40) / 2, z = the pivot's world z.
  a->SetLocalScale({2, 2, 1});
  PinchFrame({300, 100}, 240, 200);
  EXPECT_EQ(a->localPosition(), (Vec3{200, 70, 0}));
  ExpectScale(*a, {1.93f, 1.93f, 1}, "root doll");

  // DollB under a parent at (50, 20) scaled 0.5: with the local position set to the pivot
  // (300, 100, 0) its world position is (200, 70, 0), so at scale 2:
  // x = 300 - (200 - 100) / 2, y = 100 - (70 - 40) / 2, z = 0.
  a->Get<PinchZoom>()->SetEnabled(false);
  b->Get<PinchZoom>()->SetEnabled(true);
  b->SetLocalScale({2, 2, 1});
  RunState::Get().lastPivot = {};
  PinchFrame({300, 100}, 240, 200);
  EXPECT_EQ(b->localPosition(), (Vec3{250, 85, 0}));
  ExpectScale(*b, {1.93f, 1.93f, 1}, "child doll");
}

TEST_F(PinchZoomTest, PivotEqualToTheLastOneChangesOnlyTheScale) {
  // Set by an earlier step of this doll: only the first frame about a point shifts.
  a->SetLocalScale({1.5f, 1.5f, 1});
  Spread({300, 100});
  EXPECT_EQ(RunState::Get().lastPivot, (Vec3{300, 100, 0}));
  Vec3 afterFirst = a->localPosition();
  Spread({300, 100});
  EXPECT_EQ(a->localPosition(), afterFirst);
  ExpectScale(*a, {1.64f, 1.64f, 1}, "scale still steps");

  // Set by the other doll: the class-wide pivot is shared.
  a->Get<PinchZoom>()->SetEnabled(false);
  b->Get<PinchZoom>()->SetEnabled(true);
  b->SetLocalScale({1.5f, 1.5f, 1});
  Vec3 bBefore = b->localPosition();
  Spread({300, 100});
  EXPECT_EQ(b->localPosition(), bBefore);
  ExpectScale(*b, {1.57f, 1.57f, 1}, "second doll");

  // A new point shifts again.
  Spread({310, 100});
  EXPECT_NE(b->localPosition(), bBefore);
  EXPECT_EQ(RunState::Get().lastPivot, (Vec3{310, 100, 0}));
}

TEST_F(PinchZoomTest, DoubleTapReturnsToTheStartAndUnmirrors) {
  a->SetLocalScale({-1.5f, 1.5f, 1});
  a->SetLocalPosition({-300, 200, 0});
  struct Case {
    const char* what;
    std::vector<Touch> touches;
    bool resets;
  };
  const Case cases[] = {
      {"single tap", {At({-300, 200}, TouchPhase::Began, 0, 1)}, false},
      {"second tap still down", {At({-300, 200}, TouchPhase::Stationary, 0, 2)}, false},
      {"two fingers",
       {At({-300, 200}, TouchPhase::Began, 0, 2), At({0, 0}, TouchPhase::Began, 1, 2)},
       false},
      {"double tap", {At({-300, 200}, TouchPhase::Began, 0, 2)}, true},
  };
  for (const Case& c : cases) {
    backend.QueueTouches(c.touches);
    backend.QueueTouches({});
    engine->Frames(2);
    if (c.resets) {
      EXPECT_EQ(a->localScale(), (Vec3{1, 1, 1})) << c.what;
      EXPECT_EQ(a->localPosition(), (Vec3{100, 40, 5})) << c.what;
    } else {
      EXPECT_EQ(a->localScale(), (Vec3{-1.5f, 1.5f, 1})) << c.what;
    }
  }
}

TEST_F(PinchZoomTest, DisabledZoomIgnoresFingers) {
  b->SetLocalScale({1.3f, 1.3f, 1});
  Spread();
  backend.QueueTouches({At(b->position().xy(), TouchPhase::Began, 0, 2)});
  engine->Frame();
  ExpectScale(*b, {1.3f, 1.3f, 1}, "the second doll's zoom is off");
}

}  // namespace
}  // namespace pw
