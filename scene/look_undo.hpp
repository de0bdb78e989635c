#pragma once
// The dress-up scene's undo and redo: owns the scene's LookHistory (model/look_history.hpp),
// settles its steps once a frame, answers the Undo and Redo buttons and Ctrl+Z,
// Ctrl+Shift+Z and Ctrl+Y, and greys a button while it has nothing to do.

#include <memory>

#include "model/look_history.hpp"
#include "platform/ui/controls.hpp"
#include "saves/scene_look.hpp"
#include "view/ask_to_change_pose.hpp"

namespace pw {

class LookUndo : public Behaviour<LookUndo> {
 public:
  // ---- configured fields (authored) ----
  /// The parent of the text stickers.
  ObjectRef Stickers;
  Ref<Button> undo_btn;
  Ref<Button> redo_btn;
  /// Shows the groups of the pose an undo or redo brings back.
  Ref<AskToChangePose> poseChoice;

  void Undo();
  void Redo();
  /// For authored controls whose change has no operation of its own (a sticker's drag).
  void Record() { LookHistory::Record(); }
  /// The scene's history (null before Awake).
  LookHistory* history() const { return history_.value.get(); }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void AfterRestore();
  saves::LookParts Parts();
  void ShowButtons();
  /// A copy of the component starts without a history of its own.
  struct Owned {
    std::unique_ptr<LookHistory> value;
    Owned() = default;
    Owned(const Owned&) {}
    Owned& operator=(const Owned&) { return *this; }
  };
  Owned history_;
};

}  // namespace pw
