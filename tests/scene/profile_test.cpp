/*
 * Checks the profile page and the tree controls through the scene they leave behind: what is
 * shown, and the scale and place of doll and tree. GotoProfile and QuitProfile work as a pair, the
 * second restoring what the first changed.
 */
#include <string>

#include "tests/scene/game_scene.hpp"

namespace pw {
namespace {

class ProfileTest : public test::GameSceneTest {};

TEST_F(ProfileTest, ProfilePageShrinksTheDollAndLeavingItPutsHerBackWhereSheWas) {
  Load();
  Object* main = Find("/Doll");
  main->SetLocalScale({1.8f, 1.8f, 1});  // zoomed and dragged by the player
  main->SetLocalPosition({-50, 70, 0});

  core().GotoProfile();
  EXPECT_FALSE(Shown("/GUI"));
  EXPECT_TRUE(Shown("/ProfilePage"));
  EXPECT_EQ(main->localScale(), (Vec3{0.6f, 0.6f, 1}));
  EXPECT_EQ(main->localPosition(), (Vec3{100, 50, 0}));
  // Only some setups have a zoom component to check. Where there is one, the page switches it off
  // while dragging stays on.
  if (zoomKind) {
    EXPECT_FALSE(Zoom("/Doll")->enabled());
  }
  EXPECT_TRUE(main->Get<Drag>()->enabled());

  core().CharacterName->SetValue("");
  core().CharacterJob->SetValue("Vet");
  // Slid out on purpose, so that finding the panel back at the origin later is the work of
  // QuitProfile.
  Find("/SettingPanel")->Get<PositionTween>()->PlayForward();
  Advance(1);
  core().QuitProfile();
  Advance(1);
  EXPECT_FALSE(Shown("/ProfilePage"));
  EXPECT_TRUE(Shown("/GUI"));
  EXPECT_EQ(main->localScale(), (Vec3{1.8f, 1.8f, 1}));
  EXPECT_EQ(main->localPosition(), (Vec3{-50, 70, 0}));
  // An empty name shows the plate's hint (its authored text), never a blank.
  EXPECT_EQ(Find("/GUI/myname")->Get<Label>()->text, "old name");
  EXPECT_EQ(Find("/GUI/myjob")->Get<Label>()->text, "Vet");
  EXPECT_EQ(Find("/SettingPanel")->localPosition(), (Vec3{0, 0, 0}));
  if (zoomKind) {
    EXPECT_TRUE(Zoom("/Doll")->enabled());
  }
}

TEST_F(ProfileTest, TreeButtonPictureFollowsTheTreeAfterEveryPress) {
  struct Case {
    const char* name;
    bool treeShownAtStart;
  };
  const Case cases[] = {{"tree shown", true}, {"tree hidden", false}};
  PictureRef on, off;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load();
    on = engine->resources().Picture("art/treeon.svg");
    off = engine->resources().Picture("art/treeoff.svg");
    Find("/Tree")->SetActive(c.treeShownAtStart);
    Sprite* picture = Find("/GUI/treecontrol")->Get<Sprite>();
    for (int press = 1; press <= 2; ++press) {
      SCOPED_TRACE(press);
      core().ControlTree();
      bool shown = Shown("/Tree");
      // One press flips the starting state and the second restores it. Starting hidden, press 1
      // shows the tree with the "on" picture and press 2 hides it with the "off" one.
      EXPECT_EQ(shown, press == 1 ? !c.treeShownAtStart : c.treeShownAtStart);
      EXPECT_EQ(picture->picture, shown ? on : off);
    }
  }
}

TEST_F(ProfileTest, TreeEnlargesToTheDollsPlaceAndShrinksBack) {
  Load();
  Object* tree = Find("/Tree");
  // This call enlarges the tree to full scale and hides the doll; ResizeTree below halves it and
  // brings the doll back.
  core().ReturnDefaultSizeTree(tree);
  EXPECT_EQ(tree->localScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(tree->localPosition(), (Vec3{kDollX, kDollY, 0}));
  EXPECT_FALSE(Shown("/Doll"));
  core().ResizeTree(tree);
  EXPECT_EQ(tree->localScale(), (Vec3{0.5f, 0.5f, 1}));
  EXPECT_EQ(tree->localPosition(), (Vec3{600, -100, 0}));
  EXPECT_TRUE(Shown("/Doll"));
}

}  // namespace
}  // namespace pw
