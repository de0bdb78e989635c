/*
 * Checks how taps on overlapping widgets become button clicks, by loading small JSON scenes into
 * the engine and sending touches through it. Each test hooks click counters onto buttons found by
 * path, plays a gesture and compares the counts, sometimes along with the pressed state, the draw
 * list or the hit test. Table-driven tests load their scene anew for every case, because a case
 * may disable, hide or press something that would leak into the next. Counters and widget lookups
 * must therefore come after the load they belong to.
 */
#include <functional>
#include <string>
#include <vector>

#include "tests/ui/ui_support.hpp"

namespace pw {
namespace {

using test::ButtonJson;

class ButtonTest : public test::UiTest {
 protected:
  // Puts button B at the origin under an active Screen, with three inactive 100 x 100 overlays at
  // depths 1, 2 and 3. A case switches on just the overlay it needs, so its effect on the tap is
  // seen alone.
  void LoadButtonScene() {
    Load("[" + std::string(R"({"name": "Screen", "children": [)") + ButtonJson("B", {0, 0}) +
         "]}," +
         R"({"name": "Cover", "active": false, "components": [
              {"kind": "Sprite", "size": [100, 100], "depth": 1}]},
            {"name": "Caption", "active": false, "components": [
              {"kind": "Label", "size": [100, 100], "depth": 2, "text": "hi"}]},
            {"name": "Glass", "active": false, "components": [
              {"kind": "Sprite", "size": [100, 100], "depth": 3, "raycastTarget": false}]}])");
  }
};

