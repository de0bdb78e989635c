/*
 * Makes the view components known to the engine's registry under string names, together with the
 * fields and operations that can be reached by name. A single function does this, chaining Field
 * and Op calls onto what Kind returns for each type.
 */
#include "view/register.hpp"
#include "platform/engine/registry.hpp"
#include "view/ask_to_change_pose.hpp"
#include "view/pinch_zoom.hpp"
#include "view/zoom_manager.hpp"

namespace pw {

void RegisterViewComponents() {
  Registry& r = Registry::Get();

  // The zoom limits are fixed in the component: nothing to configure.
  r.Kind<PinchZoom>("PinchZoom");

  // Scene files go by the quoted names, so a C++ member can be renamed freely as long as its
  // string stays the same.
  r.Kind<ZoomManager>("ZoomManager")
      .Field("doll1", &ZoomManager::doll1)
      .Field("doll2", &ZoomManager::doll2)
      .Op("TurnOnDoll1", &ZoomManager::TurnOnDoll1)
      .Op("TurnOnDoll2", &ZoomManager::TurnOnDoll2)
      .Op("FlipDoll1", &ZoomManager::FlipDoll1)
      .Op("FlipDoll2", &ZoomManager::FlipDoll2);

  r.Kind<AskToChangePose>("AskToChangePose")
      .Field("HiddenGroups", &AskToChangePose::HiddenGroups)
      .Field("ChangePoseWarning", &AskToChangePose::ChangePoseWarning)
      .Op("CheckPoseName", &AskToChangePose::CheckPoseName)
      .Op("HideWarningYES", &AskToChangePose::HideWarningYES)
      .Op("HideWarningNO", &AskToChangePose::HideWarningNO)
      .Op("StartDressUp", &AskToChangePose::StartDressUp)
      .Op("HideGroups", &AskToChangePose::HideGroups)
      .Op("ShowHiddenGroups", &AskToChangePose::ShowHiddenGroups);
}

}  // namespace pw
