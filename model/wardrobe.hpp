#pragma once
// What a body wears: the slot table, the shown copies, putting on, taking off and the
// conflict rule. The doll and the tree are the same wardrobe over different item and slot
// types; each adds only what is its own (the doll's colour material copies).

#include <algorithm>
#include <array>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/ui/widgets.hpp"

namespace pw {

/// True unless one of the item's slots is in `fixed`: an item that needs such a slot is only
/// ever replaced, never taken off by a tap. An item without slots can always be taken off.
template <class Item, class Slot>
bool CanBeTakenOff(const Item* item, const std::vector<Slot>& fixed) {
  if (!item) return false;
  return std::none_of(item->neededslot.begin(), item->neededslot.end(), [&](Slot s) {
    return std::find(fixed.begin(), fixed.end(), s) != fixed.end();
  });
}

/// A tap on an item: puts it on `body` when not worn, otherwise takes it off unless one of
/// its slots is in `fixed`. Returns true when it put the item on.
template <class Body, class Item, class Slot>
bool ToggleWorn(Body& body, Item* item, const std::vector<Slot>& fixed) {
  if (!item) return false;
  if (!body.HasItemEquipped(item)) {
    body.EquipItem(item);
    return true;
  }
  if (CanBeTakenOff(item, fixed)) body.UnequipItem(item);
  return false;
}

template <class Item, class Slot, size_t N>
class Wardrobe {
 public:
  /// Slot table indexed by slot value: the template that holds each slot.
  std::array<Ref<Item>, N> equippedItems{};
  /// Template -> sprite on the root of its displayed copy, in insertion order.
  std::vector<std::pair<Ref<Item>, Ref<Sprite>>> displayedItems;

  void UnequipItem(Item* item) {
    if (!item) return;
    for (Slot slot : item->neededslot)
      if (auto* e = Entry(slot)) *e = nullptr;
    for (auto& [tpl, widget] : displayedItems) {
      if (tpl.get() != item) continue;
      if (Sprite* s = widget.get()) {
        Engine::Get().Destroy(&s->object());
        widget = nullptr;
      }
      return;
    }
  }

  /// Whether the item is worn: it holds a slot and its copy is still on the body. A copy
  /// removed without taking the item off (undressing, a load, a pose switch) no longer
  /// counts, so the next tap on the item puts it on again at once.
  bool HasItemEquipped(const Item* item) const {
    if (!item) return false;
    bool recorded = std::any_of(equippedItems.begin(), equippedItems.end(),
                                [&](const Ref<Item>& e) { return e.get() == item; });
    if (!recorded) return false;
    for (auto& [tpl, copy] : copies_)
      if (tpl.get() == item) return IsLive(copy.get());
    return false;
  }

  bool CheckDisplayedItemEquiped(const Sprite* widget) const {
    return GetDisplayedItemWithSprite(widget) != nullptr;
  }

  Item* GetDisplayedItemWithSprite(const Sprite* widget) const {
    if (!widget) return nullptr;
    for (auto& [tpl, w] : displayedItems)
      if (w.get() == widget) return tpl.get();
    return nullptr;
  }

  /// Template -> the latest copy made of it, whatever widgets the copy has.
  const std::vector<std::pair<Ref<Item>, ObjectRef>>& copies() const { return copies_; }

  /// Puts the records back as an undo found them; the copies they name must exist.
  void SetRecords(const std::array<Ref<Item>, N>& slots,
                  std::vector<std::pair<Ref<Item>, Ref<Sprite>>> displayed,
                  std::vector<std::pair<Ref<Item>, ObjectRef>> copies) {
    equippedItems = slots;
    displayedItems = std::move(displayed);
    copies_ = std::move(copies);
  }

  /// Takes off every worn item that holds one of the item's slots.
  void UnequipConflictingItems(Item* item) {
    if (!item) return;
    for (Slot slot : item->neededslot)
      if (auto* e = Entry(slot))
        if (Item* holder = e->get()) UnequipItem(holder);
  }

 protected:
  /// Puts the item on `body`: takes off what holds its slots, records it in them, and
  /// shows a copy of the template under `body`, named as the template. Returns the copy.
  Object* PutOn(Object& body, Item* item) {
    if (!item) return nullptr;
    UnequipConflictingItems(item);
    for (Slot slot : item->neededslot)
      if (auto* e = Entry(slot)) *e = item;

    Object& copy = Engine::Get().Instantiate(item->object(), &body);
    // Saves write the worn copy's name: it must be the template's own.
    copy.SetName(item->object().name());
    Sprite* sprite = copy.Get<Sprite>();
    auto shown = std::find_if(displayedItems.begin(), displayedItems.end(),
                              [&](const auto& e) { return e.first.get() == item; });
    if (shown != displayedItems.end())
      shown->second = sprite;
    else
      displayedItems.emplace_back(item, sprite);
    auto made = std::find_if(copies_.begin(), copies_.end(),
                             [&](const auto& e) { return e.first.get() == item; });
    if (made != copies_.end())
      made->second = copy.ref();
    else
      copies_.emplace_back(item, copy.ref());
    return &copy;
  }

 private:
  static bool IsLive(const Object* o) {
    if (!o) return false;
    for (; o; o = o->parent())
      if (o->pendingDestroy()) return false;
    return true;
  }

  std::vector<std::pair<Ref<Item>, ObjectRef>> copies_;

  // A slot value that does not index the table is ignored: it neither records the item nor
  // conflicts with anything, so stray content cannot write outside the table.
  Ref<Item>* Entry(Slot slot) {
    auto i = static_cast<std::underlying_type_t<Slot>>(slot);
    return i >= 0 && static_cast<size_t>(i) < N ? &equippedItems[static_cast<size_t>(i)] : nullptr;
  }
};

}  // namespace pw
