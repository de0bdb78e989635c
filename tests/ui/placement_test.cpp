// Layouts: the one that fits the window is chosen, and the live scene is placed for it
// again when the window turns, keeping what the player moved, scrolled and opened.

#include <string>

#include "tests/ui/ui_support.hpp"

namespace pw {
namespace {

// Three layouts: a roomy sideways one, a compact sideways one with larger controls, and an
// upright one.
const char* kLayouts = R"("layouts": [
  {"name": "wide", "height": 1080, "aspect": [1.5, 2], "finger": 90},
  {"name": "compact", "height": 1200, "aspect": [1.5, 2.4], "finger": 150},
  {"name": "tall", "height": 2000, "aspect": [0.4, 0.8], "finger": 110}])";

// A layout's finger is the size of a control on its canvas, so on screen it comes out at finger
// times the window's scale. Wide is taken at 90 * 576 / 1080 = 48 points and passed over at 90 *
// 390 / 1080 = 32.5, where compact gives 150 * 390 / 1200 = 48.75. When none comes out large
// enough, the one with the largest controls is expected.
TEST(ChooseLayoutTest, TheFirstThatIsFingerSizedForTheWindowsShape) {
  // The same three as in kLayouts. Their order matters: wide and compact both fit a 1920 x 1080
  // window, and the earlier one is expected.
  std::vector<LayoutSpec> layouts(3);
  layouts[0] = {"wide", 1080, 1.5f, 2.f, 90};
  layouts[1] = {"compact", 1200, 1.5f, 2.4f, 150};
  layouts[2] = {"tall", 2000, 0.4f, 0.8f, 110};
  struct Case {
    const char* name;
    Vec2 points;
    int layout;
    // The canvas in layout units: the layout's height, and that height times the window's aspect
    // held within the layout's range. For 844 x 390 the width is 1200 * 2.164 = 2596.92; for 1400
    // x 500 the aspect 2.8 is held to 2.4, giving 2880; a square is held to 1.5, giving 1800.
    Vec2 reference;
  } cases[] = {
      {"desktop", {1920, 1080}, 0, {1920, 1080}},
      {"small desktop window: 48 points a control", {1024, 576}, 0, {1920, 1080}},
      {"wider than the layout: bars", {1400, 500}, 1, {2880, 1200}},
      {"phone sideways: the roomy one's controls come out 33 points",
       {844, 390},
       1,
       {2596.92f, 1200}},
      {"phone upright", {390, 844}, 2, {924.17f, 2000}},
      {"tablet upright", {820, 1180}, 2, {1389.83f, 2000}},
      {"tiny square: sideways, the largest controls", {300, 300}, 1, {1800, 1200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LayoutChoice got = ChooseLayout(layouts, c.points);
    EXPECT_EQ(got.index, c.layout);
    // The expected widths are rounded to two decimals, so an exact comparison would fail.
    EXPECT_NEAR(got.reference.x, c.reference.x, 0.01);
    EXPECT_NEAR(got.reference.y, c.reference.y, 0.01);
  }
  // Without an upright layout, an upright window takes a sideways one.
  layouts.pop_back();
  // Both are held to an aspect of 1.5 here. Compact's controls come out 150 * 390 / 1800 = 32.5
  // points, wide's 90 * 390 / 1620 = 21.7, so the larger wins.
  EXPECT_EQ(ChooseLayout(layouts, {390, 844}).index, 1);
  // A scene without layouts: the fixed canvas on every window.
  EXPECT_EQ(ChooseLayout({}, {390, 844}).reference, (Vec2{1920, 1080}));
}

class PlacementTest : public test::UiTest {
 protected:
  // Takes a JSON array. kLayouts is a bare member without the scene's braces, so they are added
  // here; one frame runs before a test looks at anything.
  void LoadPlaced(const std::string& objects) {
    LoadSceneJson(std::string("{") + kLayouts + R"(, "objects": )" + objects + "}");
    engine->Frame();
  }
  // Sets size and density before the frame, so that no frame sees the new size with the old
  // density. Layouts are chosen in points, which are pixels / pixelsPerPoint.
  void Turn(Vec2 pixels, float pixelsPerPoint = 1) {
    backend.SetScreenSize(pixels);
    backend.SetPixelsPerPoint(pixelsPerPoint);
    engine->Frame();
  }
  // Local, so a child's position is measured from its parent. The path must exist, since the
  // result of Find is used unchecked.
  Vec3 At(const std::string& path) { return Find(path)->localPosition(); }
};

// Goes from wide to compact, tall and back without reloading, so what is expected after a turn is
// the file's own values plus the new layout's changes, with nothing left over from the layout
// before.
TEST_F(PlacementTest, EachLayoutPlacesTheSceneAndTurningPlacesItAgain) {
  LoadPlaced(R"([
    {"name": "Bar", "position": [0, 480],
     "layouts": {"compact": {"position": [0, -70], "anchor": [0, 1]},
                 "tall": {"position": [40, -100], "anchor": [-1, 1], "scale": 1.5}},
     "children": [{"name": "B", "components": [{"kind": "Sprite", "size": [100, 100]},
                                              {"kind": "Button", "size": [100, 100]}],
                   "layouts": {"compact": {"components": [
                     {"kind": "Sprite", "size": [150, 150]},
                     {"kind": "Button", "size": [150, 150]}]}}}]},
    {"name": "Tab", "active": false, "layouts": {"tall": {"active": true}}},
    {"name": "Menu", "position": [700, 900],
     "components": [{"kind": "PositionTween", "from": [700, 900], "to": [700, 300]}],
     "layouts": {"tall": {"position": [0, 200], "anchor": [0, 1],
                          "components": [{"kind": "PositionTween", "from": [0, 200],
                                          "to": [0, -400], "anchors": {"from": [0, 1],
                                          "to": [0, 1]}}]}}}])");
  EXPECT_EQ(engine->layout().name, "wide");
  EXPECT_EQ(At("/Bar"), (Vec3{0, 480, 0}));
  EXPECT_FALSE(Find("/Tab")->activeSelf());

  Turn({2532, 1170}, 3);  // a phone held sideways: 844 x 390 points
  EXPECT_EQ(engine->layout().name, "compact");
  EXPECT_EQ(engine->camera().referenceSize(),
            ChooseLayout(engine->scene().layouts, {844, 390}).reference);
  // Anchor [0, 1] measures from the middle of the top edge: a canvas 1200 high has its top at 600.
  EXPECT_EQ(At("/Bar"), (Vec3{0, 600 - 70, 0}));
  EXPECT_EQ(Widget<Sprite>("/Bar/B")->size, (Vec2{150, 150}));
  EXPECT_EQ(Widget<Button>("/Bar/B")->size, (Vec2{150, 150}));
  // The button is where it is drawn: a tap reaches it.
  int* clicks = CountClicks("/Bar/B");
  // 70 from the centre is inside a button 150 wide, which reaches 75, but outside the configured
  // 100, which reaches 50. The click shows that the touch area grew along with the picture.
  Tap(Find("/Bar/B")->position().xy() + Vec2{70, 0});
  EXPECT_EQ(*clicks, 1);

  Widget<PositionTween>("/Menu")->PlayForward();
  // Gives the slide time to end, so the turn meets a menu that is already in.
  engine->Frames(30);
  Turn({1170, 2532}, 3);  // upright
  EXPECT_EQ(engine->layout().name, "tall");
  const float half = engine->camera().referenceSize().x / 2;
  // Anchor [-1, 1] is the top left corner. The canvas width follows the window, about 924 here, so
  // the left edge is read from the camera; the height is fixed at 2000, which puts the top at
  // 1000.
  EXPECT_EQ(At("/Bar"), (Vec3{-half + 40, 1000 - 100, 0}));
  EXPECT_EQ(Find("/Bar")->localScale(), (Vec3{1.5f, 1.5f, 1}));
  EXPECT_EQ(Widget<Sprite>("/Bar/B")->size, (Vec2{100, 100}));  // as configured
  EXPECT_TRUE(Find("/Tab")->activeSelf());
  // The menu had slid in: it stays in, where this layout has it in.
  EXPECT_EQ(At("/Menu"), (Vec3{0, 1000 - 400, 0}));

  Turn({1920, 1080});
  // No object has an entry for wide, so the plain values must return, scale included. The menu is
  // still in, now at the end of its own tween.
  EXPECT_EQ(At("/Bar"), (Vec3{0, 480, 0}));
  EXPECT_EQ(Find("/Bar")->localScale(), (Vec3{1, 1, 1}));
  EXPECT_FALSE(Find("/Tab")->activeSelf());
  EXPECT_EQ(At("/Menu"), (Vec3{700, 300, 0}));
}

TEST_F(PlacementTest, WhatThePlayerMovedScrolledOrZoomedStaysSoOnTheNewStage) {
  LoadPlaced(R"([
    {"name": "Doll", "position": [-400, 0],
     "components": [{"kind": "Sprite", "size": [200, 400]},
                    {"kind": "Drag", "stageMin": [-800, -300], "stageMax": [-200, 300]}],
     "layouts": {"tall": {"position": [0, 300], "components": [{"kind": "Drag",
                 "stageMin": [-300, -200], "stageMax": [300, 600]}]}}},
    {"name": "Scroll", "position": [600, 0],
     "components": [{"kind": "ScrollView", "size": [300, 300]}],
     "children": [{"name": "Grid", "position": [-150, 150],
                   "components": [{"kind": "Grid", "columns": 2, "cellSize": [150, 150],
                                   "spacing": [0, 0]}],
                   "layouts": {"tall": {"position": [-150, 100], "components": [
                     {"kind": "Grid", "columns": 1, "cellSize": [300, 200]}]}},
                   "children": [{"name": "A"}, {"name": "B"}, {"name": "C"},
                                {"name": "D"}, {"name": "E"}, {"name": "F"}]}]}])");
  // Takes her from [-400, 0] to [-300, 50]. What is kept is the offset [100, 50], which tall adds
  // to its own home [0, 300].
  DragBy({-400, 0}, {100, 50});
  Find("/Doll")->SetLocalScale({1.3f, 1.3f, 1});  // a pinch
  // Three rows of 150 make 450 of content in a view of 300, so a scroll of 100 is within the 150
  // there is to travel.
  Widget<ScrollView>("/Scroll")->ScrollBy({0, 100});

  Turn({1170, 2532}, 3);
  EXPECT_EQ(At("/Doll"), (Vec3{100, 350, 0}));  // as far from where this layout puts her
  EXPECT_EQ(Find("/Doll")->localScale(), (Vec3{1.3f, 1.3f, 1}));
  // The grid lays its cells out again; the scroll keeps its offset from the new start.
  EXPECT_EQ(At("/Scroll/Grid/B").y, -300);
  // Tall starts the grid at 100, and the 100 scrolled is added to that.
  EXPECT_EQ(At("/Scroll/Grid"), (Vec3{-150, 200, 0}));

  DragBy(Find("/Doll")->position().xy(), {150, 0});  // to the tall stage's right edge
  EXPECT_EQ(At("/Doll").x, 250);
  // Her offset is now [250, 50], and -400 + 250 = -150 lies beyond this stage's maximum of -200.
  Turn({1920, 1080});
  // 250 right of her home here is past the stage's edge: she stays on it.
  EXPECT_EQ(At("/Doll"), (Vec3{-200, 50, 0}));
  EXPECT_EQ(At("/Scroll/Grid"), (Vec3{-150, 250, 0}));
}

