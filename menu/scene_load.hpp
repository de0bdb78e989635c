#pragma once
// The step routine that loads a scene behind a progress bar, shared by the main menu and
// the tutorial.

#include <string>

#include "platform/engine/routine.hpp"
#include "platform/ui/widgets.hpp"

namespace pw {

/// Shows `bar`, starts loading the scene `name` and then, until the load is done, waits
/// for the end of each frame and copies the load's progress into the bar. The bar keeps
/// its authored value until the first frame has ended. A missing bar only skips the
/// display. Run it with Engine::StartRoutine; it ends with the scene it belongs to.
Routine LoadSceneBehindBar(Ref<ProgressBar> bar, std::string name);

}  // namespace pw
