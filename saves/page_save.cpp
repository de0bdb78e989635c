#include "saves/page_save.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/texts.hpp"
#include "platform/ui/layout.hpp"
#include "saves/restore.hpp"
#include "saves/slot_picture.hpp"

namespace pw {

namespace {

constexpr int kSlotsPerPage = 8;

std::string SlotObjectName(int number) {
  return "/slotsave" + std::to_string(number);
}

}  // namespace

void ShowDollName(Label* label, const std::string& name) {
  if (!label) return;
  if (name == saves::kEmptySlotText)
    label->SetKey(saves::kEmptySlotKey);
  else if (name == saves::kDefaultDollName)
    label->SetKey(saves::kDefaultDollNameKey);
  else
    label->SetLiteral(name);
}

void ShowSlotPicture(Object& card, const std::string& slotName) {
  Object* frame = card.Find("Picture");
  Sprite* sprite = frame ? frame->Get<Sprite>() : nullptr;
  if (!sprite) return;
  PictureRef picture = saves::SlotPicture(slotName);
  sprite->SetPicture(picture);
  frame->SetActive(picture != nullptr);
}

Label* SlotLabel(const Object& slot) {
  if (auto* own = slot.Get<Label>()) return own;
  auto below = slot.GetInChildren<Label>();
  return below.empty() ? nullptr : below.front();
}

// ---- PageSave ------------------------------------------------------------------------

void PageSave::Start() {
  Object* page = Page.get();
  Object* tpl = theSlot.get();
  if (!page || !tpl) return;
  for (int position = 1; position < kSlotsPerPage; ++position) {
    Engine::Get().Instantiate(*tpl, page);
    slotNumber = position + FirstSlotNum;
    // Named before the copy's own components start, so they see the slot's name.
    if (Object* slot = page->child(static_cast<size_t>(position)))
      slot->SetName(SlotObjectName(slotNumber));
  }
  if (auto* grid = page->Get<Grid>()) grid->Relayout();
}

void PageSave::ShowSavePage(Object* button) {
  if (!button) return;
  pageName = button->name();
  int first = 0;
  if (pageName == "1")
    first = 1;
  else if (pageName == "2")
    first = 9;
  else if (pageName == "3")
    first = 17;
  else
    return;

  Object* page = Page.get();
  if (!page) return;
  for (int position = 0; position < kSlotsPerPage; ++position)
    if (Object* slot = page->child(static_cast<size_t>(position)))
      slot->SetName(SlotObjectName(position + first));
  RefreshCards();
}

void PageSave::RefreshCards() {
  Object* page = Page.get();
  if (!page) return;
  for (int position = 0; position < kSlotsPerPage; ++position) {
    Object* slot = page->child(static_cast<size_t>(position));
    if (!slot) break;
    ShowDollName(SlotLabel(*slot), saves::SlotLabelText(slot->name()));
    ShowSlotPicture(*slot, slot->name());
  }
}

void PageSave::Update() {
  Engine& engine = Engine::Get();
  if (Object* note = ElsewhereNote.get()) {
    const bool held = engine.backend().DataHeldElsewhere();
    if (note->activeSelf() != held) note->SetActive(held);
  }
  // The dolls of the window that closed are this one's now.
  if (engine.input().dataReplaced) RefreshCards();
}

// ---- ShowSlotName --------------------------------------------------------------------

void ShowSlotName::Start() {
  Settings& settings = Engine::Get().settings();
  const std::string& key = object().name();
  // A slot with a readable doll is labelled from its file, even with no stored name.
  std::string text = saves::SlotLabelText(key);
  ShowSlotPicture(object(), object().name());
  if (settings.HasKey(key)) {
    ShowDollName(SlotLabel(object()), text);
    return;
  }
  settings.SetString(key, std::string(saves::kEmptySlotText));
  // Every slot of the page starts in the same frame: one write for all of them.
  settings.SaveSoon();
}

void ShowSlotName::UpdateSaveName() {
  ShowDollName(SlotLabel(object()), saves::SlotLabelText(object().name()));
  ShowSlotPicture(object(), object().name());
}

}  // namespace pw
