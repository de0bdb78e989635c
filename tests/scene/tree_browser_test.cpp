/*
 * Tests the browser that decorates the tree. Pressing a group button fills the pooled item buttons
 * with that group's decors, and clicking one puts the decor on the tree or takes it off. TapDecor
 * needs a group to have been tapped first. Tests that want other groups change the scene's JSON
 * before Load builds the scene.
 */
#include <string>
#include <vector>

#include "tests/scene/game_scene.hpp"

namespace pw {
namespace {

class TreeBrowserTest : public test::GameSceneTest {
 protected:
  std::vector<std::string> Decorated() { return ChildNames(tree().object()); }
  void TapDecor(const std::string& decor) {
    // The shown decors and the item buttons run in parallel, so the index of the decor is also
    // that of its button.
    const auto& list = browser().ShownDecors();
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i]->object().name() == decor)
        return browser().itemButtons[i]->Get<Button>()->Click();
    ADD_FAILURE() << decor << " is not shown";
  }
  void TapGroup(int i) { browser().groupButtons[static_cast<size_t>(i)]->Get<Button>()->Click(); }
  int ShownDecorButtons() {
    int n = 0;
    // Adds 1 for each active button; a null entry is skipped before it is dereferenced.
    for (auto& b : browser().itemButtons) n += b && b->activeSelf();
    return n;
  }
  /// Replaces the decor groups with groups of Dec00.. of the given sizes.
  void UseNumberedGroups(const std::vector<int>& sizes) {
    // Call before Load. Sizes {10, 6} make G0 with ten decors and G1 with the first six of the
    // same run.
    Json groups = Json::array();
    Json refs = Json::array();
    for (size_t i = 0; i < sizes.size(); ++i) {
      std::string name = "G" + std::to_string(i);
      groups.push_back(DecorGroupNode(name, "art/group0.svg", test::Numbered("Dec", sizes[i])));
      refs.push_back("/DecorGroups/" + name);
    }
    SceneObject("DecorGroups")["children"] = groups;
    // The browser refers to its groups by path, so the list must be replaced together with the
    // groups themselves.
    SceneObject("TreeBrowser")["components"][0]["decorgroups"] = refs;
  }
};

TEST_F(TreeBrowserTest, StartMakesOneNamedButtonPerGroupWithItsPicture) {
  Load();
  Object* grid = Find("/TreeBrowser/GroupGrid");
  ASSERT_EQ(grid->childCount(), 4u);
  ASSERT_EQ(browser().groupButtons.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    Object* button = browser().groupButtons[i].get();
    EXPECT_EQ(button, grid->child(i));
    EXPECT_EQ(button->name(), "group" + std::to_string(i));
    EXPECT_EQ(button->Get<Sprite>()->picture,
              engine->resources().Picture("art/group" + std::to_string(i) + ".svg"));
  }
  EXPECT_GT(browser().groupButtons[1]->localPosition().x,
            browser().groupButtons[0]->localPosition().x);
  // Item buttons are not made until a group is pressed.
  EXPECT_TRUE(browser().itemButtons.empty());
}

