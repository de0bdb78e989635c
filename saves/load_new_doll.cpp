#include "saves/load_new_doll.hpp"

#include "model/items.hpp"
#include "model/look_history.hpp"
#include "model/run_state.hpp"
#include "platform/ads/ads.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/texts.hpp"
#include "platform/files/files.hpp"
#include "platform/ui/layout.hpp"
#include "saves/page_save.hpp"
#include "saves/restore.hpp"
#include "saves/scene_look.hpp"

namespace pw {

namespace {

// TRANSLATORS: Title of the message that a saved doll cannot be read.
constexpr const char* kCannotReadTitle = NC_("alert title", "Saved doll");
constexpr const char* kCannotRead = N_("This saved doll can't be read.");

std::string SlotObjectName(int number) {
  return "/slotsave" + std::to_string(number);
}

constexpr Color kFullText{0.36f, 0.24f, 0.36f, 1};
constexpr Color kEmptyText{0.6f, 0.56f, 0.62f, 1};

constexpr const char* kCardPrefix = "Doll2Slot";

}  // namespace

void LoadNewDoll::Start() {
  dollList.assign(saves::kSlotCount, std::string());
  MakeCards();
  UpdateDollList();
}

void LoadNewDoll::MakeCards() {
  Object* grid = slotGrid.get();
  Object* tpl = slotCard.get();
  if (!grid || !tpl) return;
  for (int n = 1; n <= saves::kSlotCount; ++n) {
    Engine::Get().Instantiate(*tpl, grid);
    if (Object* card = grid->child(grid->childCount() - 1))
      card->SetName(kCardPrefix + std::to_string(n));
  }
  if (auto* layout = grid->Get<Grid>()) layout->Relayout();
}

int LoadNewDoll::CardSlot(const Object& card) {
  std::string_view name = card.name();
  if (!name.starts_with(kCardPrefix)) return 0;
  name.remove_prefix(std::string_view(kCardPrefix).size());
  int n = 0;
  for (char c : name) {
    if (c < '0' || c > '9' || n > saves::kSlotCount) return 0;
    n = n * 10 + (c - '0');
  }
  return n >= 1 && n <= saves::kSlotCount ? n : 0;
}

void LoadNewDoll::RefreshCards() {
  Object* grid = slotGrid.get();
  if (!grid) return;
  Engine& engine = Engine::Get();
  for (size_t i = 0; i < grid->childCount(); ++i) {
    Object* card = grid->child(i);
    int n = card ? CardSlot(*card) : 0;
    if (!n) continue;
    // The file is the truth: a slot name without a file is no doll to bring.
    bool full = files::Exists(saves::SlotFilePath(engine.dataPath(), SlotObjectName(n)));
    // Named from the file when it holds a readable doll, whatever the stored name says.
    std::string name = full ? saves::SlotLabelText(SlotObjectName(n)) : std::string();
    if (name.empty() || name == saves::kEmptySlotText)
      name = Tr(full ? saves::kDefaultDollNameKey : saves::kEmptySlotKey);
    if (Label* label = SlotLabel(*card)) {
      label->SetLiteral(std::to_string(n) + ". " + (full ? name : Tr(saves::kEmptySlotKey)));
      label->SetColor(full ? kFullText : kEmptyText);
    }
    if (auto* sprite = card->Get<Sprite>()) sprite->SetPicture(full ? cardFull : cardEmpty);
    if (auto* button = card->Get<Button>()) button->SetEnabled(full);
    ShowSlotPicture(*card, SlotObjectName(n));
  }
}

namespace {

// As on the load page: the player learns why no doll appears.
void TellUnreadable(const saves::SlotFile& file) {
  ads::Ads().Alert(Tr(kCannotReadTitle), Tr(file.refusal.empty() ? kCannotRead : file.refusal));
}

}  // namespace

void LoadNewDoll::ChooseSlot(Object* card) {
  int n = card ? CardSlot(*card) : 0;
  if (!n) return;
  slotNumber = n;
  saves::SlotFile file = saves::ReadSlot(SlotObjectName(n));
  if (file.status != saves::SlotFile::Status::kRead) {
    if (file.status == saves::SlotFile::Status::kUnreadable) {
      saves::LogUnreadable(SlotObjectName(n), file);
      TellUnreadable(file);
    }
    return;
  }
  LookHistory::Record();
  RemoveAllItems(doll2.get());
  Dress(n, file);
}

void LoadNewDoll::UpdateDollList() {
  dollList.resize(saves::kSlotCount);
  for (int n = 1; n <= saves::kSlotCount; ++n) {
    listSlotName = SlotObjectName(n);
    dollList[static_cast<size_t>(n - 1)] =
        std::to_string(n) + "." + saves::SlotLabelText(listSlotName);
  }
  if (PopupList* list = popuplist.get()) list->SetItems(dollList);
  RefreshCards();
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
    TellUnreadable(file);
    return;
  }
  LookHistory::Record();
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
  if (doll) doll->DestroyAllItems();
}

void LoadNewDoll::LoadSecondDoll(int n) {
  LookHistory::Record();
  saves::SlotFile file = saves::ReadSlot(SlotObjectName(n));
  if (file.status == saves::SlotFile::Status::kUnreadable) {
    saves::LogUnreadable(SlotObjectName(n), file);
    TellUnreadable(file);
  }
  Dress(n, file);
}

void LoadNewDoll::Dress(int n, const saves::SlotFile& file) {
  loadSlotName = SlotObjectName(n);
  if (file.status != saves::SlotFile::Status::kRead) return;
  // The slot's doll, put on the second doll: her profile and pose stay the main doll's.
  saves::Look look;
  look.doll2 = std::move(saves::LookOfSave(file.record).doll);
  saves::LookParts parts;
  parts.doll2 = doll2.get();
  saves::ApplyLook(parts, look);
}

}  // namespace pw
