#include "scene/share_look.hpp"

#include <filesystem>

#include "platform/ads/ads.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/texts.hpp"
#include "platform/files/files.hpp"
#include "platform/files/picture_file.hpp"
#include "saves/format/look_code.hpp"
#include "saves/page_save.hpp"
#include "saves/restore.hpp"
#include "saves/scene_look.hpp"
#include "saves/slot_picture.hpp"
#include "saves/slot_swap.hpp"
#include "scene/game_core.hpp"

namespace pw {

namespace {

// TRANSLATORS: Title of the message that a look from a friend holds pieces this game
// does not have.
constexpr const char* kMissingTitle = NC_("alert title", "Some pieces are missing");

// Photos of the whole canvas are a few megabytes; nothing we read is bigger.
constexpr std::uintmax_t kMaxDroppedBytes = 32u << 20;

// The player's file name as a message shows it: a very long one would squash the message.
std::string FileName(const std::string& path) {
  return ShortenMiddle(std::filesystem::path(path).filename().string(), kFileNameChars);
}

// The player's own file name in a message of ours.
std::string AboutFile(const char* english, const std::string& name) {
  return Format(Tr(english), {{"file", name}});
}

// The look of a dropped file, if it passes the check; else why not, after the file's name.
DroppedDoll Checked(DroppedDoll out, saves::Look look, const std::string& name) {
  const saves::LookCheck check = saves::CheckLookHere(look, saves::LookSource::kOutside);
  if (!check) {
    out.error = name + ": " + Tr(check.refusal);
    return out;
  }
  out.look = std::move(look);
  out.unknownPieces = check.unknownPieces;
  return out;
}

}  // namespace

DroppedDoll ReadDroppedFile(const std::string& path) {
  DroppedDoll out;
  const std::string name = FileName(path);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    out.error = AboutFile(N_("{file} is not a file the game can open."), name);
    return out;
  }
  auto size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxDroppedBytes) {
    out.error = AboutFile(N_("{file} is too big to hold a doll."), name);
    return out;
  }
  auto bytes = files::ReadAll(path);
  if (!bytes) {
    out.error = AboutFile(N_("{file} cannot be read."), name);
    return out;
  }
  if (files::PictureFormatOf(*bytes)) {
    auto note = files::ReadPictureNote(*bytes);
    if (!note) {
      out.error = AboutFile(N_("{file} carries no doll: only photos taken in the game do."), name);
      return out;
    }
    auto read = saves::DecodeLookCode(*note);
    if (!read) {
      out.error = name + ": " + Tr(read.error);
      return out;
    }
    return Checked(std::move(out), std::move(*read.look), name);
  }
  if (saves::LooksLikeBackup(*bytes)) {
    auto read = saves::DecodeBackup(*bytes);
    if (!read) {
      out.error = name + ": " + Tr(read.error);
      return out;
    }
    // Every doll in it is held to the check before any of them goes into a slot.
    for (const saves::BackupEntry& e : *read.entries) {
      const saves::ReadResult doll = saves::DecodeSave(e.save);  // the backup read each one
      const saves::LookCheck check =
          doll ? saves::CheckLookHere(saves::LookOfSave(*doll.record), saves::LookSource::kGame)
               : saves::LookCheck{N_("A doll in this backup cannot be read."), 0};
      if (!check) {
        out.error = name + ": " + ShortenMiddle(e.name, kFileNameChars) + ": " + Tr(check.refusal);
        return out;
      }
      out.unknownPieces += check.unknownPieces;
    }
    out.backup = std::move(read.entries);
    return out;
  }
  // A code, or a link that carries one (a text file saved from a chat).
  if (bytes->starts_with("PW") || (bytes->size() <= 4 * saves::kMaxLookCodeChars &&
                                   bytes->find(saves::kLinkMark) != std::string::npos)) {
    auto read = saves::DecodeLookCode(*bytes);
    if (!read) {
      out.error = name + ": " + Tr(read.error);
      return out;
    }
    return Checked(std::move(out), std::move(*read.look), name);
  }
  saves::ReadResult save = saves::DecodeSave(*bytes);
  if (!save) {
    log::Info("Dropped file " + path + " is no save file: " + save.error.Message());
    out.error = AboutFile(N_("{file} holds no doll the game can read."), name);
    return out;
  }
  return Checked(std::move(out), saves::LookOfSave(*save.record), name);
}

