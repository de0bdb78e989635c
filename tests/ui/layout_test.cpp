/*
 * Checks grids, scroll views, tweens and dragging through scenes loaded from JSON, with frames
 * stepped by hand. Grid tests compare the positions of children after a relayout; scroll tests
 * follow the content's position and the clicks its buttons receive. Tween tests advance time in
 * steps of 0.1 and look at where the object ends up. The scroll and tween fixtures load their
 * scene in SetUp and keep pointers into it, so a test that loads again must also refresh those
 * pointers. The y axis points up, which is why rows further down have smaller y.
 */
#include <string>
#include <vector>

#include "tests/ui/ui_support.hpp"

namespace pw {
namespace {

using test::ButtonJson;

// Gives n comma-separated child objects named c0, c1 and so on, to be put between the brackets of
// a JSON array. Zero gives an empty string, so the array stays valid.
std::string Children(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) {
    if (i) s += ",";
    s += R"({"name": "c)";
    s += std::to_string(i);
    s += "\"}";
  }
  return s;
}

// "prefix" followed by the number (appending also avoids a false GCC 12 warning).
std::string Numbered(const char* prefix, int n) {
  std::string s = prefix;
  s += std::to_string(n);
  return s;
}

// ---- grid ---------------------------------------------------------------------------

class GridTest : public test::UiTest {};

// Positions are cell centres: column c and row r give (50 + 110c, -25 - 55r). With three columns
// the fifth child is column 1, row 1, so (160, -80). The content size counts gaps only between
// cells: 3 x 100 + 2 x 10 = 320 wide and 2 x 50 + 5 = 105 high.
TEST_F(GridTest, ReLaysShownChildrenInChildOrder) {
  // Cells of 100 x 50 with gaps of 10 x 5, from the grid's top-left corner.
  struct Case {
    const char* name;
    // In each case one of columns and rows is 0, and the other sets the direction: columns fill
    // row by row, rows fill column by column.
    int columns, rows, children;
    // Indices of children to hide. Hiding c1 of four in two columns moves c2 into the second cell
    // and c3 to the start of the next row.
    std::vector<int> hidden;
    std::vector<Vec2> expected;  ///< local positions of the shown children, in order
    Vec2 contentSize;
  } cases[] = {
      {"three columns",
       3,
       0,
       5,
       {},
       {{50, -25}, {160, -25}, {270, -25}, {50, -80}, {160, -80}},
       {320, 105}},
      {"two rows fill column by column",
       0,
       2,
       5,
       {},
       {{50, -25}, {50, -80}, {160, -25}, {160, -80}, {270, -25}},
       {320, 105}},
      {"hidden children leave no gap",
       2,
       0,
       4,
       {1},
       {{50, -25}, {160, -25}, {50, -80}},
       {210, 105}},
      {"one column", 1, 0, 3, {}, {{50, -25}, {50, -80}, {50, -135}}, {100, 160}},
      {"fewer children than columns", 4, 0, 2, {}, {{50, -25}, {160, -25}}, {210, 50}},
      {"nothing shown", 3, 0, 2, {0, 1}, {}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(R"([{"name": "G", "components": [{"kind": "Grid", "cellSize": [100, 50],
              "spacing": [10, 5], "columns": )" +
         std::to_string(c.columns) + R"(, "rows": )" + std::to_string(c.rows) +
         R"(}], "children": [)" + Children(c.children) + "]}]");
    Object* g = Find("/G");
    for (int h : c.hidden) g->child(static_cast<size_t>(h))->SetActive(false);
    // The children were hidden after the load and no frame has run since, so the gaps are closed
    // by this call.
    g->Get<Grid>()->Relayout();
    std::vector<Vec2> got;
    // Hidden children are left out, as the layout promises nothing about where they are.
    for (size_t i = 0; i < g->childCount(); ++i)
      if (g->child(i)->activeSelf()) got.push_back(g->child(i)->localPosition().xy());
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(g->Get<Grid>()->contentSize(), c.contentSize);
  }
}

