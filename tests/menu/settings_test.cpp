// The music switch, the exit question, the cross-promotion banner and timed removals.

#include <optional>
#include <string>
#include <vector>

#include "menu/settings.hpp"
#include "platform/engine/settings.hpp"
#include "scene/links.hpp"
#include "tests/support/game_fixture.hpp"

namespace pw {
namespace {

// The button reaches ToggleMusic only through the scene's own onClick wiring, so a click in these
// tests checks that binding along with the toggle. Junk has no components and serves just as
// something for DeleteObj to remove.
constexpr const char* kMusicScene = R"({ "objects": [
  { "name": "Setting", "components": [ { "kind": "PlayerSetting", "toggle": "/Music",
      "myAudio": "/Audio", "musicison": "art/on.svg", "musicisoff": "art/off.svg" } ] },
  { "name": "Music", "components": [ { "kind": "Sprite" }, { "kind": "Button", "onClick": [
      { "target": "/Setting", "kind": "PlayerSetting", "op": "ToggleMusic" } ] } ] },
  { "name": "Audio", "components": [
      { "kind": "AudioSource", "clip": "sound/music.ogg", "playOnEnable": true } ] },
  { "name": "Junk" }
] })";

class SettingsTest : public test::GameFixture {
 protected:
  // An empty `stored` leaves the "music" key unwritten, which is a different start from a stored
  // 0. The pictures, the clip and the value are all in place before the scene loads, because the
  // start calls run in the single frame at the end.
  void LoadMusic(std::optional<int> stored = {}) {
    WriteContent("art/on.svg", "<svg xmlns='http://www.w3.org/2000/svg'/>");
    WriteContent("art/off.svg", "<svg xmlns='http://www.w3.org/2000/svg'/>");
    WriteContent("sound/music.ogg", "ogg");
    if (stored) {
      // A value stored by an earlier run.
      engine->settings().SetInt("music", *stored);
      engine->settings().Save();
    }
    LoadSceneJson(kMusicScene);
    engine->Frame();
  }
  /// "on" or "off" when the source, the loop, the button's picture and the stored value
  /// all agree; a description of the disagreement otherwise.
  std::string MusicState() {
    bool source = Find("/Audio")->Get<AudioSource>()->enabled();
    bool loop = !backend.loopsPlaying().empty();
    PictureRef pic = Find("/Music")->Get<Button>()->normalPicture;
    std::string picture = pic ? pic->path() : "none";
    // A second Settings object opened on the same path shows what reached the file, not what the
    // engine holds in memory. The fallback -1 marks a missing key, so it cannot be mistaken for
    // the 0 that means off.
    int stored = Settings(engine->settings().path()).GetInt("music", -1);
    // Any stored value except 0 and the missing-key mark counts as on, so 7 qualifies. A mixed
    // state, such as a running loop beside the "off" picture, matches neither line and comes back
    // as the description, which then shows up in the failed comparison.
    if (source && loop && picture == "art/on.svg" && stored != 0 && stored != -1) return "on";
    if (!source && !loop && picture == "art/off.svg" && stored == 0) return "off";
    return "source " + std::to_string(source) + ", loop " + std::to_string(loop) + ", picture " +
           picture + ", saved " + std::to_string(stored);
  }
  // Calls the click directly, with no touch and no frame. Callers read MusicState straight
  // afterwards, so the toggle has to finish its work, saving included, inside the click.
  void PressMusic() { Find("/Music")->Get<Button>()->Click(); }
};

TEST_F(SettingsTest, MusicStateAtStart) {
  struct Case {
    std::optional<int> stored;
    const char* state;
  };
  for (const Case& c : std::vector<Case>{{{}, "on"}, {1, "on"}, {0, "off"}, {7, "on"}}) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
    // The old file goes before the new engine is made, so a case cannot inherit the value of the
    // one before it. If there is no file, remove returns false and does not throw.
    std::filesystem::remove(engine->settings().path());
    MakeEngine();
    LoadMusic(c.stored);
    EXPECT_EQ(MusicState(), c.state);
  }
}

TEST_F(SettingsTest, FirstStartStoresMusicOnAndTwoPressesComeBack) {
  LoadMusic();
  // A first start writes the 1 itself; had it merely played the music without saving, the fallback
  // -1 would appear here.
  EXPECT_EQ(Settings(engine->settings().path()).GetInt("music", -1), 1);
  PressMusic();
  EXPECT_EQ(MusicState(), "off");
  PressMusic();
  EXPECT_EQ(MusicState(), "on");
  // The whole log is compared, so the start must add no line of its own: two presses give two
  // lines, in press order.
  EXPECT_EQ(log::Lines(), (std::vector<std::string>{"turn off sound", "turn on sound"}));
}

