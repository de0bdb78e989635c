// GameCore: the save and load pages, and saving and loading the main doll through a slot.

#include <algorithm>

#include "colour/colour.hpp"
#include "model/look_history.hpp"
#include "platform/ads/ads.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/texts.hpp"
#include "platform/files/files.hpp"
#include "saves/page_save.hpp"
#include "saves/restore.hpp"
#include "saves/slot_picture.hpp"
#include "scene/game_core.hpp"
#include "scene/share_look.hpp"

namespace pw {

namespace {

constexpr std::string_view kDefaultName = saves::kDefaultDollName;
constexpr std::string_view kEmptySlot = saves::kEmptySlotText;
// TRANSLATORS: The save page's message after the doll was saved into a slot.
constexpr const char* kSaved = NC_("save page", "Doll is saved!");
constexpr const char* kCannotWrite = N_("This doll couldn't be saved.");
constexpr const char* kNameNotStored = N_("Doll is saved, but the slot's name couldn't be stored.");
constexpr const char* kCannotRead = N_("This saved doll can't be read.");
constexpr const char* kReplaceOther =
    N_("This slot holds {saved}. Save {now} here instead? {saved} will be gone.");
constexpr const char* kReplaceSameName =
    N_("This slot holds an earlier look of {name}. Save her new look over it?");

void SetLabel(const Ref<Label>& label, std::string_view key) {
  if (Label* l = label.get()) l->SetKey(key);
}

// Sets the page's message and shows it.
void Notify(const Ref<Label>& notif, std::string_view key) {
  if (Label* l = notif.get()) {
    l->SetKey(key);
    l->object().SetActive(true);
  }
}

std::string ValueOf(const Ref<TextInput>& input) {
  return input ? input->value : std::string();
}

// The interstitial after a save or a load; AfterInterstitial brings the GUI back.
void ShowInterstitialIfReady(const ObjectRef& gui) {
  ads::AdsPackage& ads = ads::Ads();
  if (!ads.IsInterstitialReady()) return;
  SetShown(gui, false);
  ads.HideBanner();
  ads.ShowInterstitial();
}

// A picture of the question, shown only when there is one to show.
void ShowPicture(Object& question, const char* name, PictureRef picture) {
  Object* frame = question.Find(name);
  Sprite* sprite = frame ? frame->Get<Sprite>() : nullptr;
  if (!sprite) return;
  sprite->SetPicture(picture);
  frame->SetActive(picture != nullptr);
}

}  // namespace

void GameCore::GotoSave() {
  KeepStage();
  SetShown(SelectionScreen, false);
  SetShown(ProfilePage, false);
  SetShown(GUI, false);
  SetShown(SaveLoadPage, true);
  RunState::Get().currentState = GameState::SaveState;
  SetLabel(SaveLoadLabel, NC_("save page title", "Save game"));
}

void GameCore::GotoLoad() {
  KeepStage();
  SetShown(SelectionScreen, false);
  SetShown(ProfilePage, false);
  SetShown(SaveLoadPage, true);
  SetShown(GUI, false);
  RunState::Get().currentState = GameState::LoadState;
  // TRANSLATORS: Title of the page of 24 save slots when the player loads a saved doll;
  // shown in capitals.
  SetLabel(SaveLoadLabel, NC_("save page title", "Load game"));
}

void GameCore::SaveOrLoad(Object* slot) {
  // Another window holds the dolls: what this one wrote would not be kept, and what it
  // read may be older than that window's. The page says so over the slots.
  if (Engine::Get().backend().DataHeldElsewhere()) return;
  if (RunState::Get().currentState == GameState::SaveState) SaveGame(slot);
  if (RunState::Get().currentState == GameState::LoadState) LoadGame(slot);
  if (RunState::Get().currentState == GameState::ImportState)
    if (auto* share = object().Get<ShareLook>()) share->PutInSlot(slot);
}

void GameCore::SaveGame(Object* slot) {
  // Only a slot's own name becomes a file name.
  if (!slot || !saves::SlotNumber(slot->name())) return;
  // A saved doll is never replaced by surprise.
  Object* question = ReplaceNotif.get();
  const std::string path = saves::SlotFilePath(Engine::Get().dataPath(), slot->name());
  if (question && files::Exists(path)) {
    AskToReplace(*slot, *question, CreateSaveRecord());
    return;
  }
  WriteSlot(*slot);
}

void GameCore::AskToReplace(Object& slot, Object& question, const saves::Save& incoming) {
  pendingSaveSlot_ = slot.ref();
  // A message about an earlier save would read as the answer to this question.
  if (Label* notif = ShowNotifSaveLoad.get()) notif->object().SetActive(false);
  std::string saved = saves::SlotLabelText(slot.name());
  if (saved.empty() || saved == kEmptySlot) saved = kDefaultName;
  std::string now = incoming.charactername;
  if (now.empty()) now = kDefaultName;
  // The names are the player's own, except the stand-in, which shows in her language.
  if (saved == kDefaultName) saved = Tr(saves::kDefaultDollNameKey);
  if (now == kDefaultName) now = Tr(saves::kDefaultDollNameKey);
  // TRANSLATORS: Title of the question before a save over a slot that holds a doll;
  // {name} is her name.
  std::string title = TrC("replace question", "Replace {name}?");
  if (Object* t = question.Find("Title"))
    if (auto* l = t->Get<Label>()) l->SetLiteral(Format(title, {{"name", saved}}));
  // Saving her again is the usual case: one name three times over would read as a riddle.
  const std::string message = saved == now
                                  ? Format(Tr(kReplaceSameName), {{"name", now}})
                                  : Format(Tr(kReplaceOther), {{"saved", saved}, {"now", now}});
  if (Object* m = question.Find("Message"))
    if (auto* l = m->Get<Label>()) l->SetLiteral(message);
  // The panel hides the slot's card and the stage: the answer's own pictures show which
  // doll each answer keeps.
  ShowPicture(question, "NowPicture", saves::DollPicture(incoming));
  ShowPicture(question, "SavedPicture", saves::SlotPicture(slot.name()));
  question.SetActive(true);
}

void GameCore::ReplaceSave() {
  SetShown(ReplaceNotif, false);
  Object* slot = pendingSaveSlot_.get();
  pendingSaveSlot_ = {};
  if (slot && RunState::Get().currentState == GameState::SaveState) WriteSlot(*slot);
  if (slot && RunState::Get().currentState == GameState::ImportState)
    if (auto* share = object().Get<ShareLook>()) share->PutInSlot(slot, true);
}

void GameCore::KeepSave() {
  SetShown(ReplaceNotif, false);
  pendingSaveSlot_ = {};
}

void GameCore::WriteSlot(Object& slot) {
  currentSlotName = slot.name();

  // The slot card needs a name to show; the record keeps the name as the player left it,
  // empty included (a hint is never a value).
  std::string name = ValueOf(CharacterName);
  if (name.empty()) name = kDefaultName;

  saves::Save record = CreateSaveRecord();
  const std::string path = saves::SlotFilePath(Engine::Get().dataPath(), currentSlotName);
  if (std::string error = saves::WriteSaveFile(path, record); !error.empty()) {
    // The old file is still there, so the slot keeps the name of the doll it holds.
    log::Error("Saving " + currentSlotName + " failed: " + error);
    lastSaveError = kCannotWrite;
    Notify(ShowNotifSaveLoad, lastSaveError);
    return;
  }
  lastSaveError.clear();
  if (std::string error = saves::WriteSlotPicture(currentSlotName); !error.empty())
    log::Error("The picture of " + currentSlotName + " was not written: " + error);
  // Flushed at once: otherwise quitting before any other settings write would leave the
  // slot labelled with the doll it held before. Should it fail, the label still follows
  // the file, which holds the name too.
  saves::StoreSlotName(currentSlotName, name);
  const bool nameStored = Engine::Get().settings().Save().empty();
  // The slot's card shows her at once, also when the save was confirmed after the tap.
  if (auto* card = slot.Get<ShowSlotName>()) card->UpdateSaveName();

  ShowInterstitialIfReady(GUI);
  Notify(ShowNotifSaveLoad, nameStored ? kSaved : kNameNotStored);
}

saves::Save GameCore::CreateSaveRecord() {
  Object* dollObject = doll ? &doll->object() : nullptr;
  const size_t count = dollObject ? dollObject->childCount() : 0;
  // 25 places as a rule, but every child is saved.
  savedChildren.assign(std::max<size_t>(25, count), ObjectRef());
  size_t saved = 0;
  for (size_t i = 0; i < count; ++i) {
    Object* child = dollObject->child(i);
    // An item taken off earlier in this frame is already gone for the player.
    if (!child || child->pendingDestroy()) continue;
    savedChildren[saved++] = child->ref();
    Sprite* own = child->Get<Sprite>();
    if (own && !own->material && Matcolor) own->SetMaterial(Matcolor->Clone());
  }
  return saves::SaveOfLook(DollLook());
}

saves::Look GameCore::DollLook() {
  saves::LookParts parts;
  parts.doll = doll.get();
  parts.profile = LookPartsOf().profile;
  return saves::CaptureLook(parts);
}

saves::LookParts GameCore::LookPartsOf(Object* stickers) {
  saves::LookParts parts;
  parts.doll = doll.get();
  parts.doll2 = doll2.get();
  if (Object* tree = currentTree.get()) parts.tree = tree->Get<MyTree>();
  parts.background = Background.get();
  parts.backgroundChoices = SceneGrid.get();
  parts.stickers = stickers;
  parts.profile = {CharacterName.get(), CharacterJob.get(), CharacterBio.get(),
                   CharacterZodiac.get()};
  return parts;
}

void GameCore::LoadGame(Object* slot) {
  if (!slot || !saves::SlotNumber(slot->name())) return;
  currentSlotName = slot->name();

  // Read and check the whole file before the doll loses anything.
  saves::SlotFile file = saves::ReadSlot(currentSlotName);
  if (file.status == saves::SlotFile::Status::kMissing) {
    Notify(ShowNotifSaveLoad, N_("No game to load."));
    return;
  }
  if (file.status == saves::SlotFile::Status::kUnreadable) {
    saves::LogUnreadable(currentSlotName, file);
    lastSaveError = file.refusal.empty() ? std::string(kCannotRead) : file.refusal;
    Notify(ShowNotifSaveLoad, lastSaveError);
    return;
  }
  lastSaveError.clear();
  LookHistory::Record();
  // Her pieces, her profile and the pose; the rest of the scene stays as it is.
  saves::ApplyLook(LookPartsOf(), saves::LookOfSave(file.record));
  BacktoMain();
  ShowInterstitialIfReady(GUI);
  log::Info("Game Loaded");
}

}  // namespace pw
