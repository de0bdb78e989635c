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

  /// The number of the next step; it only grows.
  int step = 1;

  /// The Next button's handler (wired at scene start).
  void GoNext();
  Routine LoadGameRoutine();

 protected:
  void Start() override;

 private:
  void ShowLabel(int index, bool on);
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
