// The doll in progress comes back after the game is closed and started again.

#include <filesystem>
#include <fstream>
#include <string>

#include "colour/colour.hpp"
#include "platform/files/files.hpp"
#include "scene/game_core.hpp"
#include "scene/kept_look.hpp"
#include "tests/content/content_support.hpp"

namespace pw {
namespace {

using namespace test::shipped;

class KeptLookTest : public test::ContentTest {
 protected:
  GameCore& core() { return Comp<GameCore>("/Game"); }
  saves::KeptLook Look() { return saves::CaptureLook(core(), Find("/Stickers")); }
  std::string KeptPath() { return (dataDir / "doll-in-progress.json").string(); }
  /// Closes the game (the scene goes with the engine) and starts it in the dress-up scene.
  void Restart() {
    MakeEngine(PW_SOURCE_CONTENT_DIR);
    Load("Game");
  }
  void Dress() {
    Press(kGroups + "Group_hair");
    Press(kGrids + "ItemGrid/item4");
    Press(kColour + "/HueRow/Slider");
    Press(kColour + "/BritRow/Slider");
    Press(kGroups + "scene");
    Press(kGrids + "SceneGrid/bg03");
    Press(kColour + "/SatRow/Slider");
    Press(kGroups + "text");
    Press(kGrids + "TextGrid/sticker01");
    Press(kColour + "/TintRow/Picker");
    DragBy(Find("/Stickers/sticker01/Picture")->position().xy(), {60, -40});
    Press(kRight + "/TreeTab");
    Press(kTree + "/DecorGroupScroll/Groups/group1");
    Press(kTree + "/DecorScroll/DecorGrid/item1");
    Press(kColour + "/HueRow/Slider");
    Press(kRight + "/DressTab");
    core().CharacterName->SetValue("Mia");
    core().CharacterBio->SetValue("Likes cake");
    core().CharacterZodiac->SetText("Leo");
    RunState::Get().currentPose = PoseType::girl2;
  }
};

void ExpectSameLook(const saves::KeptLook& a, const saves::KeptLook& b) {
  EXPECT_EQ(a.doll.savedItemStr, b.doll.savedItemStr);
  EXPECT_EQ(a.doll.savedHueFlt, b.doll.savedHueFlt);
  EXPECT_EQ(a.doll.savedSatFlt, b.doll.savedSatFlt);
  EXPECT_EQ(a.doll.savedBrightFlt, b.doll.savedBrightFlt);
  EXPECT_EQ(a.doll.savedContrastFlt, b.doll.savedContrastFlt);
  EXPECT_EQ(a.doll.charactername, b.doll.charactername);
  EXPECT_EQ(a.doll.characterbio, b.doll.characterbio);
  EXPECT_EQ(a.doll.characterzodiac, b.doll.characterzodiac);
  EXPECT_EQ(a.doll.posetype, b.doll.posetype);
  EXPECT_EQ(a.tree, b.tree);
  EXPECT_EQ(a.background, b.background);
  EXPECT_EQ(a.backgroundColour, b.backgroundColour);
  EXPECT_EQ(a.stickers, b.stickers);
}

TEST_F(KeptLookTest, TheLookComesBackAfterAQuit) {
  Load("Game");
  Dress();
  engine->Frame();
  saves::KeptLook before = Look();
  ASSERT_EQ(before.background, "art/backgrounds/bg03.svg");
  ASSERT_TRUE(before.stickers[0].shown);
  ASSERT_EQ(before.doll.posetype, "girl2");

  Restart();
  ExpectSameLook(Look(), before);
  EXPECT_EQ(core().myname->text, "Mia");
}

TEST_F(KeptLookTest, WrittenAtMostOnceASecondWhenTheLookChanges) {
  Load("Game");
  engine->Frames(40);
  EXPECT_FALSE(files::Exists(KeptPath())) << "nothing changed, so nothing is written";
  Press(kGroups + "Group_hair");
  Press(kGrids + "ItemGrid/item4");
  engine->Frames(25);  // a little over a second at 20 frames a second
  auto first = files::ReadAll(KeptPath());
  ASSERT_TRUE(first);
  EXPECT_NE(first->find("hair05"), std::string::npos);
  Press(kGrids + "ItemGrid/item4");
  EXPECT_EQ(files::ReadAll(KeptPath()), first) << "written again within the second";
  engine->Frames(25);
  EXPECT_EQ(files::ReadAll(KeptPath())->find("hair05"), std::string::npos);
}

TEST_F(KeptLookTest, AnUnreadableFileLeavesTheDefaultsAndIsReplaced) {
  Load("Game");
  const saves::KeptLook defaults = Look();
  Press(kGroups + "Group_hair");
  Press(kGrids + "ItemGrid/item4");
  Restart();  // writes the file at the quit
  std::string good = *files::ReadAll(KeptPath());
  engine.reset();

  std::string flipped = good;
  flipped[flipped.find("\"items\"") + 1] = 'X';
  std::string badName = good;
  badName.replace(badName.find("hair05"), 6, "../../etc/passwd");
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"truncated", good.substr(0, good.size() / 2)},
      {"flipped", flipped},
      {"huge", std::string(300 * 1024, ' ') + good},
      {"wrong kind", "\x89PNG\r\n\x1a\n"},
      {"not a name", badName},
  };
  for (const auto& [what, text] : cases) {
    SCOPED_TRACE(what);
    ASSERT_EQ(files::WriteAtomic(KeptPath(), text), "");
    Restart();
    // A refused file brings back nothing; a name that is no item is skipped alone.
    std::vector<std::string> expected = defaults.doll.savedItemStr;
    if (what == "not a name") {
      expected = saves::DecodeKeptLook(good, nullptr)->doll.savedItemStr;
      std::erase(expected, "hair05");
    }
    EXPECT_EQ(Look().doll.savedItemStr, expected);
    engine.reset();
  }
}

TEST_F(KeptLookTest, TheFileRoundTripsFloatsBitForBit) {
  saves::KeptLook look;
  look.doll.savedItemStr = {"hair05", "top01_girl1"};
  look.doll.savedHueFlt = {0.1f, 1.0f / 3.0f};
  look.doll.savedSatFlt = {0.7f, 0.5f};
  look.doll.savedBrightFlt = {0.123456789f, 0.5f};
  look.doll.savedContrastFlt = {0.5f, 0.999999f};
  look.doll.charactername = "Zoë \"Z\"";
  look.tree = {{"light_02", {0.25f, 0.5f, 0.5f, 0.5f}}};
  look.background = "art/backgrounds/bg03.svg";
  look.backgroundColour = ColourValues{0.3f, 0.6f, 0.4f, 0.5f};
  look.stickers = {{"sticker01", true, {12.5f, -7.25f, 0}, "Hello", {0.1f, 0.2f, 0.3f, 1}}};
  std::string error;
  auto back = saves::DecodeKeptLook(saves::EncodeKeptLook(look), &error);
  ASSERT_TRUE(back) << error;
  ExpectSameLook(*back, look);
}

}  // namespace
}  // namespace pw
