// Looks to share on the shipped dress-up scene: her code and a dropped photo bring the same
// doll into a slot of the player's choice; hostile codes and files change nothing.

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "platform/files/files.hpp"
#include "platform/files/picture_file.hpp"
#include "saves/format/look_code.hpp"
#include "saves/page_save.hpp"
#include "scene/game_core.hpp"
#include "scene/share_look.hpp"
#include "tests/content/content_support.hpp"
#include "tests/support/save_compare.hpp"

namespace pw {
namespace {

using namespace test::shipped;

// Drives the running game through simulated taps, typed text and dropped files, then compares
// whole save records. The reference record is taken from the dressed doll first. Her look then
// travels as a code, a link, a photo or a save file until the save page opens for a choice of
// slot, and a tap writes the slot file that is read back and compared. A refused look must stop
// earlier, on the share panel, with nothing pending. Button presses depend on what is on screen,
// so panels are opened and closed in order.
class ShareLookTest : public test::ContentTest {
 protected:
  // The base class sets up first, because loading the scene needs the engine it prepares.
  void SetUp() override {
    ContentTest::SetUp();
    Load("Game");
  }
  // Looked up at each call, so a test that loads the scene a second time gets the component of the
  // new scene and not a stale reference.
  GameCore& core() { return Comp<GameCore>("/Game"); }
  ShareLook& share() { return Comp<ShareLook>("/Game"); }
  std::string Message() { return Comp<Label>("/SharePanel/Message").text; }
  // Gives the doll something in each kind of data a record carries: a piece, moved colour sliders
  // and texts. The zodiac sign is not ASCII, so a comparison also shows that UTF-8 survives the
  // trip. The hair group has to be open before its item4 can be pressed.
  void Dress() {
    Press(kGroups + "Group_hair");
    Press(kGrids + "ItemGrid/item4");
    Press(kColour + "/HueRow/Slider");
    Press(kColour + "/ContRow/Slider");
    core().CharacterName->SetValue("Rosie");
    core().CharacterJob->SetValue("Florist");
    core().CharacterZodiac->SetText("\u264c Leo");
  }
  // The drop is only queued here; the frames that follow let the game take it in and show its
  // answer, so callers can check the screen at once.
  void Drop(const std::filesystem::path& p) {
    backend.QueueDrop(p.string());
    engine->Frames(2);
  }
  // The temporary stream closes at the end of the statement, so the file is complete before a Drop
  // that follows. Binary mode keeps line-end bytes inside pictures unchanged.
  void Write(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
  }
  /// Taps the slot object of the save page that stands for slot `n` (1 to 8).
  void TapSlot(int n) { Press(*Named("/slotsave" + std::to_string(n))); }
  // An unreadable file fails the test but still yields an empty record, so the comparison after it
  // runs instead of dereferencing nothing.
  saves::Save Slot(int n) {
    auto read = saves::ReadSaveFile((dataDir / ("slotsave" + std::to_string(n))).string());
    EXPECT_TRUE(read) << read.error.Message();
    return read ? *read.record : saves::Save{};
  }
  // Matches by prefix, so a slot's picture, such as slotsave1.png, counts as well as its save
  // file.
  bool AnySlotFile() {
    for (auto& e : std::filesystem::directory_iterator(dataDir))
      if (e.path().filename().string().starts_with("slotsave")) return true;
    return false;
  }
};

// In a browser the panel also gives a link to the game with her code in its fragment; the
// link, pasted into the field of a game on the desktop, brings her as her code does.
TEST_F(ShareLookTest, HerLinkCarriesHerCode) {
  Press("/GUI/TopBar/ShareLookBtn");
  EXPECT_FALSE(Shown("/SharePanel/LinkBtn"));  // a desktop game is no web page
  Press("/SharePanel/ShareClose");

  // The address is set before the scene loads again, and she is dressed after it, since the reload
  // starts with a fresh scene.
  backend.pageAddress = "https://example.org/pinwheel/";
  Load("Game");
  Dress();
  const saves::Save doll = core().CreateSaveRecord();
  Press("/GUI/TopBar/ShareLookBtn");
  Press("/SharePanel/LinkBtn");
  const std::string link = backend.clipboard();
  EXPECT_EQ(link, "https://example.org/pinwheel/#look=" + share().code);
  EXPECT_EQ(Message(), "Copied! Send it to a friend.");

  Press("/SharePanel/CodeField");
  // Words before the link stand for a pasted chat message: the code has to be found inside the
  // text, not only when it fills the field.
  backend.QueueText("Look: " + link);
  engine->Frame();
  Press("/SharePanel/UseCodeBtn");
  ASSERT_TRUE(Shown("/SaveLoadPage"));
  TapSlot(2);
  pwtest::ExpectSameSave(Slot(2), doll);
}

TEST_F(ShareLookTest, HerCodeBringsTheSameDollIntoTheChosenSlot) {
  Dress();
  const saves::Save doll = core().CreateSaveRecord();
  Press("/GUI/TopBar/ShareLookBtn");
  ASSERT_TRUE(Shown("/SharePanel"));
  Press("/SharePanel/CopyBtn");
  const std::string code = backend.clipboard();
  EXPECT_EQ(Comp<Label>("/SharePanel/Code").text, code);
  EXPECT_EQ(Message(), "Copied! Send it to a friend.");

  // The press gives the field the focus; the queued text goes to whatever field holds it in the
  // next frame.
  Press("/SharePanel/CodeField");
  backend.QueueText(code);
  engine->Frame();
  Press("/SharePanel/UseCodeBtn");
  EXPECT_FALSE(Shown("/SharePanel"));
  ASSERT_TRUE(Shown("/SaveLoadPage"));
  EXPECT_EQ(Comp<Label>("/SaveLoadPage/Title").shown(), "CHOOSE HER SLOT");
  TapSlot(5);
  pwtest::ExpectSameSave(Slot(5), doll);
  // Filling a slot leaves her name in the settings under the slot's object name, besides the save
  // file itself.
  EXPECT_EQ(Engine::Get().settings().GetString("/slotsave5"), "Rosie");
  EXPECT_EQ(SlotLabel(*Named("/slotsave5"))->text, "Rosie");

  // The page is the load page now: one more tap brings her out.
  EXPECT_EQ(RunState::Get().currentState, GameState::LoadState);
  // With the doll stripped first, the last comparison can pass only if the second tap really loads
  // her from the slot.
  core().Undress();
  engine->Frame();
  TapSlot(5);
  engine->Frame();
  pwtest::ExpectSameSave(core().CreateSaveRecord(), doll);
}

TEST_F(ShareLookTest, PiecesThisGameLacksAreToldAndSkippedAndTheSlotKeepsThem) {
  Dress();
  saves::Look friends = core().DollLook();
  // Two names the scene has no piece for, one with its own colours and one with the defaults. They
  // must be told in a single alert that counts 2.
  friends.doll->push_back({"wings_of_a_newer_game", {0.2f, 0.5f, 0.5f, 0.5f}});
  friends.doll->push_back({"crown_of_a_newer_game", {}});
  Press("/GUI/TopBar/ShareLookBtn");
  Comp<TextInput>("/SharePanel/CodeField").SetValue(saves::EncodeLookCode(friends));
  Press("/SharePanel/UseCodeBtn");
  ASSERT_TRUE(Shown("/SaveLoadPage"));
  ASSERT_EQ(ads.alerts.size(), 1u);
  EXPECT_EQ(ads.alerts[0].first, "Some pieces are missing");
  EXPECT_EQ(ads.alerts[0].second, "2 pieces of her look are not in this game.");
  TapSlot(3);
  // The slot keeps her whole look; she is drawn and loaded without what the game lacks.
  EXPECT_EQ(Slot(3).savedItemStr.back(), "crown_of_a_newer_game");
  // The first tap on slot 3 saved her, this second one loads her. With N known pieces the friend's
  // look has N + 2, so N must be on the doll.
  TapSlot(3);
  engine->Frame();
  EXPECT_EQ(core().DollLook().doll->size(), friends.doll->size() - 2);
}

TEST_F(ShareLookTest, ADollInTheChosenSlotIsReplacedOnlyAfterAYes) {
  saves::Save mia;
  mia.charactername = "Mia";
  // A filled slot is built by hand from its two parts, the save file and the name in the settings.
  Write(dataDir / "slotsave2", saves::EncodeSave(mia));
  Engine::Get().settings().SetString("/slotsave2", "Mia");
  Dress();
  const saves::Save rosie = core().CreateSaveRecord();
  // Goes straight to the choice of slot, without the panel or a code, as only the question about
  // replacing matters here.
  share().ChooseSlotFor(saves::LookOfSave(rosie));
  engine->Frame();
  TapSlot(2);
  ASSERT_TRUE(Shown("/ReplaceNotif"));
  EXPECT_EQ(Comp<Label>("/ReplaceNotif/Title").text, "Replace Mia?");
  Press("/ReplaceNotif/No");
  EXPECT_EQ(Slot(2).charactername, "Mia");
  // No second ChooseSlotFor is needed: a No leaves Mia in place and the look still waiting for a
  // slot.
  TapSlot(2);
  Press("/ReplaceNotif/Yes");
  pwtest::ExpectSameSave(Slot(2), rosie);
}

TEST_F(ShareLookTest, ADroppedPhotoOrSaveFileBringsHerBack) {
  Dress();
  const saves::Save doll = core().CreateSaveRecord();
  // A photo as the game writes it carries her code; the pixels do not matter here.
  const std::string jpeg("\xFF\xD8\xFF\xDA\x00\x02pixels\xFF\xD9", 12);
  Write(root / "photo.jpg",
        *files::WithPictureNote(jpeg, saves::EncodeLookCode(saves::LookOfSave(doll))));
  Drop(root / "photo.jpg");
  ASSERT_TRUE(Shown("/SaveLoadPage"));
  TapSlot(2);
  pwtest::ExpectSameSave(Slot(2), doll);

  // A save file from another slot or another player.
  Press("/SaveLoadPage/BackBtn");
  // Written under root and not in dataDir, so it is a loose file and not slot 9 of this game. The
  // number in its name has no say in where she goes; the tap on slot 3 decides.
  Write(root / "slotsave9", saves::EncodeSave(doll));
  Drop(root / "slotsave9");
  // The page was closed before the drop, so seeing it again shows that the drop opened it.
  ASSERT_TRUE(Shown("/SaveLoadPage"));
  TapSlot(3);
  pwtest::ExpectSameSave(Slot(3), doll);
}

TEST_F(ShareLookTest, FilePickerButtonsShowOnlyWhereThePlatformHasAPicker) {
  // The desktop: files are dropped on the window.
  Press("/GUI/TopBar/ShareLookBtn");
  EXPECT_FALSE(Shown("/SharePanel/PickBtn"));
  Press("/SharePanel/ShareClose");
  Press("/GUI/TopBar/SaveBtn");
  EXPECT_FALSE(Shown("/SaveLoadPage/RestoreBtn"));

  // A browser: both open its picker.
  backend.canPickFiles = true;
  Load("Game");
  Press("/GUI/TopBar/ShareLookBtn");
  Press("/SharePanel/PickBtn");
  EXPECT_EQ(backend.filePickerOpened, 1);
  Press("/SharePanel/ShareClose");
  Press("/GUI/TopBar/SaveBtn");
  Press("/SaveLoadPage/RestoreBtn");
  // The counter runs on over the whole test: one opening from the share panel and one from the
  // save page.
  EXPECT_EQ(backend.filePickerOpened, 2);
}

TEST_F(ShareLookTest, HostileCodesAndFilesSayWhyAndChangeNothing) {
  Dress();
  const saves::Save doll = core().CreateSaveRecord();
  // A code that reads, of a look no control makes.
  auto withColour = [&](float value) {
    saves::Look look = saves::LookOfSave(doll);
    (*look.doll)[0].colour.saturation = value;
    return saves::EncodeLookCode(look);
  };
  const std::string code = saves::EncodeLookCode(saves::LookOfSave(doll));
  // The explicit lengths are needed because the literals contain zero bytes. Signature, chunk
  // length and type take 16 bytes, and 17 more finish the header chunk, 33 in all; the closing
  // chunk is the last 12. Cases below join these two ends to get the bare picture back and give it
  // another note.
  const std::string png =
      *files::WithPictureNote(std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16) +
                                  std::string(17, '\1') + std::string("\0\0\0\0IEND", 8) + "crc!",
                              code);
  std::string flipped = png;
  // Byte 60 lies past the 33 header bytes, inside the note. One changed bit makes the photo count
  // as one without a doll, whereas an intact note with a shortened code gets the message about the
  // code.
  flipped[60] ^= 0x10;
  const std::string save = saves::EncodeSave(doll);
  std::filesystem::create_directories(root / "a folder");
  Write(root / "huge.png", "");
  // Growing an existing empty file to 40 MiB, 41943040 bytes, avoids building that much data in
  // memory.
  std::filesystem::resize_file(root / "huge.png", 40u << 20);

