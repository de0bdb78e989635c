#pragma once
// Menu: the main menu. Decides on the privacy-consent panel from the EEA answer known at
// early set-up, passes the player's consent (new or stored) to the ad networks,
// initialises the ads package once consent is settled, shows the first-run or the normal
// screen, and loads the tutorial or the dress-up scene behind a progress bar.

#include <vector>

#include "platform/engine/object.hpp"
#include "platform/engine/routine.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/widgets.hpp"

namespace pw {

class Menu : public Behaviour<Menu> {
 public:
  /// Stored-setting keys.
  static constexpr const char* kConsentKey = "EUChecked";       ///< 1 agreed, 0 refused
  static constexpr const char* kFirstRunKey = "TutorialVer18";  ///< present after a first run
  /// Scene names.
  static constexpr const char* kTutorialScene = "Tutorial";
  static constexpr const char* kGameScene = "Game";

  // ---- configured fields (authored), in declaration order ----
  ObjectRef firsttime;
  ObjectRef normaltime;
  Ref<ProgressBar> loadingbar;
  ObjectRef EUPolicyPanel;
  Ref<Button> btn_normalpolicy;
  Ref<Button> btn_policy;
  Ref<Button> btn_agree;
  Ref<Button> btn_deny;
  std::vector<Ref<Button>> buttons;

  // ---- bound by the authored content ----
  /// The play buttons pass themselves; only the pressed one is disabled.
  void TutorialScene(Button* button);
  void GameScene(Button* button);
  void GoToFB();
  void ShowRequestTrackingAuthorizationPopup();

  // ---- handlers that scene start wires to the panel and policy buttons ----
  void OpenPolicyPanel();
  void OpenPrivacyPage();
  void AgreeConsent();
  void DenyConsent();

  void EnableMenuButtons();
  void DisableMenuButtons();
  void ClosePolicyPanel();

  Routine LoadTutorialRoutine();
  Routine LoadGameRoutine();

 protected:
  void Update() override;
  void Awake() override;
  void Start() override;

 private:
  void SetMenuButtons(bool enabled);
  void Wire(const Ref<Button>& button, const char* op);
};

}  // namespace pw
