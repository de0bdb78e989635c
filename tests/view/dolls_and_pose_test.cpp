/*
 * Runs a small scene through the engine to check two things: which of two dolls the fingers act
 * on, and how a new pose is asked for and accepted. Switching and mirroring the dolls go through
 * the ZoomManager, whose effect is read from each doll's PinchZoom, Drag and scale. The pose tests
 * mostly tap buttons, whose handlers in the scene text call AskToChangePose. An accepted pose
 * lands in RunState, which outlives the component's own pendingPose.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/controls.hpp"
#include "scene/game_core.hpp"
#include "tests/support/game_fixture.hpp"
#include "view/ask_to_change_pose.hpp"
#include "view/pinch_zoom.hpp"
#include "view/zoom_manager.hpp"

namespace pw {
namespace {

// DollB starts with zoom and drag off, and Dresses and Bags start one shown and one hidden, so the
// tests begin from mixed states. Girl1, Girl2 and Tree all pass the same argument, so only the
// object behind the button tells a pose button from another. Yes lists HideWarningYES, which sets
// the pose, before StartDressUp, which shows or hides the groups.
const char* kScene = R"({
  "scene": "Test",
  "objects": [
    { "name": "DollA", "position": [-400, 0],
      "components": [ { "kind": "Sprite", "size": [200, 400] }, { "kind": "PinchZoom" },
                      { "kind": "Drag" } ] },
    { "name": "DollB", "position": [400, 0],
      "components": [ { "kind": "Sprite", "size": [200, 400] },
                      { "kind": "PinchZoom", "enabled": false },
                      { "kind": "Drag", "enabled": false } ] },
    { "name": "Manager",
      "components": [ { "kind": "ZoomManager", "doll1": "/DollA", "doll2": "/DollB" } ] },
    { "name": "Pose",
      "components": [ { "kind": "AskToChangePose", "HiddenGroups": ["/Dresses", "/Bags"],
                        "ChangePoseWarning": "/Warning" } ] },
    { "name": "Dresses" },
    { "name": "Bags", "active": false },
    { "name": "Girl1", "position": [-800, 450], "components": [ { "kind": "Sprite" },
        { "kind": "Button", "onClick": [
          { "target": "/Pose", "kind": "AskToChangePose", "op": "CheckPoseName", "arg": "." } ] } ] },
    { "name": "Girl2", "position": [-650, 450], "components": [ { "kind": "Sprite" },
        { "kind": "Button", "onClick": [
          { "target": "/Pose", "kind": "AskToChangePose", "op": "CheckPoseName", "arg": "." } ] } ] },
    { "name": "Tree", "position": [-500, 450], "components": [ { "kind": "Sprite" },
        { "kind": "Button", "onClick": [
          { "target": "/Pose", "kind": "AskToChangePose", "op": "CheckPoseName", "arg": "." } ] } ] },
    { "name": "Warning", "active": false, "children": [
      { "name": "Yes", "position": [-100, 0], "components": [ { "kind": "Sprite", "depth": 5 },
          { "kind": "Button", "onClick": [
            { "target": "/Pose", "kind": "AskToChangePose", "op": "HideWarningYES" },
            { "target": "/Pose", "kind": "AskToChangePose", "op": "StartDressUp" } ] } ] },
      { "name": "No", "position": [100, 0], "components": [ { "kind": "Sprite", "depth": 5 },
          { "kind": "Button", "onClick": [
            { "target": "/Pose", "kind": "AskToChangePose", "op": "HideWarningNO" } ] } ] } ] }
  ]
})";

class DollsAndPoseTest : public test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine->SetTargetFrameRate(20);  // the game's frame step, which a zoom step is made for
    LoadSceneJson(kScene);
    engine->Frame();
    a = Find("DollA");
    b = Find("DollB");
    manager = Find("Manager")->Get<ZoomManager>();
    pose = Find("Pose")->Get<AskToChangePose>();
    warning = Find("Warning");
  }
  // Both moves go into one queue call so that a single frame sees two fingers. They end at x -100
  // and 100 after moving 20 outwards each, so their distance grows from 160 to 200. Neither finger
  // is on a doll: zooming goes by which PinchZoom is enabled, not by what is touched.
  void Spread() {
    backend.QueueTouches({At({-100, 0}, TouchPhase::Moved, 0, 1, {-20, 0}),
                          At({100, 0}, TouchPhase::Moved, 1, 1, {20, 0})});
    engine->Frame();
  }

  Object* a = nullptr;
  Object* b = nullptr;
  Object* warning = nullptr;
  ZoomManager* manager = nullptr;
  AskToChangePose* pose = nullptr;
};

TEST_F(DollsAndPoseTest, FingersMoveOnlyTheChosenDoll) {
  struct Step {
    const char* what;
    bool first;
  };
  // Doll 1 is the active one in the scene, so starting with doll 2 makes each step a real switch.
  const Step steps[] = {{"doll 2", false}, {"doll 1", true}, {"doll 2 again", false}};
  for (const Step& s : steps) {
    if (s.first) {
      manager->TurnOnDoll1();
    } else {
      manager->TurnOnDoll2();
    }
    Object* on = s.first ? a : b;
    Object* off = s.first ? b : a;
    EXPECT_TRUE(on->Get<PinchZoom>()->enabled() && on->Get<Drag>()->enabled()) << s.what;
    EXPECT_FALSE(off->Get<PinchZoom>()->enabled() || off->Get<Drag>()->enabled()) << s.what;

    // Scale and position carry over between steps, so each is compared with its value just before
    // the gesture.
    Vec3 onScale = on->localScale(), offScale = off->localScale();
    Spread();
    EXPECT_GT(on->localScale().x, onScale.x) << s.what;
    EXPECT_EQ(off->localScale(), offScale) << s.what;

    Vec3 onPos = on->position(), offPos = off->position();
    DragBy(on->position().xy(), {0, 50});
    EXPECT_NEAR(on->position().y, onPos.y + 50, 1e-3) << s.what;
    // This drag starts right on the inactive doll, so it stays put because its Drag is off, not
    // because the finger missed it.
    DragBy(off->position().xy(), {0, 50});
    EXPECT_EQ(off->position(), offPos) << s.what;
  }
}

TEST_F(DollsAndPoseTest, FlipNegatesXAndKeepsZooming) {
  // The z of 3 shows that a flip also sets z to 1, while x only changes sign and keeps its zoomed
  // size.
  a->SetLocalScale({1.2f, 1.2f, 3});
  manager->FlipDoll1();
  EXPECT_EQ(a->localScale(), (Vec3{-1.2f, 1.2f, 1}));
  manager->FlipDoll1();
  EXPECT_EQ(a->localScale(), (Vec3{1.2f, 1.2f, 1}));
  manager->FlipDoll2();
  EXPECT_EQ(b->localScale(), (Vec3{-1, 1, 1}));
  EXPECT_EQ(a->localScale(), (Vec3{1.2f, 1.2f, 1})) << "only the second doll";

  manager->TurnOnDoll2();
  Spread();
  // One spread takes 1 to 1.07. On the mirrored doll x goes from -1 to -1.07, so zooming grows the
  // size and keeps the sign.
  EXPECT_NEAR(b->localScale().x, -1.07f, 1e-5);
  EXPECT_NEAR(b->localScale().y, 1.07f, 1e-5);
  // A double tap shows it unmirrored.
  backend.QueueTouches({At({0, 0}, TouchPhase::Began, 0, 2)});
  engine->Frame();
  EXPECT_EQ(b->localScale(), (Vec3{1, 1, 1}));
}

TEST_F(DollsAndPoseTest, PoseChangesOnlyAfterYes) {
  // The rows form one chain, each starting from the state the last one left. Pending follows the
  // last pose button tapped, even after No: Girl2 then No leaves pending at 2 while the pose is
  // still girl1.
  struct Step {
    const char* tap;
    bool warningAfter;
    PoseType poseAfter;
    int pendingAfter;
  };
  const Step steps[] = {
      {"Girl1", false, PoseType::girl1, 1},  // the pose in use
      {"Tree", false, PoseType::girl1, 1},   // not a pose button
      {"Girl2", true, PoseType::girl1, 2},  {"No", false, PoseType::girl1, 2},
      {"Girl2", true, PoseType::girl1, 2},  {"Yes", false, PoseType::girl2, 2},
      {"Girl2", false, PoseType::girl2, 2}, {"Girl1", true, PoseType::girl2, 1},
      {"No", false, PoseType::girl2, 1},    {"Girl1", true, PoseType::girl2, 1},
      {"Yes", false, PoseType::girl1, 1},
  };
  int i = 0;
  for (const Step& s : steps) {
    Object* button = Find(s.tap);
    // Yes and No are children of Warning and are found by their path, such as Warning/Yes.
    if (!button) button = Find(std::string("Warning/") + s.tap);
    ASSERT_NE(button, nullptr) << s.tap;
    Tap(*button);
    EXPECT_EQ(warning->activeSelf(), s.warningAfter) << "step " << i << " " << s.tap;
    EXPECT_EQ(RunState::Get().currentPose, s.poseAfter) << "step " << i << " " << s.tap;
    EXPECT_EQ(pose->pendingPose, s.pendingAfter) << "step " << i << " " << s.tap;
    ++i;
  }
}

TEST_F(DollsAndPoseTest, YesShowsOrHidesThePoseOnlyGroups) {
  Object* dresses = Find("Dresses");
  Object* bags = Find("Bags");
  Tap(*Find("Girl2"));
  Tap(*Find("Warning/Yes"));
  EXPECT_FALSE(dresses->activeSelf());
  EXPECT_FALSE(bags->activeSelf());

  Tap(*Find("Girl1"));
  Tap(*Find("Warning/Yes"));
  EXPECT_TRUE(dresses->activeSelf());
  EXPECT_TRUE(bags->activeSelf());

  // StartDressUp with girl1 leaves what is shown as it is and shows the rest.
  bags->SetActive(false);
  pose->StartDressUp();
  EXPECT_TRUE(dresses->activeSelf());
  EXPECT_TRUE(bags->activeSelf());
}

TEST_F(DollsAndPoseTest, FreshComponentYesAppliesTheFirstPose) {
  // Set apart from the pending pose, which starts as the first one, so that the yes has a visible
  // effect.
  RunState::Get().currentPose = PoseType::girl2;
  pose->HideWarningYES();
  EXPECT_EQ(RunState::Get().currentPose, PoseType::girl1);
  // A later yes without a new pose button applies the kept pose again.
  RunState::Get().currentPose = PoseType::girl2;
  pose->HideWarningYES();
  EXPECT_EQ(RunState::Get().currentPose, PoseType::girl1);
}

TEST_F(DollsAndPoseTest, MissingDollsAreIgnored) {
  // Belongs to no object and has no dolls set, so these calls must simply do nothing.
  ZoomManager lone;
  lone.TurnOnDoll1();
  lone.TurnOnDoll2();
  lone.FlipDoll1();
  pose->CheckPoseName(nullptr);
  EXPECT_FALSE(warning->activeSelf());
}

}  // namespace
}  // namespace pw
