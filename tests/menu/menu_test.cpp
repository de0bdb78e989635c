// The main menu: the EEA decision, stored consent, the consent panel, the first-run screen
// and the scene loads behind the progress bar.

#include <optional>
#include <string>
#include <vector>

#include "menu/menu.hpp"
#include "model/run_state.hpp"
#include "platform/engine/settings.hpp"
#include "scene/links.hpp"
#include "tests/support/game_fixture.hpp"

namespace pw {
namespace {

// Four menu buttons: the two play buttons, the social button and one that the authored
// scene leaves disabled, which tells "untouched" apart from "enabled". The agree button
// has an authored handler that scene start must drop.
constexpr const char* kMenuScene = R"({ "scene": "Menu", "objects": [
  { "name": "Menu", "components": [ { "kind": "Menu",
      "firsttime": "/First", "normaltime": "/Normal", "loadingbar": "/Bar",
      "EUPolicyPanel": "/Panel", "btn_normalpolicy": "/Privacy", "btn_policy": "/Policy",
      "btn_agree": "/Panel/Agree", "btn_deny": "/Panel/Deny",
      "buttons": ["/Play", "/PlayGame", "/Social", "/Extra"] } ] },
  { "name": "First", "active": false },
  { "name": "Normal", "active": false },
  { "name": "Bar", "active": false,
    "components": [ { "kind": "ProgressBar", "value": 0.25 } ] },
  { "name": "Panel", "active": false, "children": [
    { "name": "Agree", "components": [ { "kind": "Button", "onClick": [
        { "target": "/Menu", "kind": "Menu", "op": "GoToFB" } ] } ] },
    { "name": "Deny", "components": [ { "kind": "Button" } ] } ] },
  { "name": "Privacy", "active": false, "components": [ { "kind": "Button" } ] },
  { "name": "Policy", "active": false, "components": [ { "kind": "Button" } ] },
  { "name": "Play", "position": [-400, 0], "components": [ { "kind": "Sprite" },
    { "kind": "Button", "onClick": [
        { "target": "/Menu", "kind": "Menu", "op": "TutorialScene", "arg": "/Play" } ] } ] },
  { "name": "PlayGame", "position": [400, 0], "components": [ { "kind": "Sprite" },
    { "kind": "Button", "onClick": [
        { "target": "/Menu", "kind": "Menu", "op": "GameScene", "arg": "/PlayGame" } ] } ] },
  { "name": "Social", "components": [ { "kind": "Button", "onClick": [
        { "target": "/Menu", "kind": "Menu", "op": "GoToFB" } ] } ] },
  { "name": "Extra", "components": [ { "kind": "Button", "enabled": false } ] }
] })";

// Drives the menu in two phases, so a test can tell early set-up from scene start: LoadMenu ends
// after set-up, the first Frame() runs start, and TakeCalls() between them splits the ads calls by
// phase.
class MenuTest : public test::GameFixture {
 protected:
  void SetUp() override { GameFixture::SetUp(); }

  /// Loads the menu (early set-up runs at once); Frame() then runs scene start.
  void LoadMenu(bool inEea, std::optional<int> storedAnswer = {}) {
    // The EEA answer is scripted before the scene loads, because the query goes out during set-up.
    ads.eeaAnswer = inEea ? ads::EeaStatus::InEea : ads::EeaStatus::NotInEea;
    // Without a stored answer the key is not written at all: "never asked" is a different state
    // from a stored 0, which is a refusal.
    if (storedAnswer) engine->settings().SetInt("EUChecked", *storedAnswer);
    LoadSceneJson(kMenuScene, "Menu");
  }
  /// The next start of the game: a new engine reading the stored settings back.
  void Restart() {
    // The ads double outlives the engine, so its record is wiped by hand; otherwise consent given
    // before the restart would pass for consent restored after it. The settings file stays, which
    // is what lets an answer carry over.
    MakeEngine();
    ads.calls.clear();
    ads.consent.clear();
    ads.secondNetworkConsent.reset();
    ads.initialized = false;
  }