// Unpaged, both pages show and both marks are hidden; paged, just the chosen page and its mark
// show.
TEST_F(PlacementTest, APagerShowsOnePageAtATimeOnlyWherePaged) {
  LoadPlaced(R"([
    {"name": "P", "components": [{"kind": "Pager", "pages": ["/Items", "/Colours"],
                                  "marks": ["/MarkItems", "/MarkColours"]}],
     "layouts": {"tall": {"components": [{"kind": "Pager", "paged": true}]}}},
    {"name": "Items"}, {"name": "Colours"}, {"name": "MarkItems"}, {"name": "MarkColours"}])");
  // One digit per object, pages first and then marks, so "0101" is the second page with its mark.
  auto shown = [&] {
    std::string s;
    for (const char* n : {"/Items", "/Colours", "/MarkItems", "/MarkColours"})
      s += Find(n)->activeSelf() ? "1" : "0";
    return s;
  };
  EXPECT_EQ(shown(), "1100");
  // Changes nothing on screen while unpaged, but the choice is remembered and shows once the tall
  // layout turns paging on.
  Widget<Pager>("/P")->ShowPage(1);
  EXPECT_EQ(shown(), "1100");
  Turn({1170, 2532}, 3);
  EXPECT_EQ(shown(), "0101");  // the page chosen before
  Widget<Pager>("/P")->ShowPage(0);
  EXPECT_EQ(shown(), "1010");
  Turn({1920, 1080});
  EXPECT_EQ(shown(), "1100");
}

