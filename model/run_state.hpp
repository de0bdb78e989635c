#pragma once
// The game state that lives for the whole run and that the dress-up scene's parts share:
// the doll, the colour controls, saving and the pose choice all read it, so it sits below
// them rather than in the scene controller.

#include <cstdint>
#include <utility>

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
  /// The object the colour controls act on: the colour target of the open side (see
  /// ColourTarget).
  static inline ObjectRef lastItem;
};

/// Which browser the colour controls serve: the Wardrobe tab's (a piece on the main doll,
/// the background or a text object) or the Tree tab's (a decor on the tree).
enum class ColourSide : uint8_t { Wardrobe, Tree };

/// The colour controls' target on each side. The open side's target is RunState::lastItem;
/// the other side's waits here until its tab opens again, so that dressing the doll never
/// moves the tree's target and decorating the tree never moves the doll's.
class ColourTarget {
 public:
  static ColourSide OpenSide() { return open_; }
  /// The controls now serve `side`, acting on its target.
  static void Open(ColourSide side) {
    if (side == open_) return;
    std::swap(RunState::lastItem, waiting_);
    open_ = side;
  }
  /// The target of `side` (lastItem for the open side); may be empty or gone.
  static const ObjectRef& Of(ColourSide side) {
    return side == open_ ? RunState::lastItem : waiting_;
  }
  /// Makes `target` the target of `side`.
  static void Choose(ColourSide side, Object* target) {
    (side == open_ ? RunState::lastItem : waiting_) = target ? target->ref() : ObjectRef();
  }

 private:
  static inline ColourSide open_ = ColourSide::Wardrobe;
  static inline ObjectRef waiting_;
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
