/*
 * Turns the pages by showing one label and hiding its neighbour, switches scene objects at fixed
 * pages, and finishes by starting the load routine. The field step is one more than the index of
 * the label on show, and GoNext and GoBack both keep that relation. Each scene change in one has
 * its reverse in the other, so their two switches must be edited together. Skip and the press
 * after the last label both end in StartLoading.
 */
#include "menu/tutorial.hpp"

#include "menu/scene_load.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/ui/layout.hpp"

namespace pw {

namespace {

void SetActive(const ObjectRef& o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

void Tutorial::Update() {
  TellDropsOpenWhileDressing();
}

void Tutorial::Start() {
  ShowBack();
  if (!buttonNext) return;
  if (!buttonNext->onClick.Wire(*this, "GoNext"))
    log::Error("Tutorial: cannot wire GoNext (the kind is not registered)");
}

void Tutorial::ShowBack() {
  if (buttonBack) buttonBack->object().SetActive(step >= 2 && !loading_);
}

void Tutorial::StartLoading() {
  // Nothing clears loading_ again, so a second request to load starts no second routine.
  if (loading_) return;
  loading_ = true;
  // The last label stays up while the dress-up scene loads.
  if (buttonNext) buttonNext->object().SetActive(false);
  if (buttonSkip) buttonSkip->object().SetActive(false);
  // Runs after loading_ is set, which is what makes it hide Back.
  ShowBack();
  Engine::Get().StartRoutine(*this, LoadGameRoutine());
}

void Tutorial::Skip() {
  StartLoading();
}

void Tutorial::ShowLabel(int index, bool on) {
  if (index < 0 || static_cast<size_t>(index) >= talking.size()) return;
  if (auto& label = talking[static_cast<size_t>(index)]) label->object().SetActive(on);
}

void Tutorial::GoNext() {
  double now = Engine::Get().time();
  // A negative lastTurn_ means there is no turn to measure from. After a turn at 10.0 s, a press
  // at 10.2 s is dropped and one at 10.4 s counts.
  if (lastTurn_ >= 0 && now - lastTurn_ < kTurnGapSeconds) return;
  lastTurn_ = now;
  // With 13 labels, the press at step 12 shows the last one and makes step 13, so the press after
  // it loads the scene.
  if (static_cast<size_t>(step) == talking.size()) {
    StartLoading();
    return;
  }
  // With more than 13 labels the presses after step 12 do nothing: the steps are fixed.
  if (step < 1 || step > 12) return;

  ShowLabel(step, true);
  ShowLabel(step - 1, false);
  switch (step) {
    case 1:
      step = 2;
      if (buttonNext)
        if (auto* trigger = buttonNext->object().Get<TweenTrigger>()) trigger->SetEnabled(true);
      break;
    case 7:
      step = 8;
      SetActive(MainMenu, false);
      SetActive(DressUpMenu, true);
      break;
    case 11:
      SetActive(Doll2, true);
      SetActive(DressUpMenu, false);
      step = 12;
      break;
    default:
      ++step;
      break;
  }
  ShowBack();
}

void Tutorial::GoBack() {
  if (loading_ || step < 2 || static_cast<size_t>(step) > talking.size()) return;
  // From step 8 the page is 7: label 6 returns, label 7 goes, the menus swap back and step becomes
  // 7.
  int page = step - 1;  // the page on show
  ShowLabel(page - 1, true);
  ShowLabel(page, false);
  switch (page) {
    case 1:
      // The guide steps back to where she greeted the player.
      if (buttonNext)
        if (auto* trigger = buttonNext->object().Get<TweenTrigger>()) {
          trigger->SetEnabled(false);
          for (auto& tween : trigger->tweens)
            if (tween) tween->PlayBackwards();
        }
      break;
    case 7:
      SetActive(DressUpMenu, false);
      SetActive(MainMenu, true);
      break;
    case 11:
      SetActive(Doll2, false);
      SetActive(DressUpMenu, true);
      break;
    default:
      break;
  }
  --step;
  // Forgets the last turn, so Next works at once after Back.
  lastTurn_ = -1;
  ShowBack();
}

Routine Tutorial::LoadGameRoutine() {
  return LoadSceneBehindBar(ProgressBar, kGameScene);
}

void HelpButton::DisplayTutorial() {
  SetActive(TutorialPanel, true);
  SetActive(LeftPanel, false);
  SetActive(RightPanel, false);
}

void HelpButton::TurnOffTutorial() {
  SetActive(LeftPanel, true);
  SetActive(RightPanel, true);
  SetActive(TutorialPanel, false);
}

void TipGame::SelfDestroy() {
  Engine::Get().DestroyNow(&object());
}

void TipGame::SelfHide() {
  object().SetActive(false);
}

}  // namespace pw
