// The doll in progress comes back after the game is closed and started again.

#include <array>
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

// Drives the dress-up scene, destroys its engine, builds another over the same data folder and
// compares looks captured from the live scene on both sides. Dress() makes the changes, Look()
// captures them through GameCore's parts, and Restart() is the quit and the new start in one. The
// JSON file at KeptPath() links the two engines. Cases that plant a file of their own reset the
// engine before writing, since a closing engine writes that file too.
class KeptLookTest : public test::ContentTest {
 protected:
  GameCore& core() { return Comp<GameCore>("/Game"); }
  /// The parts the doll in progress keeps: all but the second doll.
  saves::Look Look() {
    saves::LookParts parts = core().LookPartsOf(Find("/Stickers"));
    parts.doll2 = nullptr;
    return saves::CaptureLook(parts);
  }
  std::string KeptPath() { return (dataDir / "doll-in-progress.json").string(); }
  /// Closes the game (the scene goes with the engine) and starts it in the dress-up scene.
  void Restart() {
    // dataDir is left as it was, so the new engine finds what the old one wrote. Components
    // fetched earlier belong to the old scene.
    MakeEngine(PW_SOURCE_CONTENT_DIR);
    Load("Game");
  }
  // The order matters, because a slider acts on what was chosen last: hue and brightness go to the
  // hair, saturation to the background, the tint to the sticker, and the last hue to the tree's
  // decor.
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
    // Her own words on the sticker.
    Press(kColour + "/TintRow/Words");
    for (const char* c : {"H", "i", "!"}) {
      backend.QueueText(c);
      engine->Frames(2);
    }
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

TEST_F(KeptLookTest, TheLookComesBackAfterAQuit) {
  Load("Game");
  Dress();
  engine->Frame();
  const saves::Look before = Look();
  // Without these checks a dressing that had no effect would pass, because two default looks are
  // equal as well.
  ASSERT_EQ(before.background->picture, "art/backgrounds/bg03.svg");
  ASSERT_TRUE(before.background->colour);
  ASSERT_TRUE((*before.stickers)[0].shown);
  ASSERT_TRUE((*before.stickers)[0].text.ends_with("Hi!"));
  ASSERT_EQ(before.pose, "girl2");

  Restart();
  EXPECT_EQ(Look(), before);
  EXPECT_EQ(core().myname->text, "Mia");
}

TEST_F(KeptLookTest, ADollWithoutANameComesBackWithTheNamePlatesHint) {
  Load("Game");
  const std::string hint = core().myname->text;
  ASSERT_FALSE(hint.empty());
  Press(kGroups + "Group_hair");
  Press(kGrids + "ItemGrid/item4");
  Restart();
  // Proves that the look was read back; otherwise the hint could still stand simply because
  // nothing had been restored.
  ASSERT_EQ(Look().doll->back().name, "hair05");
  EXPECT_EQ(core().myname->text, hint);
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
  // The second tap takes the hair off, but the file, read straight away, must still hold the
  // earlier look. Another 25 frames, 1.25 seconds, let the removal through.
  Press(kGrids + "ItemGrid/item4");
  EXPECT_EQ(files::ReadAll(KeptPath()), first) << "written again within the second";
  engine->Frames(25);
  EXPECT_EQ(files::ReadAll(KeptPath())->find("hair05"), std::string::npos);
}

TEST_F(KeptLookTest, AnUnreadableFileLeavesTheDefaultsAndIsReplaced) {
  Load("Game");
  const saves::Look defaults = Look();
  Press(kGroups + "Group_hair");
  Press(kGrids + "ItemGrid/item4");
  Restart();  // writes the file at the quit
  std::string good = *files::ReadAll(KeptPath());
  // The engine has to be gone before a file is planted, or its closing write could replace the
  // planted text.
  engine.reset();

  std::string flipped = good;
  // find() gives the opening quote and the next character is the i, so the key becomes "Xtems" in
  // otherwise intact JSON.
  flipped[flipped.find("\"items\"") + 1] = 'X';
  std::string badName = good;
  badName.replace(badName.find("hair05"), 6, "../../etc/passwd");
  // The huge case puts 307200 spaces before the good text; JSON allows leading blanks, so only the
  // length sets it apart.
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
    std::vector<saves::LookPiece> expected = *defaults.doll;
    // The expectation starts from the good file's doll instead of the defaults, because the pieces
    // beside hair05 still have to come back.
    if (what == "not a name") {
      expected = *saves::DecodeKeptLook(good, nullptr)->doll;
      std::erase_if(expected, [](const saves::LookPiece& p) { return p.name == "hair05"; });
    }
    EXPECT_EQ(Look().doll, expected);
    engine.reset();
  }
}

