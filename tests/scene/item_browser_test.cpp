/*
 * Tests how a group's items become buttons and how taps on them dress the doll.
 * CreateNewItemButtons fills the button pool and points shownItems at one of the group's lists.
 * TapItem looks an item up in that list and clicks the button at the same index, so a list must
 * have been shown first. Worn, Sliders and ShownButtons then read the scene back as vectors, which
 * the tests compare whole, order included. Where something was taken off, a frame is run before
 * Worn is read.
 */
#include <set>
#include <string>
#include <vector>

#include "tests/scene/game_scene.hpp"

namespace pw {
namespace {

class ItemBrowserTest : public test::GameSceneTest {
 protected:
  ItemGroup* Group(const std::string& name) { return Find("/Groups/" + name)->Get<ItemGroup>(); }
  Object* ItemGrid() { return Find("/SelectionScreen/Scroll/Content/ItemGrid"); }

  /// Names of the shown item buttons and the pictures they show, in button order.
  std::vector<std::string> ShownButtons() {
    std::vector<std::string> out;
    // Buttons beyond the current list stay in the pool but inactive, so the pool's size says
    // nothing about how many are shown.
    for (auto& b : core().itemButtons)
      if (b && b->activeSelf()) out.push_back(b->name());
    return out;
  }
  /// Taps the item button that stands for `item` in the shown list.
  void TapItem(const std::string& item) {
    // shownItems and itemButtons run in parallel: the item at index i belongs to button i. The
    // match is by object name, and the first one is clicked.
    const auto& list = *core().shownItems;
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i]->object().name() == item) return core().itemButtons[i]->Get<Button>()->Click();
    ADD_FAILURE() << item << " is not shown";
  }
  std::vector<std::string> Worn() { return ChildNames(doll().object()); }
  std::vector<float> Sliders() {
    std::vector<float> out;
    // Expected vectors rely on this order: hue, sat, bright, cont.
    for (auto* s : {"hue", "sat", "bright", "cont"})
      out.push_back(Find(std::string("/Sliders/") + s)->Get<Slider>()->value);
    return out;
  }
  // Tests pass 0.3, which is neither hue's neutral 0 nor the 0.5 of the others, so a reset can be
  // told from sliders left alone.
  void SetSliders(float v) {
    for (auto* s : {"hue", "sat", "bright", "cont"})
      Find(std::string("/Sliders/") + s)->Get<Slider>()->SetValue(v);
  }
  // The end is excluded: Names("item", 0, 3) gives item0, item1, item2.
  static std::vector<std::string> Names(const std::string& prefix, int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i < to; ++i) out.push_back(prefix + std::to_string(i));
    return out;
  }
};

TEST_F(ItemBrowserTest, ButtonPoolGrowsToTheLargestListAndHidesTheRest) {
  Load();
  EXPECT_TRUE(core().itemButtons.empty());
  struct Step {
    const char* group;
    int shown, pool;
  };
  // The steps share one scene, so their order matters. The pool starts empty and grows to 20,
  // keeps 20 when 12 are shown, grows to 25, and keeps 25 with 13 of them hidden.
  const Step steps[] = {{"Big20", 20, 20}, {"Mid12", 12, 20}, {"Big25", 25, 25}, {"Mid12", 12, 25}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.group);
    Object* content = Find("/SelectionScreen/Scroll/Content");
    content->SetLocalPosition({0, 300, 0});  // scrolled down
    core().CreateNewItemButtons(Group(s.group));
    EXPECT_EQ(ShownButtons(), Names("item", 0, s.shown));
    // An assertion that stops the test, because the loop below indexes the pool up to this size.
    ASSERT_EQ(core().itemButtons.size(), static_cast<size_t>(s.pool));
    EXPECT_EQ(ItemGrid()->childCount(), static_cast<size_t>(s.pool));
    for (int b = 0; b < s.pool; ++b) {
      Object* button = core().itemButtons[b].get();
      EXPECT_EQ(button, ItemGrid()->child(b));
      EXPECT_EQ(button->name(), "item" + std::to_string(b));
      // Hidden buttons must keep their place and name, but their picture is not checked. The shown
      // ones take the Acc pictures from the start in each group, so button b shows picture b.
      if (b < s.shown) {
        EXPECT_EQ(ButtonFace(button)->picture, PictureOf(test::Numbered("Acc", 25)[b]));
      }
    }
    // Laid out by the grid: the fifth button starts the second row of four.
    EXPECT_LT(core().itemButtons[4]->localPosition().y, core().itemButtons[0]->localPosition().y);
    EXPECT_EQ(content->localPosition(), (Vec3{0, 0, 0}));
  }
}

