#pragma once
// The second doll: the 24 slots to choose from, and the load of the chosen slot into the
// second doll. The slots are shown either as a popup list (entry n reads "n." and the name
// of the doll saved in slot n) or as a grid of cards, one per slot, where a slot without a
// saved doll is greyed and cannot be chosen.

#include <string>
#include <vector>

#include "model/doll.hpp"
#include "platform/ui/controls.hpp"
#include "saves/restore.hpp"

namespace pw {

class LoadNewDoll : public Behaviour<LoadNewDoll> {
 public:
  // ---- configured ----
  Ref<Doll> doll2;
  Ref<PopupList> popuplist;
  /// The card template (a sprite, a label and a button bound to ChooseSlot) and the grid
  /// that gets one copy per slot.
  ObjectRef slotCard;
  ObjectRef slotGrid;
  /// The cards' pictures: a slot with a saved doll, and one without.
  PictureRef cardFull;
  PictureRef cardEmpty;

  // ---- working ----
  /// Entry n - 1 stands for slot n.
  std::vector<std::string> dollList;
  std::string listSlotName;
  /// Slot of the entry last chosen; 0 when the list's value is none of its entries.
  int slotNumber = 0;
  std::string loadSlotName;
  /// Arms the next AddDoll; set when created and by TurnCheck.
  bool canAdd = true;

  /// Rebuilds the entries and the cards from the stored slot names.
  void UpdateDollList();
  /// A card was tapped: its slot's doll becomes the second doll.
  void ChooseSlot(Object* card);
  /// The slot a card stands for (1 to 24), or 0.
  static int CardSlot(const Object& card);
  /// Takes the chosen entry; loads it into the second doll if armed.
  void AddDoll();
  void TurnCheck();
  void HideDoll();
  /// Removes every shown item copy under `doll` (its records stay, as with any bulk
  /// removal).
  void RemoveAllItems(Doll* doll);
  /// Dresses the second doll from slot `n` and shows it, when the slot has a file.
  void LoadSecondDoll(int n);

 protected:
  void Start() override;

 private:
  /// The load of slot `n` from its file as already read.
  void Dress(int n, const saves::SlotFile& file);
  void MakeCards();
  void RefreshCards();
};

}  // namespace pw