// A file is outside input: what it asks of the scene is kept within what the scene offers.
TEST_F(KeptLookTest, AFileAsksTheSceneForNothingItDoesNotOffer) {
  Load("Game");
  const saves::Look defaults = Look();
  engine.reset();
  saves::Look asked = defaults;
  asked.background->picture = "art/backgrounds/../../../etc/passwd";
  asked.tree = {{{"no_such_decor", {}}, {"hair05", {}}}};  // an item is no decor
  (*asked.stickers)[0] = {"sticker01", true, {5000, -5000, 3}, "Hi", false, {3, -1, 0.5f, 2}};
  asked.stickers->push_back({"not_a_sticker", true, {}, "x", false, {}});
  ASSERT_EQ(files::WriteAtomic(KeptPath(), saves::EncodeKeptLook(asked)), "");
  Restart();
  const saves::Look now = Look();
  EXPECT_EQ(now.background->picture, defaults.background->picture);
  EXPECT_TRUE(now.tree->empty());
  const saves::LookSticker& sticker = (*now.stickers)[0];
  // Far off the screen, it comes back at the edge of the stage it may be dragged on.
  const Drag& stage = *Find("/Stickers/sticker01")->Get<Drag>();
  // x was asked as 5000 and y as -5000, so they end at opposite limits; z, asked as 3, passes
  // unchanged.
  EXPECT_EQ(sticker.position, (std::array<float, 3>{stage.stageMax.x, stage.stageMin.y, 3}));
  // Channels are held between 0 and 1: 3 becomes 1, -1 becomes 0, 0.5 stays, and the alpha of 2
  // becomes 1.
  EXPECT_EQ(sticker.color, (std::array<float, 4>{1, 0, 0.5f, 1}));
  EXPECT_TRUE(sticker.shown);
  EXPECT_EQ(now.stickers->size(), defaults.stickers->size());
}

// A value such as 1/3 has no short decimal form: written with six digits, 0.333333 would read back
// as another float. The quotes and the ë in the name exercise escaping and UTF-8.
TEST_F(KeptLookTest, TheFileRoundTripsFloatsBitForBit) {
  saves::Look look;
  look.doll = {{"hair05", {0.1f, 0.7f, 0.123456789f, 0.5f}},
               {"top01_girl1", {1.0f / 3.0f, 0.5f, 0.5f, 0.999999f}}};
  look.profile = saves::LookProfile{"Zoë \"Z\"", "", "", ""};
  look.pose = "girl1";
  look.tree = {{{"light_02", {0.25f, 0.5f, 0.5f, 0.5f}}}};
  look.background =
      saves::LookBackground{"art/backgrounds/bg03.svg", ColourValues{0.3f, 0.6f, 0.4f, 0.5f}};
  look.stickers = {{{"sticker01", true, {12.5f, -7.25f, 0}, "Hello", false, {0.1f, 0.2f, 0.3f, 1}},
                    {"sticker02", false, {0, 0, 0}, "Hi!", true, {1, 1, 1, 1}}}};
  std::string error;
  auto back = saves::DecodeKeptLook(saves::EncodeKeptLook(look), &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, look);
}

}  // namespace
}  // namespace pw