TEST_F(ItemBrowserTest, ListFollowsTheSharedFlagAndThePose) {
  struct Case {
    const char* group;
    PoseType pose;
    std::vector<std::string> pictures;
  };
  // Tops has a list of its own for girl2, while Shared shows the same list in both poses.
  const Case cases[] = {
      {"Tops", PoseType::girl1, {"Top1", "Top2", "Dress"}},
      {"Tops", PoseType::girl2, {"Pose2Top"}},
      {"Shared", PoseType::girl1, {"Skirt", "Eyes1", "Top1"}},
      {"Shared", PoseType::girl2, {"Skirt", "Eyes1", "Top1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.group) + " " + PoseName(c.pose));
    Load();
    RunState::Get().currentPose = c.pose;
    core().CreateNewItemButtons(Group(c.group));
    ASSERT_EQ(ShownButtons().size(), c.pictures.size());
    for (size_t i = 0; i < c.pictures.size(); ++i)
      EXPECT_EQ(ButtonFace(core().itemButtons[i].get())->picture, PictureOf(c.pictures[i]));
    // The buttons stand for the group's own list.
    const ItemGroup* g = Group(c.group);
    // Compares addresses, not contents: shownItems must point into the group itself. Tops under
    // girl2 gives itemsGirl2; Shared under girl2 still gives items.
    EXPECT_EQ(core().shownItems,
              !g->CanBeShareGroup && c.pose == PoseType::girl2 ? &g->itemsGirl2 : &g->items);
  }
}

TEST_F(ItemBrowserTest, PoseChangeShowsTheNewListOnlyAtTheNextGroupPress) {
  Load();
  core().CreateNewItemButtons(Group("Tops"));
  RunState::Get().currentPose = PoseType::girl2;
  // Top2 is only in the girl1 list, so finding it here shows that changing the pose left the shown
  // list as it was.
  TapItem("Top2");
  EXPECT_EQ(Worn(), (std::vector<std::string>{"Top2"}));
  core().CreateNewItemButtons(Group("Tops"));
  // The girl2 list holds one item, so one of the three buttons used before stays active.
  EXPECT_EQ(ShownButtons(), (std::vector<std::string>{"item0"}));
}

TEST_F(ItemBrowserTest, TapPutsOnAndTakesOffExceptInSlotsThatMustStayFilled) {
  Load();
  core().CreateNewItemButtons(Group("Shared"));
  TapItem("Skirt");
  TapItem("Eyes1");
  engine->Frame();
  EXPECT_EQ(Worn(), (std::vector<std::string>{"Skirt", "Eyes1"}));
  TapItem("Skirt");
  TapItem("Eyes1");  // Eyes is listed in slotNotEmpty
  // Worn reads the doll's children, so a frame passes first to let the copies that were taken off
  // go.
  engine->Frame();
  EXPECT_EQ(Worn(), (std::vector<std::string>{"Eyes1"}));

  // Showing another group does not undress the doll: Eyes1, put on from Shared, is still worn
  // below.
  core().CreateNewItemButtons(Group("Tops"));
  TapItem("Top1");
  TapItem("Dress");  // replaces the top through its slot
  engine->Frame();
  EXPECT_EQ(Worn(), (std::vector<std::string>{"Eyes1", "Dress"}));

  // An object that is not an item button is ignored.
  core().ButtonItemPressed(Find("/GUI/rate"));
  engine->Frame();
  EXPECT_EQ(Worn(), (std::vector<std::string>{"Eyes1", "Dress"}));
}

TEST_F(ItemBrowserTest, SlidersGoNeutralAfterPuttingOnOnly) {
  Load();
  core().CreateNewItemButtons(Group("Tops"));
  SetSliders(0.3f);
  TapItem("Top1");
  // Neutral is 0 for hue and 0.5 for the other three.
  EXPECT_EQ(Sliders(), (std::vector<float>{0, 0.5f, 0.5f, 0.5f}));
  // Moved off neutral again, otherwise a reset by the next tap would go unseen.
  SetSliders(0.3f);
  TapItem("Top1");  // off
  EXPECT_EQ(Sliders(), (std::vector<float>{0.3f, 0.3f, 0.3f, 0.3f}));

  // While the hue slider is hidden (the tint picker stands there) nothing is touched.
  Find("/Sliders/hue")->SetActive(false);
  // Top1 is off by now, so this tap puts an item on. It would reset the sliders if hue were
  // visible.
  TapItem("Top2");
  EXPECT_EQ(Sliders(), (std::vector<float>{0.3f, 0.3f, 0.3f, 0.3f}));
}

TEST_F(ItemBrowserTest, UndressKeepsFixedSlotsAndOneTapPutsARemovedItemBack) {
  Load();
  core().CreateNewItemButtons(Group("Shared"));
  // Put on straight through the doll, since the shown group has no button for it.
  doll().EquipItem(Item("Body1"));
  TapItem("Eyes1");
  TapItem("Skirt");
  core().Undress();
  engine->Frame();
  EXPECT_EQ(Worn(), (std::vector<std::string>{"Body1", "Eyes1"}));
  // The doll must not count the skirt as worn any more; if it did, the next tap would take it off
  // instead of putting it on.
  EXPECT_FALSE(doll().HasItemEquipped(Item("Skirt")));

  SetSliders(0.3f);
  TapItem("Skirt");
  engine->Frame();
  EXPECT_EQ(Worn(), (std::vector<std::string>{"Body1", "Eyes1", "Skirt"}));
  // The reset confirms that the single tap counted as putting on. The skirt also comes last in
  // Worn, as a newly added child.
  EXPECT_EQ(Sliders(), (std::vector<float>{0, 0.5f, 0.5f, 0.5f}));
}

TEST_F(ItemBrowserTest, AfterRemoveAllOneTapPutsAFixedItemBack) {
  Load();
  core().CreateNewItemButtons(Group("Shared"));
  // The first skin is the one for girl1, the second the one for girl2.
  core().ToogleSkin(Item("Body1"), Item("Body2"));
  TapItem("Eyes1");
  // Unlike Undress, this also empties the slots that must stay filled: both the skin and the eyes
  // go.
  core().RemoveAllItems();
  engine->Frame();
  EXPECT_TRUE(Worn().empty());

  TapItem("Eyes1");
  core().ToogleSkin(Item("Body1"), Item("Body2"));
  engine->Frame();
  EXPECT_EQ(Worn(), (std::vector<std::string>{"Eyes1", "Body1"}));
  TapItem("Eyes1");  // on again, and it cannot be taken off
  engine->Frame();
  EXPECT_EQ(Worn(), (std::vector<std::string>{"Eyes1", "Body1"}));

  // With the pose changed, the same call picks Body2, which takes the place of Body1 instead of
  // joining it.
  RunState::Get().currentPose = PoseType::girl2;
  core().ToogleSkin(Item("Body1"), Item("Body2"));  // a different skin replaces it
  engine->Frame();
  EXPECT_EQ(Worn(), (std::vector<std::string>{"Eyes1", "Body2"}));
}

TEST_F(ItemBrowserTest, SkinsFollowThePoseAndTheSameSkinChangesNothing) {
  Load();
  SetSliders(0.3f);
  core().ToogleSkin(Item("Body1"), Item("Body2"));
  EXPECT_EQ(Sliders(), (std::vector<float>{0, 0.5f, 0.5f, 0.5f}));
  SetSliders(0.3f);
  // Kept to compare by address: had the second call put on a fresh copy of the same skin, the
  // doll's child would be another object.
  Object* copy = RunState::Get().lastItem.get();
  core().ToogleSkin(Item("Body1"), Item("Body2"));
  engine->Frame();
  EXPECT_EQ(Worn(), (std::vector<std::string>{"Body1"}));
  EXPECT_EQ(doll().object().child(0), copy);
  EXPECT_EQ(Sliders(), (std::vector<float>{0.3f, 0.3f, 0.3f, 0.3f}));
}

TEST_F(ItemBrowserTest, BackgroundChoiceBecomesTheColourTarget) {
  Load();
  SetSliders(0.3f);
  PictureRef bg = engine->resources().Picture("art/bg.svg");
  core().ToggleBackground(bg);
  EXPECT_EQ(Find("/Background")->Get<TextureWidget>()->texture, bg);
  // lastItem is what the sliders colour, so after this choice they act on the background and start
  // from neutral.
  EXPECT_EQ(RunState::Get().lastItem.get(), Find("/Background"));
  EXPECT_EQ(Sliders(), (std::vector<float>{0, 0.5f, 0.5f, 0.5f}));
}

TEST_F(ItemBrowserTest, CategoryNamesSwitchTheGrids) {
  struct Case {
    const char* name;
    std::vector<bool> shown;  // ItemGrid, SkinGrid, SceneGrid, TextGrid
    bool scrolled;
  };
  // Names are matched with their case: "Skin" is treated like "other" and means the item grid.
  // That grid is already showing after loading, so those two cases leave the scroll at 300.
  const Case cases[] = {{"skin", {false, true, false, false}, true},
                        {"scene", {false, false, true, false}, true},
                        {"text", {false, false, false, true}, true},
                        {"Skin", {true, false, false, false}, false},
                        {"other", {true, false, false, false}, false}};
  const char* grids[] = {"ItemGrid", "SkinGrid", "SceneGrid", "TextGrid"};
  auto shown = [&] {
    std::vector<bool> out;
    for (auto* g : grids) out.push_back(Shown(std::string("/SelectionScreen/Scroll/Content/") + g));
    return out;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load();
    Object* content = Find("/SelectionScreen/Scroll/Content");
    content->SetLocalPosition({0, 300, 0});
    // ShowItemsinGroup goes by the object's name, so a bare object outside the scene will do.
    Object category(c.name);
    core().ShowItemsinGroup(&category);
    EXPECT_EQ(shown(), c.shown);
    EXPECT_EQ(content->localPosition().y, c.scrolled ? 0 : 300);
    // The grid already shown: nothing happens, not even the scroll.
    content->SetLocalPosition({0, 300, 0});
    core().ShowItemsinGroup(&category);
    EXPECT_EQ(content->localPosition().y, 300);
    // A group button brings the item grid back.
    core().CreateNewItemButtons(Group("Tops"));
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, false}));
  }
}

}  // namespace
}  // namespace pw
