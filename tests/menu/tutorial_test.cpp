// The tutorial's steps and scene load, the help panel and the tip popups.

#include <string>
#include <vector>

#include "menu/tutorial.hpp"
#include "tests/support/game_fixture.hpp"

namespace pw {
namespace {

// `labels` text labels, label 0 shown. The Next button's authored handler (show Doll2)
// must be replaced at scene start; its tween trigger starts disabled.
std::string TutorialScene(int labels) {
  // Builds two fragments in one pass. For two labels `refs` becomes "/L0", "/L1" with the comma
  // before the second only, while each piece of `objects` starts with a comma because it is
  // appended after the last fixed object.
  std::string refs, objects;
  for (int i = 0; i < labels; ++i) {
    std::string name = "L" + std::to_string(i);
    refs += (i ? ", \"/" : "\"/") + name + "\"";
    objects += R"(, { "name": ")" + name + R"(", "active": )" + (i == 0 ? "true" : "false") +
               R"(, "components": [ { "kind": "Label", "text": ")" + name + R"(" } ] })";
  }
  return R"({ "scene": "Tutorial", "objects": [
    { "name": "Tutorial", "components": [ { "kind": "Tutorial",
        "buttonNext": "/Next", "talking": [)" +
         refs + R"(], "Doll2": "/Doll2", "ProgressBar": "/Bar",
        "MainMenu": "/MainMenu", "DressUpMenu": "/DressUpMenu",
        "buttonBack": "/Prev", "buttonSkip": "/Skip" } ] },
    { "name": "Prev", "active": false, "components": [ { "kind": "Button", "onClick": [
        { "target": "/Tutorial", "kind": "Tutorial", "op": "GoBack" } ] } ] },
    { "name": "Skip", "components": [ { "kind": "Button", "onClick": [
        { "target": "/Tutorial", "kind": "Tutorial", "op": "Skip" } ] } ] },
    { "name": "Next", "components": [
        { "kind": "Button", "onClick": [ { "target": "/MainMenu", "kind": "UiActions", "op": "Show", "arg": "/Doll2" } ] },
        { "kind": "TweenTrigger", "enabled": false } ] },
    { "name": "Doll2", "active": false },
    { "name": "Bar", "active": false, "components": [ { "kind": "ProgressBar", "value": 0.25 } ] },
    { "name": "MainMenu", "components": [ { "kind": "UiActions" } ] },
    { "name": "DressUpMenu", "active": false })" +
         objects + "] }";
}

class TutorialTest : public test::GameFixture {
 protected:
  // The Game scene is written first because the tutorial's last page and its Skip button both load
  // it, and the tests recognise the finished load by that scene's name.
  void LoadTutorial(int labels) {
    WriteContent("scenes/Game.json", R"({ "scene": "Game", "objects": [ { "name": "G" } ] })");
    LoadSceneJson(TutorialScene(labels), "Tutorial");
    engine->Frame();
  }
  // A press well after the last page turn, as a reading player's is.
  void PressNext() {
    // The wait is just longer than the turn gap, so the press is not dropped as the second tap of
    // a double tap. It also means that each PressNext runs a frame before its click, which matters
    // once a load has started.
    engine->Frame(Tutorial::kTurnGapSeconds + 0.05);
    Find("/Next")->Get<Button>()->Click();
  }
  // No wait is needed here: the tests go back several pages in a row without a frame between, and
  // each press has to turn one.
  void PressBack() { Find("/Prev")->Get<Button>()->Click(); }
  // Lists all the active labels, so comparing with a single number checks both that the right one
  // shows and that the others are hidden.
  std::vector<int> ShownLabels(int labels) {
    std::vector<int> out;
    for (int i = 0; i < labels; ++i)
      if (Find("/L" + std::to_string(i))->activeSelf()) out.push_back(i);
    return out;
  }
  bool shown(const std::string& path) { return Find(path)->activeSelf(); }
};

TEST_F(TutorialTest, ThirteenLabelsWalkTheStepsThenLoadTheGame) {
  struct After {
    int press;
    int label;
    bool mainMenu, dressUpMenu, doll2, trigger;
  };
  // Press n shows label n. The rows sit on both sides of each screen change: the main menu gives
  // way to the dress-up menu between presses 6 and 7, and that to the second doll between 10 and
  // 11.
  const std::vector<After> checks{
      {1, 1, true, false, false, true},   {6, 6, true, false, false, true},
      {7, 7, false, true, false, true},   {10, 10, false, true, false, true},
      {11, 11, false, false, true, true}, {12, 12, false, false, true, true},
  };
  LoadTutorial(13);
  auto* trigger = Find("/Next")->Get<TweenTrigger>();
  int press = 0;
  // The scene is not reloaded between rows; presses add up, so the row for press 6 makes five more
  // after the row for press 1.
  for (const After& c : checks) {
    while (press < c.press) ++press, PressNext();
    SCOPED_TRACE("press " + std::to_string(press));
    EXPECT_EQ(ShownLabels(13), std::vector<int>{c.label});
    EXPECT_EQ(shown("/MainMenu"), c.mainMenu);
    EXPECT_EQ(shown("/DressUpMenu"), c.dressUpMenu);
    // The button's authored handler would show Doll2 on the first press, so false in the first row
    // also proves that the handler was replaced.
    EXPECT_EQ(shown("/Doll2"), c.doll2);
    EXPECT_EQ(trigger->enabled(), c.trigger);
    EXPECT_TRUE(shown("/Next"));
    EXPECT_FALSE(shown("/Bar"));
  }

  PressNext();  // the thirteenth
  EXPECT_FALSE(shown("/Next"));
  EXPECT_TRUE(shown("/Bar"));
  EXPECT_EQ(ShownLabels(13), std::vector<int>{12}) << "no label changes on the last press";
  // The load needs frames to finish. `trigger` points into the tutorial scene and must not be used
  // after this.
  engine->Frames(3);
  EXPECT_EQ(engine->scene().name(), "Game");
}

TEST_F(TutorialTest, DoubleTapTurnsOnePageAndBackUndoesEachTurn) {
  LoadTutorial(13);
  EXPECT_FALSE(shown("/Prev")) << "no way back from the first page";
  PressNext();
  // Clicked directly, not through PressNext, so no time passes since the last turn and the click
  // falls inside the gap.
  Find("/Next")->Get<Button>()->Click();  // the second tap of a double tap
  EXPECT_EQ(ShownLabels(13), std::vector<int>{1});
  EXPECT_TRUE(shown("/Prev"));

  // Eleven more turns from page 1 end on page 12. One more press would start the load instead of
  // turning a page.
  for (int i = 1; i < 12; ++i) PressNext();
  ASSERT_EQ(ShownLabels(13), std::vector<int>{12});
  // Back through every page; the screens change back where they changed going on.
  struct After {
    int label;
    bool mainMenu, dressUpMenu, doll2;
  };
  // The rows mirror the way forward: the doll goes between 11 and 10, and the main menu returns
  // between 7 and 6.
  const std::vector<After> back{{11, false, false, true}, {10, false, true, false},
                                {7, false, true, false},  {6, true, false, false},
                                {1, true, false, false},  {0, true, false, false}};
  int label = 12;
  for (const After& c : back) {
    while (label > c.label) --label, PressBack();
    SCOPED_TRACE("back to " + std::to_string(label));
    EXPECT_EQ(ShownLabels(13), std::vector<int>{c.label});
    EXPECT_EQ(shown("/MainMenu"), c.mainMenu);
    EXPECT_EQ(shown("/DressUpMenu"), c.dressUpMenu);
    EXPECT_EQ(shown("/Doll2"), c.doll2);
  }
  EXPECT_FALSE(shown("/Prev"));
  // The trigger is switched on by the first turn, so returning to page 0 has to switch it off
  // again, or the page would differ from a fresh start.
  EXPECT_FALSE(Find("/Next")->Get<TweenTrigger>()->enabled());
  // And forward again as from the start.
  PressNext();
  EXPECT_EQ(ShownLabels(13), std::vector<int>{1});
  EXPECT_TRUE(Find("/Next")->Get<TweenTrigger>()->enabled());
}

TEST_F(TutorialTest, SkipLoadsTheGameFromAnyPage) {
  LoadTutorial(13);
  PressNext();
  Find("/Skip")->Get<Button>()->Click();
  Find("/Skip")->Get<Button>()->Click();
  EXPECT_TRUE(shown("/Bar"));
  EXPECT_FALSE(shown("/Next"));
  EXPECT_FALSE(shown("/Prev"));
  EXPECT_FALSE(shown("/Skip"));
  // Two presses of Skip must leave one loading routine, not one each.
  EXPECT_EQ(engine->routineCount(), 1u);
  engine->Frames(3);
  EXPECT_EQ(engine->scene().name(), "Game");
}

TEST_F(TutorialTest, LabelCountDecidesWhenTheLoadStarts) {
  struct Case {
    int labels;
    int loadPress;  // 0: never
    int lastLabel;
  };
  // With 5 labels the fifth press finds no label left and loads. With 15 the steps end at label
  // 12, so labels 13 and 14 never show and no press starts a load.
  for (const Case& c : std::vector<Case>{{5, 5, 4}, {13, 13, 12}, {15, 0, 12}}) {
    SCOPED_TRACE(std::to_string(c.labels) + " labels");
    // A fresh engine keeps the load begun in one case from running on into the next.
    MakeEngine();
    LoadTutorial(c.labels);
    for (int press = 1; press <= 20; ++press) {
      PressNext();
      bool loading = c.loadPress && press >= c.loadPress;
      ASSERT_EQ(shown("/Bar"), loading) << "press " << press;
      // Another PressNext would run a frame and let the load replace the scene, taking the objects
      // looked up here with it.
      if (loading) break;
    }
    EXPECT_EQ(ShownLabels(c.labels), std::vector<int>{c.lastLabel});
    if (!c.loadPress) {
      EXPECT_TRUE(shown("/Next"));
      // Twenty presses leave the step at 13, so it stops there instead of counting on, and no
      // routine is waiting.
      EXPECT_EQ(Find("/Tutorial")->Get<Tutorial>()->step, 13);
      EXPECT_EQ(engine->routineCount(), 0u);
    }
  }
}

TEST_F(TutorialTest, ProgressBarFollowsTheLoadAfterTheFirstFrame) {
  LoadTutorial(1);
  auto* bar = Find("/Bar")->Get<ProgressBar>();
  PressNext();
  // With one label the first press starts the load, but the click itself leaves the bar at its
  // authored 0.25. The load writes its progress from the next frame on.
  EXPECT_FLOAT_EQ(bar->value, 0.25f);
  engine->Frame();
  EXPECT_FLOAT_EQ(bar->value, 0.f);
}

constexpr const char* kHelpScene = R"({ "objects": [
  { "name": "Help", "components": [ { "kind": "HelpButton",
      "LeftPanel": "/Left", "RightPanel": "/Right", "TutorialPanel": "/HelpPanel" } ] },
  { "name": "Left" }, { "name": "Right" }, { "name": "HelpPanel", "active": false },
  { "name": "Tip", "components": [ { "kind": "TipGame" } ] },
  { "name": "Tip2", "position": [300, 0], "components": [ { "kind": "TipGame" },
      { "kind": "Sprite" }, { "kind": "Button", "onClick": [
        { "target": "/Tip2", "kind": "TipGame", "op": "SelfDestroy" } ] } ] }
] })";

