// A second window of the game (a browser tab) while another one holds the saved dolls: its
// save and load pages say so over the slots and keep nothing (never "Doll is saved!");
// when the other window closes, this one takes the dolls over as that one left them,
// without starting again.

#include "platform/files/files.hpp"
#include "saves/format/save_file.hpp"
#include "saves/page_save.hpp"
#include "scene/game_core.hpp"
#include "tests/content/content_support.hpp"

namespace pw {
namespace {

using test::shipped::kTop;

class SecondWindowTest : public test::ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    backend.heldElsewhere = true;
    Load("Game");
  }
  std::filesystem::path Slot(int n) { return dataDir / ("slotsave" + std::to_string(n)); }
  std::string Card(int n) {
    Object* card = Named("/slotsave" + std::to_string(n));
    Label* name = card ? SlotLabel(*card) : nullptr;
    return name ? name->shown() : "(no card)";
  }
  const std::string kNote = "/SaveLoadPage/ElsewhereNote";
};

TEST_F(SecondWindowTest, SavesWaitForTheOtherWindowAndThenComeOver) {
  Press(kTop + "SaveBtn");
  EXPECT_TRUE(Shown(kNote));
  Object* slot = Named("/slotsave1");
  ASSERT_NE(slot, nullptr);
  Tap(*slot);  // the note lies over the slots
  engine->Frames(2);
  Comp<GameCore>("/Game").SaveOrLoad(slot);  // and the page itself refuses too
  engine->Frames(2);
  EXPECT_FALSE(files::Exists(Slot(1).string()));
  EXPECT_NE(Comp<Label>("/SaveLoadPage/Notif").text, "Doll is saved!");
  Press("/SaveLoadPage/BackBtn");
  Press(kTop + "LoadBtn");
  EXPECT_TRUE(Shown(kNote));  // the load page says it as plainly

  // The other window saved Rosie and closed: its files are this one's now.
  saves::Save rosie;
  rosie.savedItemStr = {"hair03"};
  rosie.charactername = "Rosie";
  ASSERT_EQ(files::WriteAtomic(Slot(1).string(), saves::EncodeSave(rosie)), "");
  ASSERT_EQ(files::WriteAtomic((dataDir / "settings.json").string(),
                               R"({"values": {"/slotsave1": "Rosie", "music": 0}})"),
            "");
  backend.TakeDataOver();
  engine->Frame();
  EXPECT_FALSE(Shown(kNote));
  EXPECT_EQ(Card(1), "Rosie");  // the page on show follows at once
  EXPECT_EQ(engine->settings().GetInt("music", 1), 0);

  Press("/SaveLoadPage/BackBtn");
  Press(kTop + "SaveBtn");
  Press(*Named("/slotsave2"));
  EXPECT_TRUE(files::Exists(Slot(2).string()));
  EXPECT_EQ(Comp<Label>("/SaveLoadPage/Notif").text, "Doll is saved!");
  EXPECT_EQ(engine->settings().GetString("/slotsave1"), "Rosie");  // kept beside hers
}

}  // namespace
}  // namespace pw
