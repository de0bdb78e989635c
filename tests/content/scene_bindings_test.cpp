// The shipped scenes: each loads on the headless engine, and every control that the game
// leaves to the authored content is there and bound to the right operation.

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "colour/tint.hpp"
#include "menu/menu.hpp"
#include "menu/settings.hpp"
#include "menu/tutorial.hpp"
#include "model/doll.hpp"
#include "platform/engine/audio.hpp"
#include "platform/ui/layout.hpp"
#include "saves/format/look_check.hpp"
#include "saves/load_new_doll.hpp"
#include "saves/page_save.hpp"
#include "scene/game_core.hpp"
#include "scene/tree_manage.hpp"
#include "tests/content/content_support.hpp"
#include "view/ask_to_change_pose.hpp"
#include "view/zoom_manager.hpp"

namespace pw {
namespace {

using test::ArgObject;
using test::ArgPicture;
using test::ArgText;
using test::CallsOf;
using test::Describe;
using test::PathOf;

// Fixture for checks on what the scenes have bound. Its helpers read the handlers stored on
// buttons and lists and press nothing, so a test must load a scene before asking. ButtonsCalling
// hands back the buttons themselves, for a closer look at arguments and targets; SomeEventCalls
// gives only a yes or no. core() looks up the controller at /Game, so it is for tests that have
// loaded the Game scene.
class SceneBindingsTest : public test::ContentTest {
 protected:
  /// The buttons whose click calls kind.op.
  std::vector<Button*> ButtonsCalling(std::string_view kind, std::string_view op) {
    // A button whose click calls the operation twice is still listed once, since only the
    // emptiness of CallsOf is tested. The result may be empty, so a caller that takes the first
    // button has to check for that.
    std::vector<Button*> out;
    for (Button* b : All<Button>())
      if (!CallsOf(b->onClick, kind, op).empty()) out.push_back(b);
    return out;
  }
  // Wider than ButtonsCalling: a popup list's onChange counts too, so the answer holds whether the
  // operation hangs on a button or on a list.
  bool SomeEventCalls(std::string_view kind, std::string_view op) {
    for (Button* b : All<Button>())
      if (b->onClick.Calls(kind, op)) return true;
    for (PopupList* p : All<PopupList>())
      if (p->onChange.Calls(kind, op)) return true;
    return false;
  }
  GameCore& core() { return Comp<GameCore>("/Game"); }
};

// No dead controls: after start (when the code has wired its own buttons) every button of
// every scene does something, and shows a picture from the art.
TEST_F(SceneBindingsTest, EveryButtonOfEverySceneIsBoundAndShowsAPicture) {
  for (const char* scene : {"Menu", "Tutorial", "Game"}) {
    // The same checks run for three scenes; the trace puts the scene's name into each failure.
    SCOPED_TRACE(scene);
    Load(scene);
    int buttons = 0;
    for (Button* b : All<Button>()) {
      ++buttons;
      const Object& o = b->object();
      // This stands before the two exceptions below, so template buttons and veils must do
      // something as well; they are excused only from the picture check. It is an EXPECT, so one
      // dead button does not hide the next.
      EXPECT_FALSE(b->onClick.empty()) << PathOf(o) << " does nothing";
      // Buttons made from templates get their picture from the code.
      if (PathOf(o).rfind("/Templates/", 0) == 0) continue;
      // A veil that closes its panel when tapped is the dimmed screen itself.
      if (o.name().ends_with("Veil")) continue;
      auto* s = o.Get<Sprite>();
      // An ASSERT, because the following lines read through the sprite and then through its
      // picture.
      ASSERT_NE(s, nullptr) << PathOf(o);
      ASSERT_NE(s->picture, nullptr) << PathOf(o);
      // With a start position of 0, rfind tests the prefix only: "art/ui/ok.png" gives 0 and
      // passes, while "ui/art/ok.png" gives npos and fails.
      EXPECT_EQ(s->picture->path().rfind("art/", 0), 0u) << PathOf(o);
    }
    // Without this, a scene that came up with no buttons would pass, as the loop would have had
    // nothing to check.
    EXPECT_GT(buttons, 0);
  }
}

TEST_F(SceneBindingsTest, GameControllerHasEveryFieldAndItsTenButtons) {
  Load("Game");
  GameCore& c = core();
  // Each reference is turned into a bool here, beside the name to print if it is unset. The list
  // is kept by hand: a field added to GameCore is checked only once it is added here too.
  const std::vector<std::pair<const char*, bool>> refs = {
      {"ItemScrollView", bool(c.ItemScrollView)},
      {"SkinGrid", bool(c.SkinGrid)},
      {"SceneGrid", bool(c.SceneGrid)},
      {"TextGrid", bool(c.TextGrid)},
      {"ItemGrid", bool(c.ItemGrid)},
      {"myitem", bool(c.myitem)},
      {"ShowNotifSaveLoad", bool(c.ShowNotifSaveLoad)},
      {"SaveLoadLabel", bool(c.SaveLoadLabel)},
      {"sliderhue", bool(c.sliderhue)},
      {"sliderSat", bool(c.sliderSat)},
      {"sliderBright", bool(c.sliderBright)},
      {"sliderCont", bool(c.sliderCont)},
      {"SelectionScreen", bool(c.SelectionScreen)},
      {"GUI", bool(c.GUI)},
      {"ProfilePage", bool(c.ProfilePage)},
      {"SaveLoadPage", bool(c.SaveLoadPage)},
      {"ReadyScreen", bool(c.ReadyScreen)},
      {"SettingPanel", bool(c.SettingPanel)},
      {"SharingNotif", bool(c.SharingNotif)},
      {"AskToExitNotif", bool(c.AskToExitNotif)},
      {"currentTree", bool(c.currentTree)},
      {"gameTitle", bool(c.gameTitle)},
      {"smallPos", bool(c.smallPos)},
      {"smalltreePos", bool(c.smalltreePos)},
      {"Background", bool(c.Background)},
      {"CaptureSound", bool(c.CaptureSound)},
      {"treecontrol_btn", bool(c.treecontrol_btn)},
      {"treeon", bool(c.treeon)},
      {"treeoff", bool(c.treeoff)},
      {"CharacterName", bool(c.CharacterName)},
      {"CharacterJob", bool(c.CharacterJob)},
      {"CharacterBio", bool(c.CharacterBio)},
      {"CharacterZodiac", bool(c.CharacterZodiac)},
      {"myname", bool(c.myname)},
      {"myjob", bool(c.myjob)},
      {"doll", bool(c.doll)},
      {"doll2", bool(c.doll2)},
      {"Matcolor", bool(c.Matcolor)}};
  // EXPECT lets a single run name all the unset fields, not just the first.
  for (auto& [name, set] : refs) EXPECT_TRUE(set) << name;
  // Looks from outside are held to what these fields take.
  EXPECT_EQ(c.CharacterName->maxLength, saves::kNameChars);
  EXPECT_EQ(c.CharacterJob->maxLength, saves::kJobChars);
  EXPECT_EQ(c.CharacterBio->maxLength, saves::kBioChars);
  // The doll's mat is held to this same material in DollsAndTreeWearTheManifestDefaults, so the
  // controller and the doll must agree on one.
  EXPECT_EQ(c.Matcolor, engine->resources().FindMaterial("_Matcolor"));
  EXPECT_TRUE(c.SettingPanel->Get<PositionTween>());
  EXPECT_TRUE(c.Background->Get<TextureWidget>());
  EXPECT_TRUE(c.treecontrol_btn->onClick.Calls("GameCore", "ControlTree"));
  EXPECT_EQ(c.treecontrol_btn->object().Get<Sprite>()->picture, c.treeon);
  // As a set, order and repeats do not matter, only membership: Mouth, Skin, Eyes passes, a fourth
  // slot or a missing one fails.
  std::set<DollSlot> keep(c.slotNotEmpty.begin(), c.slotNotEmpty.end());
  EXPECT_EQ(keep, (std::set<DollSlot>{DollSlot::Skin, DollSlot::Eyes, DollSlot::Mouth}));

  // Pairs each button field with the one GameCore operation its click must call. GotoSave stands
  // here twice, for save_btn and save1_btn.
  const std::vector<std::pair<Ref<Button>*, const char*>> wired = {
      {&c.rate_btn, "GotoRate"},           {&c.moregame_btn, "GotoMoreGames"},
      {&c.camera_btn, "GotoCamera"},       {&c.accept_btn, "TakePhoto"},
      {&c.save_btn, "GotoSave"},           {&c.save1_btn, "GotoSave"},
      {&c.load_btn, "GotoLoad"},           {&c.profile_btn, "GotoProfile"},
      {&c.quitprofile_btn, "QuitProfile"}, {&c.undress_btn, "Undress"}};
  // Matching operations alone would not notice save_btn and save1_btn pointing at the same button.
  // Collecting the pointers does: the set would then hold nine entries against ten rows.
  std::set<Button*> distinct;
  for (auto& [ref, op] : wired) {
    ASSERT_TRUE(*ref) << op;
    distinct.insert(ref->get());
    // Describe is compared as a whole list, so a button with the right call and a second handler
    // besides fails too.
    EXPECT_EQ(Describe((*ref)->onClick), (std::vector<std::string>{std::string("GameCore.") + op}));
  }
  EXPECT_EQ(distinct.size(), wired.size());
}

TEST_F(SceneBindingsTest, DollsAndTreeWearTheManifestDefaults) {
  Load("Game");
  const Json& m = test::Manifest();
  // Turns a list of references into object names in the same order, so the comparisons with the
  // manifest check order as well as content.
  auto names = [](const std::vector<Ref<EquippableItem>>& list) {
    std::vector<std::string> out;
    // An unset reference becomes "?", which shows up in the mismatch at its place in the list
    // instead of being read through.
    for (auto& r : list) out.push_back(r ? r->object().name() : "?");
    return out;
  };
  Doll& doll = *core().doll;
  EXPECT_EQ(names(doll.defaultDollItems),
            m["defaults"]["doll"]["defaultDollItems"].get<std::vector<std::string>>());
  EXPECT_EQ(names(doll.defaultGroupItems2),
            m["defaults"]["doll"]["defaultGroupItems2"].get<std::vector<std::string>>());
  EXPECT_EQ(doll.mat, engine->resources().FindMaterial("_Matcolor"));
  // The count matches defaultDollItems alone, so the items of defaultGroupItems2 may not hang on
  // the doll as further children at start.
  EXPECT_EQ(doll.object().childCount(), doll.defaultDollItems.size());
  EXPECT_TRUE(doll.object().Get<Drag>());
  EXPECT_FALSE(core().doll2->object().activeSelf());

  MyTree& tree = Comp<MyTree>("/Tree");
  std::vector<std::string> decor;
  for (auto& r : tree.defaultTreeDecor) decor.push_back(r ? r->object().name() : "?");
  EXPECT_EQ(decor, m["tree"]["defaultTreeDecor"].get<std::vector<std::string>>());
  EXPECT_EQ(tree.object().childCount(), decor.size());
}

// One group button per manifest group; each passes its own group, whose lists are the
// manifest's templates for each pose.
TEST_F(SceneBindingsTest, EveryItemGroupHasItsButtonAndItsItems) {
  Load("Game");
  std::map<std::string, const Json*> manifest;
  // The map keeps pointers into the manifest, so it relies on Manifest() handing out an object
  // that lives on and not a temporary.
  for (const Json& g : test::Manifest()["groups"]) manifest[g["id"]] = &g;
  std::map<const ItemGroup*, int> pressedBy;
  for (Button* b : ButtonsCalling("GameCore", "CreateNewItemButtons"))
    for (const Binding* call : CallsOf(b->onClick, "GameCore", "CreateNewItemButtons")) {
      Object* g = ArgObject(*call);
      ASSERT_NE(g, nullptr);
      // Counts calls by the group they pass. Two buttons for one group give 2, and a group no
      // button passes gives 0, because operator[] makes a zero entry when it is read below; both
      // fail the check for exactly 1.
      pressedBy[g->Get<ItemGroup>()]++;
    }
  auto groups = All<ItemGroup>();
  EXPECT_EQ(groups.size() + 1, manifest.size());  // skins have a grid of their own
  for (ItemGroup* g : groups) {
    const std::string id = g->object().name();
    SCOPED_TRACE(id);
    EXPECT_EQ(pressedBy[g], 1);
    // Checked before the lookup below, since operator[] on an unknown id would insert a null
    // pointer and the next line reads through it.
    ASSERT_TRUE(manifest.count(id));
    const Json& mg = *manifest[id];
    EXPECT_EQ(g->CanBeShareGroup, mg["shared"].get<bool>());
    ASSERT_EQ(g->items.size(), mg["items"].size());
    // Only a group that is not shared between the poses needs a second list as long as the first.
    // For a shared group the length of itemsGirl2 is left open, though whatever is in it must
    // still resolve.
    if (!g->CanBeShareGroup) {
      ASSERT_EQ(g->itemsGirl2.size(), mg["items"].size());
    }
    for (auto& r : g->items) EXPECT_TRUE(r) << "missing template";
    for (auto& r : g->itemsGirl2) EXPECT_TRUE(r) << "missing template";
  }
  // These three categories go through ShowItemsinGroup instead of CreateNewItemButtons, and each
  // button passes its own object, so the argument is what tells them apart.
  for (const char* category : {"skin", "scene", "text"}) {
    Object* o = Named(category);
    ASSERT_NE(o, nullptr) << category;
    const Event& click = o->Get<Button>()->onClick;
    auto calls = CallsOf(click, "GameCore", "ShowItemsinGroup");
    ASSERT_EQ(calls.size(), 1u) << category;
    EXPECT_EQ(ArgObject(*calls[0]), o);
  }
}

TEST_F(SceneBindingsTest, SkinBackgroundAndTextChoicesPassWhatTheyShow) {
  Load("Game");
  GameCore& c = core();
  const Json& m = test::Manifest();
  Object* skins = c.SkinGrid.get();
  // The loop below uses one index for both the grid and the manifest. The counts must therefore
  // agree first, and the grid must keep the manifest's order.
  ASSERT_EQ(skins->childCount(), m["skins"].size());
  for (size_t i = 0; i < skins->childCount(); ++i) {
    auto calls = CallsOf(skins->child(i)->Get<Button>()->onClick, "GameCore", "ToogleSkin");
    ASSERT_EQ(calls.size(), 1u);
    // The order of the arguments matters: first the template for girl1, then the one for girl2.
    // Swapped, both checks fail.
    EXPECT_EQ(ArgObject(*calls[0], 0)->name(), m["skins"][i]["templates"]["girl1"]);
    EXPECT_EQ(ArgObject(*calls[0], 1)->name(), m["skins"][i]["templates"]["girl2"]);
  }
  Object* scenes = c.SceneGrid.get();
  ASSERT_EQ(scenes->childCount(), m["backgrounds"].size());
  for (size_t i = 0; i < scenes->childCount(); ++i) {
    auto calls = CallsOf(scenes->child(i)->Get<Button>()->onClick, "GameCore", "ToggleBackground");
    ASSERT_EQ(calls.size(), 1u);
    // The manifest names files relative to the art folder, so an entry "bg/park.jpg" is expected
    // as the picture "art/bg/park.jpg".
    EXPECT_EQ(ArgPicture(*calls[0]), "art/" + m["backgrounds"][i]["file"].get<std::string>());
  }
  Object* texts = c.TextGrid.get();
  // A lower bound, as these choices are not compared with the manifest: adding a sticker needs no
  // change here, as long as it is bound like the others.
  ASSERT_GE(texts->childCount(), 4u);
  for (size_t i = 0; i < texts->childCount(); ++i) {
    const Event& click = texts->child(i)->Get<Button>()->onClick;
    // The list is compared in handler order: ShowText must come before SwitchColorSlider, with
    // nothing else on the click.
    EXPECT_EQ(Describe(click), (std::vector<std::string>{"SwitchSlider.ShowText",
                                                         "SwitchSlider.SwitchColorSlider"}));
    Object* sticker = ArgObject(*CallsOf(click, "SwitchSlider", "ShowText")[0]);
    ASSERT_NE(sticker, nullptr);
    EXPECT_NE(sticker->Get<Label>(), nullptr);
    EXPECT_FALSE(sticker->activeSelf());
  }
}

TEST_F(SceneBindingsTest, ColourSlidersAndTintAreBound) {
  Load("Game");
  GameCore& c = core();
  // Three of the sliders call an operation of the same name, SetValue, so it is the kind in front
  // that tells saturation, brightness and contrast apart. Hue alone calls SetMatColor.
  const std::vector<std::pair<Ref<Slider>*, std::pair<const char*, const char*>>> sliders = {
      {&c.sliderhue, {"SliderHue", "SetMatColor"}},
      {&c.sliderSat, {"SliderSaturation", "SetValue"}},
      {&c.sliderBright, {"SliderBrightness", "SetValue"}},
      {&c.sliderCont, {"SliderContrast", "SetValue"}}};
  for (auto& [slider, op] : sliders) {
    EXPECT_EQ(Describe((*slider)->onValueChanged),
              (std::vector<std::string>{std::string(op.first) + "." + op.second}));
  }
  SwitchSlider& sw = Comp<SwitchSlider>("/Game");
  // The fields of SwitchSlider hold the object one level above each slider, not the slider itself.
  // Moving a slider deeper in the scene breaks this link.
  EXPECT_EQ(sw.HueSlider.get(), c.sliderhue->object().parent());
  EXPECT_EQ(sw.SatSlider.get(), c.sliderSat->object().parent());
  EXPECT_EQ(sw.BritSlider.get(), c.sliderBright->object().parent());
  EXPECT_EQ(sw.ContSlider.get(), c.sliderCont->object().parent());
  ASSERT_TRUE(sw.TintSlider);
  auto pickers = sw.TintSlider->GetInChildren<ColorPicker>();
  if (pickers.empty()) {  // hidden at start: search its subtree whatever the flags
    for (ColorPicker* p : All<ColorPicker>()) pickers.push_back(p);
  }
  ASSERT_EQ(pickers.size(), 1u);
  EXPECT_EQ(Describe(pickers[0]->onColorChanged),
            (std::vector<std::string>{"TintSlider.SetToColorCurrent"}));
}

TEST_F(SceneBindingsTest, SaveSlotsPagesAndSecondDollAreBound) {
  Load("Game");
  PageSave& pages = Comp<PageSave>("/Game");
  EXPECT_EQ(pages.FirstSlotNum, 1);
  ASSERT_TRUE(pages.Page && pages.theSlot);
  // The template and the page's first authored slot: a label, the slot-name filler, and a
  // click that saves or loads the slot itself.
  for (Object* slot : {pages.theSlot.get(), pages.Page->child(0)}) {
    ASSERT_NE(slot, nullptr);
    EXPECT_NE(SlotLabel(*slot), nullptr);
    EXPECT_NE(slot->Get<ShowSlotName>(), nullptr);
    auto calls = CallsOf(slot->Get<Button>()->onClick, "GameCore", "SaveOrLoad");
    ASSERT_EQ(calls.size(), 1u);
    // Each slot passes itself, so a slot copied from another without changing its argument is
    // caught here.
    EXPECT_EQ(ArgObject(*calls[0]), slot);
  }
  // The slash belongs to the object's name and is not a path. The same string is the settings key
  // that holds the slot's character name, so renaming the object would part it from what is
  // stored.
  EXPECT_EQ(pages.Page->child(0)->name(), "/slotsave1");
  for (const char* n : {"1", "2", "3"}) {
    Object* b = Must(std::string("/SaveLoadPage/") + n);
    ASSERT_NE(b, nullptr);
    auto calls = CallsOf(b->Get<Button>()->onClick, "PageSave", "ShowSavePage");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(ArgObject(*calls[0]), b);
  }
  EXPECT_FALSE(ButtonsCalling("GameCore", "BacktoMain").empty());

  LoadNewDoll& second = Comp<LoadNewDoll>("/Game");
  // Both components must mean the same second doll, or one would act on a doll the other does not
  // know.
  EXPECT_EQ(second.doll2.get(), core().doll2.get());
  // One card per slot, each bound to the choice of its own slot.
  ASSERT_TRUE(second.slotGrid);
  ASSERT_EQ(second.slotGrid->childCount(), 24u);
  for (size_t i = 0; i < 24; ++i) {
    Object& card = *second.slotGrid->child(i);
    // Children count from 0 and slots from 1: child 0 is slot 1 and child 23 is slot 24.
    EXPECT_EQ(LoadNewDoll::CardSlot(card), static_cast<int>(i) + 1);
    // CallsOf filters by operation, so a card may have other handlers besides; it just has to
    // choose its slot exactly once.
    EXPECT_EQ(CallsOf(card.Get<Button>()->onClick, "LoadNewDoll", "ChooseSlot").size(), 1u);
  }
  EXPECT_TRUE(SomeEventCalls("LoadNewDoll", "HideDoll"));
}

TEST_F(SceneBindingsTest, PoseMirrorTreeAndScreenControlsAreBound) {
  Load("Game");
  for (const char* pose : {"Girl1", "Girl2"}) {
    Object* b = Named(pose);
    ASSERT_NE(b, nullptr) << pose;
    auto calls = CallsOf(b->Get<Button>()->onClick, "AskToChangePose", "CheckPoseName");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(ArgObject(*calls[0]), b);
  }
  const Event& yes = Comp<Button>("/ChangePoseWarning/Yes").onClick;
  // The three steps are compared in order, so the pose switch must stay between hiding the warning
  // and StartDressUp.
  EXPECT_EQ(Describe(yes),
            (std::vector<std::string>{"AskToChangePose.HideWarningYES", "Doll.SwitchPose",
                                      "AskToChangePose.StartDressUp"}));
  // Index 1 is the Doll.SwitchPose handler. Describe gives only kind and operation, so a handler
  // aimed at doll2 would read the same; the target has to be checked separately.
  EXPECT_EQ(yes.handlers()[1].target.get(), core().doll.get());
  EXPECT_EQ(Describe(Comp<Button>("/ChangePoseWarning/No").onClick),
            (std::vector<std::string>{"AskToChangePose.HideWarningNO"}));
  EXPECT_EQ(Comp<AskToChangePose>("/Game").ChangePoseWarning.get(), Find("/ChangePoseWarning"));

  ZoomManager& zoom = Comp<ZoomManager>("/Game");
  // ZoomManager refers to the dolls' scene objects, while GameCore refers to their Doll
  // components, hence the step through object().
  EXPECT_EQ(zoom.doll1.get(), &core().doll->object());
  EXPECT_EQ(zoom.doll2.get(), &core().doll2->object());
  const std::vector<std::pair<const char*, const char*>> ops = {
      {"ZoomManager", "FlipDoll1"},      {"ZoomManager", "FlipDoll2"},
      {"ZoomManager", "TurnOnDoll1"},    {"ZoomManager", "TurnOnDoll2"},
      {"GameCore", "OKToSharePhoto"},    {"GameCore", "NotSharePhoto"},
      {"PositionTween", "PlayForward"},  {"PositionTween", "PlayBackwards"},
      {"HelpButton", "DisplayTutorial"}, {"HelpButton", "TurnOffTutorial"},
      {"AsktoExit", "YesToExit"},        {"AsktoExit", "NoExit"},
      {"TipGame", "SelfHide"},           {"PlayerSetting", "ToggleMusic"}};
  // Asks only that some button calls each operation; how many there are and what they pass is not
  // checked here.
  for (auto& [kind, op] : ops) EXPECT_FALSE(ButtonsCalling(kind, op).empty()) << kind << "." << op;
  for (const char* op : {"ResizeTree", "ReturnDefaultSizeTree"}) {
    auto buttons = ButtonsCalling("GameCore", op);
    ASSERT_FALSE(buttons.empty()) << op;
    EXPECT_EQ(ArgObject(*CallsOf(buttons[0]->onClick, "GameCore", op)[0]), Find("/Tree"));
  }
  // Every PlayForward button must drive the setting panel's tween. A button that plays another
  // panel's tween forward would fail here, so this check has to change if such a button is added.
  for (Button* b : ButtonsCalling("PositionTween", "PlayForward"))
    EXPECT_EQ(CallsOf(b->onClick, "PositionTween", "PlayForward")[0]->target.get(),
              core().SettingPanel->Get<PositionTween>());

  HelpButton& help = Comp<HelpButton>("/Game");
  EXPECT_TRUE(help.LeftPanel && help.RightPanel && help.TutorialPanel);
  EXPECT_FALSE(help.TutorialPanel->activeSelf());
  TreeManage& trees = Comp<TreeManage>("/Game");
  EXPECT_EQ(trees.decorgroups.size(), test::Manifest()["tree"]["groups"].size());
  // Together with the line above, this gives each decor group of the manifest one entry and one
  // button.
  EXPECT_EQ(trees.groupButtons.size(), trees.decorgroups.size());
  // The setting must hold the audio source on the controller's own object, not another one in the
  // scene.
  EXPECT_EQ(Comp<PlayerSetting>("/Game").myAudio.get(), core().object().Get<AudioSource>());
}

// Back presses the first closer that can be tapped: the close control of the panel drawn
// on top comes first, whatever order the scene's generator was given them in.
TEST_F(SceneBindingsTest, TheBackKeysClosersGoTopmostFirst) {
  // The highest depth anything of the panel draws at, shown now or not.
  auto top = [](const Object& panel) {
    // Starts far below ordinary depths so that the first graphic found replaces it. A panel
    // without graphics keeps this value and sorts under the others.
    float best = -1e9f;
    // A lambda cannot name itself, so it takes itself as an argument to recurse. It never looks at
    // the active flags, which is why panels hidden at start are measured as well.
    auto walk = [&](const Object& o, auto& self) -> void {
      for (auto& c : o.components())
        if (auto* g = dynamic_cast<const Graphic*>(c.get()))
          best = std::max(best, LayerDepth(o, g->depth));
      for (size_t i = 0; i < o.childCount(); ++i) self(*o.child(i), self);
    };
    walk(panel, walk);
    return best;
  };
  for (const char* name : {"Game", "Menu", "Tutorial"}) {
    SCOPED_TRACE(name);
    Load(name);
    std::vector<BackKey*> keys = All<BackKey>();
    ASSERT_EQ(keys.size(), 1u);
    const auto& closers = keys[0]->closers;
    // The loop compares pairs, so with fewer than two closers it would pass without checking
    // anything.
    ASSERT_GE(closers.size(), 2u);
    // Comparing neighbours is enough to prove the whole order. Depths of 30, 20, 20 pass, since
    // ties are allowed; 20, 30 fails at i = 1.
    for (size_t i = 1; i < closers.size(); ++i) {
      // The parent of a close control is taken as its panel, so a closer must sit directly under
      // the panel it closes.
      const Object* above = closers[i - 1]->object().parent();
      const Object* below = closers[i]->object().parent();
      EXPECT_GE(top(*above), top(*below)) << PathOf(*above) << " before " << PathOf(*below);
    }
  }
}

TEST_F(SceneBindingsTest, MenuHasItsScreensConsentAndPlayButtons) {
  Load("Menu");
  Menu& menu = Comp<Menu>("/Menu");
  ASSERT_TRUE(menu.firsttime && menu.normaltime && menu.loadingbar && menu.EUPolicyPanel);
  ASSERT_TRUE(menu.btn_agree && menu.btn_deny && menu.btn_policy && menu.btn_normalpolicy);
  EXPECT_EQ(menu.btn_agree->object().parent(), menu.EUPolicyPanel.get());
  EXPECT_EQ(menu.btn_deny->object().parent(), menu.EUPolicyPanel.get());
  EXPECT_FALSE(menu.loadingbar->object().activeSelf());
  EXPECT_FALSE(menu.btn_policy->object().activeSelf());
  for (const char* op : {"TutorialScene", "GameScene"}) {
    auto buttons = ButtonsCalling("Menu", op);
    ASSERT_EQ(buttons.size(), 2u) << op;  // one on each screen
    for (Button* b : buttons) {
      // Each button passes its own object, so the two buttons for one operation can be told apart
      // by the argument.
      EXPECT_EQ(ArgObject(*CallsOf(b->onClick, "Menu", op)[0]), &b->object());
      // The button must also be listed in menu.buttons; the pointer is wrapped in a Ref to match
      // the type of the list's entries.
      EXPECT_NE(std::find(menu.buttons.begin(), menu.buttons.end(), Ref<Button>(b)),
                menu.buttons.end());
    }
  }
  EXPECT_FALSE(ButtonsCalling("Menu", "GoToFB").empty());
  auto* music = Find("/Menu")->Get<AudioSource>();
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->clip->path(), "sound/music.wav");
  EXPECT_TRUE(music->playOnEnable);
  // The music setting must act on the very source that plays the menu music, or the switch would
  // leave it playing.
  EXPECT_EQ(Comp<PlayerSetting>("/Menu").myAudio.get(), music);
  EXPECT_FALSE(ButtonsCalling("AsktoExit", "YesToExit").empty());
}

TEST_F(SceneBindingsTest, TutorialHasThirteenStepsAndItsScreens) {
  // Before start: the authored state, as the scene file has it.
  engine->resources().LoadCatalogue();
  engine->LoadSceneNow("Tutorial");
  Tutorial& t = Comp<Tutorial>("/Tutorial");
  ASSERT_EQ(t.talking.size(), 13u);
  std::set<std::string> texts;
  for (size_t i = 0; i < t.talking.size(); ++i) {
    ASSERT_TRUE(t.talking[i]);
    // Only the first step may be active in the scene file; each later one has to start hidden.
    EXPECT_EQ(t.talking[i]->object().activeSelf(), i == 0) << i;
    // A floor on the length, so that an empty or placeholder text does not pass as a step.
    EXPECT_GT(t.talking[i]->text.size(), 40u) << i;
    texts.insert(t.talking[i]->text);
  }
  // The set drops repeats, so 13 entries mean that no two steps say the same.
  EXPECT_EQ(texts.size(), 13u);
  ASSERT_TRUE(t.buttonNext && t.Doll2 && t.ProgressBar && t.MainMenu && t.DressUpMenu);
  auto* trigger = t.buttonNext->object().Get<TweenTrigger>();
  ASSERT_NE(trigger, nullptr);
  // The trigger has its tweens authored but must start switched off.
  EXPECT_FALSE(trigger->enabled());
  EXPECT_FALSE(trigger->tweens.empty());
  EXPECT_FALSE(t.ProgressBar->object().activeSelf());
  EXPECT_FALSE(t.Doll2->activeSelf());
  EXPECT_TRUE(t.MainMenu->activeSelf());
  EXPECT_FALSE(t.DressUpMenu->activeSelf());
}

}  // namespace
}  // namespace pw
