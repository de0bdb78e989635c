#pragma once
// StateMarks: the screen shows its state. Item, skin, background, sticker and decor
// buttons wear the marked frame while what they stand for is on; the open group's button
// shows its "Chosen" child; the chosen zodiac sign is marked the same way, and so are the
// pose she has, a doll that is mirrored and the doll the fingers move; and while two dolls
// stand on the stage, a mark over one says which of them the fingers move.
// Everything is read from the live state each frame, so no code path can leave a mark
// behind.

#include <vector>

#include "platform/engine/object.hpp"
#include "platform/engine/picture.hpp"
#include "platform/ui/widgets.hpp"
#include "scene/game_core.hpp"
#include "scene/tree_manage.hpp"

namespace pw {

class StateMarks : public Behaviour<StateMarks> {
 public:
  // ---- configured ----
  Ref<GameCore> core;
  Ref<TreeManage> treeManage;
  /// The frames of a button that is off and one that is on.
  PictureRef frame;
  PictureRef frameOn;
  /// The grids of fixed choice buttons (skins, backgrounds, stickers): what each stands
  /// for is read from its click handlers.
  std::vector<ObjectRef> choiceGrids;
  /// The group buttons of the wardrobe; each has a hidden "Chosen" child.
  ObjectRef groupGrid;
  /// The zodiac signs, each with a "Chosen" child and a label, and the chosen sign's label.
  std::vector<ObjectRef> signs;
  Ref<Label> zodiac;
  /// Shown over the doll the fingers move while the second doll is on the stage.
  ObjectRef moveMark;
  /// Buttons with a "Chosen" child, shown while their choice holds: the two poses (in
  /// PoseType order), the mirror of each doll (first, second), and the buttons that give
  /// the fingers to each doll.
  std::vector<ObjectRef> poseButtons;
  std::vector<ObjectRef> mirrorButtons;
  std::vector<ObjectRef> moveButtons;

 protected:
  void Update() override;

 private:
  void MarkButton(Object& button, bool on);
  bool ChoiceIsOn(const Object& button) const;
};

/// Whether `body` (a doll or the tree) wears a copy named `name` that stays this frame.
bool Wears(const Object& body, const std::string& name);

}  // namespace pw
