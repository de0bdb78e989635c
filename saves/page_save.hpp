#pragma once
// The slot buttons of the save/load page. Eight slot objects stand for slots 1-8, 9-16 or
// 17-24: a slot object's name is its slot name, and the save and load read the slot from
// that name, so a page change only renames the eight objects and refreshes their labels.

#include <string>

#include "platform/engine/object.hpp"
#include "platform/ui/widgets.hpp"

namespace pw {

/// Builds the eight slot buttons and renumbers them when a page button is pressed.
class PageSave : public Behaviour<PageSave> {
 public:
  // ---- configured ----
  /// The slot button template: an object with a label and a button.
  ObjectRef theSlot;
  /// The object whose children are the slot buttons; it carries a grid. It holds one
  /// authored slot object when the page starts.
  ObjectRef Page;
  /// The slot number of that first slot object; the seven added at start follow it.
  int FirstSlotNum = 1;
  /// Shown over the slots while another window of the game holds the dolls (a second
  /// browser tab): saving and loading wait until this one takes them over.
  ObjectRef ElsewhereNote;

  // ---- working ----
  int slotNumber = 0;
  std::string pageName;

  /// A page button was pressed: "1", "2" or "3" shows slots 1-8, 9-16 or 17-24. Any other
  /// button changes nothing.
  void ShowSavePage(Object* button);
  /// The cards show their slots' dolls again, as the files hold them now.
  void RefreshCards();

 protected:
  void Start() override;
  void Update() override;
};

/// Fills its slot object's label with the name of the doll saved in that slot.
class ShowSlotName : public Behaviour<ShowSlotName> {
 public:
  /// Sets the label to the stored name of the slot (empty when there is none).
  void UpdateSaveName();

 protected:
  void Start() override;
};

/// Shows the picture of the doll saved in the slot on the card's "Picture" child, or hides
/// the child when the slot holds no doll. Cards without that child are left alone.
void ShowSlotPicture(Object& card, const std::string& slotName);

/// The label of a slot object: on the object itself, or else the first one below it.
/// Shows a doll or slot name as the player wrote it; the game's own stand-ins ("Empty Slot",
/// "Your Character") show in the player's language, though they are stored in English.
void ShowDollName(Label* label, const std::string& name);
Label* SlotLabel(const Object& slot);

}  // namespace pw
