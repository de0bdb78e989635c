/*
 * Runs the pose change in two steps: a button stores the wanted pose and shows the warning, then
 * yes commits it to the shared RunState or no just closes the warning. StartDressUp later reads
 * that pose to show or hide the groups.
 */
#include "view/ask_to_change_pose.hpp"

#include <string>

#include "model/look_history.hpp"
#include "model/run_state.hpp"
#include "model/slots.hpp"

namespace pw {

void AskToChangePose::CheckPoseName(Object* button) {
  if (!button) return;
  const std::string& name = button->name();
  // Asking for the pose already in use does nothing.
  if (name == "Girl1" && RunState::Get().currentPose != PoseType::girl1) {
    pendingPose = 1;
    SetShown(ChangePoseWarning, true);
  } else if (name == "Girl2" && RunState::Get().currentPose != PoseType::girl2) {
    pendingPose = 2;
    SetShown(ChangePoseWarning, true);
  }
}

void AskToChangePose::HideWarningYES() {
  SetShown(ChangePoseWarning, false);
  // The authored yes goes on to switch the doll's outfit: all of it is one step.
  LookHistory::Record();
  if (pendingPose == 1) {
    RunState::Get().currentPose = PoseType::girl1;
  } else if (pendingPose == 2) {
    RunState::Get().currentPose = PoseType::girl2;
  }
}

// pendingPose keeps its value; the next accepted request overwrites it before the warning shows
// again.
void AskToChangePose::HideWarningNO() {
  SetShown(ChangePoseWarning, false);
}

// Any other pose leaves the groups as they are.
void AskToChangePose::StartDressUp() {
  const std::string pose = PoseName(RunState::Get().currentPose);
  if (pose == "girl1") {
    ShowHiddenGroups();
  } else if (pose == "girl2") {
    HideGroups();
  }
}

void AskToChangePose::HideGroups() {
  for (const ObjectRef& o : HiddenGroups) SetShown(o, false);
}

void AskToChangePose::ShowHiddenGroups() {
  for (const ObjectRef& o : HiddenGroups)
    if (Object* obj = o.get(); obj && !obj->activeSelf()) obj->SetActive(true);
}

}  // namespace pw