TEST_F(GridTest, AChildAddedFromATemplateGoesLastAfterReLay) {
  Load(R"([{"name": "G", "components": [{"kind": "Grid", "cellSize": [100, 50],
            "spacing": [10, 5], "columns": 2}], "children": [)" +
       Children(3) + "]}]");
  Object tpl("item");
  // The new child becomes index 3, which in two columns is column 1, row 1: (160, -80).
  Object& added = engine->Instantiate(tpl, Find("/G"));
  EXPECT_EQ(Find("/G")->child(3), &added);
  Find("/G")->Get<Grid>()->Relayout();
  EXPECT_EQ(added.localPosition().xy(), (Vec2{160, -80}));
  // Laid out at start: the first frame placed the authored children already.
  EXPECT_EQ(Find("/G/c2")->localPosition().xy(), (Vec2{50, -80}));
}

// ---- scroll view --------------------------------------------------------------------

class ScrollTest : public test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // A 400 x 300 window; the content is a one-column grid of eight 100 x 100 buttons
    // that starts at the window's top-left corner (-200, 150).
    std::string buttons;
    for (int i = 0; i < 8; ++i) {
      if (i) buttons += ",";
      buttons += ButtonJson(Numbered("b", i), {0, 0});
    }
    // Eight rows of 100 in a window of 300 leave 500 to scroll, so the content's y runs from 150
    // at the start to 650 at the end.
    Load(R"([{"name": "View", "components": [{"kind": "ScrollView", "size": [400, 300],
                                               "endCue": "./More"}],
              "children": [{"name": "Content", "position": [-200, 150],
                "components": [{"kind": "Grid", "cellSize": [100, 100], "spacing": [0, 0],
                                "columns": 1}],
                "children": [)" +
         buttons + R"(]}, {"name": "More", "active": false}]}])");
    content = Find("/View/Content");
    // Index i belongs to button b followed by i; the tests rely on this match.
    for (int i = 0; i < 8; ++i) clicks.push_back(CountClicks(Numbered("/View/Content/b", i)));
  }
  Object* content = nullptr;
  std::vector<int*> clicks;
};

TEST_F(ScrollTest, ADragThatStartsOnAButtonScrollsInsteadOfClicking) {
  Vec2 b0 = Find("/View/Content/b0")->position().xy();
  // The first cell's centre is (50, -50) from the content at (-200, 150).
  EXPECT_EQ(b0, (Vec2{-150, 100}));
  DragBy(b0, {0, 200}, 5);
  EXPECT_EQ(*clicks[0], 0);
  EXPECT_FALSE(Widget<Button>("/View/Content/b0")->pressed());
  // The content follows the finger one to one: 150 + 200.
  EXPECT_EQ(content->localPosition().y, 350.f);
}

TEST_F(ScrollTest, TheWheelScrollsTheListUnderThePointerAndNothingElse) {
  // Two notches towards her show what lies further down; over a button of the list too.
  EXPECT_TRUE(ui().Wheel(*engine, {-150, 100}, -2));
  // A notch moves the content by 60, so two take it from 150 to 270, and one the other way brings
  // it back to 210.
  EXPECT_EQ(content->localPosition().y, 270.f);
  EXPECT_TRUE(ui().Wheel(*engine, {-150, 0}, 1));
  EXPECT_EQ(content->localPosition().y, 210.f);
  EXPECT_EQ(*clicks[0], 0);
  // Outside the list the wheel is not the list's (on the stage it zooms a doll).
  EXPECT_FALSE(ui().Wheel(*engine, {600, 0}, -2));
  EXPECT_EQ(content->localPosition().y, 210.f);
}

TEST_F(ScrollTest, TheEndShowsThatTheListGoesOnUntilItIsReached) {
  Object* more = Find("/View/More");
  // The cue is authored inactive, so the scroll view itself must have switched it on.
  EXPECT_TRUE(more->activeSelf()) << "eight rows in a window of three";
  Widget<ScrollView>("/View")->ScrollBy({0, 500});
  // The cue is read only after a frame has run, which gives the view the chance to update it.
  engine->Frame();
  EXPECT_FALSE(more->activeSelf()) << "at the last row";
  Widget<ScrollView>("/View")->ScrollBy({0, -100});
  engine->Frame();
  EXPECT_TRUE(more->activeSelf());
}

