// Backups on the shipped dress-up scene: all 24 slots round-trip byte for byte (with the
// pictures that show them), bringing them back asks first, and hostile backups change
// nothing.

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "platform/files/crc32.hpp"
#include "platform/files/files.hpp"
#include "platform/files/picture_file.hpp"
#include "saves/format/backup.hpp"
#include "saves/slot_picture.hpp"
#include "scene/game_core.hpp"
#include "scene/share_look.hpp"
#include "tests/content/content_support.hpp"

namespace pw {
namespace {

// Fills the save slots, takes a backup through the save page's own buttons, changes what the slots
// hold, and hands backup bytes to the game as a dropped file. What the screen says and what the
// slot files hold are both checked, so a right message over a wrong file still fails. The backup
// has to be taken before the slots are changed: the difference between the two is what shows
// whether a drop wrote anything.
class BackupTest : public test::ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    Load("Game");
  }
  std::string Slot(int n) { return (dataDir / ("slotsave" + std::to_string(n))).string(); }
  std::string Picture(int n) { return Slot(n) + ".png"; }
  // Dolls differ by hue and name, not by hair: n = 1 and n = 10 both wear hair02, with hues 0.01
  // and 0.10. Each colour list is as long as the item list.
  saves::Save Doll(int n) {
    saves::Save s;
    s.savedItemStr = {"hair0" + std::to_string(1 + n % 9), "top01_girl1"};
    s.savedHueFlt = {0.01f * float(n), 0.5f};
    s.savedSatFlt = s.savedBrightFlt = s.savedContrastFlt = {0.5f, 0.5f};
    s.charactername = "Doll " + std::to_string(n);
    return s;
  }
  // A stand-in for a slot's picture: a PNG's header, stamped as drawn from `save`.
  static std::string PictureOf(const std::string& save, int n) {
    // The length 16 is given because the header holds zero bytes, at which a plain literal would
    // end: 8 bytes of signature, 4 of chunk length and 4 of chunk type. The 13 bytes after it
    // match the length 0x0d.
    const std::string png = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16) +
                            std::string(13, '\1') + "crc!" + "picture " + std::to_string(n);
    // The note is made from the save's exact bytes, so any later change to the save parts it from
    // this picture.
    return *files::WithPictureNote(png, saves::SavePictureNote(save), files::kPictureNoteKeyword);
  }
  // Writes all three things a slot has: its save, its picture and its name in the settings. A
  // failed ASSERT here leaves only this helper, not the test that called it.
  void FillAllSlots() {
    for (int n = 1; n <= 24; ++n) {
      ASSERT_EQ(files::WriteAtomic(Slot(n), saves::EncodeSave(Doll(n))), "");
      ASSERT_EQ(files::WriteAtomic(Picture(n), PictureOf(saves::EncodeSave(Doll(n)), n)), "");
      Engine::Get().settings().SetString("/slotsave" + std::to_string(n),
                                         "Doll " + std::to_string(n));
    }
  }
  std::string Backup() {
    Press("/GUI/TopBar/SaveBtn");
    Press("/SaveLoadPage/BackupBtn");
    Press("/SaveLoadPage/BackBtn");
    return backend.lastDownload().second;
  }
  void Drop(const std::string& bytes) {
    // The stream is a temporary that closes at the end of this statement, so the bytes are on disk
    // before the path is queued. Binary mode keeps newline bytes as they are.
    std::ofstream(root / "dolls.pwdolls", std::ios::binary) << bytes;
    backend.QueueDrop((root / "dolls.pwdolls").string());
    engine->Frames(2);
  }
  std::string Question() { return Comp<Label>("/ImportNotif/Message").text; }
};

TEST_F(BackupTest, AllTwentyFourSlotsRoundTripByteForByte) {
  FillAllSlots();
  // Slot 10 was saved again where its picture could not follow: that picture shows
  // another doll, and stays behind.
  saves::Save recoloured = Doll(10);
  recoloured.savedHueFlt[0] = 0.9f;
  ASSERT_EQ(files::WriteAtomic(Slot(10), saves::EncodeSave(recoloured)), "");
  std::vector<std::string> saves, pictures;
  // Read after slot 10 changed, so its recoloured save is the one expected back.
  for (int n = 1; n <= 24; ++n) {
    saves.push_back(*files::ReadAll(Slot(n)));
    pictures.push_back(*files::ReadAll(Picture(n)));
  }
  const std::string backup = Backup();
  EXPECT_TRUE(backend.lastDownload().first.ends_with(".pwdolls"));

  // A new device: nothing saved.
  for (int n = 1; n <= 24; ++n) {
    files::Remove(Slot(n));
    files::Remove(Picture(n));
    // Names are kept apart from the files. Left alone, they would satisfy the name check below
    // without the backup restoring them.
    Engine::Get().settings().SetString("/slotsave" + std::to_string(n), "Empty Slot");
  }
  Drop(backup);
  ASSERT_TRUE(Shown("/ImportNotif"));
  EXPECT_EQ(Question(), "24 dolls will go back into their slots.");
  Press("/ImportNotif/Yes");
  for (int n = 1; n <= 24; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(files::ReadAll(Slot(n)), saves[size_t(n - 1)]);
    // The page on show (slots 1-8) draws its cards' pictures again, since these stand-ins
    // are no pictures; the others are as they were.
    if (n > 8 && n != 10) {
      EXPECT_EQ(files::ReadAll(Picture(n)), pictures[size_t(n - 1)]);
    }
    if (n == 10) {
      // Slot 10 is not on the page on show, so no freshly drawn picture can be mistaken for the
      // old one coming back.
      EXPECT_FALSE(files::Exists(Picture(n)));
    }
    EXPECT_EQ(Engine::Get().settings().GetString("/slotsave" + std::to_string(n)),
              "Doll " + std::to_string(n));
  }
  EXPECT_TRUE(Shown("/SaveLoadPage"));
  EXPECT_EQ(RunState::Get().currentState, GameState::LoadState);
}

