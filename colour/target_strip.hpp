#pragma once
// The colour target as the player sees and chooses it. A strip of cells shows what the
// open side wears, each piece in the colours she gave it (the background and the main
// doll's pieces on the Wardrobe tab, the tree's decor on the Tree tab); a tap on a cell
// makes that piece the target without taking anything off; the target's cell is marked;
// and the four sliders always show the target's own values, so they follow a change of
// target, a pose switch, a load or undressing.

#include <vector>

#include "colour/tint.hpp"
#include "model/doll.hpp"
#include "model/run_state.hpp"
#include "platform/ui/controls.hpp"

namespace pw {

class TargetStrip : public Behaviour<TargetStrip> {
 public:
  // ---- configured fields (authored) ----
  Ref<Doll> doll;
  Ref<MyTree> tree;
  /// The scene's background, first in the Wardrobe tab's strip.
  ObjectRef background;
  /// Shown while the Tree tab is open; the controls then serve the tree.
  ObjectRef treePanel;
  /// Holds only the strip's cells; starts without children.
  ObjectRef grid;
  /// One cell: a button whose first child's sprite shows the piece, with a child named
  /// "Mark" that is shown while its piece is the target.
  ObjectRef cell;
  Ref<ScrollView> scroll;
  Ref<Slider> hue;
  Ref<Slider> saturation;
  Ref<Slider> brightness;
  Ref<Slider> contrast;
  /// Told to show the sliders or the tint picker whenever the target changes here.
  Ref<SwitchSlider> switcher;

  // ---- working fields ----
  /// Grows to the most pieces shown; the n-th cell stands for the n-th entry of `pieces`.
  std::vector<ObjectRef> cells;
  /// What the open side wears, in the order it was put on.
  std::vector<ObjectRef> pieces;

  /// Makes the piece of the tapped cell the colour target.
  void ChoosePiece(Object* cellButton);
  /// The side the controls serve now: Tree while `treePanel` is shown.
  ColourSide Side() const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Follow();
  std::vector<ObjectRef> Worn(ColourSide side) const;
  bool Belongs(const Object* target, ColourSide side) const;
  void ShowPieces(std::vector<ObjectRef> worn);
  /// Each cell's picture in its piece's colours, as they are now.
  void PaintCells();
  void ScrollToCell(const Object& cellObject);
  /// The target last marked; the strip scrolls to a new one, not while the finger scrolls.
  ObjectRef marked_;
};

}  // namespace pw