TEST_F(ScrollTest, ScrollingStopsAtTheEndsAndResetGoesBackToTheStart) {
  DragBy({0, 0}, {0, -200}, 4);  // past the start: nothing moves
  EXPECT_EQ(content->localPosition(), (Vec3{-200, 150, 0}));
  DragBy({0, 0}, {0, 2000}, 10);  // 800 of content in a 300 window: at most 500
  // The drag asks for 2000 but stops at the end of the range, 150 + 500.
  EXPECT_EQ(content->localPosition().y, 650.f);
  Widget<ScrollView>("/View")->ResetToStart();
  EXPECT_EQ(content->localPosition(), (Vec3{-200, 150, 0}));
}

TEST_F(ScrollTest, OnlyWhatShowsThroughTheWindowTakesTaps) {
  Vec2 b4 = Find("/View/Content/b4")->position().xy();  // below the window
  // Its centre is 450 below the content's top at 150, while the window ends at -150.
  EXPECT_EQ(b4.y, -300.f);
  Tap(b4);
  EXPECT_EQ(*clicks[4], 0);
  // Moving up by 300 brings b4 to y 0, inside the window, and takes b1 from 0 to 300, above the
  // window's top at 150.
  DragBy({0, 0}, {0, 300}, 5);
  Tap(Find("/View/Content/b4")->position().xy());
  EXPECT_EQ(*clicks[4], 1);
  Tap(Find("/View/Content/b1")->position().xy());  // scrolled out above
  EXPECT_EQ(*clicks[1], 0);
}

TEST_F(ScrollTest, AShortWobbleIsStillATap) {
  Vec2 b1 = Find("/View/Content/b1")->position().xy();
  Press(b1);
  // The finger travels a little over 9 units, which must neither cancel the click nor move the
  // list.
  Move(b1 + Vec2{5, 8}, {5, 8});
  Release(b1 + Vec2{5, 8});
  EXPECT_EQ(*clicks[1], 1);
  EXPECT_EQ(content->localPosition(), (Vec3{-200, 150, 0}));
}

// ---- tweens and the tween trigger ---------------------------------------------------

class TweenTest : public test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    LoadTweenScene();
  }
  // Kept apart from SetUp so that a table of cases can start each one from a fresh scene; it also
  // renews the two pointers, which would otherwise refer to the scene before.
  void LoadTweenScene() {
    Load(R"([{"name": "Panel", "components": [{"kind": "PositionTween", "from": [0, 0],
               "to": [100, 50], "duration": 0.5}]},
             {"name": "Next", "position": [500, 0], "components": [{"kind": "Sprite"},
               {"kind": "Button"},
               {"kind": "TweenTrigger", "tweens": ["/Panel"]}]}])");
    tween = Widget<PositionTween>("/Panel");
    panel = Find("/Panel");
  }
  PositionTween* tween = nullptr;
  Object* panel = nullptr;
};

TEST_F(TweenTest, PlaysForwardsAndBackwardsToItsEnds) {
  tween->PlayForward();
  std::vector<float> xs;
  // Eight frames of 0.1 outlast the duration of 0.5. Growth is checked over the first five samples
  // only, because x stands still once the end is reached.
  for (int i = 0; i < 8; ++i) {
    engine->Frame(0.1);
    xs.push_back(panel->localPosition().x);
  }
  for (size_t i = 1; i < 5; ++i) EXPECT_GT(xs[i], xs[i - 1]);
  EXPECT_EQ(panel->localPosition(), (Vec3{100, 50, 0}));
  EXPECT_FALSE(tween->playing());
  tween->PlayBackwards();
  engine->Frames(2, 0.1);
  float midway = panel->localPosition().x;
  // Only the order of positions is checked on the way, not exact values, so the tests do not
  // depend on the easing curve.
  EXPECT_LT(midway, 100.f);
  EXPECT_GT(midway, 0.f);
  tween->PlayForward();  // turning round midway
  engine->Frame(0.1);
  EXPECT_GT(panel->localPosition().x, midway);
  tween->PlayBackwards();
  engine->Frames(10, 0.1);
  EXPECT_EQ(panel->localPosition(), (Vec3{0, 0, 0}));
  EXPECT_FALSE(tween->playing());
}

