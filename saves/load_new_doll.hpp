#pragma once
// The second doll: a popup list of the 24 slots, entry n reading "n." and the name of the
// doll saved in slot n, and the load of the chosen slot into the second doll.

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

  // ---- working ----
  /// Entry n - 1 stands for slot n.
  std::vector<std::string> dollList;
  std::string listSlotName;
  /// Slot of the entry last chosen; 0 when the list's value is none of its entries.
  int slotNumber = 0;
  std::string loadSlotName;
  /// Arms the next AddDoll; set when created and by TurnCheck.
  bool canAdd = true;

  /// Rebuilds the entries from the stored slot names.
  void UpdateDollList();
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
};

}  // namespace pw
