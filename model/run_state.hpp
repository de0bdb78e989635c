#pragma once
// The game state that lives for the whole run and that the dress-up scene's parts share:
// the doll, the colour controls, saving and the pose choice all read it, so it sits below
// them rather than in the scene controller.

#include <cstdint>

#include "model/slots.hpp"
#include "platform/engine/object.hpp"

namespace pw {

/// What a tap on a save slot means. ImportState: the save page is choosing a slot for a
/// shared doll (a code or a dropped file; scene/share_look.hpp).
enum class GameState : int32_t { PlayState = 0, SaveState = 1, LoadState = 2, ImportState = 3 };

struct RunState {
  /// The pose in use; it chooses the item lists and the default outfit.
  static inline PoseType currentPose = PoseType::girl1;
  static inline GameState currentState = GameState::PlayState;
  /// True only while a saved doll is being rebuilt: the doll then keeps the materials the
  /// loader prepared instead of making fresh copies.
  static inline bool checkLoad = false;
  /// The object the colour controls act on.
  static inline ObjectRef lastItem;
};

/// Sets RunState::checkLoad for as long as it lives, so that no early return leaves it set.
class LoadingScope {
 public:
  LoadingScope() { RunState::checkLoad = true; }
  ~LoadingScope() { RunState::checkLoad = false; }
  LoadingScope(const LoadingScope&) = delete;
  LoadingScope& operator=(const LoadingScope&) = delete;
};

}  // namespace pw