TEST_F(ButtonTest, AClickIsAPressAndAReleaseInside) {
  // The edge point is a corner of the button's box and still counts as inside; 80 is well past the
  // right side at 50.
  const Vec2 in{10, -20}, edge{50, 50}, out{80, 0};
  struct Case {
    const char* name;
    std::function<void()> act;
    int clicks;
  } cases[] = {
      {"tap inside", [&] { Tap(in); }, 1},
      {"tap on the edge", [&] { Tap(edge); }, 1},
      {"tap outside", [&] { Tap(out); }, 0},
      {"release outside",
       [&] {
         Press(in);
         // Move takes the new position and the step that led there, here (80, 0) - (10, -20) =
         // (70, 20).
         Move(out, out - in);
         Release(out);
       },
       0},
      {"press outside, release inside",
       [&] {
         Press(out);
         Release(in);
       },
       0},
      {"out and back in before the release",
       [&] {
         Press(in);
         Move(out, out - in);
         Move(in, in - out);
         Release(in);
       },
       1},
      {"cancelled touch",
       [&] {
         Press(in);
         Touch1(in, TouchPhase::Canceled);
       },
       0},
      {"two taps",
       [&] {
         Tap(in);
         Tap(in, 2);
       },
       2},
      {"disabled button",
       [&] {
         Widget<Button>("/Screen/B")->SetEnabled(false);
         Tap(in);
       },
       0},
      {"disabled between press and release",
       [&] {
         Press(in);
         // The button is enabled again by the time the finger lifts, so only a press dropped at
         // the moment of disabling explains the zero clicks.
         Widget<Button>("/Screen/B")->SetEnabled(false);
         Widget<Button>("/Screen/B")->SetEnabled(true);
         Release(in);
       },
       0},
      {"hidden button",
       [&] {
         Find("/Screen/B")->SetActive(false);
         Tap(in);
       },
       0},
      {"hidden screen",
       [&] {
         Find("/Screen")->SetActive(false);
         Tap(in);
       },
       0},
      {"screen hidden between press and release",
       [&] {
         Press(in);
         // Same idea one level up: hiding the parent must drop the press of a button inside it,
         // even if the parent is back before the release.
         Find("/Screen")->SetActive(false);
         Find("/Screen")->SetActive(true);
         Release(in);
       },
       0},
      {"covered by a sprite on top",
       [&] {
         Find("/Cover")->SetActive(true);
         Tap(in);
       },
       0},
      {"covered after the press",
       [&] {
         Press(in);
         // The release is judged by what lies on top at that moment, so a press that began on the
         // button does not click through a sprite that has since appeared.
         Find("/Cover")->SetActive(true);
         Release(in);
       },
       0},
      {"under a label (labels take no taps)",
       [&] {
         Find("/Caption")->SetActive(true);
         Tap(in);
       },
       1},
      {"under a sprite that takes no taps",
       [&] {
         Find("/Glass")->SetActive(true);
         Tap(in);
       },
       1},
      {"clicked from code", [&] { Widget<Button>("/Screen/B")->Click(); }, 1},
      {"clicked from code while disabled",
       [&] {
         Widget<Button>("/Screen/B")->SetEnabled(false);
         Widget<Button>("/Screen/B")->Click();
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The lambdas look widgets up by path only when they run, so they find the objects of this
    // load and not those of the previous case.
    LoadButtonScene();
    int* clicks = CountClicks("/Screen/B");
    c.act();
    EXPECT_EQ(*clicks, c.clicks);
    // However the gesture ended, cancelled, covered or hidden, the button must not stay held down.
    EXPECT_FALSE(Widget<Button>("/Screen/B")->pressed());
  }
}

TEST_F(ButtonTest, APressedButtonDrawsDarkerUntilReleased) {
  LoadButtonScene();
  WriteContent("art/b.png", "png");
  Widget<Sprite>("/Screen/B")->SetPicture(engine->resources().Picture("art/b.png"));
  engine->Frame();
  // Stops the test here if nothing was drawn, since the lines below index the first command.
  ASSERT_EQ(backend.lastFrame().cmds.size(), 1u);
  Color normal = backend.lastFrame().cmds[0].color;
  Press({0, 0});
  EXPECT_TRUE(Widget<Button>("/Screen/B")->pressed());
  // No frame is requested after the press, so the test counts on Press and Release drawing one
  // themselves. Only the red channel is compared, and only for being lower, which leaves the exact
  // shade free.
  EXPECT_LT(backend.lastFrame().cmds[0].color.r, normal.r);
  Release({0, 0});
  EXPECT_EQ(backend.lastFrame().cmds[0].color, normal);
}

// Two dolls, each with a body (own depth 10) and hair (own depth 60) that overlap: a group
// keeps each doll's pieces together, drawn and tapped as one layer.
TEST_F(ButtonTest, ADepthGroupKeepsItsPiecesTogether) {
  // Builds one doll whose root carries the group and the button, while the labels below it are
  // what gets drawn and hit. Labels take no taps by default, hence the explicit raycastTarget.
  // Sorted by own depth alone, the two dolls would interleave as body, body, hair, hair.
  auto doll = [](const std::string& name, float group, float x) {
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) +
           R"(, 0], "components": [{"kind": "DepthGroup", "depth": )" + std::to_string(group) +
           R"(}, {"kind": "Button"}], "children": [
             {"name": "Body", "components": [{"kind": "Label", "size": [100, 100], "depth": 10, "text": "b", "raycastTarget": true}]},
             {"name": "Hair", "components": [{"kind": "Label", "size": [100, 100], "depth": 60, "text": "h", "raycastTarget": true}]}]})";
  };
  struct Case {
    const char* name;
    float first, second;  ///< group depths of the dolls, in hierarchy order
    const char* top;
  } cases[] = {{"the later doll in front", 1, 2, "Second"},
               {"the earlier doll in front", 2, 1, "First"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The second doll is shifted by 30, so the boxes span -50 to 50 and -20 to 80 and share -20 to
    // 50, where the tap at 20 lands.
    Load("[" + doll("First", c.first, 0) + "," + doll("Second", c.second, 30) + "]");
    std::vector<std::string> order;
    for (const DrawCmd& d : engine->drawList().cmds)
      if (Object* o = d.source.get()) order.push_back(o->parent()->name() + "/" + o->name());
    // Wrapping the literal in std::string compares the text; two bare const char pointers would be
    // compared by address.
    std::string back = c.top == std::string("First") ? "Second" : "First";
    EXPECT_EQ(order, (std::vector<std::string>{back + "/Body", back + "/Hair",
                                               std::string(c.top) + "/Body",
                                               std::string(c.top) + "/Hair"}));
    int* first = CountClicks("/First");
    int* second = CountClicks("/Second");
    Tap({20, 0});  // where both overlap
    // The sum rules out a tap that reaches both dolls or neither; the next check tells which one
    // got it.
    EXPECT_EQ(*first + *second, 1);
    EXPECT_EQ(c.top == std::string("First") ? *first : *second, 1);
  }
  // Outside any group a widget keeps its own depth.
  Load(
      R"([{"name": "Plain", "components": [{"kind": "Label", "size": [10, 10], "depth": 7, "text": "p"}]}])");
  ASSERT_EQ(engine->drawList().cmds.size(), 1u);
  EXPECT_EQ(engine->drawList().cmds[0].depth, 7);
}

