#pragma once
// What a doll wears, and what the tree wears.

#include <vector>

#include "model/items.hpp"
#include "model/wardrobe.hpp"
#include "platform/engine/material.hpp"
#include "platform/ui/widgets.hpp"

namespace pw {

class Doll : public Behaviour<Doll>, public Wardrobe<EquippableItem, DollSlot, 40> {
 public:
  std::vector<Ref<EquippableItem>> defaultDollItems;
  std::vector<Ref<EquippableItem>> defaultGroupItems2;
  MaterialRef mat;

  /// Puts the item on; every sprite of the copy gets its own copy of `mat`, except while a
  /// saved doll is rebuilt (RunState::checkLoad).
  void EquipItem(EquippableItem* item);
  void EquipDefaultDollitems();
  void EquipDefaultGroupItems2();
  void SwitchPose();
  void DestroyAllItems();

 protected:
  void Start() override;
};

class MyTree : public Behaviour<MyTree>, public Wardrobe<EquippableDecor, DecorSlot, 20> {
 public:
  std::vector<Ref<EquippableDecor>> defaultTreeDecor;

  void EquipItem(EquippableDecor* decor);
  void EquipDefaultTreeitems();

 protected:
  void Start() override;
};

}  // namespace pw
