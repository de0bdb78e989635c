// The save/load page's eight slot buttons, their pages and their labels.

#include <filesystem>

#include "tests/saves/saves_scene.hpp"

namespace pw::test {
namespace {

class SlotPagesTest : public SavesTest {
 protected:
  void Open() {
    Load();
    core().GotoSave();
    engine->Frame();  // the page and its slots start
  }
  std::vector<std::string> Labels() {
    std::vector<std::string> out;
    for (size_t i = 0; i < Slots().childCount(); ++i)
      out.push_back(SlotLabel(*Slots().child(i))->text);
    return out;
  }
  static std::vector<std::string> SlotNames(int first) {
    std::vector<std::string> out;
    for (int n = first; n < first + 8; ++n) out.push_back(saves::SlotName(n));
    return out;
  }
  void Press(const std::string& page) {
    Find("SaveLoadPage/PageButtons/" + page)->Get<Button>()->Click();
  }
};

TEST_F(SlotPagesTest, StartBuildsEightSlotsLabelledFromStoredNames) {
  engine->settings().SetString("/slotsave2", "Mia");
  engine->settings().SetString("/slotsave8", "");
  Open();

  EXPECT_EQ(ChildNames(Slots()), SlotNames(1));
  // Slots without a stored name store "Empty Slot" and keep their authored text.
  EXPECT_EQ(Labels(),
            (std::vector<std::string>{"Slot", "Mia", "Slot", "Slot", "Slot", "Slot", "Slot", ""}));
  Settings stored((dataDir / "settings.json").string());
  for (int n : {1, 3, 4, 5, 6, 7}) EXPECT_EQ(stored.GetString(saves::SlotName(n)), "Empty Slot");
  EXPECT_EQ(stored.GetString("/slotsave2"), "Mia");
  EXPECT_FALSE(engine->settings().HasKey("/slotsave9"));

  // The grid placed the added slots too.
  EXPECT_NE(Slots().child(7)->localPosition(), Slots().child(0)->localPosition());
}

TEST_F(SlotPagesTest, PageButtonsRenameTheSlotsAndShowTheirStoredNames) {
  engine->settings().SetString("/slotsave2", "Mia");
  engine->settings().SetString("/slotsave10", "Zoe");
  engine->settings().SetString("/slotsave24", "Ann");
  Open();

  Press("2");
  EXPECT_EQ(ChildNames(Slots()), SlotNames(9));
  // No stored name: an empty label, not "Empty Slot".
  EXPECT_EQ(Labels(), (std::vector<std::string>{"", "Zoe", "", "", "", "", "", ""}));
  EXPECT_FALSE(engine->settings().HasKey("/slotsave9"));

  Press("3");
  EXPECT_EQ(ChildNames(Slots()), SlotNames(17));
  EXPECT_EQ(Labels().back(), "Ann");

  Press("1");
  EXPECT_EQ(ChildNames(Slots()), SlotNames(1));
  EXPECT_EQ(Labels(),
            (std::vector<std::string>{"Empty Slot", "Mia", "Empty Slot", "Empty Slot", "Empty Slot",
                                      "Empty Slot", "Empty Slot", "Empty Slot"}));

  Press("4");
  EXPECT_EQ(Find("SaveLoadPage")->Get<PageSave>()->pageName, "4");
  EXPECT_EQ(ChildNames(Slots()), SlotNames(1));
}

TEST_F(SlotPagesTest, ATapAfterAPageChangeUsesTheSlotsNewName) {
  Open();
  Press("2");
  Input("CharacterName").SetValue("Mia");
  Object& slot = *Slots().child(3);
  slot.Get<Button>()->Click();

  EXPECT_TRUE(std::filesystem::exists(SlotPath(12)));
  EXPECT_EQ(engine->settings().GetString("/slotsave12"), "Mia");
  EXPECT_EQ(SlotLabel(slot)->text, "Mia");
}

TEST_F(SlotPagesTest, ASlotHoldingADollIsLabelledWithItsNameWhateverTheStoreSays) {
  // Dolls saved while the store could not keep their names: slot 2's name is missing,
  // slot 3 was labelled "Empty Slot" before its doll was saved, slot 4's name is older
  // than its file, slot 5 holds a doll saved without a name.
  auto doll = [](const std::string& name) {
    saves::Save record;
    record.charactername = name;
    record.savedItemStr = {"Top1"};
    return record;
  };
  ASSERT_EQ(saves::WriteSaveFile(SlotPath(2), doll("Mia")), "");
  ASSERT_EQ(saves::WriteSaveFile(SlotPath(3), doll("Zoe")), "");
  ASSERT_EQ(saves::WriteSaveFile(SlotPath(4), doll("Bea")), "");
  ASSERT_EQ(saves::WriteSaveFile(SlotPath(5), doll("")), "");
  WriteRaw(6, "not a doll");
  // Slot 7 holds a name no field could take: the store keeps what the name field takes.
  ASSERT_EQ(saves::WriteSaveFile(SlotPath(7), doll(std::string(100000, 'a') + "\xff")), "");
  engine->settings().SetString("/slotsave3", "Empty Slot");
  engine->settings().SetString("/slotsave4", "Ann");
  engine->settings().SetString("/slotsave6", "Lia");
  Open();

  const std::string cut(18, 'a');
  EXPECT_EQ(Labels(), (std::vector<std::string>{"Slot", "Mia", "Zoe", "Bea", "Your Character",
                                                "Lia", cut, "Slot"}));
  engine->Frame();
  // The store follows the files, in one write.
  Settings stored((dataDir / "settings.json").string());
  EXPECT_EQ(stored.GetString("/slotsave2"), "Mia");
  EXPECT_EQ(stored.GetString("/slotsave3"), "Zoe");
  EXPECT_EQ(stored.GetString("/slotsave4"), "Bea");
  EXPECT_EQ(stored.GetString("/slotsave6"), "Lia") << "an unreadable file keeps its name";
  EXPECT_EQ(stored.GetString("/slotsave7"), cut);
  Press("1");
  EXPECT_EQ(Labels()[1], "Mia");
}

TEST_F(SlotPagesTest, ANameThatCannotBeStoredIsSaidAndTheSlotStillShowsTheDoll) {
  Open();
  // The settings file cannot be replaced (a folder stands in its way), the slot file can.
  std::filesystem::remove(dataDir / "settings.json");
  std::filesystem::create_directory(dataDir / "settings.json");
  Input("CharacterName").SetValue("Mia");
  Slots().child(1)->Get<Button>()->Click();
  EXPECT_EQ(Notif().text, "Doll is saved, but the slot's name couldn't be stored.");
  std::filesystem::remove(dataDir / "settings.json");

  MakeEngine();  // the game starts again, with the old store
  Open();
  EXPECT_EQ(Labels()[1], "Mia");
}

}  // namespace
}  // namespace pw::test