TEST_F(TutorialTest, HelpPanelAndTips) {
  LoadSceneJson(kHelpScene);
  engine->Frame();
  auto* help = Find("/Help")->Get<HelpButton>();
  help->DisplayTutorial();
  // The second call checks that the panel is set to shown and not toggled; a toggle would leave it
  // hidden here.
  help->DisplayTutorial();
  EXPECT_TRUE(shown("/HelpPanel"));
  EXPECT_FALSE(shown("/Left"));
  EXPECT_FALSE(shown("/Right"));
  help->TurnOffTutorial();
  EXPECT_FALSE(shown("/HelpPanel"));
  EXPECT_TRUE(shown("/Left"));
  EXPECT_TRUE(shown("/Right"));

  // SelfHide keeps the object in the scene, so `shown` can still look it up. After SelfDestroy,
  // used for Tip2 below, the lookup gives null and `shown` would dereference it.
  Find("/Tip")->Get<TipGame>()->SelfHide();
  EXPECT_FALSE(shown("/Tip"));
  // The popup's own button removes it in the middle of its click.
  Tap(*Find("/Tip2"));
  EXPECT_EQ(Find("/Tip2"), nullptr);
  // One more frame runs after the removal, to catch anything that would still reach for the
  // destroyed popup.
  engine->Frame();
}

}  // namespace
}  // namespace pw
