#include "saves/load_new_doll.hpp"

#include "model/items.hpp"
#include "model/run_state.hpp"
#include "platform/ads/ads.hpp"
#include "platform/engine/engine.hpp"

namespace pw {

namespace {

constexpr const char* kCannotReadTitle = "Saved doll";
constexpr const char* kCannotRead = "This saved doll can't be read.";

std::string SlotObjectName(int number) {
  return "/slotsave" + std::to_string(number);
}

}  // namespace

void LoadNewDoll::Start() {
  dollList.assign(saves::kSlotCount, std::string());
  UpdateDollList();
}

void LoadNewDoll::UpdateDollList() {
  dollList.resize(saves::kSlotCount);
  for (int n = 1; n <= saves::kSlotCount; ++n) {
    listSlotName = SlotObjectName(n);
    dollList[static_cast<size_t>(n - 1)] =
        std::to_string(n) + "." + saves::SlotLabelText(listSlotName);
  }
  if (PopupList* list = popuplist.get()) list->SetItems(dollList);
}

void LoadNewDoll::AddDoll() {
  PopupList* list = popuplist.get();
  slotNumber = list ? list->SelectedIndex() + 1 : 0;
  if (!canAdd) return;
  canAdd = false;
  // Read first: a file that can't be read leaves the second doll as it is, while a slot
  // without a file empties it.
  saves::SlotFile file = saves::ReadSlot(SlotObjectName(slotNumber));
  if (file.status == saves::SlotFile::Status::kUnreadable) {
    saves::LogUnreadable(SlotObjectName(slotNumber), file);
    // As on the load page: the player learns why no doll appears.
    ads::Ads().Alert(kCannotReadTitle, kCannotRead);
    return;
  }
  RemoveAllItems(doll2.get());
  Dress(slotNumber, file);
}

void LoadNewDoll::TurnCheck() {
  canAdd = true;
}

void LoadNewDoll::HideDoll() {
  if (Doll* d = doll2.get()) d->object().SetActive(false);
}

void LoadNewDoll::RemoveAllItems(Doll* doll) {
  if (!doll) return;
  for (auto* copy : doll->object().GetInChildren<EquippableItem>())
    Engine::Get().Destroy(&copy->object());
}

void LoadNewDoll::LoadSecondDoll(int n) {
  saves::SlotFile file = saves::ReadSlot(SlotObjectName(n));
  if (file.status == saves::SlotFile::Status::kUnreadable) {
    saves::LogUnreadable(SlotObjectName(n), file);
    ads::Ads().Alert(kCannotReadTitle, kCannotRead);
  }
  Dress(n, file);
}

void LoadNewDoll::Dress(int n, const saves::SlotFile& file) {
  LoadingScope loading;
  loadSlotName = SlotObjectName(n);
  Doll* d = doll2.get();
  if (d && file.status == saves::SlotFile::Status::kRead) {
    if (!d->object().activeSelf()) d->object().SetActive(true);
    saves::DressFromRecord(*d, file.record);
  }
}

}  // namespace pw