TEST_F(BackupTest, BringingBackAsksBeforeReplacingADoll) {
  ASSERT_EQ(files::WriteAtomic(Slot(2), saves::EncodeSave(Doll(2))), "");
  const std::string backup = Backup();
  // The slot now differs from the backup, so a write made before the answer, or despite a No,
  // would show in its bytes.
  ASSERT_EQ(files::WriteAtomic(Slot(2), saves::EncodeSave(Doll(7))), "");
  const std::string now = *files::ReadAll(Slot(2));
  Drop(backup);
  ASSERT_TRUE(Shown("/ImportNotif"));
  EXPECT_EQ(Question(),
            "1 doll will go back into her slot. 1 saved doll in those slots will be replaced.");
  Press("/ImportNotif/No");
  EXPECT_FALSE(Shown("/ImportNotif"));
  EXPECT_EQ(files::ReadAll(Slot(2)), now);
}

TEST_F(BackupTest, ASlotThatCannotBeWrittenBringsNoneBackAndSaysSo) {
  FillAllSlots();
  const std::string backup = Backup();
  // Each slot moves on by one doll, slot 1 to Doll 2 and slot 24 to Doll 25, so none matches the
  // backup any more.
  for (int n = 1; n <= 24; ++n)
    ASSERT_EQ(files::WriteAtomic(Slot(n), saves::EncodeSave(Doll(n + 1))), "");
  // Slot 5's file is in the way of any write: a folder stands where it should be.
  files::Remove(Slot(5));
  std::filesystem::create_directory(Slot(5));
  Drop(backup);
  // Slot 5 counts among the 24 to be written but not among the 23 to be replaced, as a folder is
  // no saved doll.
  EXPECT_EQ(Question(),
            "24 dolls will go back into their slots. 23 saved dolls in those slots will be "
            "replaced.");
  Press("/ImportNotif/Yes");
  EXPECT_EQ(Comp<Label>("/SaveLoadPage/Notif").text,
            "The dolls couldn't be brought back. Your saved dolls are as they were.");
  // Slots on both sides of the blocked one are read, so a restore that stopped halfway would be
  // seen.
  for (int n = 1; n <= 24; ++n)
    if (n != 5) {
      EXPECT_EQ(files::ReadAll(Slot(n)), saves::EncodeSave(Doll(n + 1))) << n;
    }
  for (auto& e : std::filesystem::directory_iterator(dataDir))
    EXPECT_FALSE(e.path().string().ends_with(".incoming")) << e.path();
}

TEST_F(BackupTest, HostileBackupsSayWhyAndChangeNothing) {
  FillAllSlots();
  const std::string backup = Backup();
  std::string flipped = backup;
  // One changed bit leaves the length as it was, so only a check of the contents can notice it.
  flipped[backup.size() / 2] ^= 0x01;
  // A well-formed backup whose doll is not a save file.
  std::vector<saves::BackupEntry> bad = {{3, "Bad", "not a save file", ""}};
  std::string badDoll = saves::EncodeBackup(bad);
  // A doll that reads, in colours no slider could ever make (a hand-made file).
  saves::Save odd = Doll(4);
  // NaN compares false with every number, so a test for "below the least or above the greatest"
  // would let it through.
  odd.savedSatFlt[1] = std::numeric_limits<float>::quiet_NaN();
  // A sound doll comes first, so refusing the second must also keep the first from being written.
  std::string oddDoll = saves::EncodeBackup(
      {{2, "Doll 2", saves::EncodeSave(Doll(2)), ""}, {4, "Odd", saves::EncodeSave(odd), ""}});
  std::string newer = backup;
  newer[7] = 9;
  std::string body = newer.substr(0, newer.size() - 4);
  // The last four bytes are the checksum of everything before them, lowest byte first: 0x11223344
  // is stored as 44 33 22 11. It is made again after the version byte changes, or the backup would
  // be refused as damaged instead of newer.
  uint32_t crc = files::Crc32(body);
  newer = body + std::string{char(crc), char(crc >> 8), char(crc >> 16), char(crc >> 24)};
  const std::vector<std::pair<std::string, std::string>> cases = {
      {backup.substr(0, backup.size() - 100),
       "dolls.pwdolls: This backup is damaged or incomplete."},
      {flipped, "dolls.pwdolls: This backup is damaged or incomplete."},
      {badDoll, "dolls.pwdolls: A doll in this backup cannot be read."},
      {oddDoll, "dolls.pwdolls: Odd: This look has colours or places that the game can't make."},
      {newer, "dolls.pwdolls: This backup comes from a newer version of the game."},
      {"PWDOLLS", "dolls.pwdolls: This backup is damaged or incomplete."},
  };
  for (int n = 1; n <= 24; ++n) files::WriteAtomic(Slot(n), saves::EncodeSave(Doll(n + 1)));
  for (const auto& [bytes, message] : cases) {
    SCOPED_TRACE(message);
    Drop(bytes);
    EXPECT_FALSE(Shown("/ImportNotif"));
    EXPECT_EQ(Comp<Label>("/SharePanel/Message").text, message);
    Press("/SharePanel/ShareClose");
  }
  for (int n = 1; n <= 24; ++n)
    EXPECT_EQ(files::ReadAll(Slot(n)), saves::EncodeSave(Doll(n + 1))) << n;
}

}  // namespace
}  // namespace pw
