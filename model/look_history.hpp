#pragma once
// Undo and redo of the look: what the two dolls wear (items, their colours, the slot
// records), the pose, the tree's decor, the background, the text stickers and the colour
// target (model/look_state.hpp). The profile texts are not part of it. The history keeps
// the steps; its owner says how a look is taken from the scene and put back on it.
//
// How to use it: call LookHistory::Record() just before anything that changes the look, in
// the operation the player set off (an item tap, a slider's change, a swatch, "surprise
// me", a load, a pose switch). Everything that changes from then until the step settles is
// that one step. A step settles at the end of a frame in which no finger is down, so a drag
// of any length, or an operation that calls other recording operations on its way, stays
// one step. An operation that runs over several frames without a finger down (a routine)
// holds its step open with a LookHistory::Step for its whole length. A step that changed
// nothing is dropped; a new step drops the steps that were there to redo. Without a history
// (a test of one part, a scene without the undo buttons) every call does nothing.

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>

#include "model/look_state.hpp"

namespace pw {

struct RunState;

class LookHistory {
 public:
  /// Steps kept; the oldest goes first.
  static constexpr size_t kMaxSteps = 250;

  /// Takes the look of the scene as it is now (reusing the copies of the last capture where
  /// it can), and puts a look taken earlier back.
  using Capture = std::function<LookState(MaterialCopies&)>;
  using Apply = std::function<void(const LookState&)>;

  /// The newest history of the running game (RunState::histories) is the one the static
  /// calls reach, until it is destroyed.
  LookHistory(Capture capture, Apply apply);
  ~LookHistory();
  LookHistory(const LookHistory&) = delete;
  LookHistory& operator=(const LookHistory&) = delete;

  /// The history the static calls reach, or nullptr.
  static LookHistory* Active();

  /// Notes the look as it is now, before a change: the start of an undo step. Calls while a
  /// step is open, or while an undo or redo puts a look back, add nothing.
  static void Record();

  /// Opens a step that stays open until the matching End(), for a change that spans frames
  /// (typing, a routine). Prefer a Step where the change has a scope.
  static void Begin();
  static void End();

  /// Keeps a step open while it lives, for a change that spans frames: it records at its
  /// start and the step settles only after the last one ends.
  class Step {
   public:
    Step();
    ~Step();
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

   private:
    LookHistory* history_;
  };

  /// Called once a frame by the history's owner: settles the open step unless a finger is
  /// down or a Step holds it.
  void Settle(bool fingerDown);

  /// Puts back the look before the last step (after settling an open one). False when there
  /// is nothing to undo.
  bool Undo();
  /// Brings back the look the last undo took away. False when there is nothing to redo.
  bool Redo();
  bool CanUndo() const { return !undo_.empty() || pending_.has_value(); }
  bool CanRedo() const { return !redo_.empty() && !pending_.has_value(); }
  size_t undoSteps() const { return undo_.size(); }
  size_t redoSteps() const { return redo_.size(); }
  /// Forgets every step (a new scene, a new doll in progress).
  void Clear();

 private:
  void Commit();
  LookState Take();
  void PutBack(const LookState& look);

  Capture capture_;
  Apply apply_;
  std::deque<LookState> undo_;
  std::deque<LookState> redo_;
  /// The look before the open step.
  std::optional<LookState> pending_;
  MaterialCopies copies_;
  int open_ = 0;
  bool restoring_ = false;
  /// The game it belongs to (which outlives every object of its engine).
  RunState* run_;
};

}  // namespace pw
