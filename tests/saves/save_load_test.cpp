// Saving the main doll into a slot and rebuilding it, through the scene.

#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include "tests/saves/saves_scene.hpp"
#include "tests/support/write_faults.hpp"

namespace pw::test {
namespace {

// Plays the scene as a user would: dress the doll, colour it, fill in the profile, open the save
// or load page and pick a slot, then check the doll, the slot's file, its name in the settings and
// the message shown. SaveOrLoad acts according to the open page, so GotoSave or GotoLoad has to
// come first, while SaveGame and LoadGame are called directly where the page does not matter.
// Items taken off remain children until the frame ends, so the tests run a frame before they look
// at the children. Slot N is "/slotsaveN" in the settings and ReadSlot(N) on disk.
const std::vector<std::string> kOutfit = {"Top1", "Hair1", "Layered", "Eyes2", "Eyes1"};

// Gives each index its own colour, in steps that a float holds exactly, so results can be compared
// with ==. Index 3 gives 0.375, 0.4375, 0.5625 and 0.46875.
Values ColourOf(size_t i) {
  float k = static_cast<float>(i);
  return {0.125f * k, 0.25f + 0.0625f * k, 0.75f - 0.0625f * k, 0.375f + 0.03125f * k};
}

class SaveLoadTest : public SavesTest {
 protected:
  // Items are put on in the order given, and that order is what the tests expect among the doll's
  // children and in the saved list.
  void Dress(const std::vector<std::string>& names) {
    for (auto& n : names) doll().EquipItem(Item(n));
    engine->Frame();
  }
  void Undress() {
    for (auto& [tpl, sprite] : doll().displayedItems) doll().UnequipItem(tpl.get());
    // Without this frame the copies just taken off would still be counted among the doll's
    // children.
    engine->Frame();
  }
  // The zodiac is a label and not an input field, so its text is set directly. Profile() returns
  // the four values in the same order as these parameters.
  void SetProfile(const std::string& name, const std::string& job, const std::string& bio,
                  const std::string& zodiac) {
    Input("CharacterName").SetValue(name);
    Input("CharacterJob").SetValue(job);
    Input("CharacterBio").SetValue(bio);
    Find("ProfilePage/CharacterZodiac")->Get<Label>()->SetText(zodiac);
  }
  std::vector<std::string> Profile() {
    return {Input("CharacterName").value, Input("CharacterJob").value, Input("CharacterBio").value,
            Find("ProfilePage/CharacterZodiac")->Get<Label>()->text};
  }
  /// The slot object at `position` of the started page.
  void ClickSlot(size_t position) {
    // Positions count from 0 and slot names from 1, so position 1 is "/slotsave2".
    Object* slot = Slots().child(position);
    ASSERT_NE(slot, nullptr);
    slot->Get<Button>()->Click();
  }
};

TEST_F(SaveLoadTest, SaveThenLoadRestoresOutfitColoursProfileAndPose) {
  Load();
  Dress(kOutfit);
  for (size_t i = 0; i < kOutfit.size(); ++i) {
    auto c = ColourOf(i);
    Colour(*doll().object().child(i), c.h, c.s, c.b, c.c);
  }
  SetProfile("Mia", "Baker", "Likes cake", "Leo");
  RunState::Get().currentPose = PoseType::girl2;
  // An "eyes" item with two children is coloured through its first child but saved from
  // its main sprite.
  const size_t kEyes2 = 3;
  // Read before saving, because the load later writes this value over the colour of the first
  // child.
  const Values eyes2Main = Read(*doll().object().child(kEyes2)->Get<Sprite>()->material);
  // If the two colours were equal, the checks below could not tell which sprite the save had read.
  ASSERT_NE(eyes2Main, ColourOf(kEyes2));

  core().GotoSave();
  engine->Frame();  // the page starts and lays out its slots
  ClickSlot(1);     // "/slotsave2"
  EXPECT_EQ(Notif().text, "Doll is saved!");
  EXPECT_TRUE(Notif().object().activeSelf());
  EXPECT_EQ(engine->settings().GetString("/slotsave2"), "Mia");
  // A second Settings object reads the file afresh, so this fails if the name was changed in
  // memory only.
  EXPECT_EQ(Settings(engine->settings().path()).GetString("/slotsave2"), "Mia");  // on disk

  saves::Save saved = ReadSlot(2);
  EXPECT_EQ(saved.savedItemStr, kOutfit);
  EXPECT_EQ(saved.posetype, "girl2");
  for (size_t i = 0; i < kOutfit.size(); ++i) {
    SCOPED_TRACE(kOutfit[i]);
    EXPECT_EQ((Values{saved.savedHueFlt[i], saved.savedSatFlt[i], saved.savedBrightFlt[i],
                      saved.savedContrastFlt[i]}),
              i == kEyes2 ? eyes2Main : ColourOf(i));
  }

  // Something else entirely, then back to the saved doll.
  core().BacktoMain();
  // Outfit, profile and pose are all changed first, so that whatever matches after the load must
  // have come from the slot.
  Undress();
  Dress({"Top2", "Skirt1"});
  SetProfile("Other", "", "", "Virgo");
  RunState::Get().currentPose = PoseType::girl1;
  core().GotoLoad();
  ClickSlot(1);
  EXPECT_FALSE(RunState::Get().checkLoad);
  engine->Frame();

  EXPECT_EQ(ChildNames(doll().object()), kOutfit);
  for (size_t i = 0; i < kOutfit.size(); ++i) {
    SCOPED_TRACE(kOutfit[i]);
    Object& copy = *doll().object().child(i);
    auto layers = LoadLayers(copy);
    ASSERT_FALSE(layers.empty());
    // All layers of a loaded item must point to one and the same material, not to equal copies, so
    // that a colour change reaches each of them.
    const MaterialRef shared = layers.front()->material;
    ASSERT_TRUE(shared);
    EXPECT_EQ(Read(*shared), i == kEyes2 ? eyes2Main : ColourOf(i));
    for (Sprite* s : layers) EXPECT_EQ(s->material, shared);
  }
  // ... and restored onto its first child.
  Object& eyes = *doll().object().child(kEyes2);
  // Before the save this child had ColourOf(3); after the load it has the main sprite's colour, as
  // that is the one the file holds.
  EXPECT_EQ(Read(*eyes.child(0)->Get<Sprite>()->material), eyes2Main);

  EXPECT_EQ(Profile(), (std::vector<std::string>{"Mia", "Baker", "Likes cake", "Leo"}));
  EXPECT_EQ(Find("GUI/myname")->Get<Label>()->text, "Mia");
  EXPECT_EQ(Find("GUI/myjob")->Get<Label>()->text, "Baker");
  EXPECT_EQ(RunState::Get().currentPose, PoseType::girl2);
  EXPECT_EQ(RunState::Get().currentState, GameState::PlayState);
  EXPECT_FALSE(Find("SaveLoadPage")->activeSelf());
  EXPECT_TRUE(Find("GUI")->activeSelf());
  // The item loaded last becomes the last item: index 4 of the five.
  EXPECT_EQ(RunState::Get().lastItem.get(), doll().object().child(4));
  EXPECT_TRUE(Logged("Game Loaded"));

  // Put on again after the load, an item gets fresh copies with the authored values.
  doll().UnequipItem(Item("Top1"));
  doll().EquipItem(Item("Top1"));
  engine->Frame();
  // An item put on again goes to the end of the children, so it is looked up there and not at its
  // old index 0.
  Object* top = doll().object().child(doll().object().childCount() - 1);
  ASSERT_EQ(top->name(), "Top1");
  // The copy needs a material of its own; sharing the item's would let colouring the doll alter
  // the authored values.
  EXPECT_NE(top->Get<Sprite>()->material, Item("Top1")->object().Get<Sprite>()->material);
  EXPECT_EQ(Read(*top->Get<Sprite>()->material), (Values{0, 0.5f, 0.5f, 0.5f}));
}

TEST_F(SaveLoadTest, SaveKeepsAnEmptyNameEmptyStaysOnThePageAndReplacesTheSlot) {
  Load();
  Dress({"Top1"});
  // An ad must be ready for the count of one below to show that a successful save displays it.
  ads.interstitialReady = true;
  core().GotoSave();
  core().SaveOrLoad(&SlotArg("/slotsave7"));

  // The hint names the slot's card; the doll itself still has no name.
  EXPECT_EQ(Input("CharacterName").value, "");
  EXPECT_EQ(engine->settings().GetString("/slotsave7"), "Your Character");
  EXPECT_EQ(ReadSlot(7).charactername, "");
  EXPECT_EQ(RunState::Get().currentState, GameState::SaveState);
  EXPECT_TRUE(Find("SaveLoadPage")->activeSelf());
  EXPECT_EQ(Notif().text, "Doll is saved!");
  EXPECT_FALSE(Find("GUI")->activeSelf());
  EXPECT_EQ(ads.Count("HideBanner"), 1);
  EXPECT_EQ(ads.Count("ShowInterstitial"), 1);

  // A second save into the same slot replaces the file and the stored name.
  Undress();
  Dress({"Skirt1", "Hair1"});
  Input("CharacterName").SetValue("Zoe");
  // Saving leaves the page open, so a second save needs no new GotoSave.
  core().SaveOrLoad(&SlotArg("/slotsave7"));
  EXPECT_EQ(engine->settings().GetString("/slotsave7"), "Zoe");
  saves::Save again = ReadSlot(7);
  EXPECT_EQ(again.charactername, "Zoe");
  EXPECT_EQ(again.savedItemStr, (std::vector<std::string>{"Skirt1", "Hair1"}));
}

TEST_F(SaveLoadTest, ASlotWithoutAReadableFileLeavesTheDollAsItWas) {
  saves::Save valid;
  valid.savedItemStr = {"Skirt1"};
  valid.savedHueFlt = valid.savedSatFlt = valid.savedBrightFlt = valid.savedContrastFlt = {0.5f};
  const std::string bytes = saves::EncodeSave(valid);
  struct Case {
    const char* what;
    // No value means that no file is written at all, which differs from an empty string, which
    // leaves a file of zero bytes. The two cases expect different messages.
    std::optional<std::string> file;
    const char* message;
  };
  const Case cases[] = {
      {"no file", std::nullopt, "No game to load."},
      {"empty file", "", "This saved doll can't be read."},
      {"not a save", "hello, doll", "This saved doll can't be read."},
      {"cut short", bytes.substr(0, bytes.size() - 1), "This saved doll can't be read."},
  };

  Load();
  Dress({"Top1", "Hair1"});
  SetProfile("Mia", "Baker", "Likes cake", "Leo");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears away the file of the previous case; removing one that does not exist is no error.
    std::filesystem::remove(SlotPath(4));
    if (c.file) WriteRaw(4, *c.file);
    // The log and the message are reset for each case, since otherwise a message left over from
    // the previous one would satisfy the checks.
    log::Clear();
    Notif().object().SetActive(false);
    core().GotoLoad();
    core().SaveOrLoad(&SlotArg("/slotsave4"));
    engine->Frame();

    EXPECT_EQ(ChildNames(doll().object()), (std::vector<std::string>{"Top1", "Hair1"}));
    EXPECT_EQ(Profile(), (std::vector<std::string>{"Mia", "Baker", "Likes cake", "Leo"}));
    EXPECT_EQ(Notif().text, c.message);
    EXPECT_TRUE(Notif().object().activeSelf());
    EXPECT_EQ(RunState::Get().currentState, GameState::LoadState);
    EXPECT_TRUE(Find("SaveLoadPage")->activeSelf());
    EXPECT_FALSE(RunState::Get().checkLoad);
    EXPECT_FALSE(Logged("Game Loaded"));
  }
}

TEST_F(SaveLoadTest, AFailedWriteIsReportedAndKeepsTheSlotsStoredName) {
  Load();
  Dress({"Top1"});
  engine->settings().SetString("/slotsave5", "Old Doll");
  // A folder where the slot's file should be: the file can never be put there.
  std::filesystem::create_directories(SlotPath(5));
  // With an ad ready, the count of zero below shows that the failed save held it back, not that
  // there was none to show.
  ads.interstitialReady = true;
  Input("CharacterName").SetValue("New Doll");
  core().GotoSave();
  core().SaveOrLoad(&SlotArg("/slotsave5"));

  EXPECT_EQ(engine->settings().GetString("/slotsave5"), "Old Doll");
  EXPECT_EQ(Notif().text, "This doll couldn't be saved.");
  EXPECT_TRUE(Notif().object().activeSelf());
  EXPECT_EQ(ads.Count("ShowInterstitial"), 0);
  EXPECT_EQ(RunState::Get().currentState, GameState::SaveState);
}

TEST_F(SaveLoadTest, AWriteRefusedByTheFolderKeepsTheOldFile) {
  Load();
  Dress({"Top1"});
  Input("CharacterName").SetValue("Old Doll");
  core().GotoSave();
  core().SaveOrLoad(&SlotArg("/slotsave5"));
  ASSERT_EQ(Notif().text, "Doll is saved!");

  Dress({"Skirt1"});
  Input("CharacterName").SetValue("New Doll");
  {
    // The limit lasts until the closing brace, so it covers this one save and not the checks that
    // follow.
    FileSizeLimit full(64);  // the folder takes no file as long as a save: a full disk
    core().SaveOrLoad(&SlotArg("/slotsave5"));
  }

  EXPECT_EQ(Notif().text, "This doll couldn't be saved.");
  EXPECT_EQ(engine->settings().GetString("/slotsave5"), "Old Doll");
  saves::Save kept = ReadSlot(5);
  EXPECT_EQ(kept.charactername, "Old Doll");
  // The doll now wears Skirt1 as well, so a list with Top1 alone can only come from the first
  // save.
  EXPECT_EQ(kept.savedItemStr, (std::vector<std::string>{"Top1"}));
}

TEST_F(SaveLoadTest, RecordsNotMadeByThisGameLoadWhatTheyCan) {
  struct Case {
    const char* what;
    saves::Save record;
    // Expected children and colours run in parallel: entry i of one belongs to entry i of the
    // other.
    std::vector<std::string> children;
    std::vector<Values> colours;
    PoseType pose;
  };
  auto record = [](std::vector<std::string> names, std::vector<float> h, std::vector<float> s,
                   std::vector<float> b, std::vector<float> c, std::string pose) {
    saves::Save r;
    r.savedItemStr = std::move(names);
    r.savedHueFlt = std::move(h);
    r.savedSatFlt = std::move(s);
    r.savedBrightFlt = std::move(b);
    r.savedContrastFlt = std::move(c);
    r.posetype = std::move(pose);
    return r;
  };
  // In the first case the skipped names all have 0.9, so a colour list that slipped out of step
  // would give Hair1 a 0.9 in place of its own values. In the second, Skirt1 has no second hue and
  // the saturation list is empty, so its colour is 0.5, 0.5, 0.125, 0.625.
  const Case cases[] = {
      {"unknown and non-item names are skipped with their colours",
       record({"Top1", "NoSuchItem", "Bauble", "", "../Top2", "Hair1"},
              {0.125f, 0.9f, 0.9f, 0.9f, 0.9f, 0.25f}, {0.5f, 0.9f, 0.9f, 0.9f, 0.9f, 0.625f},
              {0.75f, 0.9f, 0.9f, 0.9f, 0.9f, 0.375f}, {0.5f, 0.9f, 0.9f, 0.9f, 0.9f, 0.875f},
              "girl2"),
       {"Top1", "Hair1"},
       {{0.125f, 0.5f, 0.75f, 0.5f}, {0.25f, 0.625f, 0.375f, 0.875f}},
       PoseType::girl2},
      {"short and empty colour lists give 0.5",
       record({"Top1", "Skirt1"}, {0.25f}, {}, {0.75f, 0.125f}, {0.375f, 0.625f}, "girl1"),
       {"Top1", "Skirt1"},
       {{0.25f, 0.5f, 0.75f, 0.375f}, {0.5f, 0.5f, 0.125f, 0.625f}},
       PoseType::girl1},
      {"a pose that is neither gives the first",
       record({"Top2"}, {0}, {0}, {0}, {0}, "girl3"),
       {"Top2"},
       {{0, 0, 0, 0}},
       PoseType::girl1},
      {"values outside 0..1 load as they are",
       record({"Top2"}, {-2}, {7}, {1.5f}, {0}, "girl2"),
       {"Top2"},
       {{-2, 7, 1.5f, 0}},
       PoseType::girl2},
  };

  Load();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    saves::Save r = c.record;
    r.charactername = "Ann";
    ASSERT_EQ(saves::WriteSaveFile(SlotPath(9), r), "");
    // Starts from the opposite pose, so the load itself has to set the expected one, even where
    // that is the default girl1.
    RunState::Get().currentPose = c.pose == PoseType::girl1 ? PoseType::girl2 : PoseType::girl1;
    // The doll still wears what the previous case loaded, so each load must also clear the old
    // items.
    core().LoadGame(&SlotArg("/slotsave9"));
    engine->Frame();

    EXPECT_EQ(ChildNames(doll().object()), c.children);
    // Bounded by both counts, so that a wrong number of children is reported above and does not
    // lead to reading past the end.
    for (size_t i = 0; i < c.children.size() && i < doll().object().childCount(); ++i)
      EXPECT_EQ(Read(*doll().object().child(i)->Get<Sprite>()->material), c.colours[i]) << i;
    EXPECT_EQ(RunState::Get().currentPose, c.pose);
    EXPECT_EQ(Input("CharacterName").value, "Ann");
    EXPECT_FALSE(RunState::Get().checkLoad);
  }
}