  struct Case {
    const char* what;
    std::string file;  // written under root unless it names the folder
    // Empty means that the loop writes nothing, which leaves the huge file, the folder and the
    // absent file as they are.
    std::string bytes;
    std::string message;
  };
  // The messages tell apart files with no doll in them and files whose look was read and refused,
  // which put a colon after the file name. In the last case a name of 244 characters shows as 26,
  // an ellipsis and the final 13, 40 in all.
  const std::vector<Case> cases = {
      {"truncated photo", "cut.png", png.substr(0, 70),
       "cut.png carries no doll: only photos taken in the game do."},
      {"flipped photo", "flip.png", flipped,
       "flip.png carries no doll: only photos taken in the game do."},
      {"photo with a cut code", "short.png",
       *files::WithPictureNote(png.substr(0, 33) + png.substr(png.size() - 12),
                               code.substr(0, code.size() - 3)),
       "short.png: This code is incomplete or mistyped."},
      {"truncated save", "slotsave1", save.substr(0, save.size() / 2),
       "slotsave1 holds no doll the game can read."},
      {"a save whose name no field takes", "long-name",
       [&] {
         saves::Save longName = doll;
         // The save is well formed despite its size, so the complaint must be about the long text
         // and not about an unreadable or oversized file.
         longName.charactername = std::string(1100000, 'a');
         return saves::EncodeSave(longName);
       }(),
       "long-name: A text in this look is longer than the game allows."},
      {"a photo whose look no control makes", "odd.png",
       *files::WithPictureNote(png.substr(0, 33) + png.substr(png.size() - 12), withColour(-1)),
       "odd.png: This look has colours or places that the game can't make."},
      {"wrong kind", "notes.txt", "my dolls are great",
       "notes.txt holds no doll the game can read."},
      {"huge", "huge.png", "", "huge.png is too big to hold a doll."},
      {"a folder", "a folder", "", "a folder is not a file the game can open."},
      {"missing", "gone.png", "", "gone.png is not a file the game can open."},
      // A name longer than the message: its middle gives way, its end stays.
      {"a very long name", std::string(240, 'n') + ".txt", "my dolls are great",
       std::string(26, 'n') + "\u2026" + std::string(9, 'n') +
           ".txt holds no doll the game "
           "can read."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.bytes.empty()) Write(root / c.file, c.bytes);
    Drop(root / c.file);
    // Nobody opened the panel: the drop itself brings it up to show the reason.
    EXPECT_TRUE(Shown("/SharePanel"));
    EXPECT_FALSE(Shown("/SaveLoadPage"));
    EXPECT_EQ(Message(), c.message);
    EXPECT_FALSE(share().pending);
    // Closed again so that the next case has to open it anew.
    Press("/SharePanel/ShareClose");
  }