TEST_F(TreeBrowserTest, DecorButtonPoolGrowsAndHides) {
  UseNumberedGroups({10, 6, 12, 0});
  Load();
  struct Step {
    int group, shown, pool;
  };
  // Run in order on one scene: 10 buttons stay when 6 are shown, two more are added for 12, and
  // the empty group hides them all without shrinking the pool.
  const Step steps[] = {{0, 10, 10}, {1, 6, 10}, {2, 12, 12}, {3, 0, 12}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.group);
    Find("/TreeBrowser/Scroll/Content")->SetLocalPosition({0, 200, 0});
    // Hidden and scrolled beforehand, so the checks below show that the group press itself brings
    // the grid back and resets the scroll.
    Find("/TreeBrowser/Scroll/Content/ItemGrid")->SetActive(false);
    TapGroup(s.group);
    EXPECT_TRUE(Shown("/TreeBrowser/Scroll/Content/ItemGrid"));
    EXPECT_EQ(Find("/TreeBrowser/Scroll/Content")->localPosition(), (Vec3{0, 0, 0}));
    EXPECT_EQ(ShownDecorButtons(), s.shown);
    ASSERT_EQ(browser().itemButtons.size(), static_cast<size_t>(s.pool));
    for (int b = 0; b < s.pool; ++b)
      EXPECT_EQ(browser().itemButtons[b]->name(), "item" + std::to_string(b));
    for (int b = 0; b < s.shown; ++b)
      EXPECT_EQ(ButtonFace(browser().itemButtons[b].get())->picture,
                PictureOf(test::Numbered("Dec", 12)[b]));
  }
}

TEST_F(TreeBrowserTest, TapPutsDecorOnAndTakesItOffUnlessItsSlotMustStay) {
  Load();
  TapGroup(0);
  TapDecor("Star1");
  // The tree's colour target, whichever tab is open.
  Object* target = ColourTarget::Of(ColourSide::Tree).get();
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->name(), "Star1");
  EXPECT_EQ(target->parent(), &tree().object());
  // Star2 takes the place of Star1, as both use the same slot; the next tap on Star2 takes it off
  // and leaves the tree bare.
  TapDecor("Star2");
  engine->Frame();
  EXPECT_EQ(Decorated(), (std::vector<std::string>{"Star2"}));
  TapDecor("Star2");
  engine->Frame();
  EXPECT_TRUE(Decorated().empty());

  TapGroup(2);
  TapDecor("TreeBase");
  TapDecor("TreeBase");  // Tree is listed in slotNotEmpty
  engine->Frame();
  EXPECT_EQ(Decorated(), (std::vector<std::string>{"TreeBase"}));
}

TEST_F(TreeBrowserTest, BrowserUnequipRemovesCopiesSharingTheFirstSlotAndOneTapPutsThemBack) {
  Load();
  TapGroup(0);
  TapDecor("Star1");
  TapDecor("Bauble");
  TapGroup(2);
  TapDecor("TreeBase");

  // UnequipItem goes by the first slot of the decor passed in, not by the decor itself, so the
  // three calls here differ only in that slot.
  browser().UnequipItem(Decor("TreeBase"));  // a slot that must stay: nothing
  browser().UnequipItem(Decor("Bauble"));    // no first slot: nothing
  engine->Frame();
  EXPECT_EQ(Decorated(), (std::vector<std::string>{"Star1", "Bauble", "TreeBase"}));

  // Star2 is not on the tree, yet passing it removes Star1.
  browser().UnequipItem(Decor("Star2"));  // same first slot as Star1
  engine->Frame();
  EXPECT_EQ(Decorated(), (std::vector<std::string>{"Bauble", "TreeBase"}));
  EXPECT_FALSE(tree().HasItemEquipped(Decor("Star1")));  // recorded, but no copy is shown

  TapGroup(0);
  // One tap is enough because the tree no longer counts Star1 as equipped. The new copy is added
  // last.
  TapDecor("Star1");
  engine->Frame();
  EXPECT_EQ(Decorated(), (std::vector<std::string>{"Bauble", "TreeBase", "Star1"}));
}

TEST_F(TreeBrowserTest, UnknownButtonsAreIgnored) {
  Load();
  TapGroup(0);
  browser().OnGroupBtnPressed(Find("/GUI/rate"));
  browser().ButtonItemPressed(Find("/GUI/rate"));
  browser().ButtonItemPressed(nullptr);
  engine->Frame();
  EXPECT_TRUE(Decorated().empty());
  // The three decors of group 0 are still shown, so the unknown button did not change the list
  // either.
  EXPECT_EQ(ShownDecorButtons(), 3);
}

}  // namespace
}  // namespace pw
