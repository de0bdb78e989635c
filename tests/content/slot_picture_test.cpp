// Slot pictures on the shipped dress-up scene: written when saving, made from the record
// when missing or unreadable, shown on the save page and in the second-doll picker.

#include <filesystem>
#include <fstream>
#include <string>

#include "colour/colour.hpp"
#include "platform/files/files.hpp"
#include "saves/page_save.hpp"
#include "saves/slot_picture.hpp"
#include "scene/game_core.hpp"
#include "tests/content/content_support.hpp"

namespace pw {
namespace {

class SlotPictureTest : public test::ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    Load("Game");
  }
  GameCore& core() { return Comp<GameCore>("/Game"); }
  std::filesystem::path PicturePath(int n) {
    return dataDir / ("slotsave" + std::to_string(n) + ".png");
  }
  /// The picture shown on the save page's card of slot `n`, or null when hidden.
  const Picture* Shown(int n) {
    Object* card = Named("/slotsave" + std::to_string(n));
    Object* frame = card ? card->Find("Picture") : nullptr;
    if (!frame || !frame->activeSelf()) return nullptr;
    return frame->Get<Sprite>()->picture.get();
  }
};

TEST_F(SlotPictureTest, SavingWritesThePictureAndTheCardShowsIt) {
  Press("/GUI/TopBar/SaveBtn");
  EXPECT_EQ(Shown(1), nullptr) << "an empty slot shows its heart";
  Press(*Named("/slotsave1"));
  ASSERT_TRUE(files::Exists(PicturePath(1).string()));
  const Picture* picture = Shown(1);
  ASSERT_NE(picture, nullptr);
  ASSERT_NE(picture->image(), nullptr);
  EXPECT_EQ(picture->image()->width, saves::kSlotPictureWidth);
  EXPECT_EQ(Shown(2), nullptr);

  // The second-doll picker shows her too.
  Press("/SaveLoadPage/BackBtn");
  Press("/GUI/LeftPanel/Doll2Btn");
  engine->Frame();
  Object* slots = nullptr;
  engine->scene().ForEach([&](Object& o) {
    if (o.name() == "Slots" && o.parent() && !slots) slots = &o;
  });
  ASSERT_NE(slots, nullptr);
  Object* first = slots->child(0)->Find("Picture");  // the card of slot 1
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->activeInHierarchy());
  EXPECT_NE(first->Get<Sprite>()->picture, nullptr);
  EXPECT_FALSE(slots->child(1)->Find("Picture")->activeSelf());
}

TEST_F(SlotPictureTest, AMissingOrBrokenPictureIsMadeFromTheRecord) {
  saves::Save record = core().CreateSaveRecord();
  ASSERT_EQ(files::WriteAtomic((dataDir / "slotsave3").string(), saves::EncodeSave(record)), "");
  ASSERT_EQ(files::WriteAtomic(PicturePath(4).string(), "not a picture"), "");
  ASSERT_EQ(files::WriteAtomic((dataDir / "slotsave4").string(), saves::EncodeSave(record)), "");
  Press("/GUI/TopBar/LoadBtn");
  engine->Frame();  // the page's cards start
  for (int n : {3, 4}) {
    SCOPED_TRACE(n);
    ASSERT_NE(Shown(n), nullptr);
    auto again = backend.ReadImageFile(PicturePath(n).string(), saves::kSlotPictureWidth,
                                       saves::kSlotPictureHeight, nullptr);
    ASSERT_TRUE(again) << "the made picture is kept";
    EXPECT_EQ(again->pixels, Shown(n)->image()->pixels);
  }
  // A picture without its doll is never shown.
  ASSERT_EQ(files::WriteAtomic(PicturePath(5).string(), "stale"), "");
  EXPECT_EQ(Shown(5), nullptr);
}

TEST_F(SlotPictureTest, APictureOfAnotherDollThanItsSlotHoldsIsDrawnAgain) {
  // Slot 6 saved with its picture; then its file changed without the picture (a full disk
  // after the save, a kill in between, a file copied in by hand).
  saves::Save before = core().CreateSaveRecord(), after;
  after.savedItemStr = {"hair05"};
  after.savedHueFlt = {0.3f};
  ASSERT_EQ(files::WriteAtomic((dataDir / "slotsave6").string(), saves::EncodeSave(before)), "");
  ASSERT_EQ(saves::WriteSlotPicture("/slotsave6"), "");
  ASSERT_EQ(files::WriteAtomic((dataDir / "slotsave6").string(), saves::EncodeSave(after)), "");
  Press("/GUI/TopBar/LoadBtn");
  engine->Frame();
  ASSERT_NE(Shown(6), nullptr);
  EXPECT_EQ(Shown(6)->image()->pixels, saves::DollPicture(after)->image()->pixels);
  std::string note;
  ASSERT_TRUE(backend.ReadImageFile(PicturePath(6).string(), saves::kSlotPictureWidth,
                                    saves::kSlotPictureHeight, &note));
  EXPECT_EQ(note, saves::SavePictureNote(saves::EncodeSave(after))) << "the new picture is kept";
}

TEST_F(SlotPictureTest, TheDollsPiecesAreDrawnWithTheirSavedColoursInDepthOrder) {
  saves::Save record;
  record.savedItemStr = {"hair05", "no such item", "top01_girl1"};
  record.savedHueFlt = {0.25f, 0.9f, 0.5f};
  record.savedSatFlt = {0.75f, 0.5f, 0.5f};
  DrawList list = saves::DollPictureList(record);
  ASSERT_FALSE(list.cmds.empty());
  bool hairColoured = false;
  for (size_t i = 0; i < list.cmds.size(); ++i) {
    const DrawCmd& c = list.cmds[i];
    if (i > 0) {
      EXPECT_LE(list.cmds[i - 1].depth, c.depth);
    }
    if (c.picture->path().find("hair05") != std::string::npos && c.material) {
      EXPECT_EQ(c.material->GetFloat(colour_param::kHue), 0.25f);
      EXPECT_EQ(c.material->GetFloat(colour_param::kSaturation), 0.75f);
      hairColoured = true;
    }
  }
  EXPECT_TRUE(hairColoured);
}

}  // namespace
}  // namespace pw
