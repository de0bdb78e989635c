#pragma once
// The game's state for one run: what the dress-up scene's parts share and what outlives a
// scene load (the pose, what a tap on a slot means, the colour target, the sliders' last
// values, the surprise locks and dice, the undo histories alive, the grown-up question on
// show, the EEA answer, the pinch zoom's last pivot). It is one object, kept by the engine
// (Engine::gameData()) and gone with it: a fresh engine is a fresh game, with nothing to
// reset. It sits below the doll, the colour controls, saving and the pose choice, which all
// read it, rather than in the scene controller.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/slots.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/object.hpp"

namespace pw {

class LookHistory;

/// What a tap on a save slot means. ImportState: the save page is choosing a slot for a
/// shared doll (a code or a dropped file; scene/share_look.hpp).
enum class GameState : int32_t { PlayState = 0, SaveState = 1, LoadState = 2, ImportState = 3 };

/// Which browser the colour controls serve: the Wardrobe tab's (a piece on the main doll,
/// the background or a text object) or the Tree tab's (a decor on the tree).
enum class ColourSide : uint8_t { Wardrobe, Tree };

struct RunState : GameData {
  /// The state of the running engine's game (made on first use). An engine must exist.
  static RunState& Get() { return Of(Engine::Get()); }
  static RunState& Of(Engine& engine);

  // ---- the dress-up scene's shared values ----
  /// The pose in use; it chooses the item lists and the default outfit.
  PoseType currentPose = PoseType::girl1;
  GameState currentState = GameState::PlayState;
  /// True only while a saved doll is being rebuilt: the doll then keeps the materials the
  /// loader prepared instead of making fresh copies.
  bool checkLoad = false;
  /// The object the colour controls act on: the colour target of the open side (see
  /// ColourTarget).
  ObjectRef lastItem;

  // ---- the colour controls (ColourTarget, colour/sliders.hpp) ----
  ColourSide openSide = ColourSide::Wardrobe;
  /// The target of the side that is not open, waiting for its tab.
  ObjectRef waitingTarget;
  /// The last value each colour slider took, shared by every slider of its kind.
  struct SliderValues {
    float myValue = 0;  ///< hue
    float _mySat = 0;
    float _myBright = 0;
    float _myContrast = 0;
  } sliders;

  // ---- surprise me (scene/surprise.hpp) ----
  /// The groups locked this run, by name: they stay locked when the scene comes back.
  std::vector<std::string> surpriseLocked;
  /// The dice's state, and whether it was seeded yet (from the clock, or by a test).
  uint64_t surpriseDice = 0;
  bool surpriseSeeded = false;

  // ---- undo (model/look_history.hpp) ----
  /// Every history alive, newest last; the newest is the one the static calls reach. A
  /// scene loaded behind another makes its history before the old scene's goes, so they do
  /// not always end in the reverse order of their making.
  std::vector<LookHistory*> histories;

  // ---- the menu and the links ----
  /// The grown-up gate of the live scene (scene/grown_up_gate.hpp), while it is enabled.
  ObjectRef grownUpGate;
  /// Whether the player is in the EEA, as far as the ads package has answered; only its
  /// EEA callback writes it (menu/menu.hpp).
  bool isInEEA = false;

  // ---- the pinch zoom (view/pinch_zoom.hpp) ----
  /// The pivot of the latest zoom step of any doll.
  Vec3 lastPivot{};
};

inline RunState& RunState::Of(Engine& engine) {
  std::unique_ptr<GameData>& data = engine.gameData();
  if (!data) data = std::make_unique<RunState>();
  return static_cast<RunState&>(*data);  // RunState is the only kind of game data
}

/// The colour controls' target on each side. The open side's target is RunState::lastItem;
/// the other side's waits until its tab opens again, so that dressing the doll never moves
/// the tree's target and decorating the tree never moves the doll's.
class ColourTarget {
 public:
  static ColourSide OpenSide() { return RunState::Get().openSide; }
  /// The controls now serve `side`, acting on its target.
  static void Open(ColourSide side) {
    RunState& run = RunState::Get();
    if (side == run.openSide) return;
    std::swap(run.lastItem, run.waitingTarget);
    run.openSide = side;
  }
  /// The target of `side` (lastItem for the open side); may be empty or gone.
  static const ObjectRef& Of(ColourSide side) {
    RunState& run = RunState::Get();
    return side == run.openSide ? run.lastItem : run.waitingTarget;
  }
  /// Makes `target` the target of `side`.
  static void Choose(ColourSide side, Object* target) {
    RunState& run = RunState::Get();
    (side == run.openSide ? run.lastItem : run.waitingTarget) =
        target ? target->ref() : ObjectRef();
  }
};

/// Sets RunState::checkLoad for as long as it lives, so that no early return leaves it set.
/// Putting a look on sets it (saves/scene_look.hpp); nothing else needs to.
class LoadingScope {
 public:
  LoadingScope() { RunState::Get().checkLoad = true; }
  ~LoadingScope() { RunState::Get().checkLoad = false; }
  LoadingScope(const LoadingScope&) = delete;
  LoadingScope& operator=(const LoadingScope&) = delete;
};

}  // namespace pw
