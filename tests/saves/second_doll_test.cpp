// The list of saved dolls and the second doll rebuilt from a slot.

#include "tests/saves/saves_scene.hpp"

namespace pw::test {
namespace {

class SecondDollTest : public SavesTest {
 protected:
  void SetUp() override {
    SavesTest::SetUp();
    saves::Save r;
    r.savedItemStr = {"Top1", "Hair1"};
    r.savedHueFlt = {0.25f, 0.125f};
    r.savedSatFlt = {0.75f, 0.375f};
    r.savedBrightFlt = {0.5f, 0.625f};
    r.savedContrastFlt = {0.875f, 0.5f};
    r.charactername = "Your Character";
    r.posetype = "girl2";
    ASSERT_EQ(saves::WriteSaveFile(SlotPath(3), r), "");
    engine->settings().SetString("/slotsave3", "Your Character");
  }
  void LoadWithSecondDollWearing(Json items) { Load(Scene(Json::array(), std::move(items))); }
  LoadNewDoll& loader() { return *Find("SecondDoll")->Get<LoadNewDoll>(); }
  PopupList& list() { return *Find("SecondDoll/List")->Get<PopupList>(); }
  /// Chooses entry `index` as a tap on the open list does.
  void Choose(int index) {
    list().Select(index);
    engine->Frame();
  }
};

TEST_F(SecondDollTest, TheListNamesEverySlot) {
  engine->settings().SetString("/slotsave24", "Zoe");
  LoadWithSecondDollWearing(Json::array());
  ASSERT_EQ(list().items.size(), 24u);
  EXPECT_EQ(list().items[0], "1.");
  EXPECT_EQ(list().items[2], "3.Your Character");
  EXPECT_EQ(list().items[23], "24.Zoe");
  EXPECT_EQ(loader().dollList, list().items);

  // A later save shows up once the list is rebuilt.
  engine->settings().SetString("/slotsave5", "Ann");
  EXPECT_EQ(list().items[4], "5.");
  loader().UpdateDollList();
  EXPECT_EQ(list().items[4], "5.Ann");
}

TEST_F(SecondDollTest, ChoosingASlotDressesTheSecondDollOnly) {
  LoadWithSecondDollWearing({"Skirt1"});
  Input("CharacterName").SetValue("Mia");
  Find("Doll2")->SetActive(false);
  const ObjectRef target = RunState::Get().lastItem;
  Choose(2);

  EXPECT_EQ(loader().slotNumber, 3);
  EXPECT_EQ(ChildNames(doll2().object()), (std::vector<std::string>{"Top1", "Hair1"}));
  EXPECT_TRUE(Find("Doll2")->activeSelf());
  EXPECT_EQ(Read(*doll2().object().child(0)->Get<Sprite>()->material),
            (Values{0.25f, 0.75f, 0.5f, 0.875f}));
  Object& hair = *doll2().object().child(1);
  EXPECT_EQ(Read(*hair.child(0)->Get<Sprite>()->material), (Values{0.125f, 0.375f, 0.625f, 0.5f}));
  EXPECT_EQ(RunState::Get().lastItem, target) << "the sliders stay on what they coloured";
  EXPECT_FALSE(RunState::Get().checkLoad);
  // The main doll's profile and pose are not the record's.
  EXPECT_EQ(Input("CharacterName").value, "Mia");
  EXPECT_EQ(RunState::Get().currentPose, PoseType::girl1);
  EXPECT_TRUE(doll().object().childCount() == 0);
  EXPECT_FALSE(Logged("Game Loaded"));
}

TEST_F(SecondDollTest, OnlyTheFirstChoiceAfterTurnCheckLoads) {
  LoadWithSecondDollWearing({"Skirt1"});
  Choose(2);
  Choose(0);  // slot 1 has no file; without TurnCheck nothing happens
  EXPECT_EQ(loader().slotNumber, 1);
  EXPECT_EQ(ChildNames(doll2().object()), (std::vector<std::string>{"Top1", "Hair1"}));

  loader().TurnCheck();
  Choose(0);  // a slot without a file empties the doll and leaves it shown as it was
  EXPECT_EQ(doll2().object().childCount(), 0u);
  EXPECT_TRUE(Find("Doll2")->activeSelf());

  loader().HideDoll();
  EXPECT_FALSE(Find("Doll2")->activeSelf());
  loader().TurnCheck();
  Choose(2);
  EXPECT_TRUE(Find("Doll2")->activeSelf());
}

TEST_F(SecondDollTest, AValueThatIsNoEntryEmptiesTheDollAndLoadsNothing) {
  LoadWithSecondDollWearing({"Skirt1"});
  list().value = "3.Someone else";
  loader().AddDoll();
  engine->Frame();
  EXPECT_EQ(loader().slotNumber, 0);
  EXPECT_EQ(doll2().object().childCount(), 0u);
  EXPECT_FALSE(RunState::Get().checkLoad);
}

TEST_F(SecondDollTest, AnUnreadableFileLeavesTheSecondDollAsItWas) {
  WriteRaw(3, "this is not a doll");
  LoadWithSecondDollWearing({"Skirt1"});
  Choose(2);
  EXPECT_EQ(ChildNames(doll2().object()), (std::vector<std::string>{"Skirt1"}));
  EXPECT_FALSE(RunState::Get().checkLoad);
  // The player is told, as on the load page.
  ASSERT_EQ(ads.alerts.size(), 1u);
  EXPECT_EQ(ads.alerts[0].second, "This saved doll can't be read.");

  // Chosen from its card, or loaded directly, the slot changes nothing either, and says so.
  Object card("Doll2Slot3");
  loader().ChooseSlot(&card);
  loader().LoadSecondDoll(3);
  engine->Frame();
  EXPECT_EQ(ChildNames(doll2().object()), (std::vector<std::string>{"Skirt1"}));
  EXPECT_FALSE(RunState::Get().checkLoad);
  EXPECT_EQ(ads.alerts.size(), 3u);
}

}  // namespace
}  // namespace pw::test
