// A player's walk through the shipped scenes on the headless engine: every screen is
// reached by tapping its real buttons where they are drawn, and each tap does what the
// screen promises.

#include <filesystem>
#include <string>
#include <vector>

#include "colour/colour.hpp"
#include "menu/menu.hpp"
#include "model/doll.hpp"
#include "platform/engine/audio.hpp"
#include "platform/ui/layout.hpp"
#include "saves/format/save_file.hpp"
#include "saves/page_save.hpp"
#include "scene/game_core.hpp"
#include "scene/grown_up_gate.hpp"
#include "scene/links.hpp"
#include "tests/content/content_support.hpp"
#include "view/pinch_zoom.hpp"

namespace pw {
namespace {

using namespace test::shipped;

const std::string kDoll2Panel = "/GUI/Doll2Panel/";

class WalkTest : public test::ContentTest {
 protected:
  GameCore& core() { return Comp<GameCore>("/Game"); }
  Object& doll() { return core().doll->object(); }
  Object& doll2() { return core().doll2->object(); }

  std::vector<std::string> Children(const Object& o) {
    std::vector<std::string> out;
    for (size_t i = 0; i < o.childCount(); ++i)
      if (!o.child(i)->pendingDestroy()) out.push_back(o.child(i)->name());
    return out;
  }
  std::vector<std::string> Strings(const Json& list) {
    std::vector<std::string> out;
    for (auto& v : list) out.push_back(v.get<std::string>());
    return out;
  }
  bool Wears(const std::string& name) {
    for (auto& n : Children(doll()))
      if (n == name) return true;
    return false;
  }
  /// Frames until the scene of that name is live (a load behind a progress bar).
  void FramesUntilScene(const std::string& name) {
    for (int i = 0; i < 30 && engine->scene().name() != name; ++i) engine->Frame();
    ASSERT_EQ(engine->scene().name(), name);
    engine->Frames(2);
  }
  void Type(const std::string& text) {
    backend.QueueText(text);
    engine->Frame();
  }
  void Back() {
    backend.QueueKey(Key::Back);
    engine->Frame();
  }
  /// Types an answer to the grown-up question on its pad: the right product opens the
  /// link; a wrong one opens nothing and the question stays, resting, until it is closed.
  void AnswerGate(bool right) {
    ASSERT_TRUE(Shown("/GrownUpGate"));
    const int product = Comp<GrownUpGate>("/" + engine->scene().name()).rightAnswer();
    for (char digit : std::to_string(right ? product : product + 1))
      Press("/GrownUpGate/Digit" + std::string(1, digit));
    Press("/GrownUpGate/GateOk");
  }
  void MainScreenIsBack() {
    EXPECT_TRUE(Shown("/GUI"));
    EXPECT_TRUE(Shown("/GUI/SelectionScreen"));
    EXPECT_FALSE(Shown("/ProfilePage"));
    EXPECT_FALSE(Shown("/SaveLoadPage"));
    EXPECT_FALSE(Shown("/ReadyScreen"));
    EXPECT_EQ(RunState::Get().currentState, GameState::PlayState);
  }
};

TEST_F(WalkTest, DressUpBrowsingColouringAndTheTree) {
  Load("Game");
  MainScreenIsBack();
  EXPECT_TRUE(Shown(kGrids + "SkinGrid"));
  const Json& m = test::Manifest();
  EXPECT_EQ(Children(doll()), Strings(m["defaults"]["doll"]["defaultDollItems"]));

  // A group, an item, and the colour sliders on it.
  Press(kGroups + "Group_hair");
  EXPECT_TRUE(Shown(kGrids + "ItemGrid"));
  EXPECT_FALSE(Shown(kGrids + "SkinGrid"));
  Press(kGrids + "ItemGrid/item4");
  ASSERT_TRUE(Wears("hair05"));
  Object* hair = RunState::Get().lastItem.get();
  ASSERT_NE(hair, nullptr);
  EXPECT_EQ(hair->name(), "hair05");
  Press(kColour + "/HueRow/Slider");
  Press(kColour + "/SatRow/Slider");
  for (Sprite* s : {hair->Get<Sprite>(), hair->child(0)->Get<Sprite>()}) {
    ASSERT_NE(s->material, nullptr);
    EXPECT_NEAR(s->material->GetFloat("_HueShift"), 0.5f, 0.01f);  // the middle of the track
  }
  Press(kGrids + "ItemGrid/item4");  // off again
  EXPECT_FALSE(Wears("hair05"));

  // Every group shows its items for the pose, and every item button puts its item on.
  // (The group buttons are picked first: the hint's button goes while frames pass.)
  std::vector<Button*> groupButtons;
  for (Button* b : All<Button>())
    if (b->onClick.Calls("GameCore", "CreateNewItemButtons")) groupButtons.push_back(b);
  for (Button* b : groupButtons) {
    SCOPED_TRACE(b->object().name());
    b->Click();
    engine->Frame();
    const auto* list = core().shownItems;
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(list->empty());
    for (size_t i = 0; i < list->size(); ++i) {
      Object* button = core().itemButtons[i].get();
      ASSERT_TRUE(button->activeSelf());
      EXPECT_EQ(button->child(0)->Get<Sprite>()->picture,
                (*list)[i]->object().Get<Sprite>()->picture);
      if (!core().doll->HasItemEquipped((*list)[i].get())) {
        button->Get<Button>()->Click();
        EXPECT_TRUE(Wears((*list)[i]->object().name())) << (*list)[i]->object().name();
      }
    }
    engine->Frame();
  }

  // Skins, backgrounds and text stickers.
  Press(kGroups + "skin");
  Press(kGrids + "SkinGrid/skin5");
  EXPECT_TRUE(Wears("skin5_girl1"));
  EXPECT_FALSE(Wears("skin2_girl1"));
  Press(kGroups + "scene");
  Press(kGrids + "SceneGrid/bg03");
  EXPECT_EQ(core().Background->Get<TextureWidget>()->texture->path(), "art/backgrounds/bg03.svg");
  Press(kGroups + "text");
  Press(kGrids + "TextGrid/sticker01");
  EXPECT_TRUE(Shown("/Stickers/sticker01"));
  EXPECT_TRUE(Shown(kColour + "/TintRow"));
  EXPECT_FALSE(Shown(kColour + "/HueRow"));
  Label& words = Comp<Label>("/Stickers/sticker01");
  Color before = words.color;
  Press(kColour + "/TintRow/Picker");
  EXPECT_FALSE(words.color == before);
  // Stickers can be moved by a finger.
  Vec3 at = Find("/Stickers/sticker01")->position();
  DragBy(Find("/Stickers/sticker01/Picture")->position().xy(), {60, -40});
  EXPECT_NEAR(Find("/Stickers/sticker01")->position().x, at.x + 60, 1);
  Press(kGroups + "Group_hair");
  Press(kGrids + "ItemGrid/item1");
  EXPECT_TRUE(Shown(kColour + "/HueRow"));
  EXPECT_FALSE(Shown(kColour + "/TintRow"));

  // Undress keeps what may not be taken off.
  Press(kTop + "UndressBtn");
  engine->Frame();
  for (const std::string& n : Children(doll())) {
    SCOPED_TRACE(n);
    auto* item = engine->resources().FindTemplate(n)->Get<EquippableItem>();
    EXPECT_FALSE(core().CanBeTakenOff(item));
  }

  // The tree: big in the doll's place for decorating, then small beside her again.
  Press(kRight + "/TreeTab");
  EXPECT_TRUE(Shown(kTree));
  EXPECT_FALSE(Shown(kDress));
  EXPECT_FALSE(doll().activeSelf());
  Object& tree = *core().currentTree.get();
  EXPECT_EQ(tree.localScale(), (Vec3{1, 1, 1}));
  Press(kTree + "/DecorGroupScroll/Groups/group1");  // the lights
  size_t decor = tree.childCount();
  Press(kTree + "/DecorScroll/DecorGrid/item1");
  engine->Frame();
  EXPECT_EQ(tree.child(tree.childCount() - 1)->name(), "light_02");
  EXPECT_EQ(tree.childCount(), decor);  // in place of the default lights
  Press(kRight + "/DressTab");
  EXPECT_TRUE(doll().activeSelf());
  EXPECT_LT(tree.localScale().x, 1);
  Press(kTop + "TreeBtn");
  EXPECT_FALSE(tree.activeSelf());
  EXPECT_EQ(Comp<Sprite>(kTop + "TreeBtn").picture, core().treeoff);
  Press(kTop + "TreeBtn");
  EXPECT_TRUE(tree.activeSelf());

  // Mirror, pose change behind its warning.
  Press(kLeft + "MirrorBtn");
  EXPECT_LT(doll().localScale().x, 0);
  Press(kLeft + "MirrorBtn");
  EXPECT_GT(doll().localScale().x, 0);
  Press(kLeft + "Girl2");
  ASSERT_TRUE(Shown("/ChangePoseWarning"));
  Press("/ChangePoseWarning/No");
  EXPECT_EQ(RunState::Get().currentPose, PoseType::girl1);
  Press(kLeft + "Girl2");
  Press("/ChangePoseWarning/Yes");
  EXPECT_FALSE(Shown("/ChangePoseWarning"));
  EXPECT_EQ(RunState::Get().currentPose, PoseType::girl2);
  engine->Frame();
  EXPECT_EQ(Children(doll()), Strings(m["defaults"]["doll"]["defaultGroupItems2"]));
  Comp<Button>(kGroups + "Group_tops").Click();  // further down the column
  EXPECT_EQ(core().itemButtons[0]->child(0)->Get<Sprite>()->picture->path(),
            "art/items/tops/top01_girl2.svg");
}

TEST_F(WalkTest, ProfileSavePagesLoadAndSecondDoll) {
  Load("Game");
  // The profile page: name, job, sign and story.
  Press(kTop + "ProfileBtn");
  ASSERT_TRUE(Shown("/ProfilePage"));
  EXPECT_FALSE(Shown("/GUI"));
  EXPECT_EQ(doll().localPosition(), core().smallPos->localPosition());
  Press("/ProfilePage/NameInput");
  Type("Mia");
  Press("/ProfilePage/JobInput");
  Type("Florist");
  Press("/ProfilePage/BioInput");
  Type("Loves tulips");
  Press("/ProfilePage/SignLeo");
  EXPECT_EQ(core().CharacterZodiac->text, "\u264c Leo");
  Press("/ProfilePage/QuitProfileBtn");
  EXPECT_EQ(core().myname->text, "Mia");
  EXPECT_EQ(core().myjob->text, "Florist");
  MainScreenIsBack();

  // Saving from the profile page, into a slot of each page.
  const std::vector<std::string> outfit = Children(doll());
  Press(kTop + "ProfileBtn");
  Press("/ProfilePage/SaveProfileBtn");
  ASSERT_TRUE(Shown("/SaveLoadPage"));
  EXPECT_EQ(core().SaveLoadLabel->shown(), "SAVE GAME");
  Object& page = *Find("/SaveLoadPage/Page");
  ASSERT_EQ(page.childCount(), 8u);
  Press(*page.child(0));
  EXPECT_TRUE(files::Exists(saves::SlotFilePath(engine->dataPath(), "/slotsave1")));
  EXPECT_TRUE(Shown("/SaveLoadPage/Notif"));
  EXPECT_EQ(core().ShowNotifSaveLoad->text, "Doll is saved!");
  EXPECT_EQ(SlotLabel(*page.child(0))->text, "Mia");
  Press("/SaveLoadPage/2");
  EXPECT_EQ(page.child(0)->name(), "/slotsave9");
  EXPECT_EQ(page.child(7)->name(), "/slotsave16");
  EXPECT_TRUE(Shown("/SaveLoadPage/2/Current"));
  EXPECT_FALSE(Shown("/SaveLoadPage/1/Current"));
  // Slots never used read as empty on every page, not as blank cards.
  EXPECT_EQ(SlotLabel(*page.child(7))->text, "Empty Slot");
  Press(*page.child(2));
  EXPECT_TRUE(files::Exists(saves::SlotFilePath(engine->dataPath(), "/slotsave11")));
  Press("/SaveLoadPage/3");
  EXPECT_EQ(page.child(7)->name(), "/slotsave24");
  Press("/SaveLoadPage/1");
  EXPECT_EQ(SlotLabel(*page.child(0))->text, "Mia");
  Press("/SaveLoadPage/BackBtn");
  MainScreenIsBack();

  // Loading brings the saved doll back after the outfit and profile changed.
  Press(kTop + "UndressBtn");
  engine->Frame();
  core().CharacterName->SetValue("Someone else");
  Press(kTop + "LoadBtn");
  EXPECT_EQ(core().SaveLoadLabel->shown(), "LOAD GAME");
  Press(*page.child(5));  // an empty slot
  EXPECT_EQ(core().ShowNotifSaveLoad->text, "No game to load.");
  Press(*page.child(0));
  engine->Frame();
  MainScreenIsBack();
  EXPECT_EQ(Children(doll()), outfit);
  EXPECT_EQ(core().myname->text, "Mia");
  EXPECT_EQ(core().CharacterBio->value, "Loves tulips");

  // The saved doll beside the first: which one the fingers move, mirror, hide.
  Press(kLeft + "Doll2Btn");
  ASSERT_TRUE(Shown(kDoll2Panel));
  // One card per slot, greyed and not choosable where no doll is saved.
  const std::string cards = kDoll2Panel + "SlotScroll/Slots/Doll2Slot";
  EXPECT_EQ(Comp<Label>(cards + "1/Name").text, "1. Mia");
  EXPECT_EQ(Comp<Label>(cards + "2/Name").text, "2. Empty Slot");
  EXPECT_FALSE(Comp<Button>(cards + "2").enabled());
  Tap(*Find(cards + "2"));
  engine->Frames(2);
  EXPECT_FALSE(doll2().activeSelf());
  Press(cards + "1");
  engine->Frames(2);
  ASSERT_TRUE(doll2().activeSelf());
  EXPECT_EQ(Children(doll2()), outfit);
  Press(kDoll2Panel + "MoveDoll2");
  EXPECT_TRUE(doll2().Get<PinchZoom>()->enabled());
  EXPECT_FALSE(doll().Get<PinchZoom>()->enabled());
  Press(kDoll2Panel + "MirrorDoll2");
  EXPECT_LT(doll2().localScale().x, 0);
  Press(kDoll2Panel + "MoveDoll1");
  EXPECT_TRUE(doll().Get<PinchZoom>()->enabled());
  // A second choice loads again; the list scrolls to slot 11.
  DragBy(Find(cards + "5")->position().xy(), {0, 260});
  engine->Frame();
  Press(cards + "11");
  engine->Frames(2);
  EXPECT_EQ(Children(doll2()), outfit);
  Press(kDoll2Panel + "HideDoll2");
  EXPECT_FALSE(doll2().activeSelf());
  Press(kDoll2Panel + "Doll2Close");
  EXPECT_FALSE(Shown(kDoll2Panel));
}

TEST_F(WalkTest, PhotoSettingsHelpTipsAndExitQuestion) {
  Load("Game");
  // A photo, shared. The framing starts with her whole inside the frame, feet included.
  Press(kTop + "CameraBtn");
  ASSERT_TRUE(Shown("/ReadyScreen"));
  const float half = GameCore::kDollHalfHeight * doll().localScale().y;
  EXPECT_GE(doll().position().y - half, -540 + GameCore::kPhotoFrameBorder - 0.5f);
  EXPECT_LE(doll().position().y + half, 540 - GameCore::kPhotoFrameBorder + 0.5f);
  EXPECT_FALSE(Shown("/GUI"));
  Press("/ReadyScreen/AcceptBtn");
  EXPECT_TRUE(Shown("/gameTitle"));
  engine->Frames(30);
  ASSERT_TRUE(Shown("/SharingNotif"));
  ASSERT_EQ(photos.gallerySaves.size(), 1u);
  Press("/SharingNotif/Yes");
  ASSERT_EQ(photos.shares.size(), 1u);
  EXPECT_EQ(photos.shares[0].message, "Here is my character~");
  MainScreenIsBack();
  EXPECT_FALSE(Shown("/gameTitle"));
  // Another, declined; and the framing screen's way back.
  Press(kTop + "CameraBtn");
  Press("/ReadyScreen/AcceptBtn");
  engine->Frames(30);
  Press("/SharingNotif/No");
  EXPECT_FALSE(Shown("/SharingNotif"));
  Press(kTop + "CameraBtn");
  Press("/ReadyScreen/CancelBtn");
  MainScreenIsBack();

  // Settings slide in; music off; the store links; slide out.
  Object& panel = *core().SettingPanel.get();
  Vec3 away = panel.localPosition();
  Press(kTop + "SettingsBtn");
  engine->Frames(20);
  EXPECT_EQ(panel.localPosition(), panel.Get<PositionTween>()->to);
  AudioSource& music = *Find("/Game")->Get<AudioSource>();
  ASSERT_TRUE(music.enabled());
  Press("/GUI/SettingPanel/MusicBtn");
  EXPECT_FALSE(music.enabled());
  EXPECT_EQ(engine->settings().GetInt("music"), 0);
  Press("/GUI/SettingPanel/MusicBtn");
  EXPECT_TRUE(music.enabled());
  // Every link out asks a grown-up first; a wrong answer, or closing, opens nothing.
  Press("/GUI/SettingPanel/RateBtn");
  EXPECT_TRUE(backend.openedUrls().empty());
  AnswerGate(false);
  EXPECT_TRUE(Shown("/GrownUpGate")) << "a wrong answer rests, then asks again";
  Back();
  EXPECT_FALSE(Shown("/GrownUpGate"));
  Press("/GUI/SettingPanel/RateBtn");
  Back();
  EXPECT_FALSE(Shown("/GrownUpGate"));
  EXPECT_TRUE(backend.openedUrls().empty());
  Press("/GUI/SettingPanel/RateBtn");
  AnswerGate(true);
  Press("/GUI/SettingPanel/MoreGamesBtn");
  AnswerGate(true);
  ASSERT_EQ(backend.openedUrls().size(), 2u);
  EXPECT_EQ(backend.openedUrls()[0], Links::Android_Rate);
  EXPECT_EQ(backend.openedUrls()[1], Links::Android_Dev);
  Press("/GUI/SettingPanel/SettingsClose");
  engine->Frames(20);
  engine->Frames(20);
  EXPECT_EQ(panel.localPosition(), away);

  // Help replaces the side panels until it is closed; the tip closes.
  Press(kTop + "HelpBtn");
  EXPECT_TRUE(Shown("/HelpPanel"));
  EXPECT_FALSE(Shown("/GUI/LeftPanel"));
  EXPECT_FALSE(Shown(kRight));
  Press("/HelpPanel/HelpClose");
  EXPECT_FALSE(Shown("/HelpPanel"));
  EXPECT_TRUE(Shown(kRight));
  // A tap anywhere on the tip closes it; the hint removes itself, or goes at a tap.
  Press("/GUI/Tip/Bubble");
  EXPECT_FALSE(Shown("/GUI/Tip"));
  engine->Frames(70);
  EXPECT_EQ(Find("/GUI/Hint"), nullptr);
  Load("Game");
  Press("/GUI/Hint/Bubble");
  engine->Frame();
  EXPECT_EQ(Find("/GUI/Hint"), nullptr);
}

// Back closes the topmost panel or dialog; only the plain dress-up screen asks to leave,
// and there Back again means "no".
TEST_F(WalkTest, BackClosesEachPanelThenAsksToLeave) {
  Load("Game");
  struct Case {
    const char* name;
    std::vector<std::string> presses;  // what opens it
    std::string panel;                 // shown before Back, hidden after
  };
  const std::vector<Case> cases = {
      {"profile", {kTop + "ProfileBtn"}, "/ProfilePage"},
      {"save page", {kTop + "SaveBtn"}, "/SaveLoadPage"},
      {"load page", {kTop + "LoadBtn"}, "/SaveLoadPage"},
      {"photo framing", {kTop + "CameraBtn"}, "/ReadyScreen"},
      {"help", {kTop + "HelpBtn"}, "/HelpPanel"},
      {"second doll", {kLeft + "Doll2Btn"}, "/GUI/Doll2Panel"},
      {"pose warning", {kLeft + "Girl2"}, "/ChangePoseWarning"},
      {"settings", {kTop + "SettingsBtn"}, "/GUI/SettingsVeil"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::string& p : c.presses) Press(p);
    engine->Frames(20);
    ASSERT_TRUE(Shown(c.panel));
    Back();
    engine->Frames(20);
    EXPECT_FALSE(Shown(c.panel));
    EXPECT_FALSE(Shown("/AskToExitNotif"));
    MainScreenIsBack();
  }
  // The settings slid away again.
  Object& settings = *core().SettingPanel.get();
  EXPECT_EQ(settings.localPosition(), settings.Get<PositionTween>()->from);

  // A dialog over a page closes before the page: the replace question over the save page.
  Press(kTop + "SaveBtn");
  Press(*Named("/slotsave1"));
  Press(*Named("/slotsave1"));
  ASSERT_TRUE(Shown("/ReplaceNotif"));
  Back();
  EXPECT_FALSE(Shown("/ReplaceNotif"));
  EXPECT_TRUE(Shown("/SaveLoadPage"));
  Back();
  MainScreenIsBack();

  // The Tree tab goes back to the Wardrobe tab before anything asks.
  Press(kRight + "/TreeTab");
  ASSERT_TRUE(Shown(kTree));
  Back();
  EXPECT_FALSE(Shown(kTree));
  EXPECT_TRUE(Shown(kDress));
  EXPECT_FALSE(Shown("/AskToExitNotif"));

  // The plain screen asks; Back on the question is "no".
  Back();
  ASSERT_TRUE(Shown("/AskToExitNotif"));
  Back();
  EXPECT_FALSE(Shown("/AskToExitNotif"));
  EXPECT_FALSE(engine->quitRequested());
  MainScreenIsBack();
}

// A doll without a name stays without one: the hint is shown, never stored. And a save
// onto a saved doll asks first, naming both.
TEST_F(WalkTest, UnnamedDollAndTheReplaceQuestion) {
  Load("Game");
  const std::string plate = kTop + "NamePlate/";
  EXPECT_EQ(Comp<Label>(plate + "MyName").text, "Your Character");
  Press(kTop + "SaveBtn");
  Press(*Named("/slotsave1"));
  EXPECT_EQ(core().ShowNotifSaveLoad->text, "Doll is saved!");
  auto first = saves::ReadSaveFile(saves::SlotFilePath(engine->dataPath(), "/slotsave1"));
  ASSERT_TRUE(first.record);
  EXPECT_EQ(first.record->charactername, "");
  EXPECT_EQ(SlotLabel(*Named("/slotsave1"))->text, "Your Character");
  // The message goes with the page it was about.
  Press("/SaveLoadPage/2");
  EXPECT_FALSE(Shown("/SaveLoadPage/Notif"));
  Press("/SaveLoadPage/1");
  Press("/SaveLoadPage/BackBtn");

  // Named now, saved over the first: asked, kept, then asked again and replaced.
  Press(kTop + "ProfileBtn");
  Press("/ProfilePage/NameInput");
  Type("Rosie");
  Press("/ProfilePage/QuitProfileBtn");
  Press(kTop + "SaveBtn");
  Press(*Named("/slotsave2"));  // an empty slot: saved at once, and said so
  EXPECT_TRUE(Shown("/SaveLoadPage/Notif"));
  Press(*Named("/slotsave1"));
  ASSERT_TRUE(Shown("/ReplaceNotif"));
  EXPECT_EQ(Comp<Label>("/ReplaceNotif/Title").text, "Replace Your Character?");
  EXPECT_NE(Comp<Label>("/ReplaceNotif/Message").text.find("Save Rosie here"), std::string::npos);
  Press("/ReplaceNotif/No");
  EXPECT_FALSE(Shown("/ReplaceNotif"));
  EXPECT_FALSE(Shown("/SaveLoadPage/Notif")) << "kept: nothing was saved this time";
  EXPECT_EQ(engine->settings().GetString("/slotsave1"), "Your Character");
  Press(*Named("/slotsave1"));
  Press("/ReplaceNotif/Yes");
  EXPECT_FALSE(Shown("/ReplaceNotif"));
  EXPECT_EQ(engine->settings().GetString("/slotsave1"), "Rosie");
  EXPECT_EQ(SlotLabel(*Named("/slotsave1"))->text, "Rosie");
  EXPECT_EQ(core().ShowNotifSaveLoad->text, "Doll is saved!");
  Press("/SaveLoadPage/BackBtn");

  // A save of an older version that stored the hint loads as a doll without a name.
  saves::Save old = *first.record;
  old.charactername = "Your Character";
  ASSERT_EQ(saves::WriteSaveFile(saves::SlotFilePath(engine->dataPath(), "/slotsave2"), old), "");
  Press(kTop + "LoadBtn");
  Press(*Named("/slotsave2"));
  MainScreenIsBack();
  EXPECT_EQ(core().CharacterName->value, "");
  EXPECT_EQ(Comp<Label>(plate + "MyName").text, "Your Character");
  EXPECT_EQ(Comp<Label>(plate + "MyJob").text, "Tap here to write her profile");
  // The camera's way back keeps the hints too.
  Press(kTop + "CameraBtn");
  Press("/ReadyScreen/CancelBtn");
  EXPECT_EQ(Comp<Label>(plate + "MyName").text, "Your Character");
}

// The sign is the player's data: stored in English and shown in her language, and a sign
// saved in another language or unknown to the game shows and saves as it was written.
TEST_F(WalkTest, AZodiacSignOfAnyLanguageLoadsAndSavesAsWritten) {
  Load("Game");
  engine->SetLanguage("pl");
  struct Case {
    const char* slot;
    const char* stored;
    const char* shown;
  } cases[] = {{"/slotsave1", "\u2648 Aries", "\u2648 Baran"},
               {"/slotsave2", "\u2648 Widder", "\u2648 Widder"},
               {"/slotsave3", "Dragon", "Dragon"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    saves::Save record = core().CreateSaveRecord();
    record.characterzodiac = c.stored;
    ASSERT_EQ(saves::WriteSaveFile(saves::SlotFilePath(engine->dataPath(), c.slot), record), "");
    Press(kTop + "LoadBtn");
    Press(*Named(c.slot));
    MainScreenIsBack();
    EXPECT_EQ(core().CharacterZodiac->shown(), c.shown);
    Press(kTop + "SaveBtn");
    Press(*Named("/slotsave8"));
    if (Shown("/ReplaceNotif")) Press("/ReplaceNotif/Yes");
    Press("/SaveLoadPage/BackBtn");
    auto again = saves::ReadSaveFile(saves::SlotFilePath(engine->dataPath(), "/slotsave8"));
    ASSERT_TRUE(again.record) << again.error.Message();
    EXPECT_EQ(again.record->characterzodiac, c.stored);
  }
}

// The screen shows its state: what she wears, the open group, the chosen sign, which
// doll the fingers move, and the Tree tab always shows the tree.
TEST_F(WalkTest, MarksFollowWhatIsWornOpenAndChosen) {
  Load("Game");
  auto framed = [&](const std::string& path) {
    return Comp<Sprite>(path).picture->path().find("item_frame_selected") != std::string::npos;
  };
  auto chosen = [&](const std::string& path) { return Shown(path + "/Chosen"); };
  Press(kGroups + "Group_hair");
  engine->Frame();
  EXPECT_TRUE(chosen(kGroups + "Group_hair"));
  EXPECT_FALSE(chosen(kGroups + "skin"));
  EXPECT_FALSE(framed(kGrids + "ItemGrid/item4"));
  Press(kGrids + "ItemGrid/item4");
  engine->Frame();
  EXPECT_TRUE(framed(kGrids + "ItemGrid/item4"));
  Press(kGrids + "ItemGrid/item4");  // off again
  engine->Frames(2);
  EXPECT_FALSE(framed(kGrids + "ItemGrid/item4"));
  Press(kGroups + "scene");
  engine->Frame();
  EXPECT_TRUE(chosen(kGroups + "scene"));
  EXPECT_FALSE(chosen(kGroups + "Group_hair"));
  Press(kGrids + "SceneGrid/bg03");
  engine->Frame();
  EXPECT_TRUE(framed(kGrids + "SceneGrid/bg03"));
  EXPECT_FALSE(framed(kGrids + "SceneGrid/bg04"));

  Press(kTop + "ProfileBtn");
  Press("/ProfilePage/SignLeo");
  engine->Frame();
  EXPECT_TRUE(chosen("/ProfilePage/SignLeo"));
  EXPECT_FALSE(chosen("/ProfilePage/SignAries"));
  Press("/ProfilePage/QuitProfileBtn");

  // The pose she has.
  engine->Frame();
  EXPECT_TRUE(chosen(kLeft + "Girl1"));
  EXPECT_FALSE(chosen(kLeft + "Girl2"));
  Press(kLeft + "MirrorBtn");
  engine->Frame();
  EXPECT_TRUE(chosen(kLeft + "MirrorBtn"));

  // One doll: no mark; two: over the one the fingers move.
  EXPECT_FALSE(Shown("/MoveMark"));
  Press(kTop + "SaveBtn");
  Press(*Named("/slotsave1"));
  Press("/SaveLoadPage/BackBtn");
  Press(kLeft + "Doll2Btn");
  Press(kDoll2Panel + "SlotScroll/Slots/Doll2Slot1");
  engine->Frame();
  ASSERT_TRUE(Shown("/MoveMark"));
  EXPECT_NEAR(Find("/MoveMark")->position().x, doll().position().x, 1);
  EXPECT_TRUE(chosen(kDoll2Panel + "MoveDoll1"));
  Press(kDoll2Panel + "MoveDoll2");
  engine->Frame();
  EXPECT_NEAR(Find("/MoveMark")->position().x, doll2().position().x, 1);
  EXPECT_TRUE(chosen(kDoll2Panel + "MoveDoll2"));
  EXPECT_FALSE(chosen(kDoll2Panel + "MoveDoll1"));
  // A mirrored doll's mirror button is marked, for each doll.
  EXPECT_FALSE(chosen(kDoll2Panel + "MirrorDoll2"));
  Press(kDoll2Panel + "MirrorDoll2");
  engine->Frame();
  EXPECT_TRUE(chosen(kDoll2Panel + "MirrorDoll2"));
  Press(kLeft + "MirrorBtn");  // her own, back again
  engine->Frame();
  EXPECT_FALSE(chosen(kLeft + "MirrorBtn"));
  EXPECT_TRUE(chosen(kDoll2Panel + "MirrorDoll2"));
  Press(kDoll2Panel + "HideDoll2");
  engine->Frame();
  EXPECT_FALSE(Shown("/MoveMark"));
  Press(kDoll2Panel + "Doll2Close");

  // The tree hidden by its button comes back on the Tree tab.
  Press(kTop + "TreeBtn");
  ASSERT_FALSE(Shown("/Tree"));
  Press(kRight + "/TreeTab");
  EXPECT_TRUE(Shown("/Tree"));
}

// Settings lead back to the start screen, and the doll she was dressing waits there.
TEST_F(WalkTest, TheStartScreenIsOneTapAwayAndHerDollWaits) {
  Load("Game");
  Press(kGroups + "Group_hair");
  Press(kGrids + "ItemGrid/item4");
  engine->Frame();
  const std::string hair = LiveColourTarget()->name();
  Press(kTop + "SettingsBtn");
  engine->Frames(20);
  Press("/GUI/SettingPanel/HomeBtn");
  FramesUntilScene("Menu");
  Press(Shown("/firsttime") ? "/firsttime/SkipBtn" : "/normaltime/PlayBtn");
  FramesUntilScene("Game");
  engine->Frames(2);
  EXPECT_TRUE(Wears(hair)) << "the doll in progress came back";
}

TEST_F(WalkTest, MenuFirstRunExtrasAndPlay) {
  Load("Menu");
  EXPECT_TRUE(Shown("/firsttime"));
  EXPECT_FALSE(Shown("/normaltime"));
  EXPECT_FALSE(Shown("/EUPolicyPanel"));
  EXPECT_FALSE(Shown("/BottomBar/PolicyBtn"));
  Press("/BottomBar/PrivacyPageBtn");
  AnswerGate(true);
  Press("/BottomBar/SocialBtn");
  AnswerGate(true);
  Press("/Promo");
  AnswerGate(false);
  Press("/GrownUpGate/GateClose");
  ASSERT_EQ(backend.openedUrls().size(), 2u);
  EXPECT_EQ(backend.openedUrls()[0], Links::PrivacyPage);
  EXPECT_EQ(backend.openedUrls()[1], Links::SocialPage);
  Press("/BottomBar/MusicBtn");
  EXPECT_FALSE(Find("/Menu")->Get<AudioSource>()->enabled());
  Press("/BottomBar/ExitBtn");
  ASSERT_TRUE(Shown("/AskToExit"));
  Press("/AskToExit/No");
  EXPECT_FALSE(Shown("/AskToExit"));
  Press("/Promo/Close");
  engine->Frame();
  EXPECT_EQ(Find("/Promo"), nullptr);
  Press("/firsttime/SkipBtn");
  EXPECT_TRUE(Shown("/LoadingBar"));
  FramesUntilScene("Game");
  // The music stays off in the next scene.
  EXPECT_FALSE(Find("/Game")->Get<AudioSource>()->enabled());
}

TEST_F(WalkTest, MenuConsentInsideTheEeaThenTheTutorialToTheGame) {
  ads.eeaAnswer = ads::EeaStatus::InEea;
  Load("Menu");
  ASSERT_TRUE(Shown("/EUPolicyPanel"));
  EXPECT_FALSE(Comp<Button>("/firsttime/SkipBtn").enabled());
  Press("/EUPolicyPanel/Agree");
  EXPECT_FALSE(Shown("/EUPolicyPanel"));
  EXPECT_EQ(engine->settings().GetInt("EUChecked"), 1);
  EXPECT_TRUE(Comp<Button>("/firsttime/SkipBtn").enabled());
  Press("/BottomBar/PolicyBtn");
  ASSERT_TRUE(Shown("/EUPolicyPanel"));
  Press("/EUPolicyPanel/Deny");
  EXPECT_EQ(engine->settings().GetInt("EUChecked"), 0);

  // The next start: the normal screen, no panel, and the tutorial.
  MakeEngine(PW_SOURCE_CONTENT_DIR);
  Load("Menu");
  EXPECT_FALSE(Shown("/EUPolicyPanel"));
  EXPECT_TRUE(Shown("/normaltime"));
  Press("/normaltime/TutorialBtn");
  FramesUntilScene("Tutorial");
  EXPECT_TRUE(Shown("/MainMenu"));
  EXPECT_FALSE(Shown("/TalkBox/Prev"));
  Back();  // the first page goes back to the menu, without asking
  EXPECT_FALSE(Shown("/AskToExit"));
  FramesUntilScene("Menu");
  Press("/normaltime/TutorialBtn");
  FramesUntilScene("Tutorial");
  for (int press = 1; press <= 12; ++press) {
    SCOPED_TRACE(press);
    engine->Frames(30);  // time to read
    Press("/TalkBox/Next");
    EXPECT_TRUE(
        Shown("/TalkBox/Talk" + std::string(press < 10 ? "0" : "") + std::to_string(press)));
    EXPECT_EQ(Shown("/DressUpMenu"), press >= 7 && press < 11);
    EXPECT_EQ(Shown("/MainMenu"), press < 7);
  }
  EXPECT_TRUE(Shown("/Doll2"));
  EXPECT_GT(Find("/Doll2")->childCount(), 5u);  // the friend wears her outfit
  // Back turns back a page, and does not ask.
  Back();
  EXPECT_TRUE(Shown("/TalkBox/Talk11"));
  EXPECT_FALSE(Shown("/AskToExit"));
  engine->Frames(30);
  Press("/TalkBox/Next");
  engine->Frames(30);
  Press("/TalkBox/Next");
  EXPECT_TRUE(Shown("/Progress"));
  FramesUntilScene("Game");
}

}  // namespace
}  // namespace pw
