/*
 * Registers the game's component kinds in one call, after the UI toolkit's; a static flag turns
 * repeated calls into no-ops.
 */
#include "platform/ui/ui_system.hpp"
#include "scene/registration.hpp"

namespace pw {

void RegisterGameComponents() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterUiComponents();
  RegisterModelComponents();
  RegisterSceneComponents();
  RegisterPhotoOperations();
  RegisterColourComponents();
  RegisterSavesComponents();
  RegisterViewComponents();
  RegisterMenuComponents();
}

}  // namespace pw
