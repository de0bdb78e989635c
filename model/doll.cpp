#include "model/doll.hpp"

#include <algorithm>
#include <type_traits>

#include "platform/engine/engine.hpp"
#include "scene/game_core.hpp"

namespace pw {

namespace {

// A slot value that does not index the table is ignored: it neither records the item nor
// conflicts with anything, so stray content cannot write outside the table.
template <class T, size_t N, class Slot>
Ref<T>* Entry(std::array<Ref<T>, N>& table, Slot slot) {
  auto i = static_cast<std::underlying_type_t<Slot>>(slot);
  return i >= 0 && static_cast<size_t>(i) < N ? &table[static_cast<size_t>(i)] : nullptr;
}

template <class T, size_t N>
bool Holds(const std::array<Ref<T>, N>& table, const T* item) {
  if (!item) return false;
  return std::any_of(table.begin(), table.end(), [&](const Ref<T>& e) { return e.get() == item; });
}

template <class T>
using Shown = std::vector<std::pair<Ref<T>, Ref<Sprite>>>;

template <class T>
void SetShown(Shown<T>& shown, T* item, Sprite* sprite) {
  for (auto& [tpl, widget] : shown)
    if (tpl.get() == item) return void(widget = sprite);
  shown.emplace_back(item, sprite);
}

template <class T>
void HideShown(Shown<T>& shown, const T* item) {
  for (auto& [tpl, widget] : shown) {
    if (tpl.get() != item) continue;
    if (Sprite* s = widget.get()) {
      Engine::Get().Destroy(&s->object());
      widget = nullptr;
    }
    return;
  }
}

template <class T>
T* ItemShowing(const Shown<T>& shown, const Sprite* widget) {
  if (!widget) return nullptr;
  for (auto& [tpl, w] : shown)
    if (w.get() == widget) return tpl.get();
  return nullptr;
}

}  // namespace

// ---- Doll ----------------------------------------------------------------------------

void Doll::Start() {
  EquipDefaultDollitems();
}

void Doll::EquipItem(EquippableItem* item) {
  if (!item) return;
  UnequipConflictingItems(item);
  for (DollSlot slot : item->neededslot)
    if (auto* e = Entry(equippedItems, slot)) *e = item;

  Object& copy = Engine::Get().Instantiate(item->object(), &object());
  // Saves write the worn copy's name: it must be the template's own.
  copy.SetName(item->object().name());
  Sprite* sprite = copy.Get<Sprite>();
  // While a saved doll is rebuilt the loader has already put the saved colours into the
  // template's materials; fresh copies would wipe them.
  if (!GameCore::checkLoad && mat) {
    if (sprite) sprite->SetMaterial(mat->Clone());
    for (size_t i = 0; i < copy.childCount(); ++i)
      if (auto* layer = copy.child(i)->Get<Sprite>()) layer->SetMaterial(mat->Clone());
  }
  SetShown(displayedItems, item, sprite);
  GameCore::lastItem = copy.ref();
}

void Doll::UnequipItem(EquippableItem* item) {
  if (!item) return;
  for (DollSlot slot : item->neededslot)
    if (auto* e = Entry(equippedItems, slot)) *e = nullptr;
  HideShown(displayedItems, item);
}

bool Doll::HasItemEquipped(const EquippableItem* item) const {
  return Holds(equippedItems, item);
}

bool Doll::CheckDisplayedItemEquiped(const Sprite* widget) const {
  return ItemShowing(displayedItems, widget) != nullptr;
}

EquippableItem* Doll::GetDisplayedItemWithSprite(const Sprite* widget) const {
  return ItemShowing(displayedItems, widget);
}

void Doll::EquipDefaultDollitems() {
  // Copy: putting an item on must not be disturbed by a list that changes under it.
  auto list = defaultDollItems;
  for (auto& item : list) EquipItem(item.get());
}

void Doll::EquipDefaultGroupItems2() {
  auto list = defaultGroupItems2;
  for (auto& item : list) EquipItem(item.get());
}

void Doll::SwitchPose() {
  PoseType pose = GameCore::currentPose;
  DestroyAllItems();
  if (pose == PoseType::girl2)
    EquipDefaultGroupItems2();
  else
    EquipDefaultDollitems();
}

void Doll::UnequipConflictingItems(EquippableItem* item) {
  if (!item) return;
  for (DollSlot slot : item->neededslot)
    if (auto* e = Entry(equippedItems, slot))
      if (EquippableItem* holder = e->get()) UnequipItem(holder);
}

void Doll::DestroyAllItems() {
  for (auto* copy : object().GetInChildren<EquippableItem>())
    Engine::Get().Destroy(&copy->object());
}

// ---- MyTree --------------------------------------------------------------------------

void MyTree::Start() {
  EquipDefaultTreeitems();
}

void MyTree::EquipItem(EquippableDecor* decor) {
  if (!decor) return;
  UnequipConflictingItems(decor);
  for (DecorSlot slot : decor->neededslot)
    if (auto* e = Entry(equippedItems, slot)) *e = decor;

  Object& copy = Engine::Get().Instantiate(decor->object(), &object());
  copy.SetName(decor->object().name());
  SetShown(displayedItems, decor, copy.Get<Sprite>());
  GameCore::lastItem = copy.ref();
}

void MyTree::UnequipItem(EquippableDecor* decor) {
  if (!decor) return;
  for (DecorSlot slot : decor->neededslot)
    if (auto* e = Entry(equippedItems, slot)) *e = nullptr;
  HideShown(displayedItems, decor);
}

bool MyTree::HasItemEquipped(const EquippableDecor* decor) const {
  return Holds(equippedItems, decor);
}

bool MyTree::CheckDisplayedItemEquiped(const Sprite* widget) const {
  return ItemShowing(displayedItems, widget) != nullptr;
}

EquippableDecor* MyTree::GetDisplayedItemWithSprite(const Sprite* widget) const {
  return ItemShowing(displayedItems, widget);
}

void MyTree::EquipDefaultTreeitems() {
  auto list = defaultTreeDecor;
  for (auto& decor : list) EquipItem(decor.get());
}

void MyTree::UnequipConflictingItems(EquippableDecor* decor) {
  if (!decor) return;
  for (DecorSlot slot : decor->neededslot)
    if (auto* e = Entry(equippedItems, slot))
      if (EquippableDecor* holder = e->get()) UnequipItem(holder);
}

}  // namespace pw
