/*
 * Fills the tree's decoration browser and turns taps into changes on the tree. A tap on a group
 * button becomes an index that selects the group's decor list; the item buttons are then refilled
 * from that list, and a tap on one of them toggles the decor at the same index. Position is the
 * only link between a button and what it stands for, so groupButtons must stay in step with
 * decorgroups, and itemButtons with ShownDecors().
 */
#include "scene/tree_manage.hpp"

#include <algorithm>
#include <string>

#include "model/look_history.hpp"
#include "platform/engine/engine.hpp"
#include "platform/ui/layout.hpp"
#include "scene/button_pool.hpp"

namespace pw {

namespace {

// ShownDecors() returns a reference, so the empty list has to outlive the call; a local one would
// dangle.
const std::vector<Ref<EquippableDecor>>& NoDecors() {
  static const std::vector<Ref<EquippableDecor>> none;
  return none;
}

using browser::IndexOf;
using browser::Relayout;

}  // namespace

void TreeManage::Start() {
  CreateGroupButtons();
}

const std::vector<Ref<EquippableDecor>>& TreeManage::ShownDecors() const {
  // shownGroup is tested first because shownDecors is a raw pointer into that group and must not
  // be read once the group is gone.
  return shownGroup && shownDecors ? *shownDecors : NoDecors();
}

void TreeManage::CreateGroupButtons() {
  // Sized up front with empty refs, so the indexes still match decorgroups when the grid or sample
  // is missing or the loop stops early.
  groupButtons.assign(decorgroups.size(), ObjectRef());
  Object* grid = groupGrid.get();
  Object* tpl = sampleGroup.get();
  if (grid && tpl) {
    for (size_t i = 0; i < decorgroups.size(); ++i) {
      Engine::Get().Instantiate(*tpl, grid);
      // The grid holds only group buttons, so the new one sits at index i.
      Object* button = grid->child(i);
      if (!button) break;
      button->SetName("group" + std::to_string(i));
      groupButtons[i] = button->ref();
    }
  }
  Relayout(groupGrid);
  SetGroupButtonPictures();
}

void TreeManage::SetGroupButtonPictures() {
  for (size_t i = 0; i < groupButtons.size() && i < decorgroups.size(); ++i) {
    Object* button = groupButtons[i].get();
    DecorGroup* group = decorgroups[i].get();
    if (!button || !group) continue;
    Sprite* face = button->Get<Sprite>();
    Sprite* picture = group->object().Get<Sprite>();
    if (face && picture) face->SetPicture(picture->picture);
  }
}

void TreeManage::OnGroupBtnPressed(Object* button) {
  int index = IndexOf(groupButtons, button);
  // A button that is not found stops here: ShowDecorGroup() would take the negative index for a
  // missing group and empty the list.
  if (index >= 0) ShowDecorGroup(index);
}

void TreeManage::ShowDecorGroup(int index) {
  DecorGroup* group = index >= 0 && static_cast<size_t>(index) < decorgroups.size()
                          ? decorgroups[static_cast<size_t>(index)].get()
                          : nullptr;
  // A group that is not there shows an empty list.
  shownGroup = group;
  shownDecors = group ? &group->decors : nullptr;
  CreateNewItemButtons();
}

void TreeManage::ShowItemGrid() {
  SetShown(itemGrid, true);
}

void TreeManage::CreateNewItemButtons() {
  if (!itemGrid || !itemGrid->activeSelf()) ShowItemGrid();
  const size_t count = ShownDecors().size();

  browser::GrowPool(itemButtons, itemGrid, sampleItem, count);
  browser::ShowFirst(itemButtons, count, [this](int b) { SetItemButtonPicture(b); });

  Relayout(itemGrid);
  if (ScrollView* view = ItemScrollView.get()) view->ResetToStart();
}

void TreeManage::SetItemButtonPicture(int index) {
  browser::SetButtonPicture(itemButtons, ShownDecors(), index);
}

void TreeManage::ButtonItemPressed(Object* button) {
  int index = IndexOf(itemButtons, button);
  const auto& decors = ShownDecors();
  // The pool keeps the buttons of the longest list so far: after 8 decors and then 5, index 6
  // still has a button but no decor.
  if (index >= 0 && static_cast<size_t>(index) < decors.size())
    ToogleItem(decors[static_cast<size_t>(index)].get());
}

void TreeManage::ToogleItem(EquippableDecor* decor) {
  // Recorded before the toggle, so that the change falls inside the new undo step.
  LookHistory::Record();
  if (MyTree* t = tree.get()) ToggleWorn(*t, decor, slotNotEmpty);
}

bool TreeManage::CanBeTakenOff(const EquippableDecor* decor) const {
  // The pw:: is needed: inside the class the bare name finds this member, which hides the free
  // function.
  return pw::CanBeTakenOff(decor, slotNotEmpty);
}

void TreeManage::UnequipItem(EquippableDecor* decor) {
  MyTree* t = tree.get();
  if (!t || !CanBeTakenOff(decor)) return;
  // Copies are matched by first slot; a decor without slots has none to match.
  if (decor->neededslot.empty()) return;
  // Comes after the guards, so a refused call adds no undo step.
  LookHistory::Record();
  // Only first slots are compared: a decor needing slots A and B removes copies that list A first,
  // but not one that lists B first and A second.
  DecorSlot first = decor->neededslot.front();
  for (auto* copy : t->object().GetInChildren<EquippableDecor>())
    if (!copy->neededslot.empty() && copy->neededslot.front() == first)
      Engine::Get().Destroy(&copy->object());
}

}  // namespace pw
