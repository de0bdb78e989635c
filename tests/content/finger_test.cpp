// Finger-sized on every device the game is for: on phones held either way, tablets and a
// desktop window, every screen of every scene is walked in the layout the window gets,
// and every control that a finger can press there is measured: at least 44 points on its
// smaller side, none laid over another.

#include <ostream>
#include <string>
#include <vector>

#include "menu/tutorial.hpp"
#include "platform/ui/layout.hpp"
#include "scene/game_core.hpp"
#include "tests/content/content_support.hpp"

namespace pw {
namespace {

using namespace test::shipped;

// Walks the menu, the tutorial and the dress-up scene once for each device, tapping from screen to
// screen and measuring the controls at each stop. SetUp sizes the window before a scene loads, so
// the walk runs in the layout that the size leads to. A panel that would cover the next button is
// closed first, because Press fails on a covered control. Measure also fails when there is nothing
// to press, since an empty screen would have no faults to report.
struct Device {
  const char* name;
  Vec2 points;
  float pixelsPerPoint;
  const char* layout;
};

// GoogleTest finds this by the argument's type, so it has to stay in Device's namespace. Failures
// then show the device's name.
void PrintTo(const Device& d, std::ostream* os) {
  *os << d.name;
}

// Sizes are width and height in points; times pixelsPerPoint they give the screen, so 844 x 390 at
// 3 is 2532 x 1170 pixels. The layout is what the game is expected to choose, and is never set
// from here.
const Device kDevices[] = {
    {"phone held sideways", {844, 390}, 3, "compact"},
    {"phone held upright", {390, 844}, 3, "upright"},
    {"tablet held sideways", {1024, 768}, 2, "roomy"},
    {"tablet held upright", {820, 1180}, 2, "upright"},
    {"wide tablet held sideways", {1180, 820}, 2, "roomy"},
    {"desktop window", {1280, 720}, 1, "roomy"},
};

class FingerTest : public test::ContentTest, public ::testing::WithParamInterface<Device> {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    const Device& d = GetParam();
    backend.SetScreenSize(d.points * d.pixelsPerPoint);
    backend.SetPixelsPerPoint(d.pixelsPerPoint);
  }
  /// Every control on screen now is finger-sized; `screen` names what is open.
  void Measure(const std::string& screen) {
    engine->Frame();
    // A wrong layout ends the measuring here, as sizes taken in it would say nothing about this
    // device.
    ASSERT_EQ(engine->layout().name, GetParam().layout);
    std::vector<std::string> faults = FingerFaults(*engine);
    std::string all;
    for (const std::string& f : faults) all += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << screen << ":" << all;
    EXPECT_FALSE(FingerTargets(*engine).empty()) << screen << ": nothing to press";
  }
  void PressAndMeasure(const std::string& path, const std::string& screen) {
    Press(path);
    engine->Frames(10);  // panels that slide in have arrived
    Measure(screen);
  }
};

TEST_P(FingerTest, TheMenuAndItsQuestions) {
  // Set before the scene loads, so that the menu opens with the privacy question.
  ads.eeaAnswer = ads::EeaStatus::InEea;
  Load("Menu");
  Measure("the privacy question");
  Press("/EUPolicyPanel/Agree");
  Measure("first run");
  PressAndMeasure("/BottomBar/SocialBtn", "the grown-up question");
  Press("/GrownUpGate/GateClose");
  PressAndMeasure("/BottomBar/ExitBtn", "the question before leaving");
  Press("/AskToExit/No");
  // A new engine stands for a later start of the game, with the privacy question already answered.
  MakeEngine(PW_SOURCE_CONTENT_DIR);
  Load("Menu");
  Measure("the menu");
}

TEST_P(FingerTest, EveryStepOfTheTutorial) {
  Load("Tutorial");
  // Thirteen is an upper limit; the loop ends sooner once Next leads out of the scene, where the
  // talk box can't be counted on.
  for (int step = 0; step < 13; ++step) {
    Measure("step " + std::to_string(step));
    Press("/TalkBox/Next");
    engine->Frames(15);
    if (engine->scene().name() != "Tutorial") break;
  }
}

TEST_P(FingerTest, TheDressUpScreenAndEachOfItsPanels) {
  Load("Game");
  Measure("the dress-up screen");
  PressAndMeasure(kGroups + "Group_hair", "a group's items");
  // Where the colours have a page of their own, its tab shows them, the wardrobe's the items.
  const bool paged = Shown(kRight + "/ColourTab");
  if (paged) PressAndMeasure(kRight + "/ColourTab", "the colours' page");
  // Back to the wardrobe's page, since the group buttons pressed next belong to it.
  if (paged) Press(kRight + "/DressTab");
  PressAndMeasure(kGroups + "text", "the text stickers");
  PressAndMeasure(kGrids + "TextGrid/sticker01", "a sticker");
  if (paged) PressAndMeasure(kRight + "/ColourTab", "a sticker's palette");
  PressAndMeasure(kRight + "/TreeTab", "the tree");
  PressAndMeasure(kRight + "/DressTab", "back to the wardrobe");
  PressAndMeasure(kTop + "SettingsBtn", "the settings");
  PressAndMeasure("/GUI/SettingPanel/LanguageList", "the list of languages");
  Press("/GUI/SettingPanel/LanguageList");
  Press("/GUI/SettingPanel/SettingsClose");
  // Gives the closing panel time to move away from the top bar's buttons.
  engine->Frames(10);
  PressAndMeasure(kTop + "ProfileBtn", "the profile page");
  Press("/ProfilePage/QuitProfileBtn");
  PressAndMeasure(kTop + "SaveBtn", "the save page");
  // The first tap fills the empty slot and the second finds it taken, which brings up the replace
  // question. Named is used because the object's own name holds a slash.
  Press(*Named("/slotsave1"));
  Press(*Named("/slotsave1"));
  engine->Frames(2);
  Measure("the replace question");
  Press("/ReplaceNotif/No");
  Press("/SaveLoadPage/BackBtn");
  PressAndMeasure(kLeft + "Doll2Btn", "the second doll's picker");
  Press("/GUI/Doll2Panel/SlotScroll/Slots/Doll2Slot1");
  Measure("two dolls");
  Press("/GUI/Doll2Panel/Doll2Close");
  PressAndMeasure(kTop + "HelpBtn", "the help");
  Press("/HelpPanel/HelpClose");
  PressAndMeasure(kTop + "ShareLookBtn", "the share panel");
  Press("/SharePanel/ShareClose");
  PressAndMeasure(kTop + "AlbumBtn", "the photo album");
  Press("/PhotoAlbum/AlbumClose");
  PressAndMeasure(kLeft + "Girl2", "the pose question");
  Press("/ChangePoseWarning/No");
  PressAndMeasure(kTop + "CameraBtn", "framing the photo");
  Press("/ReadyScreen/AcceptBtn");
  // The share question does not come at once after the photo is accepted, so the walk waits before
  // measuring it.
  engine->Frames(40);
  Measure("the share question");
  Press("/SharingNotif/No");
  engine->Frames(5);
  backend.QueueKey(Key::Back);
  engine->Frames(2);
  Measure("the question before leaving");
}

// GoogleTest allows only letters, digits and underscores in these names, so "desktop window"
// becomes "desktop_window". Device names must stay distinct, as two equal ones would clash.
INSTANTIATE_TEST_SUITE_P(Devices, FingerTest, ::testing::ValuesIn(kDevices), [](const auto& info) {
  std::string n = info.param.name;
  for (char& c : n)
    if (c == ' ') c = '_';
  return n;
});

}  // namespace
}  // namespace pw
