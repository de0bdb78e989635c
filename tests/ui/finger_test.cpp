// The headless Finger helper: top-left canvas pixels in, touches that the UI system
// routes like real ones out, in any window size.

#include <string>
#include <vector>

#include "tests/ui/ui_support.hpp"

namespace pw {
namespace {

class FingerTest : public test::UiTest {
 protected:
  void LoadWidgets() {
    Load("[" + test::ButtonJson("B", {300, 200}) + "," +
         R"({"name": "S", "position": [0, -200], "components": [{"kind": "Slider",
              "size": [400, 48]}]},
            {"name": "D", "position": [-500, 0], "components": [{"kind": "Drag"}],
             "children": [{"name": "Body", "components": [{"kind": "Sprite"}]}]}])");
  }
};

TEST_F(FingerTest, GesturesWorkTheSameInEveryWindowSize) {
  for (Vec2 window : {Vec2{1920, 1080}, Vec2{2880, 1080}, Vec2{1024, 768}}) {
    SCOPED_TRACE(std::to_string(window.x) + "x" + std::to_string(window.y));
    backend.SetScreenSize(window);
    LoadWidgets();
    Finger finger(backend);

    int* clicks = CountClicks("/B");
    finger.Tap({1260, 340});  // world (300, 200)
    engine->Frames(2);
    EXPECT_EQ(*clicks, 1);

    std::vector<float> values;
    Slider* s = Widget<Slider>("/S");
    s->onValueChanged.Set([&] { values.push_back(s->value); });
    finger.Down({760, 740});  // the slider's left end, world (-200, -200)
    finger.MoveTo({1160, 740}, 4);
    finger.Hold(2);
    finger.Up();
    engine->Frames(8);
    ASSERT_EQ(values.size(), 4u);
    EXPECT_NEAR(values[0], 0.25f, 1e-4);
    EXPECT_NEAR(values[3], 1.f, 1e-4);

    finger.Down({460, 540});       // the dragged object, world (-500, 0)
    finger.MoveTo({560, 590}, 5);  // right and down on the screen
    finger.Up();
    engine->Frames(7);
    Vec3 p = Find("/D")->localPosition();
    EXPECT_NEAR(p.x, -400, 1e-2);
    EXPECT_NEAR(p.y, -50, 1e-2);  // down on the screen is down in the world
    EXPECT_FALSE(finger.down());
  }
}

// A dragged object stays on its stage however far the finger goes; one that lies outside
// (zoomed or placed there) is not pulled in with a jump, and can still come back.
TEST_F(FingerTest, ADragKeepsItsObjectOnTheStage) {
  Load(R"([{"name": "D", "position": [-500, 0], "components": [{"kind": "Drag",
             "stageMin": [-800, -300], "stageMax": [200, 300]}],
             "children": [{"name": "Body", "components": [{"kind": "Sprite"}]}]}])");
  Finger finger(backend);
  finger.Down({460, 540});        // world (-500, 0)
  finger.MoveTo({1900, 40}, 10);  // far right and up, past the stage
  finger.Up();
  engine->Frames(15);
  Vec3 p = Find("/D")->localPosition();
  EXPECT_FLOAT_EQ(p.x, 200);
  EXPECT_FLOAT_EQ(p.y, 300);

  Find("/D")->SetLocalPosition({600, 0, 0});  // outside, by other means
  finger.Down({1560, 540});
  finger.MoveTo({1660, 540}, 4);  // further out: stays
  finger.MoveTo({1360, 540}, 4);  // back in: follows
  finger.Up();
  engine->Frames(15);
  EXPECT_FLOAT_EQ(Find("/D")->localPosition().x, 300);  // held at 600, then 300 back
}

// A doll's head and body stay on the stage however big she is: the part to keep grows with
// her, and is mirrored with her.
TEST_F(FingerTest, ADragKeepsTheObjectsOwnPartOnTheStage) {
  struct Case {
    const char* name;
    Vec3 scale;
    Vec2 at;  // where her point ends after a drag far up and left
  };
  // Stage -800..200 by -300..300; keep 50 left and 30 right of her point, 0 to 100 above.
  const Case cases[] = {{"at scale one", {1, 1, 1}, {-750, 200}},
                        {"twice as big", {2, 2, 1}, {-700, 100}},
                        {"mirrored", {-1, 1, 1}, {-770, 200}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(R"([{"name": "D", "position": [-500, 0], "components": [{"kind": "Drag",
               "stageMin": [-800, -300], "stageMax": [200, 300],
               "keepMin": [-50, 0], "keepMax": [30, 100]}],
               "children": [{"name": "Body", "components": [{"kind": "Sprite"}]}]}])");
    Find("/D")->SetLocalScale(c.scale);
    Finger finger(backend);
    finger.Down({460, 540});      // world (-500, 0)
    finger.MoveTo({10, 10}, 10);  // far left and up
    finger.Up();
    engine->Frames(15);
    EXPECT_FLOAT_EQ(Find("/D")->localPosition().x, c.at.x);
    EXPECT_FLOAT_EQ(Find("/D")->localPosition().y, c.at.y);
  }
}

// A sticker is chosen by a tap and moved by a drag; a drag is never also a tap, and a
// finger that wobbles a little still taps.
TEST_F(FingerTest, ADragObjectTellsATapFromADrag) {
  Load(R"([{"name": "D", "position": [-500, 0], "components": [{"kind": "Drag"}],
             "children": [{"name": "Body", "components": [{"kind": "Sprite"}]}]}])");
  int taps = 0;
  Find("/D")->Get<Drag>()->onTap.Set([&taps] { ++taps; });
  struct Case {
    const char* name;
    Vec2 to;  // where the finger goes before it lifts, from (460, 540)
    int taps;
  };
  const Case cases[] = {
      {"a tap", {460, 540}, 1}, {"a wobble", {465, 543}, 1}, {"a drag", {660, 540}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    taps = 0;
    Find("/D")->SetLocalPosition({-500, 0, 0});
    Finger finger(backend);
    finger.Down({460, 540});
    finger.MoveTo(c.to, 3);
    finger.Up();
    engine->Frames(8);  // the queued frames of the gesture, and one more
    EXPECT_EQ(taps, c.taps);
  }
}

}  // namespace
}  // namespace pw
