#pragma once
// The records that make authored objects wearable and group them for browsing.

#include <vector>

#include "model/slots.hpp"
#include "platform/engine/object.hpp"

namespace pw {

/// Makes an item template wearable by a doll.
class EquippableItem : public Behaviour<EquippableItem> {
 public:
  std::vector<DollSlot> neededslot;
};

/// Makes a decor template wearable by the tree.
class EquippableDecor : public Behaviour<EquippableDecor> {
 public:
  std::vector<DecorSlot> neededslot;
};

/// One category of items, behind one group button of the item browser.
class ItemGroup : public Behaviour<ItemGroup> {
 public:
  bool CanBeShareGroup = true;
  std::vector<Ref<EquippableItem>> items;
  std::vector<Ref<EquippableItem>> itemsGirl2;
};

/// One category of tree decor, behind one group button of the tree browser. The group
/// object's own sprite is the picture of its button.
class DecorGroup : public Behaviour<DecorGroup> {
 public:
  std::vector<Ref<EquippableDecor>> decors;
};

}  // namespace pw
