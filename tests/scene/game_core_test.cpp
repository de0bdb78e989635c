/*
 * Loads the small dress-up scene and checks what the controller does when it starts, when its
 * buttons are clicked, when an interstitial ends and when the player returns to the main screen.
 * What the start reacts to, such as the ad flags, the consent and the run state, is set before
 * Load, because Load also runs the first frame. Advance then moves time in frames of 0.05 seconds,
 * and the outcome is read from the scene's objects, the run state and the calls counted by the ads
 * object. That object outlives a Load, so tests that load once per table row reset it first.
 */
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/log.hpp"
#include "scene/links.hpp"
#include "tests/scene/game_scene.hpp"

namespace pw {
namespace {

class GameCoreTest : public test::GameSceneTest {};

TEST_F(GameCoreTest, StartSetsTheSceneUp) {
  Load();
  EXPECT_EQ(engine->targetFrameRate(), 20);
  EXPECT_TRUE(Shown("/SelectionScreen"));
  EXPECT_EQ(core().dollStartPos, (Vec3{kDollX, kDollY, 0}));
  EXPECT_EQ(core().treeStartPos, (Vec3{kTreeX, kTreeY, 0}));
  // The tree is read before it is made small, then placed beside the doll.
  EXPECT_EQ(Find("/Tree")->localPosition(), (Vec3{600, -100, 0}));
  EXPECT_EQ(Find("/Tree")->localScale(), (Vec3{0.5f, 0.5f, 1}));
  EXPECT_EQ(core().audioSource.get(), Find("/Game")->Get<AudioSource>());
  EXPECT_EQ(ads.Count("Initialize"), 1);
  EXPECT_EQ(ads.Count("InitializeAdsModule"), 1);
}

TEST_F(GameCoreTest, AdsAreInitialisedOnlyWhenTheyAreNotYet) {
  struct Case {
    bool runtime, module;
    int initCalls, moduleCalls;
  };
  // The two flags are checked separately: with the runtime ready and the module not, as in the
  // second row, only the module call may come.
  const Case cases[] = {{false, false, 1, 1}, {true, false, 0, 1}, {true, true, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.runtime) + std::to_string(c.module));
    ads.calls.clear();
    ads.initialized = c.runtime;
    ads.adsModuleInitialized = c.module;
    Load();
    EXPECT_EQ(ads.Count("Initialize"), c.initCalls);
    EXPECT_EQ(ads.Count("InitializeAdsModule"), c.moduleCalls);
  }
}

TEST_F(GameCoreTest, StartResetsPoseAndStateButNotLoadFlagOrLastItem) {
  // Each value differs from what a fresh start gives, so a field that Load leaves alone can be
  // told from one it resets.
  RunState::Get().currentPose = PoseType::girl2;
  RunState::Get().currentState = GameState::LoadState;
  RunState::Get().checkLoad = true;
  Object* marker = engine->resources().FindTemplate("Top1");
  RunState::Get().lastItem = marker;
  Load();  // no default outfits, so nothing puts an item on
  EXPECT_EQ(RunState::Get().currentPose, PoseType::girl1);
  EXPECT_EQ(RunState::Get().currentState, GameState::PlayState);
  EXPECT_TRUE(RunState::Get().checkLoad);
  EXPECT_EQ(RunState::Get().lastItem.get(), marker);
}

TEST_F(GameCoreTest, TenButtonsCallExactlyTheirOperation) {
  struct Wire {
    const char* path;
    const char* op;
  };
  const Wire wires[] = {{"/GUI/rate", "GotoRate"},
                        {"/GUI/moregame", "GotoMoreGames"},
                        {"/GUI/camera", "GotoCamera"},
                        {"/ReadyScreen/accept", "TakePhoto"},
                        {"/GUI/save", "GotoSave"},
                        {"/GUI/save1", "GotoSave"},
                        {"/GUI/load", "GotoLoad"},
                        {"/GUI/profile", "GotoProfile"},
                        {"/ProfilePage/quitprofile", "QuitProfile"},
                        {"/GUI/undress", "Undress"}};
  Load();
  const ComponentInfo* kind = Registry::Get().Find("GameCore");
  ASSERT_NE(kind, nullptr);
  for (const Wire& w : wires) {
    SCOPED_TRACE(w.path);
    const Event& click = Find(w.path)->Get<Button>()->onClick;
    // An operation that is not registered cannot be compared by target, so such a button is only
    // checked for having no handler left.
    if (!kind->FindOp(w.op)) {
      // Built elsewhere and not there yet: the authored handler is dropped all the same.
      EXPECT_TRUE(click.empty());
      continue;
    }
    ASSERT_EQ(click.handlers().size(), 1u);
    EXPECT_TRUE(click.Calls("GameCore", w.op));
    EXPECT_EQ(click.handlers()[0].target.get(), &core());
  }

  // The order counts: rate comes before moregame in the list of opened links, and profile must
  // open its page before quitprofile closes it.
  for (auto* path :
       {"/GUI/rate", "/GUI/moregame", "/GUI/undress", "/GUI/profile", "/ProfilePage/quitprofile"})
    Find(path)->Get<Button>()->Click();
  EXPECT_FALSE(Shown("/Authored"));
  EXPECT_EQ(backend.openedUrls(),
            (std::vector<std::string>{Links::Android_Rate, Links::Android_Dev}));
  EXPECT_TRUE(Shown("/GUI"));  // profile opened and closed again
  EXPECT_FALSE(Shown("/ProfilePage"));
}

TEST_F(GameCoreTest, ConsentIsPassedOnToTheSecondNetwork) {
  struct Case {
    std::optional<ads::ConsentStatus> first;
    std::optional<bool> second;
  };
  // Only a clear yes or no is passed on; a missing entry and Unknown both leave the second network
  // without a value.
  const Case cases[] = {{ads::ConsentStatus::Granted, true},
                        {ads::ConsentStatus::Revoked, false},
                        {std::nullopt, std::nullopt},
                        {ads::ConsentStatus::Unknown, std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first ? static_cast<int>(*c.first) : -1);
    ads.consent.clear();
    // For the nullopt row the map stays empty, which tests a missing entry and not a stored
    // Unknown.
    if (c.first) ads.consent[ads::kAdMob] = *c.first;
    ads.secondNetworkConsent.reset();
    Load();
    EXPECT_EQ(ads.secondNetworkConsent, c.second);
  }
}

TEST_F(GameCoreTest, BannerComesOneSecondAfterStart) {
  Load();
  // 0.9 seconds are 18 frames and the next 0.15 are 3 more, so the two checks stand just before
  // and just after the one-second mark. The 60 frames that follow show that the banner call does
  // not repeat.
  Advance(0.9);
  EXPECT_EQ(ads.Count("ShowBanner"), 0);
  Advance(0.15);
  EXPECT_EQ(ads.Count("ShowBanner"), 1);
  Advance(3);
  EXPECT_EQ(ads.Count("ShowBanner"), 1);
}

TEST_F(GameCoreTest, BackToMainAndAnInterstitialEachBringTheBannerASecondLater) {
  Load();
  Advance(2);
  ASSERT_EQ(ads.Count("ShowBanner"), 1);

  Find("/GUI")->SetActive(false);  // as when an interstitial is shown
  core().BacktoMain();
  Advance(0.5);
  ads.FinishInterstitial();
  EXPECT_TRUE(Shown("/GUI"));
  Advance(0.4);
  EXPECT_EQ(ads.Count("ShowBanner"), 1);
  Advance(0.2);  // one second after BacktoMain
  EXPECT_EQ(ads.Count("ShowBanner"), 2);
  Advance(0.5);  // one second after the interstitial
  EXPECT_EQ(ads.Count("ShowBanner"), 3);
}

TEST_F(GameCoreTest, InterstitialHandlerIsRegisteredWhileTheControllerIsEnabled) {
  Load();
  EXPECT_EQ(ads.interstitialHandlers(), 1u);
  core().SetEnabled(false);
  EXPECT_EQ(ads.interstitialHandlers(), 0u);
  Find("/GUI")->SetActive(false);
  ads.FinishInterstitial();
  // With the handler gone, the end of an interstitial must not bring the main screen back.
  EXPECT_FALSE(Shown("/GUI"));
  core().SetEnabled(true);
  EXPECT_EQ(ads.interstitialHandlers(), 1u);
  // A fresh scene drops the old controller's handler with it.
  Load();
  // A count of 2 here would mean that the handler of the replaced controller was still registered.
  EXPECT_EQ(ads.interstitialHandlers(), 1u);
}

TEST_F(GameCoreTest, BackToMainFromEveryPageEndsOnTheMainScreenWithTheStageAsSheLeftIt) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing; the controller
    // is passed in, as every row loads a new one.
    void (*open)(GameCore&);
  };
  const Case cases[] = {
      {"profile page", [](GameCore& c) { c.GotoProfile(); }},
      {"save page", [](GameCore& c) { c.GotoSave(); }},
      {"load page", [](GameCore& c) { c.GotoLoad(); }},
      {"profile page, then the save page",
       [](GameCore& c) {
         c.GotoProfile();
         c.GotoSave();
       }},
      {"photo screen", [](GameCore& c) { c.GotoCamera(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load();
    Object* main = Find("/Doll");
    Object* second = Find("/Doll2");
    // The player zoomed, mirrored and moved both dolls, and the fingers hold the second.
    main->SetLocalScale({-1.6f, 1.6f, 1});
    main->SetLocalPosition({-10, 40, 0});
    main->Get<Drag>()->SetEnabled(false);
    // Zoom gives null when the pinch zoom kind is not registered, so the zoom state is set here,
    // and checked below, only where it exists.
    if (Component* z = Zoom("/Doll")) z->SetEnabled(false);
    second->SetActive(true);
    second->SetLocalScale({1.2f, 1.2f, 1});
    second->SetLocalPosition({300, -20, 0});
    second->Get<Drag>()->SetEnabled(true);
    if (Component* z = Zoom("/Doll2")) z->SetEnabled(true);
    // The names are typed before the page opens, and the main screen's labels must show them after
    // the return.
    core().CharacterName->SetValue("Mia");
    core().CharacterJob->SetValue("Baker");
    Find("/SettingPanel")->Get<PositionTween>()->PlayForward();
    Advance(1);
    c.open(core());
    Advance(1);

    core().BacktoMain();
    Advance(1);
    EXPECT_TRUE(Shown("/GUI"));
    EXPECT_TRUE(Shown("/SelectionScreen"));
    EXPECT_FALSE(Shown("/ProfilePage"));
    EXPECT_FALSE(Shown("/SaveLoadPage"));
    EXPECT_FALSE(Shown("/ReadyScreen"));
    EXPECT_FALSE(Shown("/SaveLoadPage/Notif"));
    EXPECT_TRUE(second->activeSelf());
    // The negative x is the mirroring, so the sign has to survive the page as well as the size.
    EXPECT_EQ(main->localScale(), (Vec3{-1.6f, 1.6f, 1}));
    EXPECT_EQ(main->localPosition(), (Vec3{-10, 40, 0}));
    EXPECT_EQ(second->localScale(), (Vec3{1.2f, 1.2f, 1}));
    EXPECT_EQ(second->localPosition(), (Vec3{300, -20, 0}));
    EXPECT_FALSE(main->Get<Drag>()->enabled());
    EXPECT_TRUE(second->Get<Drag>()->enabled());
    if (zoomKind) {
      EXPECT_FALSE(Zoom("/Doll")->enabled());
      EXPECT_TRUE(Zoom("/Doll2")->enabled());
    }
    EXPECT_EQ(RunState::Get().currentState, GameState::PlayState);
    EXPECT_EQ(Find("/GUI/myname")->Get<Label>()->text, "Mia");
    EXPECT_EQ(Find("/GUI/myjob")->Get<Label>()->text, "Baker");
    EXPECT_EQ(Find("/SettingPanel")->localPosition(), (Vec3{0, 0, 0}));
  }
}

// The counterpart of the test above, where the second doll is still shown and keeps the drag. Here
// she holds it when the page opens but is hidden before the return, so giving it back to her would
// leave no visible doll that can be dragged.
TEST_F(GameCoreTest, TheFingersComeBackToTheFirstDollWhenTheFriendWentMeanwhile) {
  Load();
  Object* second = Find("/Doll2");
  second->SetActive(true);
  second->Get<Drag>()->SetEnabled(true);
  Find("/Doll")->Get<Drag>()->SetEnabled(false);
  core().GotoSave();
  second->SetActive(false);  // an undo took her away while the page was open
  core().BacktoMain();
  EXPECT_FALSE(second->activeSelf());
  EXPECT_TRUE(Find("/Doll")->Get<Drag>()->enabled());
  EXPECT_FALSE(second->Get<Drag>()->enabled());
}

}  // namespace
}  // namespace pw