void ShareLook::Start() {
  Backend& backend = Engine::Get().backend();
  const bool picker = backend.CanPickFiles();
  for (const ObjectRef& button : PickButtons)
    if (Object* b = button.get()) b->SetActive(picker);
  const bool page = !backend.PageAddress().empty();
  for (const ObjectRef& button : LinkButtons)
    if (Object* b = button.get()) b->SetActive(page);
}

void ShareLook::PickFile() {
  Engine::Get().backend().PickFile();
}

void ShareLook::Update() {
  for (const std::string& path : Engine::Get().input().droppedFiles) {
    DroppedDoll dropped = ReadDroppedFile(path);
    if (dropped.backup) {
      OfferBackup(std::move(*dropped.backup), dropped.unknownPieces);
      continue;
    }
    if (dropped.look) {
      ChooseSlotFor(std::move(*dropped.look), dropped.unknownPieces);
      continue;
    }
    // Told on the share panel, where looks come and go.
    OpenShare();
    if (Label* l = Message.get()) l->SetLiteral(dropped.error);
  }
}

void ShareLook::OpenShare() {
  GameCore* core = object().Get<GameCore>();
  if (!core) return;
  code = saves::EncodeLookCode(core->DollLook());
  if (Label* l = CodeText.get()) l->SetLiteral(code);
  Say("");
  if (Object* panel = Panel.get()) panel->SetActive(true);
}

void ShareLook::ClosePanel() {
  if (Object* panel = Panel.get()) panel->SetActive(false);
}

void ShareLook::CopyCode() {
  Engine::Get().backend().SetClipboardText(code);
  Say(N_("Copied! Send it to a friend."));
}

void ShareLook::CopyLink() {
  Backend& backend = Engine::Get().backend();
  const std::string page = backend.PageAddress();
  if (page.empty()) return;
  backend.SetClipboardText(page + std::string(saves::kLinkMark) + code);
  Say(N_("Copied! Send it to a friend."));
}

void ShareLook::UseCode() {
  auto read = saves::DecodeLookCode(CodeInput ? CodeInput->value : std::string());
  if (!read) {
    Say(read.error);
    return;
  }
  const saves::LookCheck check = saves::CheckLookHere(*read.look, saves::LookSource::kOutside);
  if (!check) {
    Say(check.refusal);
    return;
  }
  ChooseSlotFor(std::move(*read.look), check.unknownPieces);
}

void ShareLook::ChooseSlotFor(saves::Look look, int unknownPieces) {
  GameCore* core = object().Get<GameCore>();
  if (!core) return;
  // She comes without them, as a load skips them; the player knows why before she chooses.
  if (unknownPieces > 0)
    ads::Ads().Alert(Tr(kMissingTitle), saves::UnknownPiecesNote(unknownPieces));
  pending = std::move(look);
  ClosePanel();
  core->GotoSave();
  RunState::Get().currentState = GameState::ImportState;
  // TRANSLATORS: Title of the page of save slots when a doll from a friend's code or a
  // dropped file waits for the player to choose her slot; shown in capitals.
  if (Label* title = core->SaveLoadLabel.get())
    title->SetKey(NC_("save page title", "Choose her slot"));
  if (Label* notif = core->ShowNotifSaveLoad.get()) {
    notif->SetText(N_("Tap a slot for her"));
    notif->object().SetActive(true);
  }
}