  Button* button(const std::string& path) { return Find(path)->Get<Button>(); }
  bool enabled(const std::string& path) { return button(path)->enabled(); }
  bool shown(const std::string& path) { return Find(path)->activeSelf(); }
  // Leaves the list empty, so the next call returns only what was recorded since this one.
  std::vector<std::string> TakeCalls() { return std::exchange(ads.calls, {}); }
  // A second Settings on the same path shows what has reached the file, not what the engine merely
  // holds in memory.
  Settings StoredSettings() { return Settings(engine->settings().path()); }
};

using Calls = std::vector<std::string>;

// Crosses the stored answer (none, 1, 0) with the EEA flag and checks the state after each phase.
// For "agreed/inside", set-up only queries, opens the panel and disables Play; start then finds
// the 1, grants both consents, initialises, closes the panel and enables the buttons.
TEST_F(MenuTest, StartFollowsStoredAnswerAndEeaFlag) {
  struct Case {
    const char* name;
    std::optional<int> stored;
    bool inEea;
    Calls setUpCalls, startCalls;
    bool panelAfterSetUp, panelAfterStart;
    bool playAfterSetUp, playAfterStart, extraAfterStart;
  };
  // Outside the EEA, set-up grants and initialises before the stored answer counts. A stored
  // refusal therefore shows up as a grant in set-up followed by a revoke at start, with no second
  // Initialize.
  const Calls outside{"QueryEea", "GrantConsent AdMob", "Initialize"};
  const Calls inside{"QueryEea"};
  const std::vector<Case> cases{
      {"absent/outside", {}, false, outside, {}, false, false, true, true, false},
      {"absent/inside", {}, true, inside, {}, true, true, false, false, false},
      {"agreed/outside",
       1,
       false,
       outside,
       {"SetSecondNetworkConsent true", "GrantConsent AdMob"},
       false,
       false,
       true,
       true,
       true},
      {"agreed/inside",
       1,
       true,
       inside,
       {"SetSecondNetworkConsent true", "GrantConsent AdMob", "Initialize"},
       true,
       false,
       false,
       true,
       true},
      {"refused/outside",
       0,
       false,
       outside,
       {"SetSecondNetworkConsent false", "RevokeConsent AdMob"},
       false,
       false,
       true,
       true,
       true},
      {"refused/inside",
       0,
       true,
       inside,
       {"SetSecondNetworkConsent false", "RevokeConsent AdMob", "Initialize"},
       true,
       false,
       false,
       true,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removed before Restart(), since the new engine reads this file and would otherwise start
    // with the previous case's values.
    std::filesystem::remove(engine->settings().path());
    Restart();
    LoadMenu(c.inEea, c.stored);
    EXPECT_EQ(TakeCalls(), c.setUpCalls);
    EXPECT_EQ(shown("/Panel"), c.panelAfterSetUp);
    EXPECT_EQ(enabled("/Play"), c.playAfterSetUp);
    // Each branch shows its own button only.
    EXPECT_EQ(shown("/Policy"), c.inEea);
    EXPECT_EQ(shown("/Privacy"), !c.inEea);

    engine->Frame();
    EXPECT_EQ(TakeCalls(), c.startCalls);
    EXPECT_EQ(shown("/Panel"), c.panelAfterStart);
    EXPECT_EQ(enabled("/Play"), c.playAfterStart);
    EXPECT_EQ(enabled("/PlayGame"), c.playAfterStart);
    // Extra is authored disabled, so it turns true only where start enables the whole button list,
    // which happens when a stored answer is applied. In "absent/outside" it stays false: those
    // buttons were left alone.
    EXPECT_EQ(enabled("/Extra"), c.extraAfterStart);
    // Consent is settled everywhere except while the panel waits for a first answer.
    EXPECT_EQ(ads.initialized, !(c.inEea && !c.stored));
  }
}

// With the answer held back, set-up and start both run as if outside the EEA: consent is granted,
// ads are initialised and the privacy button is shown. The late answer must not undo any of that.
TEST_F(MenuTest, LateEeaAnswerOnlySetsTheFlag) {
  ads.eeaAnswersAtOnce = false;
  LoadMenu(true);
  engine->Frame();
  ads.AnswerEea();
  EXPECT_TRUE(RunState::Get().isInEEA);
  // One more frame gives the menu the chance to react to the changed flag; the checks below show
  // that it does not.
  engine->Frame();
  EXPECT_FALSE(shown("/Panel"));
  EXPECT_FALSE(shown("/Policy"));
  EXPECT_TRUE(shown("/Privacy"));
  EXPECT_EQ(ads.GetConsent(ads::kAdMob), ads::ConsentStatus::Granted);
  EXPECT_TRUE(ads.initialized);
  EXPECT_TRUE(shown("/First"));
}

TEST_F(MenuTest, AnswerFromThePanelIsStoredAndAppliedAtTheNextStart) {
  struct Case {
    const char* button;
    int stored;
    Calls calls;
    ads::ConsentStatus consent;
  };
  const std::vector<Case> cases{
      {"/Panel/Agree",
       1,
       {"SetSecondNetworkConsent true", "GrantConsent AdMob", "Initialize"},
       ads::ConsentStatus::Granted},
      {"/Panel/Deny",
       0,
       {"SetSecondNetworkConsent false", "RevokeConsent AdMob", "Initialize"},
       ads::ConsentStatus::Revoked},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    std::filesystem::remove(engine->settings().path());
    Restart();
    LoadMenu(true);
    engine->Frame();
    // Drops the set-up query, so the next TakeCalls() holds only what the click caused.
    TakeCalls();
    button(c.button)->Click();
    EXPECT_EQ(TakeCalls(), c.calls);
    EXPECT_FALSE(shown("/Panel"));
    EXPECT_TRUE(enabled("/Play"));
    EXPECT_TRUE(backend.openedUrls().empty()) << "the authored handler was replaced";
    // The default of -1 keeps a missing key apart from a stored refusal, which is 0.
    EXPECT_EQ(StoredSettings().GetInt("EUChecked", -1), c.stored) << "saved at once";

    // Restart() clears the double's consent, so the values checked below can only come from the
    // stored answer.
    Restart();
    LoadMenu(true);
    engine->Frame();
    EXPECT_FALSE(shown("/Panel"));
    EXPECT_EQ(ads.GetConsent(ads::kAdMob), c.consent);
    EXPECT_EQ(ads.secondNetworkConsent, c.stored == 1);
  }
}

TEST_F(MenuTest, ReopenedPanelLeavesMenuButtonsEnabled) {
  LoadMenu(true, 1);
  engine->Frame();
  ASSERT_FALSE(shown("/Panel"));
  // The same panel that blocks the play buttons before a first answer must not block them here, as
  // an answer already exists.
  button("/Policy")->Click();
  EXPECT_TRUE(shown("/Panel"));
  EXPECT_TRUE(enabled("/Play"));
  EXPECT_TRUE(enabled("/Extra"));
  // Answering again overwrites the stored answer.
  button("/Panel/Deny")->Click();
  EXPECT_EQ(StoredSettings().GetInt("EUChecked", -1), 0);
}

// 7 is neither agree nor refuse. It still counts as answered, so the panel closes and the buttons
// work, but neither network's consent is set.
TEST_F(MenuTest, UnexpectedStoredAnswerChangesNoConsentButInitialises) {
  LoadMenu(true, 7);
  engine->Frame();
  EXPECT_EQ(TakeCalls(), (Calls{"QueryEea", "Initialize"}));
  EXPECT_FALSE(shown("/Panel"));
  EXPECT_TRUE(enabled("/Play"));
}

TEST_F(MenuTest, FirstRunScreenOnceThenNormalScreen) {
  LoadMenu(false);
  engine->Frame();
  EXPECT_TRUE(shown("/First"));
  EXPECT_FALSE(shown("/Normal"));
  // Stored when the screen is shown: quitting here still counts as the first run.
  EXPECT_TRUE(StoredSettings().HasKey("TutorialVer18"));

  // The settings file is deliberately kept here: the key written by the first run is what selects
  // the normal screen.
  Restart();
  LoadMenu(false);
  engine->Frame();
  EXPECT_TRUE(shown("/Normal"));
  EXPECT_FALSE(shown("/First"));
}

TEST_F(MenuTest, PlayButtonPressedTwiceLoadsOnce) {
  WriteContent("scenes/Tutorial.json",
               R"({ "scene": "Tutorial", "objects": [ { "name": "T" } ] })");
  LoadMenu(false);
  engine->Frame();
  Tap(*Find("/Play"));
  EXPECT_FALSE(enabled("/Play"));
  EXPECT_TRUE(enabled("/PlayGame")) << "only the pressed button is disabled";
  EXPECT_TRUE(shown("/Bar"));
  // Counted after the first press, so a second load started by the click below would raise it.
  size_t routines = engine->routineCount();
  button("/Play")->Click();
  EXPECT_EQ(engine->routineCount(), routines);
  engine->Frames(3);
  EXPECT_EQ(engine->scene().name(), "Tutorial");
  EXPECT_EQ(engine->routineCount(), 0u);
}

// The bar goes from its authored 0.25 to 0 at the end of the first frame, then to something
// between 0 and 1, until the new scene replaces the menu.
TEST_F(MenuTest, ProgressBarKeepsAuthoredValueUntilFirstFrameEnds) {
  WriteContent("scenes/Game.json", R"({ "scene": "Game", "objects": [ { "name": "G" } ] })");
  LoadMenu(false);
  engine->Frame();
  auto* bar = Find("/Bar")->Get<ProgressBar>();
  button("/PlayGame")->Click();
  EXPECT_TRUE(shown("/Bar"));
  EXPECT_FLOAT_EQ(bar->value, 0.25f);
  engine->Frame();
  EXPECT_FLOAT_EQ(bar->value, 0.f) << "the load's progress at the end of the first frame";
  engine->Frame();
  EXPECT_GT(bar->value, 0.f);
  EXPECT_LT(bar->value, 1.f);
  // Bounded, so a load that never finishes fails the check below instead of hanging. The bar
  // belongs to the menu scene and is not read from here on.
  for (int i = 0; i < 5 && engine->scene().name() != "Game"; ++i) engine->Frame();
  EXPECT_EQ(engine->scene().name(), "Game");
}

TEST_F(MenuTest, AFileDroppedOnTheMenuIsToldWhereItOpens) {
  LoadMenu(false);
  engine->Frame();
  // The long run of x forces the name to be shortened. The checks below want both ends kept, "xxx"
  // at the front and "my-doll.png" at the back, with the ellipsis between them.
  backend.QueueDrop("/somewhere/" + std::string(200, 'x') + "-my-doll.png");
  engine->Frame();
  ASSERT_EQ(ads.alerts.size(), 1u);
  EXPECT_EQ(ads.alerts[0].first, "Not opened yet");
  const std::string& said = ads.alerts[0].second;
  EXPECT_TRUE(said.starts_with("Files open while you dress a doll. Start dressing, then drop xxx"))
      << said;
  EXPECT_NE(said.find("\u2026"), std::string::npos) << "the long name is cut: " << said;
  EXPECT_NE(said.find("my-doll.png again."), std::string::npos) << said;
  EXPECT_EQ(said.find("/somewhere"), std::string::npos) << "no path";
}

TEST_F(MenuTest, LinksAndTrackingAlert) {
  LoadMenu(false);
  engine->Frame();
  // Privacy has no authored handler, so its link works only because the menu attaches one; Social
  // uses its authored GoToFB. The addresses are compared in the order of the clicks.
  button("/Privacy")->Click();
  button("/Social")->Click();
  EXPECT_EQ(backend.openedUrls(),
            (std::vector<std::string>{Links::PrivacyPage, Links::SocialPage}));

  // Scripted before the popup is requested, because the alert is expected as soon as the call
  // returns, with no frame in between.
  ads.trackingAnswer = ads::TrackingStatus::Denied;
  Find("/Menu")->Get<Menu>()->ShowRequestTrackingAuthorizationPopup();
  ASSERT_EQ(ads.alerts.size(), 1u);
  EXPECT_EQ(ads.alerts[0].first, "Request Tracking Completed");
  // The answer in words: the system's name for it stays in the log.
  EXPECT_EQ(ads.alerts[0].second,
            "Tracking authorization request completed with result: not allowed");
}

}  // namespace
}  // namespace pw