  // Codes that read, of looks that no control makes: each is refused in a sentence.
  saves::Look unknown = saves::LookOfSave(doll);
  // Every piece is renamed, so none is left to draw. That is refused outright, unlike a look with
  // only some pieces missing, which is told and accepted.
  for (saves::LookPiece& p : *unknown.doll) p.name = "newer_" + p.name;
  const std::string kBadNumbers = "This look has colours or places that the game can't make.";
  // 3e38 is finite and still fits a float, so a check for NaN and infinity alone would let it
  // through.
  const std::pair<std::string, std::string> refused[] = {
      {withColour(std::numeric_limits<float>::quiet_NaN()), kBadNumbers},
      {withColour(std::numeric_limits<float>::infinity()), kBadNumbers},
      {withColour(3e38f), kBadNumbers},
      {saves::EncodeLookCode(unknown),
       "Nothing she wears is in this game. Her look may come from a newer version."},
  };
  Press("/GUI/TopBar/ShareLookBtn");
  // The panel is opened once before the loop, since a refused code leaves it open for the next
  // try.
  for (const auto& [bad, says] : refused) {
    SCOPED_TRACE(says);
    Comp<TextInput>("/SharePanel/CodeField").SetValue(bad);
    Press("/SharePanel/UseCodeBtn");
    EXPECT_TRUE(Shown("/SharePanel"));
    EXPECT_EQ(Message(), says);
    EXPECT_FALSE(share().pending);
  }
  // Text that is no code, a real code four characters short, and an overlong run of letters. Only
  // the presence of some message is checked, not its wording.
  for (const std::string& bad :
       {std::string("hello"), code.substr(0, code.size() - 4), "PW1-" + std::string(5000, 'A')}) {
    Comp<TextInput>("/SharePanel/CodeField").SetValue(bad);
    Press("/SharePanel/UseCodeBtn");
    EXPECT_TRUE(Shown("/SharePanel"));
    EXPECT_FALSE(Message().empty());
  }
  // Checked after all the refusals together, so a file or change left by any one of them shows up
  // here.
  EXPECT_FALSE(AnySlotFile());
  EXPECT_EQ(RunState::Get().currentState, GameState::PlayState);
  pwtest::ExpectSameSave(core().CreateSaveRecord(), doll);
}

}  // namespace
}  // namespace pw