void ShareLook::PutInSlot(Object* slot, bool replaceConfirmed) {
  GameCore* core = object().Get<GameCore>();
  if (!core || !pending || !slot || !saves::SlotNumber(slot->name())) return;
  if (Engine::Get().backend().DataHeldElsewhere()) return;  // the page says why
  const std::string& slotName = slot->name();
  saves::Save record = saves::SaveOfLook(*pending);
  if (record.charactername.empty()) record.charactername = saves::kDefaultDollName;
  const std::string path = saves::SlotFilePath(Engine::Get().dataPath(), slotName);
  if (Object* question = core->ReplaceNotif.get();
      question && !replaceConfirmed && files::Exists(path)) {
    core->AskToReplace(*slot, *question, record);
    return;
  }
  Label* notif = core->ShowNotifSaveLoad.get();
  if (std::string error = saves::WriteSaveFile(path, record); !error.empty()) {
    log::Error("Putting a shared doll into " + slotName + " failed: " + error);
    if (notif) notif->SetText(N_("This doll couldn't be saved."));
    return;
  }
  if (std::string error = saves::WriteSlotPicture(slotName); !error.empty())
    log::Error("The picture of " + slotName + " was not written: " + error);
  saves::StoreSlotName(slotName, record.charactername);
  Engine::Get().settings().Save();
  pending.reset();
  if (auto* card = slot->Get<ShowSlotName>()) card->UpdateSaveName();
  // She is there: the page turns into the load page, so that one more tap brings her out.
  RunState::Get().currentState = GameState::LoadState;
  if (Label* title = core->SaveLoadLabel.get()) title->SetKey(NC_("save page title", "Load game"));
  if (notif) {
    notif->SetText(N_("Saved! Tap to load her"));
    notif->object().SetActive(true);
  }
}

namespace {

std::string PictureBytes(const std::string& slotName, std::string_view save) {
  auto bytes = files::ReadAll(saves::SlotPicturePath(slotName), files::kPictureLimit);
  // Only a picture of the very doll travels; one is made again where it is missing.
  return bytes && saves::PictureShowsSave(*bytes, save) ? *bytes : std::string();
}

}  // namespace

void ShareLook::ExportBackup() {
  GameCore* core = object().Get<GameCore>();
  Engine& engine = Engine::Get();
  std::vector<saves::BackupEntry> entries;
  for (int n = 1; n <= saves::kSlotCount; ++n) {
    const std::string slotName = saves::SlotName(n);
    auto save = files::ReadAll(saves::SlotFilePath(engine.dataPath(), slotName));
    if (!save) continue;
    entries.push_back({n, saves::SlotLabelText(slotName), *save, PictureBytes(slotName, *save)});
  }
  Label* notif = core ? core->ShowNotifSaveLoad.get() : nullptr;
  auto tell = [notif](const std::string& text) {
    if (!notif) return;
    notif->SetText(text);
    notif->object().SetActive(true);
  };
  if (entries.empty()) return tell(N_("No dolls to back up yet."));
  std::string error;
  // A 24-hour clock, so that a backup twelve hours later has a name of its own.
  const std::string name = "pinwheel-dolls-" + engine.FormatNow("yyyyMMdd_HH-mm-ss") + ".pwdolls";
  std::string where = engine.backend().OfferDownload(name, saves::EncodeBackup(entries), &error);
  if (where.empty()) {
    log::Error("The backup could not be written: " + error);
    return tell(N_("The backup couldn't be written."));
  }
  log::Info("Backup of " + std::to_string(entries.size()) + " dolls: " + where);
  tell(N_("Backed up to Downloads"));
}

