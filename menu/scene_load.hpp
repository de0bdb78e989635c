#pragma once
// What the main menu and the tutorial share: the step routine that loads a scene behind a
// progress bar, and a word for files dropped before the dress-up scene.

#include <string>

#include "platform/engine/routine.hpp"
#include "platform/ui/widgets.hpp"

namespace pw {

/// Shows `bar`, starts loading the scene `name` and then, until the load is done, waits
/// for the end of each frame and copies the load's progress into the bar. The bar keeps
/// its authored value until the first frame has ended. A missing bar only skips the
/// display. Run it with Engine::StartRoutine; it ends with the scene it belongs to.
Routine LoadSceneBehindBar(Ref<ProgressBar> bar, std::string name);

/// Files dropped on the window open in the dress-up scene only: anywhere else the player
/// is told so, for each file dropped this frame.
void TellDropsOpenWhileDressing();

}  // namespace pw
