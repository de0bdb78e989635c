#pragma once
// The pose choice: a pose button shows a warning first, and only the player's yes changes
// RunState::currentPose. Also shows or hides the objects that only the first pose offers.

#include <cstdint>
#include <vector>

#include "platform/engine/object.hpp"

namespace pw {

class AskToChangePose : public Behaviour<AskToChangePose> {
 public:
  /// Objects hidden while pose girl2 is in use.
  std::vector<ObjectRef> HiddenGroups;
  /// The warning shown before a pose change.
  ObjectRef ChangePoseWarning;
  /// The pose asked for, in this component's own codes: 1 for girl1, 2 for girl2.
  int32_t pendingPose = 1;

  /// Acts on the pose buttons "Girl1" and "Girl2" (the button's object is passed).
  void CheckPoseName(Object* button);
  void HideWarningYES();
  void HideWarningNO();
  void StartDressUp();
  void HideGroups();
  void ShowHiddenGroups();
};

}  // namespace pw