void ShareLook::OfferBackup(std::vector<saves::BackupEntry> entries, int unknownPieces) {
  Object* question = ImportQuestion.get();
  if (!question) return;
  const std::string dataPath = Engine::Get().dataPath();
  int replaced = 0;
  for (const auto& e : entries)
    replaced += files::Exists(saves::SlotFilePath(dataPath, saves::SlotName(e.slot)));
  const long count = static_cast<long>(entries.size());
  std::string text = TrN("{n} doll will go back into her slot.",
                         "{n} dolls will go back into their slots.", count);
  if (replaced > 0)
    text += " " + TrN("{n} saved doll in those slots will be replaced.",
                      "{n} saved dolls in those slots will be replaced.", replaced);
  // TRANSLATORS: Added to the restore question when the backup's dolls hold pieces that
  // this game does not have: they come back without them.
  if (unknownPieces > 0)
    text += " " + TrN("{n} piece of these dolls is not in this game.",
                      "{n} pieces of these dolls are not in this game.", unknownPieces);
  if (Object* m = question->Find("Message"))
    if (auto* l = m->Get<Label>()) l->SetLiteral(text);
  pendingBackup = std::move(entries);
  ClosePanel();
  question->SetActive(true);
}

void ShareLook::ConfirmImport() {
  if (Object* q = ImportQuestion.get()) q->SetActive(false);
  Engine& engine = Engine::Get();
  if (engine.backend().DataHeldElsewhere()) {
    // Nothing would be kept: the load page says why over its slots.
    pendingBackup.clear();
    if (GameCore* core = object().Get<GameCore>()) core->GotoLoad();
    return;
  }
  std::vector<saves::SlotWrite> writes;
  for (const saves::BackupEntry& e : pendingBackup) {
    // The picture goes with its doll only when it shows her; else one is drawn again.
    writes.push_back(
        {e.slot, e.save, saves::PictureShowsSave(e.picture, e.save) ? e.picture : std::string()});
  }
  GameCore* core = object().Get<GameCore>();
  Label* notif = core ? core->ShowNotifSaveLoad.get() : nullptr;
  // All of them or none: what the player is told is what happened.
  const saves::SwapResult swap = saves::ReplaceSlots(engine.dataPath(), writes);
  if (swap.outcome != saves::SwapResult::Outcome::kDone) {
    log::Error("Bringing back the backup failed: " + swap.error);
    pendingBackup.clear();
    if (core) core->GotoLoad();
    if (notif) {
      // TRANSLATORS: The save page's messages when a backup's dolls could not go back into
      // their slots: none of them changed, or they will be put back at the next start.
      notif->SetText(
          swap.outcome == saves::SwapResult::Outcome::kUnchanged
              ? N_("The dolls couldn't be brought back. Your saved dolls are as they were.")
              : N_("The dolls will be back the next time the game starts."));
      notif->object().SetActive(true);
    }
    return;
  }
  for (const saves::BackupEntry& e : pendingBackup)
    saves::StoreSlotName(saves::SlotName(e.slot), e.name);
  // Should the names not be stored, the slots' labels still follow their files.
  if (!engine.settings().Save().empty()) engine.TellUnsavedChanges();
  const long done = static_cast<long>(pendingBackup.size());
  pendingBackup.clear();
  log::Info("Backup brought back: " + std::to_string(done) + " dolls");
  if (core) {
    core->GotoLoad();
    // Cards already shown follow their new dolls.
    if (Object* page = core->SaveLoadPage.get())
      for (auto* card : page->GetInChildren<ShowSlotName>()) card->UpdateSaveName();
    if (notif) {
      // TRANSLATORS: The save page's message after the dolls of a backup came back into
      // their slots.
      notif->SetLiteral(TrNC("save page", "{n} doll is back", "{n} dolls are back", done));
      notif->object().SetActive(true);
    }
  }
}

void ShareLook::CancelImport() {
  if (Object* q = ImportQuestion.get()) q->SetActive(false);
  pendingBackup.clear();
}

void ShareLook::Say(const std::string& text) {
  if (Label* l = Message.get()) l->SetText(text);
}

}  // namespace pw
