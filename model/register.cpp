/*
 * Binds the model's component classes, their fields and their callable methods to text names in
 * the shared Registry. The slot names go in first, then each kind is described by one chain of
 * calls. The strings are separate from the C++ identifiers, so renaming a member leaves its
 * registered name as it was until the string is edited too.
 */
#include "model/register.hpp"
#include "model/doll.hpp"
#include "model/items.hpp"
#include "model/slots.hpp"
#include "platform/engine/registry.hpp"

namespace pw {

void RegisterModelComponents() {
  RegisterSlotNames();
  Registry& r = Registry::Get();

  r.Kind<EquippableItem>("EquippableItem").Field("neededslot", &EquippableItem::neededslot);
  r.Kind<EquippableDecor>("EquippableDecor").Field("neededslot", &EquippableDecor::neededslot);
  r.Kind<ItemGroup>("ItemGroup")
      .Field("CanBeShareGroup", &ItemGroup::CanBeShareGroup)
      .Field("items", &ItemGroup::items)
      .Field("itemsGirl2", &ItemGroup::itemsGirl2);
  r.Kind<DecorGroup>("DecorGroup").Field("decors", &DecorGroup::decors);

  // UnequipItem and UnequipConflictingItems are inherited, not declared in Doll itself; MyTree
  // below registers its own pair the same way.
  r.Kind<Doll>("Doll")
      .Field("defaultDollItems", &Doll::defaultDollItems)
      .Field("defaultGroupItems2", &Doll::defaultGroupItems2)
      .Field("mat", &Doll::mat)
      .Op("EquipItem", &Doll::EquipItem)
      .Op("UnequipItem", &Doll::UnequipItem)
      .Op("EquipDefaultDollitems", &Doll::EquipDefaultDollitems)
      .Op("EquipDefaultGroupItems2", &Doll::EquipDefaultGroupItems2)
      .Op("SwitchPose", &Doll::SwitchPose)
      .Op("UnequipConflictingItems", &Doll::UnequipConflictingItems)
      .Op("DestroyAllItems", &Doll::DestroyAllItems);

  r.Kind<MyTree>("MyTree")
      .Field("defaultTreeDecor", &MyTree::defaultTreeDecor)
      .Op("EquipItem", &MyTree::EquipItem)
      .Op("UnequipItem", &MyTree::UnequipItem)
      .Op("EquipDefaultTreeitems", &MyTree::EquipDefaultTreeitems)
      .Op("UnequipConflictingItems", &MyTree::UnequipConflictingItems);
}

}  // namespace pw
