// Two games one after the other in one process, as two starts of the program would be:
// nothing the first game did reaches the second.

#include <filesystem>
#include <sstream>
#include <string>

#include "model/look_history.hpp"
#include "model/run_state.hpp"
#include "scene/game_core.hpp"
#include "scene/look_undo.hpp"
#include "scene/surprise.hpp"
#include "tests/content/content_support.hpp"

namespace pw {
namespace {

using namespace test::shipped;

class FreshGameTest : public test::ContentTest {
 protected:
  GameCore& core() { return Comp<GameCore>("/Game"); }
  SurpriseMe& surprise() { return Comp<SurpriseMe>("/Game"); }

  /// Everything a game keeps beyond its scenes, in words.
  std::string RunInWords() {
    const RunState& run = RunState::Get();
    std::ostringstream out;
    auto name = [](const ObjectRef& r) { return r ? r->name() : std::string("-"); };
    out << "pose " << PoseName(run.currentPose) << " state " << static_cast<int>(run.currentState)
        << " loading " << run.checkLoad << " target " << name(run.lastItem) << " side "
        << static_cast<int>(run.openSide) << " waiting " << name(run.waitingTarget) << "\nsliders "
        << run.sliders.myValue << ' ' << run.sliders._mySat << ' ' << run.sliders._myBright << ' '
        << run.sliders._myContrast << "\nlocked";
    for (const std::string& g : run.surpriseLocked) out << ' ' << g;
    out << " seeded " << run.surpriseSeeded << "\nhistories " << run.histories.size();
    if (LookHistory* h = LookHistory::Active())
      out << " steps " << h->undoSteps() << '/' << h->redoSteps() << " open " << h->CanUndo();
    out << "\ngate " << name(run.grownUpGate) << " eea " << run.isInEEA << " pivot "
        << run.lastPivot.x << ',' << run.lastPivot.y << "\ntweens "
        << engine->GetSystem<UiSystem>()->context().tweens.size() << '\n';
    return out.str();
  }
};

TEST_F(FreshGameTest, TheSecondGameStartsAsTheFirstDid) {
  Load("Game");
  const std::string fresh = RunInWords();

  // The first game: through the menu inside the EEA, then everything that outlives a scene.
  ads.eeaAnswer = ads::EeaStatus::InEea;
  Load("Menu");
  Load("Game");
  Comp<Button>(kGroups + "Group_hair").Click();
  engine->Frame();
  Press(kGrids + "ItemGrid/item4");
  ObjectRef worn = RunState::Get().lastItem;
  ASSERT_TRUE(worn);
  Comp<Slider>(kColour + "/HueRow/Slider").SetValue(0.8f);
  surprise().ToggleLock(&Comp<ItemGroup>("/Groups/Items/hair"));
  surprise().Surprise();
  engine->Frame();
  Press(kLeft + "Girl2");
  Press("/ChangePoseWarning/Yes");
  Press(kRight + "/TreeTab");
  Press(kTop + "SettingsBtn");
  ASSERT_NE(RunInWords(), fresh);

  // The second game, in a new engine with a data folder of its own (the doll in progress
  // of the first would come back in the same one, as a player expects).
  ads.eeaAnswer = ads::EeaStatus::NotInEea;
  dataDir = root / "second";
  std::filesystem::create_directories(dataDir);
  MakeEngine(PW_SOURCE_CONTENT_DIR);
  EXPECT_EQ(worn.get(), nullptr);
  Load("Game");
  EXPECT_EQ(RunInWords(), fresh);
  EXPECT_FALSE(surprise().IsLocked(&Comp<ItemGroup>("/Groups/Items/hair")));
}

}  // namespace
}  // namespace pw
