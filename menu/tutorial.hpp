#pragma once
// The tutorial scene and the in-game help.
//   Tutorial    walks through its text labels with one Next button, changes the scene at
//               fixed steps, then loads the dress-up scene behind a progress bar
//   HelpButton  shows the help panel in place of the two side panels, and back
//   TipGame     lets a tip popup hide or remove itself

#include <vector>

#include "platform/engine/object.hpp"
#include "platform/engine/routine.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/widgets.hpp"

namespace pw {

class Tutorial : public Behaviour<Tutorial> {
 public:
  static constexpr const char* kGameScene = "Game";

  // ---- configured fields (authored), in declaration order ----
  /// Carries a tween trigger, disabled in the authored scene until the first press.
  Ref<Button> buttonNext;
  /// One label per step; the steps are laid out for 13 (indexes 0 to 12).
  std::vector<Ref<Label>> talking;
  ObjectRef Doll2;
  Ref<::pw::ProgressBar> ProgressBar;
  ObjectRef MainMenu;
  ObjectRef DressUpMenu;

  /// Turns back a page; shown from the second page on (so that Back on the first page
  /// asks whether to leave).
  Ref<Button> buttonBack;
  /// Leaves the tutorial for the dress-up scene at once.
  Ref<Button> buttonSkip;

  /// A second press on Next sooner than this after a page turn is the rest of a double
  /// tap, not a wish to skip a page unread.
  static constexpr double kTurnGapSeconds = 0.35;

  /// The number of the next step.
  int step = 1;

  /// The Next button's handler (wired at scene start).
  void GoNext();
  /// One page back, undoing what turning to this page changed on the screen.
  void GoBack();
  /// Straight to the dress-up scene.
  void Skip();
  Routine LoadGameRoutine();

 protected:
  void Update() override;
  void Start() override;

 private:
  void ShowLabel(int index, bool on);
  void StartLoading();
  void ShowBack();

  double lastTurn_ = -1;
  bool loading_ = false;
};

class HelpButton : public Behaviour<HelpButton> {
 public:
  ObjectRef LeftPanel;
  ObjectRef RightPanel;
  ObjectRef TutorialPanel;

  void DisplayTutorial();
  void TurnOffTutorial();
};

class TipGame : public Behaviour<TipGame> {
 public:
  /// Removes the popup at once.
  void SelfDestroy();
  void SelfHide();
};

}  // namespace pw
