#include "model/doll.hpp"

#include "model/run_state.hpp"
#include "platform/engine/engine.hpp"

namespace pw {

// ---- Doll ----------------------------------------------------------------------------

void Doll::Start() {
  EquipDefaultDollitems();
}

void Doll::EquipItem(EquippableItem* item) {
  Object* copy = PutOn(object(), item);
  if (!copy) return;
  // While a saved doll is rebuilt the loader has already put the saved colours into the
  // template's materials; fresh copies would wipe them.
  if (!RunState::Get().checkLoad && mat) {
    if (Sprite* sprite = copy->Get<Sprite>()) sprite->SetMaterial(mat->Clone());
    for (size_t i = 0; i < copy->childCount(); ++i)
      if (auto* layer = copy->child(i)->Get<Sprite>()) layer->SetMaterial(mat->Clone());
  }
  ColourTarget::Choose(ColourSide::Wardrobe, copy);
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
  PoseType pose = RunState::Get().currentPose;
  DestroyAllItems();
  if (pose == PoseType::girl2)
    EquipDefaultGroupItems2();
  else
    EquipDefaultDollitems();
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
  if (Object* copy = PutOn(object(), decor)) ColourTarget::Choose(ColourSide::Tree, copy);
}

void MyTree::EquipDefaultTreeitems() {
  auto list = defaultTreeDecor;
  for (auto& decor : list) EquipItem(decor.get());
}

}  // namespace pw
