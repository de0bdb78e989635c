/*
 * Ties names used by scene files to the menu's classes: Field names a data member, Op a method
 * that an event can call. The value kinds of stored settings are declared first, under the key
 * constants their owners use, then the component kinds go into the shared Registry. The strings
 * are separate from the C++ identifiers, so renaming a member must not change its string unless
 * the scenes change too.
 */
#include "menu/register.hpp"
#include "menu/menu.hpp"
#include "menu/settings.hpp"
#include "menu/tutorial.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/registry.hpp"
#include "platform/engine/settings.hpp"
#include "saves/format/save_file.hpp"

namespace pw {

void RegisterMenuComponents() {
  // Every stored setting the game reads, with its kind: a stored value of another kind is
  // dropped at start instead of being misread.
  Settings::DeclareKind(Menu::kConsentKey, Settings::Kind::kInt);
  // Menu::Start tests only whether this key exists, so losing the stored value brings the
  // first-run screen back.
  Settings::DeclareKind(Menu::kFirstRunKey, Settings::Kind::kInt);
  Settings::DeclareKind(PlayerSetting::kMusicKey, Settings::Kind::kInt);
  Settings::DeclareKind(Engine::kLanguageKey, Settings::Kind::kText);
  // Slots count from 1 and the last is included: with a kSlotCount of 3, this would declare slots
  // 1, 2 and 3.
  for (int slot = 1; slot <= saves::kSlotCount; ++slot)
    Settings::DeclareKind(saves::SlotName(slot), Settings::Kind::kText);

  Registry& r = Registry::Get();

  // The last four operations are also looked up by these exact strings in Menu::Wire; if one no
  // longer matches, its button stays unwired and an error is logged.
  r.Kind<Menu>("Menu")
      .Field("firsttime", &Menu::firsttime)
      .Field("normaltime", &Menu::normaltime)
      .Field("loadingbar", &Menu::loadingbar)
      .Field("EUPolicyPanel", &Menu::EUPolicyPanel)
      .Field("btn_normalpolicy", &Menu::btn_normalpolicy)
      .Field("btn_policy", &Menu::btn_policy)
      .Field("btn_agree", &Menu::btn_agree)
      .Field("btn_deny", &Menu::btn_deny)
      .Field("buttons", &Menu::buttons)
      .Op("TutorialScene", &Menu::TutorialScene)
      .Op("GameScene", &Menu::GameScene)
      .Op("GoToFB", &Menu::GoToFB)
      .Op("ShowRequestTrackingAuthorizationPopup", &Menu::ShowRequestTrackingAuthorizationPopup)
      .Op("OpenPolicyPanel", &Menu::OpenPolicyPanel)
      .Op("OpenPrivacyPage", &Menu::OpenPrivacyPage)
      .Op("AgreeConsent", &Menu::AgreeConsent)
      .Op("DenyConsent", &Menu::DenyConsent);

  r.Kind<Tutorial>("Tutorial")
      .Field("buttonNext", &Tutorial::buttonNext)
      .Field("talking", &Tutorial::talking)
      .Field("Doll2", &Tutorial::Doll2)
      .Field("ProgressBar", &Tutorial::ProgressBar)
      .Field("MainMenu", &Tutorial::MainMenu)
      .Field("DressUpMenu", &Tutorial::DressUpMenu)
      .Field("buttonBack", &Tutorial::buttonBack)
      .Field("buttonSkip", &Tutorial::buttonSkip)
      .Op("GoNext", &Tutorial::GoNext)
      .Op("GoBack", &Tutorial::GoBack)
      .Op("Skip", &Tutorial::Skip);
  r.Kind<HelpButton>("HelpButton")
      .Field("LeftPanel", &HelpButton::LeftPanel)
      .Field("RightPanel", &HelpButton::RightPanel)
      .Field("TutorialPanel", &HelpButton::TutorialPanel)
      .Op("DisplayTutorial", &HelpButton::DisplayTutorial)
      .Op("TurnOffTutorial", &HelpButton::TurnOffTutorial);
  r.Kind<TipGame>("TipGame")
      .Op("SelfDestroy", &TipGame::SelfDestroy)
      .Op("SelfHide", &TipGame::SelfHide);

  r.Kind<PlayerSetting>("PlayerSetting")
      .Field("toggle", &PlayerSetting::toggle)
      .Field("myAudio", &PlayerSetting::myAudio)
      .Field("musicison", &PlayerSetting::musicison)
      .Field("musicisoff", &PlayerSetting::musicisoff)
      .Op("ToggleMusic", &PlayerSetting::ToggleMusic)
      .Op("DeleteObj", &PlayerSetting::DeleteObj);
  // No field is needed for the list, because the component looks for a PopupList on its own
  // object.
  r.Kind<LanguageChoice>("LanguageChoice").Op("Choose", &LanguageChoice::Choose);
  r.Kind<AsktoExit>("AsktoExit")
      .Op("YesToExit", &AsktoExit::YesToExit)
      .Op("NoExit", &AsktoExit::NoExit);
  r.Kind<MyAds>("MyAds").Op("DeleteAds", &MyAds::DeleteAds).Op("GotoGame", &MyAds::GotoGame);
  r.Kind<SelfDestroy>("SelfDestroy").Op("Now", &SelfDestroy::Now);
  // Nothing to bind as an operation: Update polls the key itself. The order of closers matters,
  // since the first tappable one is pressed, and a non-empty otherwise keeps the question from
  // showing.
  r.Kind<BackKey>("BackKey")
      .Field("question", &BackKey::question)
      .Field("closers", &BackKey::closers)
      .Field("view", &BackKey::view)
      .Field("leaveView", &BackKey::leaveView)
      .Field("otherwise", &BackKey::otherwise);
  r.Kind<SceneSwitch>("SceneSwitch").Op("OpenMenu", &SceneSwitch::OpenMenu);
}

}  // namespace pw