TEST_F(SettingsTest, StoredOffTurnsOnAtThePress) {
  LoadMusic(0);
  EXPECT_EQ(MusicState(), "off");
  // The first press has to work from the stored 0. A toggle that assumed the music was on at start
  // would turn it off here and leave the state unchanged.
  PressMusic();
  EXPECT_EQ(MusicState(), "on");
  EXPECT_EQ(log::Lines(), std::vector<std::string>{"turn on sound"});
  // Every later start keeps what the player chose.
  MakeEngine();
  // Nothing is written to the settings on this second start. The file held 0 before the press, so
  // a press that was not saved would show as "off" below.
  LoadSceneJson(kMusicScene);
  engine->Frame();
  EXPECT_EQ(MusicState(), "on");
}

TEST_F(SettingsTest, DeleteObjRemovesAtOnce) {
  LoadMusic();
  // No frame runs between the call and the lookup, so a removal put off to the end of the frame
  // would fail.
  Find("/Setting")->Get<PlayerSetting>()->DeleteObj(Find("/Junk"));
  EXPECT_EQ(Find("/Junk"), nullptr);
}

// Neither lifetime is given in the scene, so the times tested below are the components' own. Close
// is a child of the banner it removes, which means its click destroys the button that is still
// handling it.
constexpr const char* kTimedScene = R"({ "objects": [
  { "name": "Banner", "components": [ { "kind": "MyAds" } ], "children": [
    { "name": "Close", "position": [300, 0], "components": [ { "kind": "Sprite" },
      { "kind": "Button", "onClick": [ { "target": "/Banner", "kind": "MyAds", "op": "DeleteAds" } ] } ] } ] },
  { "name": "Popup", "components": [ { "kind": "SelfDestroy" } ] },
  { "name": "Question", "components": [ { "kind": "AsktoExit" } ] }
] })";

TEST_F(SettingsTest, TimedRemovals) {
  struct Case {
    const char* path;
    double lifetime;
  };
  for (const Case& c : std::vector<Case>{{"/Banner", 10}, {"/Popup", 3}}) {
    SCOPED_TRACE(c.path);
    LoadSceneJson(kTimedScene);
    engine->Frame(0.5);  // scene start schedules the removal
    // The clock starts at the end of the first frame, not at the load. For the banner this frame
    // brings it to 9.9 of 10 seconds and the next to 10.1; if the opening 0.5 counted too, it
    // would already be at 10.4 and gone.
    engine->Frame(c.lifetime - 0.1);
    EXPECT_NE(Find(c.path), nullptr);
    engine->Frame(0.2);
    EXPECT_EQ(Find(c.path), nullptr);
  }
}

TEST_F(SettingsTest, BannerClosedBeforeItsTime) {
  for (bool tapClose : {false, true}) {
    SCOPED_TRACE(tapClose ? "tap on the close control" : "DeleteAds");
    LoadSceneJson(kTimedScene);
    engine->Frame(0.5);
    engine->Frame(2);
    if (tapClose) {
      // The banner goes in the middle of its own control's click.
      backend.QueueTouches({At({300, 0}, TouchPhase::Began)});
      // Press and release are queued as separate batches, and two frames follow to take them.
      backend.QueueTouches({At({300, 0}, TouchPhase::Ended)});
      engine->Frames(2, 0.1);
    } else {
      Find("/Banner")->Get<MyAds>()->DeleteAds();
    }
    EXPECT_EQ(Find("/Banner"), nullptr) << "removed at once";
    // With the 2 seconds already passed this makes 12 since the start frame, beyond the banner's
    // 10, so its scheduled removal falls due after the object is gone. The question still being
    // there shows that nothing else was removed in its place.
    engine->Frame(10);  // the timed removal finds nothing to do
    EXPECT_NE(Find("/Question"), nullptr);
  }
}

TEST_F(SettingsTest, BannerOpensTheOtherGameAndExitQuestionAnswers) {
  LoadSceneJson(kTimedScene);
  engine->Frame();
  Find("/Banner")->Get<MyAds>()->GotoGame();
  EXPECT_EQ(backend.openedUrls(), std::vector<std::string>{Links::OtherGame});

  auto* question = Find("/Question")->Get<AsktoExit>();
  question->NoExit();
  EXPECT_FALSE(Find("/Question")->activeSelf());
  EXPECT_FALSE(engine->quitRequested());
  // NoExit has just hidden the question's object, yet its component still answers a direct call,
  // so one scene load covers both answers.
  question->YesToExit();
  EXPECT_TRUE(engine->quitRequested());
}

