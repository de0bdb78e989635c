// Yes to "Leave the game?" on the shipped scenes: a window closes the game from any of
// them; where the game cannot close itself (a browser tab) the dress-up screen goes back
// to the menu, and only the menu ends the game. The tutorial does not ask: Back on its
// first page goes back to the menu.

#include "tests/content/content_support.hpp"

namespace pw {
namespace {

class LeavingTest : public test::ContentTest {
 protected:
  /// Back, then yes to the question it shows.
  void Leave(const std::string& question) {
    backend.QueueKey(Key::Back);
    engine->Frame();
    ASSERT_TRUE(Shown(question)) << "Back did not ask in " << engine->scene().name();
    Press(question + "/Yes");
    engine->Frame();
  }
  void WaitForScene(const std::string& name) {
    for (int i = 0; i < 120 && engine->scene().name() != name; ++i) engine->Frame();
    ASSERT_EQ(engine->scene().name(), name);
    engine->Frames(3);
  }
};

TEST_F(LeavingTest, AWindowClosesFromEveryScreen) {
  for (auto [scene, question] : {std::pair{"Game", "/AskToExitNotif"}, {"Menu", "/AskToExit"}}) {
    SCOPED_TRACE(scene);
    MakeEngine(PW_SOURCE_CONTENT_DIR);
    Load(scene);
    Leave(question);
    EXPECT_TRUE(engine->quitRequested());
  }
}

TEST_F(LeavingTest, ABrowserTabGoesBackToTheMenuAndPlaysOn) {
  backend.canQuit = false;
  Load("Game");
  Leave("/AskToExitNotif");
  EXPECT_FALSE(engine->quitRequested());
  EXPECT_FALSE(Shown("/AskToExitNotif"));  // never left standing over a scene that is going
  WaitForScene("Menu");
  EXPECT_FALSE(Shown("/AskToExit"));
  // From the menu she plays on, and leaving the menu ends the game.
  // A first run's menu plays with its own button.
  Object* play = Shown("/firsttime") ? Find("/firsttime/SkipBtn") : Named("PlayBtn");
  ASSERT_NE(play, nullptr);
  Press(*play);
  WaitForScene("Game");
  Leave("/AskToExitNotif");
  WaitForScene("Menu");
  EXPECT_FALSE(engine->quitRequested());
  Leave("/AskToExit");
  EXPECT_TRUE(engine->quitRequested());
}

TEST_F(LeavingTest, TheTutorialsFirstPageGoesBackToTheMenuWithoutAsking) {
  Load("Tutorial");
  backend.QueueKey(Key::Back);
  engine->Frame();
  EXPECT_FALSE(Shown("/AskToExit"));
  WaitForScene("Menu");
  EXPECT_FALSE(engine->quitRequested());
}

}  // namespace
}  // namespace pw