TEST_F(SaveLoadTest, MoreThanTwentyFiveChildrenAreSavedWhole) {
  std::vector<std::string> many;
  for (int i = 0; i < 30; ++i) many.push_back("Acc" + std::to_string(i));
  Load();
  Dress(many);
  core().GotoSave();
  core().SaveOrLoad(&SlotArg("/slotsave6"));

  EXPECT_EQ(ReadSlot(6).savedItemStr, many);
  // The list may be longer than the outfit, but its first 30 entries must be the doll's children
  // in order. The ASSERT stops the test before the loop could index past the end.
  ASSERT_GE(core().savedChildren.size(), 30u);
  for (size_t i = 0; i < 30; ++i)
    EXPECT_EQ(core().savedChildren[i].get(), doll().object().child(i));

  Undress();
  core().GotoLoad();
  core().SaveOrLoad(&SlotArg("/slotsave6"));
  engine->Frame();
  EXPECT_EQ(ChildNames(doll().object()), many);
}

TEST_F(SaveLoadTest, ASaveInTheFrameOfALoadHoldsTheLoadedDoll) {
  Load();
  Dress({"Top1", "Hair1"});
  core().GotoSave();
  core().SaveOrLoad(&SlotArg("/slotsave1"));
  Undress();
  Dress({"Skirt1"});

  // The copies removed by the load are still children until the frame ends.
  core().LoadGame(&SlotArg("/slotsave1"));
  // No frame runs between load and save, so Skirt1 is still a child at this point and must be left
  // out of the record.
  core().SaveGame(&SlotArg("/slotsave2"));
  EXPECT_EQ(ReadSlot(2).savedItemStr, (std::vector<std::string>{"Top1", "Hair1"}));
}

TEST_F(SaveLoadTest, TapsThatAreNoSaveOrLoadDoNothing) {
  Load();
  Dress({"Top1"});
  core().SaveOrLoad(&SlotArg("/slotsave3"));  // the page is not open
  EXPECT_FALSE(std::filesystem::exists(SlotPath(3)));
  EXPECT_FALSE(engine->settings().HasKey("/slotsave3"));

  core().GotoSave();
  // Refused are names without the leading slash, the numbers 0 and 25, a leading zero, and extra
  // path parts before or after the slot name.
  for (const char* name : {"", "slotsave3", "/slotsave0", "/slotsave25", "/slotsave03",
                           "/../slotsave3", "/slotsave3/x"}) {
    core().SaveOrLoad(&SlotArg(name));
    EXPECT_FALSE(engine->settings().HasKey(name)) << name;
  }
  core().SaveOrLoad(nullptr);
  // Checks the whole folder and not single slot files, so a file under an unexpected name would be
  // noticed too.
  EXPECT_TRUE(std::filesystem::is_empty(dataDir));
  EXPECT_FALSE(Notif().object().activeSelf());
}

}  // namespace
}  // namespace pw::test
