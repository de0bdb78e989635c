#pragma once
// What a doll wears, and what the tree wears.

#include <array>
#include <utility>
#include <vector>

#include "model/items.hpp"
#include "platform/engine/material.hpp"
#include "platform/ui/widgets.hpp"

namespace pw {

class Doll : public Behaviour<Doll> {
 public:
  std::vector<Ref<EquippableItem>> defaultDollItems;
  std::vector<Ref<EquippableItem>> defaultGroupItems2;
  MaterialRef mat;
  /// Slot table indexed by DollSlot value: the template that holds each slot.
  std::array<Ref<EquippableItem>, 40> equippedItems{};
  /// Template -> sprite on the root of its displayed copy, in insertion order.
  std::vector<std::pair<Ref<EquippableItem>, Ref<Sprite>>> displayedItems;

  void EquipItem(EquippableItem* item);
  void UnequipItem(EquippableItem* item);
  bool HasItemEquipped(const EquippableItem* item) const;
  bool CheckDisplayedItemEquiped(const Sprite* widget) const;
  EquippableItem* GetDisplayedItemWithSprite(const Sprite* widget) const;
  void EquipDefaultDollitems();
  void EquipDefaultGroupItems2();
  void SwitchPose();
  void UnequipConflictingItems(EquippableItem* item);
  void DestroyAllItems();

 protected:
  void Start() override;
};

class MyTree : public Behaviour<MyTree> {
 public:
  std::vector<Ref<EquippableDecor>> defaultTreeDecor;
  /// Slot table indexed by DecorSlot value.
  std::array<Ref<EquippableDecor>, 20> equippedItems{};
  std::vector<std::pair<Ref<EquippableDecor>, Ref<Sprite>>> displayedItems;

  void EquipItem(EquippableDecor* decor);
  void UnequipItem(EquippableDecor* decor);
  bool HasItemEquipped(const EquippableDecor* decor) const;
  bool CheckDisplayedItemEquiped(const Sprite* widget) const;
  EquippableDecor* GetDisplayedItemWithSprite(const Sprite* widget) const;
  void EquipDefaultTreeitems();
  void UnequipConflictingItems(EquippableDecor* decor);

 protected:
  void Start() override;
};

}  // namespace pw