TEST_F(TweenTest, ATweenOnAHiddenObjectWaits) {
  tween->PlayForward();
  panel->SetActive(false);
  // A full second, twice the duration, passes while hidden. The tween must neither advance nor
  // forget that it was started, since showing the object is enough to finish it.
  engine->Frames(10, 0.1);
  EXPECT_EQ(panel->localPosition().x, 0.f);
  panel->SetActive(true);
  engine->Frames(10, 0.1);
  EXPECT_EQ(panel->localPosition().x, 100.f);
}

TEST_F(TweenTest, ACopyOfAPlayingTweenCanBePlayed) {
  tween->PlayForward();
  engine->Frame(0.1);
  // Copied in mid-play and then sent the other way, to prove that the copy moves its own object
  // and has its own progress: it ends at the origin while the original goes on to (100, 50).
  Object& copy = engine->Instantiate(*panel, nullptr);
  PositionTween* t2 = copy.Get<PositionTween>();
  t2->PlayBackwards();
  engine->Frames(10, 0.1);
  EXPECT_EQ(copy.localPosition(), (Vec3{0, 0, 0}));
  EXPECT_EQ(panel->localPosition(), (Vec3{100, 50, 0}));
}

TEST_F(TweenTest, TheTriggerPlaysOnClickOnlyWhileEnabled) {
  struct Case {
    const char* name;
    bool triggerEnabled, backwards;
    float startX;
    float endX;
  } cases[] = {
      {"enabled, forwards", true, false, 0, 100},
      {"enabled, backwards", true, true, 100, 0},
      {"disabled", false, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadTweenScene();
    auto* trigger = Widget<TweenTrigger>("/Next");
    trigger->SetEnabled(c.triggerEnabled);
    trigger->backwards = c.backwards;
    panel->SetLocalPosition({c.startX, c.startX / 2, 0});
    // Setting the position alone would leave the tween's own progress at the start, so it is
    // played to its end before the click sends it backwards.
    if (c.startX > 0) {  // start at the far end
      tween->PlayForward();
      engine->Frames(10, 0.1);
    }
    int clicks = 0;
    // Counts the click separately from the trigger, so the disabled case shows a click that moves
    // nothing rather than a tap that missed.
    Widget<Button>("/Next")->onClick.Set([&] { ++clicks; });
    Tap({500, 0});
    engine->Frames(10, 0.1);
    EXPECT_EQ(clicks, 1);  // the click itself happens either way
    EXPECT_EQ(panel->localPosition().x, c.endX);
  }
}

// ---- drag ---------------------------------------------------------------------------

class DragTest : public test::UiTest {};

TEST_F(DragTest, MovesItsObjectUnderOneFingerWhileEnabled) {
  Load(R"([{"name": "Doll", "components": [{"kind": "Drag"}],
            "children": [{"name": "Body", "components": [{"kind": "Sprite",
              "size": [200, 400]}]}]}])");
  Object* doll = Find("/Doll");
  DragBy({0, 0}, {120, -40}, 4);
  EXPECT_EQ(doll->localPosition(), (Vec3{120, -40, 0}));

  doll->Get<Drag>()->SetEnabled(false);
  // The drag starts where the doll now is, so it fails to move because the component is disabled
  // and not because the finger missed.
  DragBy({120, -40}, {100, 0}, 4);
  EXPECT_EQ(doll->localPosition(), (Vec3{120, -40, 0}));

  doll->Get<Drag>()->SetEnabled(true);
  // Two fingers are a pinch, not a drag.
  backend.QueueTouches({At({120, -40}, TouchPhase::Began, 0), At({200, 0}, TouchPhase::Began, 1)});
  // Both fingers are on the doll, which now spans x from 20 to 220. Had the first one dragged it,
  // x would be 150.
  backend.QueueTouches({At({150, -40}, TouchPhase::Moved, 0, 1, {30, 0}),
                        At({230, 0}, TouchPhase::Moved, 1, 1, {30, 0})});
  backend.QueueTouches({At({150, -40}, TouchPhase::Ended, 0), At({230, 0}, TouchPhase::Ended, 1)});
  // One frame for each queued batch: began, moved, ended.
  engine->Frames(3);
  EXPECT_EQ(doll->localPosition(), (Vec3{120, -40, 0}));
}

}  // namespace
}  // namespace pw
