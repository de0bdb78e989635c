#pragma once
// Every component kind of the game for scene files: each folder registers its own
// (model/register.hpp, scene/register.hpp, ..., menu/register.hpp); the menu, the top of
// the game, registers them all.

namespace pw {

/// Registers every component kind of the game, and the UI toolkit's, for scene files.
/// Once per process; later calls do nothing.
void RegisterGameComponents();

}  // namespace pw