TEST_F(PlacementTest, ACopyMadeLaterIsPlacedForTheLayoutOnScreen) {
  LoadPlaced(R"([
    {"name": "Cell", "active": false,
     "components": [{"kind": "Sprite", "size": [100, 100]}],
     "layouts": {"tall": {"components": [{"kind": "Sprite", "size": [180, 180]}]}}},
    {"name": "Holder"}])");
  Turn({1170, 2532}, 3);
  // The template is inactive and was turned to tall before this copy is made, so the copy must
  // start at tall's size.
  Object& copy = engine->Instantiate(*Find("/Cell"), Find("/Holder"));
  EXPECT_EQ(copy.Get<Sprite>()->size, (Vec2{180, 180}));
  // The copy must also carry the configured size: going back to 100 would fail if it had taken
  // over just the values on screen.
  Turn({1920, 1080});
  EXPECT_EQ(copy.Get<Sprite>()->size, (Vec2{100, 100}));
}

// Loading must fail with a ContentError whose text contains the given part, so wording around that
// part may change freely.
TEST_F(PlacementTest, AFileThatPlacesWhatItCannotIsRefused) {
  struct Case {
    const char* object;
    const char* error;
  } cases[] = {
      {R"({"name": "A", "layouts": {"huge": {"position": [0, 0]}}})",
       "/objects/0/layouts/huge: the scene has no layout 'huge'"},
      {R"({"name": "A", "layouts": {"tall": {"components": [{"kind": "Sprite"}]}}})",
       "the object has no Sprite to place"},
      {R"({"name": "A", "components": [{"kind": "Button"}], "layouts": {"tall":
          {"components": [{"kind": "Button", "onClick": []}]}}})",
       "a layout cannot change what 'onClick' refers to"},
      {R"({"name": "A", "components": [{"kind": "ScrollView"}], "layouts": {"tall":
          {"components": [{"kind": "ScrollView", "content": "/A"}]}}})",
       "a layout cannot change what 'content' refers to"},
      {R"({"name": "A", "components": [{"kind": "Sprite"}], "layouts": {"tall":
          {"components": [{"kind": "Sprite", "depth": 3, "anchors": {"depth": [1, 0]}}]}}})",
       "only a point can be measured from an edge"},
      {R"({"name": "A", "layouts": {"tall": {"anchor": [2, 0]}}})", "each from -1"},
      {R"({"name": "A", "layouts": {"tall": {"size": [2, 0]}}})",
       "unknown field 'size' of a placement"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    try {
      LoadSceneJson(std::string("{") + kLayouts + R"(, "objects": [)" + c.object + "]}");
      // Reached only when the load did not throw; without it a file that loads would pass
      // unnoticed.
      ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
  }
  // In turn: an aspect range whose minimum is above its maximum, two layouts with one name, and a
  // layout without a name. Only the type of the error is checked.
  for (const char* layouts : {R"([{"name": "a", "aspect": [2, 1]}])",
                              R"([{"name": "a"}, {"name": "a"}])", R"([{"height": 1080}])"}) {
    SCOPED_TRACE(layouts);
    EXPECT_THROW(LoadSceneJson(std::string(R"({"layouts": )") + layouts + R"(, "objects": []})"),
                 ContentError);
  }
}

}  // namespace
}  // namespace pw
