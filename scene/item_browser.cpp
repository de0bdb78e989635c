// GameCore: the item browser (groups, item buttons, skins, backgrounds, undressing).

#include <algorithm>
#include <string>

#include "colour/colour.hpp"
#include "model/look_history.hpp"
#include "platform/engine/engine.hpp"
#include "platform/ui/layout.hpp"
#include "scene/button_pool.hpp"
#include "scene/game_core.hpp"

namespace pw {

namespace {

using browser::Relayout;

void ScrollBack(const Ref<ScrollView>& view) {
  if (ScrollView* v = view.get()) v->ResetToStart();
}

// Stands in for the shown list once its group is gone, when shownItems would point into freed
// memory. The list is static so that the returned reference stays valid after the call.
const std::vector<Ref<EquippableItem>>& NoItems() {
  static const std::vector<Ref<EquippableItem>> none;
  return none;
}

}  // namespace

void GameCore::ShowItemsinGroup(Object* category) {
  if (!category) return;
  const std::string& name = category->name();
  // The object's name picks the grid, and any other name leaves the screen as it is. The pointer
  // is to the member itself, which ShowOnlyGrid needs.
  const ObjectRef* grid = name == "skin"    ? &SkinGrid
                          : name == "scene" ? &SceneGrid
                          : name == "text"  ? &TextGrid
                                            : nullptr;
  // Pressing the category already on show returns here, so its scroll position is kept.
  if (!grid || IsShown(*grid)) return;
  ShowOnlyGrid(*grid);
  ScrollBack(ItemScrollView);
}

void GameCore::ShowItemGrid() {
  ShowOnlyGrid(ItemGrid);
}

void GameCore::ShowOnlyGrid(const ObjectRef& grid) {
  // Compares addresses, not the objects referred to: `grid` must be one of these four members. A
  // copy of one would match none and hide them all.
  for (const ObjectRef* g : {&ItemGrid, &TextGrid, &SceneGrid, &SkinGrid}) SetShown(*g, g == &grid);
}

void GameCore::CreateNewItemButtons(ItemGroup* group) {
  if (!group) return;
  if (!IsShown(ItemGrid)) ShowItemGrid();

  // A shareable group offers `items` in every pose; only a group that is not shareable switches to
  // `itemsGirl2`, and only in the girl2 pose.
  bool girl2 = !group->CanBeShareGroup && RunState::Get().currentPose == PoseType::girl2;
  shownItems = girl2 ? &group->itemsGirl2 : &group->items;
  // List and group are both set before ShowFirst, because its callback reads them through
  // SetItemButtonPicture.
  shownGroup = group;
  const size_t count = shownItems->size();

  browser::GrowPool(itemButtons, ItemGrid, myitem, count);
  browser::ShowFirst(itemButtons, count, [this](int b) { SetItemButtonPicture(b); });

  Relayout(ItemGrid);
  ScrollBack(ItemScrollView);
}

void GameCore::SetItemButtonPicture(int index) {
  browser::SetButtonPicture(itemButtons, shownGroup ? *shownItems : NoItems(), index);
}

void GameCore::ButtonItemPressed(Object* button) {
  if (!button) return;
  auto it = std::find_if(itemButtons.begin(), itemButtons.end(),
                         [&](const ObjectRef& r) { return r.get() == button; });
  if (it == itemButtons.end()) return;
  const auto& items = shownGroup ? *shownItems : NoItems();
  // A button's place in the pool is its item's place in the list: the third button gives index 2,
  // so items[2]. The pool can be longer than the list, hence the bound check.
  auto index = static_cast<size_t>(it - itemButtons.begin());
  if (index < items.size()) ToogleItem(items[index].get());
}

void GameCore::ToogleItem(EquippableItem* item) {
  LookHistory::Record();
  Doll* d = doll.get();
  if (!d || !ToggleWorn(*d, item, slotNotEmpty)) return;
  // A new hair piece takes her hair's colour; anything else starts from its own.
  Object* copy = LiveColourTarget();
  const std::vector<Object*> mates = copy ? HairMates(*copy) : std::vector<Object*>{};
  // Without a colour target, or with no mates for it, the sliders go back to neutral; otherwise
  // the first mate's colour is written to the new piece.
  if (mates.empty())
    ResetSliders();
  else
    WriteColour(*copy, ReadColour(*mates.front()), Matcolor);
}

void GameCore::ResetSliders() {
  Slider* hue = sliderhue.get();
  if (!hue || !hue->isActiveAndEnabled()) return;
  // Neutral is 0 for hue but 0.5, the middle, for the other three.
  hue->SetValue(0);
  if (Slider* s = sliderSat.get()) s->SetValue(0.5f);
  if (Slider* s = sliderBright.get()) s->SetValue(0.5f);
  if (Slider* s = sliderCont.get()) s->SetValue(0.5f);
}

void GameCore::ToogleSkin(EquippableItem* first, EquippableItem* second) {
  Doll* d = doll.get();
  EquippableItem* skin = RunState::Get().currentPose == PoseType::girl2 ? second : first;
  // A skin already worn returns before Record, so pressing it again asks for no undo step.
  if (!d || !skin || d->HasItemEquipped(skin)) return;
  LookHistory::Record();
  d->EquipItem(skin);
  ResetSliders();
}

void GameCore::ToggleBackground(PictureRef texture) {
  LookHistory::Record();
  if (Object* bg = Background.get()) {
    if (auto* widget = bg->Get<TextureWidget>()) widget->SetTexture(std::move(texture));
    ColourTarget::Choose(ColourSide::Wardrobe, bg);
  }
  ResetSliders();
}

bool GameCore::CanBeTakenOff(const EquippableItem* item) const {
  // The pw:: is needed: unqualified, the name would find this one-argument member instead of the
  // free function.
  return pw::CanBeTakenOff(item, slotNotEmpty);
}

void GameCore::Undress() {
  Doll* d = doll.get();
  if (!d) return;
  LookHistory::Record();
  for (auto* copy : d->object().GetInChildren<EquippableItem>())
    if (CanBeTakenOff(copy)) Engine::Get().Destroy(&copy->object());
}

// Unlike Undress, this skips the CanBeTakenOff test and records no undo step itself.
void GameCore::RemoveAllItems() {
  if (Doll* d = doll.get()) d->DestroyAllItems();
}

}  // namespace pw
