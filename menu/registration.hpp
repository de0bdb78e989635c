#pragma once

namespace pw {

/// Registers every component kind of the game, and the UI toolkit's, for scene files.
/// Once per process; later calls do nothing.
void RegisterGameComponents();

}  // namespace pw