// The list names the stored choice wherever it was made, and a pick is stored and used at
// once; the first entry follows the device again.
TEST_F(SettingsTest, TheLanguageListShowsAndStoresTheChoice) {
  LoadSceneJson(R"({ "objects": [
    { "name": "List", "components": [ { "kind": "PopupList", "size": [300, 52],
        "onChange": [ { "target": ".", "kind": "LanguageChoice", "op": "Choose" } ] },
      { "kind": "LanguageChoice" } ] }
  ] })");
  engine->Frame();
  auto* list = Find("/List")->Get<PopupList>();
  EXPECT_EQ(list->value, LanguageChoice::kDeviceLanguage);
  // The extra entry is the device language at index 0, which shifts each offered language up by
  // one; hence the i + 1 in the pick below.
  ASSERT_EQ(list->items.size(), Texts::Offered().size() + 1);

  engine->SetLanguage("de");
  engine->Frame();
  EXPECT_EQ(list->value, "Deutsch") << "chosen elsewhere, shown here";

  const auto& offered = Texts::Offered();
  // The entry is found by its code because its position depends on the offered list. If "pl" were
  // not offered nothing would be picked, and the list would still read "Deutsch" below.
  for (size_t i = 0; i < offered.size(); ++i)
    if (offered[i].code == "pl") list->Select(static_cast<int>(i + 1));
  engine->Frame();
  EXPECT_EQ(list->value, "Polski");
  EXPECT_EQ(Settings(engine->settings().path()).GetString(Engine::kLanguageKey), "pl");

  list->Select(0);
  engine->Frame();
  EXPECT_EQ(list->value, LanguageChoice::kDeviceLanguage);
  // Going back to the device language removes the key from the file instead of storing some value
  // for it.
  EXPECT_FALSE(Settings(engine->settings().path()).HasKey(Engine::kLanguageKey));
}

// Back presses the first closer a tap could reach: a hidden one, one slid off the
// canvas and one under a veil are passed over; with none left the question shows.
TEST_F(SettingsTest, BackPressesTheTopmostReachableCloserElseAsksToLeave) {
  // Each closer hides its own object when pressed, so the active flags tell which one Back chose.
  // Of the list, /Ask/No is inactive through its parent, Hidden by itself, Away lies at y 900, and
  // Covered at depth 1 sits under the Veil at depth 5, which leaves Open.
  LoadSceneJson(R"({ "objects": [
    { "name": "Menu", "components": [ { "kind": "UiActions" },
        { "kind": "BackKey", "question": "/Ask",
          "closers": ["/Ask/No", "/Hidden", "/Away", "/Covered", "/Open"] } ] },
    { "name": "Ask", "active": false, "components": [ { "kind": "AsktoExit" } ], "children": [
      { "name": "No", "components": [ { "kind": "Sprite", "size": [100, 100], "depth": 50 },
          { "kind": "Button", "onClick": [ { "target": "/Ask", "kind": "AsktoExit", "op": "NoExit" } ] } ] } ] },
    { "name": "Hidden", "active": false, "position": [0, 300], "components": [ { "kind": "Sprite" },
        { "kind": "Button", "onClick": [ { "target": "/Menu", "kind": "UiActions", "op": "Hide", "arg": "/Hidden" } ] } ] },
    { "name": "Away", "position": [0, 900], "components": [ { "kind": "Sprite" },
        { "kind": "Button", "onClick": [ { "target": "/Menu", "kind": "UiActions", "op": "Hide", "arg": "/Away" } ] } ] },
    { "name": "Covered", "position": [-300, 0], "components": [ { "kind": "Sprite", "depth": 1 },
        { "kind": "Button", "onClick": [ { "target": "/Menu", "kind": "UiActions", "op": "Hide", "arg": "/Covered" } ] } ] },
    { "name": "Veil", "position": [-300, 0], "components": [
        { "kind": "Label", "size": [300, 300], "depth": 5, "raycastTarget": true } ] },
    { "name": "Open", "position": [300, 0], "components": [ { "kind": "Sprite" },
        { "kind": "Button", "onClick": [ { "target": "/Menu", "kind": "UiActions", "op": "Hide", "arg": "/Open" } ] } ] }
  ] })");
  engine->Frame();
  backend.QueueKey(Key::Back);
  engine->Frame();
  EXPECT_FALSE(Find("/Open")->activeSelf());
  EXPECT_FALSE(Find("/Ask")->activeSelf());
  // Hidden is left out because it was inactive from the start and its flag would prove nothing.
  for (const char* still : {"/Away", "/Covered"}) EXPECT_TRUE(Find(still)->activeSelf()) << still;

  backend.QueueKey(Key::Back);
  engine->Frame();
  EXPECT_TRUE(Find("/Ask")->activeSelf());
  // With the question open, its No button is active again and comes first in the closers, so the
  // same key now closes the question without asking to quit.
  backend.QueueKey(Key::Back);  // on the question, Back is "no"
  engine->Frame();
  EXPECT_FALSE(Find("/Ask")->activeSelf());
  EXPECT_FALSE(engine->quitRequested());
}

}  // namespace
}  // namespace pw
