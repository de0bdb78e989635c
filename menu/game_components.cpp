/*
 * Puts the registrations of the UI toolkit and the game's folders behind one call, with a flag set
 * before the first one runs, so repeat calls return at once.
 */
#include "menu/game_components.hpp"

#include "colour/register.hpp"
#include "menu/register.hpp"
#include "model/register.hpp"
#include "platform/ui/ui_system.hpp"
#include "saves/register.hpp"
#include "scene/register.hpp"
#include "view/register.hpp"

namespace pw {

void RegisterGameComponents() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterUiComponents();
  RegisterModelComponents();
  RegisterSceneComponents();
  RegisterColourComponents();
  RegisterSavesComponents();
  RegisterViewComponents();
  RegisterMenuComponents();
}

}  // namespace pw
