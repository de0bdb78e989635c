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

}  // namespace
}  // namespace pw
