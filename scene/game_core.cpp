// GameCore: start-up, screens, the banner and the interstitial. The Back key is the
// scene's BackKey (menu/settings.hpp): it closes the topmost panel first.

#include "scene/game_core.hpp"

#include "platform/ads/ads.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/registry.hpp"
#include "platform/engine/texts.hpp"
#include "platform/files/files.hpp"
#include "platform/ui/layout.hpp"
#include "saves/page_save.hpp"
#include "scene/grown_up_gate.hpp"
#include "scene/links.hpp"
#include "view/pinch_zoom.hpp"

namespace pw {

namespace {

void SetDragEnabled(Object* dollObject, bool on) {
  if (!dollObject) return;
  if (auto* drag = dollObject->Get<Drag>()) drag->SetEnabled(on);
}

// Replaces the button's handlers with the one operation. An operation that is not
// registered yet leaves the button without handlers rather than with authored ones.
void WireButton(const Ref<Button>& button, GameCore& core, std::string_view op) {
  Button* b = button.get();
  if (!b) return;
  if (!b->onClick.Wire(core, op)) b->onClick.Clear();
}

}  // namespace

void GameCore::SetPinchZoomEnabled(Object* dollObject, bool on) {
  if (!dollObject) return;
  if (auto* zoom = dollObject->Get<PinchZoom>()) zoom->SetEnabled(on);
}

void GameCore::Awake() {
  ads::AdsPackage& ads = ads::Ads();
  if (!ads.IsInitialized()) ads.Initialize();
  if (!ads.IsAdsModuleInitialized()) ads.InitializeAdsModule();
}

void GameCore::OnEnable() {
  if (interstitialToken_.value >= 0) return;
  Ref<GameCore> self(this);
  interstitialToken_.value = ads::Ads().AddInterstitialCompleted(
      [self](const std::string& network, const std::string& placement) {
        if (GameCore* core = self.get()) core->AfterInterstitial(network, placement);
      });
}

void GameCore::OnDisable() {
  // A shared photo goes with the scene (the viewer it went to has read it by then); one
  // whose question is still open stays in the cache until the next start.
  if (photoShared_ && !photoPath.empty()) {
    files::Remove(photoPath);
    photoPath.clear();
  }
  if (interstitialToken_.value < 0) return;
  ads::Ads().RemoveInterstitialCompleted(interstitialToken_.value);
  interstitialToken_.value = -1;
}

void GameCore::Start() {
  Engine& engine = Engine::Get();
  engine.UnloadUnusedResources();
  engine.SetTargetFrameRate(20);
  RunState::Get().currentPose = PoseType::girl1;
  RunState::Get().currentState = GameState::PlayState;

  WireButton(rate_btn, *this, "GotoRate");
  WireButton(moregame_btn, *this, "GotoMoreGames");
  WireButton(camera_btn, *this, "GotoCamera");
  WireButton(accept_btn, *this, "TakePhoto");
  WireButton(save_btn, *this, "GotoSave");
  WireButton(save1_btn, *this, "GotoSave");
  WireButton(load_btn, *this, "GotoLoad");
  WireButton(profile_btn, *this, "GotoProfile");
  WireButton(quitprofile_btn, *this, "QuitProfile");
  WireButton(undress_btn, *this, "Undress");

  // The plate's authored texts are its hints, shown while the profile is empty.
  if (myname) nameHint_ = myname->text;
  if (myjob) jobHint_ = myjob->text;

  audioSource = object().Get<AudioSource>();
  SetShown(SelectionScreen, true);
  if (Doll* d = doll.get()) dollStartPos = d->object().localPosition();
  if (Object* tree = currentTree.get()) treeStartPos = tree->localPosition();

  ads::AdsPackage& ads = ads::Ads();
  switch (ads.GetConsent(ads::kAdMob)) {
    case ads::ConsentStatus::Granted:
      ads.SetSecondNetworkConsent(true);
      break;
    case ads::ConsentStatus::Revoked:
      ads.SetSecondNetworkConsent(false);
      break;
    case ads::ConsentStatus::Unknown:
      break;
  }

  ResizeTree(currentTree.get());
  engine.StartRoutine(*this, ShowBannerLater());
}

void GameCore::GotoRate() {
  // TRANSLATORS: Where the link after the grown-up question goes, read after "this opens".
  GrownUpGate::OpenLink(Links::Android_Rate,
                        NC_("grown-up question", "the game's page in the app store"));
}

void GameCore::GotoMoreGames() {
  // TRANSLATORS: Where the link after the grown-up question goes, read after "this opens".
  GrownUpGate::OpenLink(Links::Android_Dev,
                        NC_("grown-up question", "the makers' other games in the app store"));
}

void GameCore::BacktoMain() {
  SetShown(ReadyScreen, false);
  SetShown(ProfilePage, false);
  SetShown(SaveLoadPage, false);
  RestoreStage();
  SetShown(GUI, true);
  SetShown(SelectionScreen, true);
  ShowNamePlate();
  if (Object* panel = SettingPanel.get())
    if (auto* tween = panel->Get<PositionTween>()) tween->PlayBackwards();
  RunState::Get().currentState = GameState::PlayState;
  if (Label* notif = ShowNotifSaveLoad.get()) notif->object().SetActive(false);
  Engine::Get().StartRoutine(*this, ShowBannerLater());
}

void GameCore::ShowNamePlate() {
  auto show = [](const Ref<Label>& plate, const Ref<TextInput>& field, const std::string& hint) {
    if (Label* l = plate.get()) {
      if (field && !field->value.empty())
        ShowDollName(l, field->value);
      else
        l->SetText(hint);
    }
  };
  show(myname, CharacterName, nameHint_);
  show(myjob, CharacterJob, jobHint_);
}

void GameCore::KeepStage() {
  stage_.Keep(doll ? &doll->object() : nullptr, doll2 ? &doll2->object() : nullptr);
}

void GameCore::RestoreStage() {
  stage_.Restore(doll ? &doll->object() : nullptr, doll2 ? &doll2->object() : nullptr);
}

void GameCore::HideSecondDoll() {
  Object* first = doll ? &doll->object() : nullptr;
  Object* second = doll2 ? &doll2->object() : nullptr;
  SetPinchZoomEnabled(first, true);
  SetDragEnabled(first, true);
  SetPinchZoomEnabled(second, false);
  SetDragEnabled(second, false);
  if (second) second->SetActive(false);
}

Routine GameCore::ShowBannerLater() {
  co_await WaitSeconds{1};
  ads::Ads().ShowBanner();
}

void GameCore::AfterInterstitial(const std::string&, const std::string&) {
  SetShown(GUI, true);
  Engine::Get().StartRoutine(*this, ShowBannerLater());
}

}  // namespace pw
