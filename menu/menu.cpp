#include "menu/menu.hpp"

#include <string>

#include "menu/scene_load.hpp"
#include "model/run_state.hpp"
#include "platform/ads/ads.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/texts.hpp"
#include "scene/grown_up_gate.hpp"
#include "scene/links.hpp"

namespace pw {

namespace {

void SetActive(const ObjectRef& o, bool on) {
  if (o) o->SetActive(on);
}

template <class T>
void SetObjectActive(const Ref<T>& c, bool on) {
  if (c) c->object().SetActive(on);
}

void InitializeAdsOnce() {
  auto& ads = ads::Ads();
  if (!ads.IsInitialized()) ads.Initialize();
}

}  // namespace

void Menu::Awake() {
  // The callback touches only the class-wide flag, so an answer that comes after this
  // scene is gone is harmless.
  ads::Ads().QueryEea(
      [](ads::EeaStatus status) { RunState::Get().isInEEA = status == ads::EeaStatus::InEea; });
  // Read once, right away: a later answer only sets the flag for the rest of the run.
  if (RunState::Get().isInEEA) {
    SetObjectActive(btn_policy, true);
    SetActive(EUPolicyPanel, true);
    DisableMenuButtons();
  } else {
    SetActive(EUPolicyPanel, false);
    SetObjectActive(btn_normalpolicy, true);
    ads::Ads().GrantConsent(ads::kAdMob);
    InitializeAdsOnce();
  }
}

void Menu::Update() {
  TellDropsOpenWhileDressing();
}

void Menu::Start() {
  Wire(btn_policy, "OpenPolicyPanel");
  Wire(btn_normalpolicy, "OpenPrivacyPage");
  Wire(btn_agree, "AgreeConsent");
  Wire(btn_deny, "DenyConsent");

  Settings& settings = Engine::Get().settings();
  if (settings.HasKey(kConsentKey)) {
    ClosePolicyPanel();
    int answer = settings.GetInt(kConsentKey, -1);
    auto& ads = ads::Ads();
    if (answer == 1) {
      ads.SetSecondNetworkConsent(true);
      ads.GrantConsent(ads::kAdMob);
    } else if (answer == 0) {
      ads.SetSecondNetworkConsent(false);
      ads.RevokeConsent(ads::kAdMob);
    }
    InitializeAdsOnce();
  }

  if (settings.HasKey(kFirstRunKey)) {
    SetActive(normaltime, true);
    SetActive(firsttime, false);
  } else {
    // Written when the first-run screen is shown, so quitting here still counts.
    settings.SetInt(kFirstRunKey, 1);
    settings.Save();
    SetActive(firsttime, true);
    SetActive(normaltime, false);
  }
}

void Menu::Wire(const Ref<Button>& button, const char* op) {
  if (!button) return;
  if (!button->onClick.Wire(*this, op))
    log::Error(std::string("Menu: cannot wire ") + op + " (the kind is not registered)");
}

void Menu::AgreeConsent() {
  auto& ads = ads::Ads();
  ads.SetSecondNetworkConsent(true);
  ads.GrantConsent(ads::kAdMob);
  Settings& settings = Engine::Get().settings();
  settings.SetInt(kConsentKey, 1);
  settings.Save();
  InitializeAdsOnce();
  ClosePolicyPanel();
}

void Menu::DenyConsent() {
  auto& ads = ads::Ads();
  ads.SetSecondNetworkConsent(false);
  ads.RevokeConsent(ads::kAdMob);
  Settings& settings = Engine::Get().settings();
  settings.SetInt(kConsentKey, 0);
  settings.Save();
  InitializeAdsOnce();
  ClosePolicyPanel();
}

void Menu::OpenPolicyPanel() {
  SetActive(EUPolicyPanel, true);
  // Unlike the first showing, a re-opened panel leaves the menu usable.
  EnableMenuButtons();
}

void Menu::OpenPrivacyPage() {
  // TRANSLATORS: Where the link after the grown-up question goes, read after "this opens".
  GrownUpGate::OpenLink(Links::PrivacyPage, NC_("grown-up question", "the privacy page"));
}

void Menu::GoToFB() {
  // TRANSLATORS: Where the link after the grown-up question goes, read after "this opens".
  GrownUpGate::OpenLink(Links::SocialPage,
                        NC_("grown-up question", "the game's page on social media"));
}

void Menu::EnableMenuButtons() {
  SetMenuButtons(true);
}

void Menu::DisableMenuButtons() {
  SetMenuButtons(false);
}

void Menu::SetMenuButtons(bool enabled) {
  for (auto& b : buttons)
    if (b) b->SetEnabled(enabled);
}

void Menu::ClosePolicyPanel() {
  SetActive(EUPolicyPanel, false);
  EnableMenuButtons();
}

void Menu::TutorialScene(Button* button) {
  // Disabled at once, so a second press does nothing.
  if (button) button->SetEnabled(false);
  Engine::Get().StartRoutine(*this, LoadTutorialRoutine());
}

void Menu::GameScene(Button* button) {
  if (button) button->SetEnabled(false);
  Engine::Get().StartRoutine(*this, LoadGameRoutine());
}

Routine Menu::LoadTutorialRoutine() {
  return LoadSceneBehindBar(loadingbar, kTutorialScene);
}

Routine Menu::LoadGameRoutine() {
  return LoadSceneBehindBar(loadingbar, kGameScene);
}

namespace {

// The answer in words: the system's name for it is for the log, not for a child.
const char* TrackingAnswer(ads::TrackingStatus status) {
  switch (status) {
    case ads::TrackingStatus::Authorized:
      // TRANSLATORS: The answer to the question whether apps may track the device, put
      // into "... completed with result: {result}": tracking is allowed.
      return NC_("tracking answer", "allowed");
    case ads::TrackingStatus::Denied:
      // TRANSLATORS: As "allowed": tracking is not allowed.
      return NC_("tracking answer", "not allowed");
    case ads::TrackingStatus::Restricted:
      // TRANSLATORS: As "allowed": the device does not let anyone choose.
      return NC_("tracking answer", "not up to you on this device");
    case ads::TrackingStatus::NotDetermined:
      break;
  }
  // TRANSLATORS: As "allowed": nobody has answered yet.
  return NC_("tracking answer", "not chosen yet");
}

}  // namespace

void Menu::ShowRequestTrackingAuthorizationPopup() {
  ads::Ads().RequestTrackingAuthorization([](ads::TrackingStatus status) {
    log::Info(std::string("Tracking authorization: ") + ads::TrackingStatusName(status));
    // TRANSLATORS: The message after the device asked whether apps may track it: its title,
    // and its text ({result} is one of the answers above).
    ads::Ads().Alert(TrC("alert title", "Request Tracking Completed"),
                     Format(Tr("Tracking authorization request completed with result: {result}"),
                            {{"result", Tr(TrackingAnswer(status))}}));
  });
}

}  // namespace pw