TEST_F(ButtonTest, TheWidgetOnTopTakesTheTap) {
  struct Case {
    const char* name;
    float depthFirst, depthSecond;  ///< the two overlapping buttons, in hierarchy order
    bool hideTop;
    const char* expected;
  } cases[] = {
      {"higher depth wins though earlier", 5, 0, false, "First"},
      {"higher depth wins when later", 0, 5, false, "Second"},
      {"equal depth: later in hierarchy wins", 2, 2, false, "Second"},
      {"negative depths", -1, -3, false, "First"},
      {"hidden top button lets the lower one take it", 0, 5, true, "First"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load("[" + ButtonJson("First", {0, 0}, c.depthFirst) + "," +
         ButtonJson("Second", {30, 0}, c.depthSecond) + "]");
    int* first = CountClicks("/First");
    int* second = CountClicks("/Second");
    // Hides whichever button would have won. With depths 0 and 5 that is Second, so First must get
    // the tap.
    if (c.hideTop) Find(c.depthFirst > c.depthSecond ? "/First" : "/Second")->SetActive(false);
    Tap({20, 0});  // where both overlap
    EXPECT_EQ(*first, std::string(c.expected) == "First" ? 1 : 0);
    EXPECT_EQ(*second, std::string(c.expected) == "Second" ? 1 : 0);
    // The lookup of the top object must agree with where the tap went, also after the top button
    // was hidden.
    EXPECT_EQ(ui().TopObjectAt(*engine, {20, 0}), Find(std::string("/") + c.expected));
  }
}

// A full-canvas button lies under three deeper ones on an inactive screen. While the screen is
// hidden each tap must fall through to it, and once the screen is shown none may.
TEST_F(ButtonTest, AHiddenScreenNeverTakesATap) {
  Load(R"([{"name": "Under", "components": [{"kind": "Sprite", "size": [1920, 1080]},
                                             {"kind": "Button", "size": [1920, 1080]}]},
           {"name": "Screen", "active": false, "children": [)" +
       ButtonJson("A", {-300, 0}, 10) + "," + ButtonJson("B", {0, 0}, 10) + "," +
       ButtonJson("C", {300, 0}, 10) + "]}]");
  int* under = CountClicks("/Under");
  // The counters are hooked while the screen is still inactive, so lookup by path has to reach
  // hidden objects too.
  std::vector<int*> onScreen = {CountClicks("/Screen/A"), CountClicks("/Screen/B"),
                                CountClicks("/Screen/C")};
  for (float x : {-300.f, 0.f, 300.f}) {
    EXPECT_EQ(ui().HitTest(*engine, {x, 0}), Widget<Button>("/Under"));
    Tap({x, 0});
  }
  for (int* n : onScreen) EXPECT_EQ(*n, 0);
  EXPECT_EQ(*under, 3);
  Find("/Screen")->SetActive(true);
  for (float x : {-300.f, 0.f, 300.f}) Tap({x, 0});
  for (int* n : onScreen) EXPECT_EQ(*n, 1);
  // Still the three taps from before: the second round went to the buttons on the screen alone.
  EXPECT_EQ(*under, 3);
}

TEST_F(ButtonTest, AChildWidgetPassesTheTapToTheButtonAboveIt) {
  // The button covers x from -50 to 50 and the icon 175 to 225, which leaves 100 in the gap
  // between them.
  Load(R"([{"name": "B", "components": [{"kind": "Button", "size": [100, 100]}],
            "children": [{"name": "Icon", "position": [200, 0],
                          "components": [{"kind": "Sprite", "size": [50, 50]}]}]}])");
  int* clicks = CountClicks("/B");
  Tap({200, 0});  // the icon lies outside the button's own box, but it is the button's
  EXPECT_EQ(*clicks, 1);
  Tap({0, 0});
  EXPECT_EQ(*clicks, 2);
  Tap({100, 0});  // neither the button nor its icon
  EXPECT_EQ(*clicks, 2);
}

TEST_F(ButtonTest, WiringInCodeReplacesTheAuthoredHandlers) {
  Load(R"([{"name": "Target"},
           {"name": "B", "components": [{"kind": "Sprite"}, {"kind": "Button",
             "onClick": [{"target": "/B", "kind": "UiActions", "op": "Hide", "arg": "/Target"},
                         {"target": "/B", "kind": "UiActions", "op": "Show", "arg": "/Target"}]},
             {"kind": "UiActions"}, {"kind": "Panel"}]}])");
  Button* b = Widget<Button>("/B");
  // Both authored entries must be loaded before their order can be judged. Hide then Show ends
  // with the target visible; the reverse order would end with it hidden.
  ASSERT_EQ(b->onClick.handlers().size(), 2u);
  Tap({0, 0});
  EXPECT_TRUE(Find("/Target")->activeSelf());  // hidden, then shown again: order kept
  // Toggle takes an argument, so it cannot be wired without one; the list stays.
  EXPECT_FALSE(b->onClick.Wire(*Widget<UiActions>("/B"), "Toggle"));
  EXPECT_EQ(b->onClick.handlers().size(), 2u);
  ASSERT_TRUE(b->onClick.Wire(*Widget<Panel>("/B"), "Redraw"));
  EXPECT_EQ(b->onClick.handlers().size(), 1u);
  EXPECT_TRUE(b->onClick.Calls("Panel", "Redraw"));
  // Hidden by hand so that a leftover handler would betray itself: the authored pair ends in Show
  // and would make the target visible again.
  Find("/Target")->SetActive(false);
  Tap({0, 0});
  EXPECT_EQ(Widget<Panel>("/B")->redrawCount(), 1);
  EXPECT_FALSE(Find("/Target")->activeSelf()) << "the authored handlers are gone";
}

TEST_F(ButtonTest, ANewPressOfTheSameFingerReleasesTheOldOne) {
  // A backend may lose a release (the window lost focus); the next press must not leave
  // the first button held down.
  Load("[" + ButtonJson("A", {-300, 0}) + "," + ButtonJson("B", {300, 0}) + "]");
  int* a = CountClicks("/A");
  Press({-300, 0});
  EXPECT_TRUE(Widget<Button>("/A")->pressed());
  Press({300, 0});
  EXPECT_FALSE(Widget<Button>("/A")->pressed());
  // A's count stays zero, so neither the forced release at the second press nor this real one may
  // count as a click on A.
  Release({300, 0});
  EXPECT_EQ(*a, 0);
}

}  // namespace
}  // namespace pw
