#include "scene/share_look.hpp"

#include <filesystem>

#include "platform/ads/photo_note.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/files/files.hpp"
#include "saves/format/look_code.hpp"
#include "saves/page_save.hpp"
#include "saves/slot_picture.hpp"
#include "scene/game_core.hpp"

namespace pw {

namespace {

// Photos of the whole canvas are a few megabytes; nothing we read is bigger.
constexpr std::uintmax_t kMaxDroppedBytes = 32u << 20;
constexpr const char* kDefaultName = "Your Character";

std::string FileName(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

}  // namespace

DroppedDoll ReadDroppedFile(const std::string& path) {
  DroppedDoll out;
  const std::string name = FileName(path);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    out.error = name + " is not a file the game can open.";
    return out;
  }
  auto size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxDroppedBytes) {
    out.error = name + " is too big to hold a doll.";
    return out;
  }
  auto bytes = files::ReadAll(path);
  if (!bytes) {
    out.error = name + " cannot be read.";
    return out;
  }
  if (ads::PhotoKindOf(*bytes) != ads::PhotoKind::kNone) {
    auto note = ads::ReadPhotoNote(*bytes);
    if (!note) {
      out.error = name + " carries no doll: only photos taken in the game do.";
      return out;
    }
    auto read = saves::DecodeLookCode(*note);
    if (!read) {
      out.error = name + ": " + read.error;
      return out;
    }
    out.record = std::move(read.record);
    return out;
  }
  if (bytes->starts_with("PW")) {
    auto read = saves::DecodeLookCode(*bytes);
    if (!read) out.error = name + ": " + read.error;
    out.record = std::move(read.record);
    return out;
  }
  saves::ReadResult save = saves::DecodeSave(*bytes);
  if (!save) {
    log::Info("Dropped file " + path + " is no save file: " + save.error.Message());
    out.error = name + " holds no doll the game can read.";
    return out;
  }
  out.record = std::move(save.record);
  return out;
}

void ShareLook::Update() {
  for (const std::string& path : Engine::Get().input().droppedFiles) {
    DroppedDoll dropped = ReadDroppedFile(path);
    if (dropped.record) {
      ChooseSlotFor(std::move(*dropped.record));
      continue;
    }
    // Told on the share panel, where looks come and go.
    OpenShare();
    Say(dropped.error);
  }
}

void ShareLook::OpenShare() {
  GameCore* core = object().Get<GameCore>();
  if (!core) return;
  code = saves::EncodeLookCode(core->CreateSaveRecord());
  if (Label* l = CodeText.get()) l->SetText(code);
  Say("");
  if (Object* panel = Panel.get()) panel->SetActive(true);
}

void ShareLook::ClosePanel() {
  if (Object* panel = Panel.get()) panel->SetActive(false);
}

void ShareLook::CopyCode() {
  Engine::Get().backend().SetClipboardText(code);
  Say("Copied! Paste it to a friend.");
}

void ShareLook::UseCode() {
  auto read = saves::DecodeLookCode(CodeInput ? CodeInput->value : std::string());
  if (!read) {
    Say(read.error);
    return;
  }
  ChooseSlotFor(std::move(*read.record));
}

void ShareLook::ChooseSlotFor(saves::Save record) {
  GameCore* core = object().Get<GameCore>();
  if (!core) return;
  pending = std::move(record);
  ClosePanel();
  core->GotoSave();
  RunState::currentState = GameState::ImportState;
  if (Label* title = core->SaveLoadLabel.get()) title->SetText("CHOOSE HER SLOT");
  if (Label* notif = core->ShowNotifSaveLoad.get()) {
    notif->SetText("Tap a slot for her");
    notif->object().SetActive(true);
  }
}

void ShareLook::PutInSlot(Object* slot, bool replaceConfirmed) {
  GameCore* core = object().Get<GameCore>();
  if (!core || !pending || !slot || !saves::SlotNumber(slot->name())) return;
  const std::string& slotName = slot->name();
  saves::Save& record = *pending;
  if (record.charactername.empty()) record.charactername = kDefaultName;
  const std::string path = saves::SlotFilePath(Engine::Get().dataPath(), slotName);
  if (Object* question = core->ReplaceNotif.get();
      question && !replaceConfirmed && files::Exists(path)) {
    core->AskToReplace(*slot, *question, record.charactername);
    return;
  }
  Label* notif = core->ShowNotifSaveLoad.get();
  if (std::string error = saves::WriteSaveFile(path, record); !error.empty()) {
    log::Error("Putting a shared doll into " + slotName + " failed: " + error);
    if (notif) notif->SetText("This doll couldn't be saved.");
    return;
  }
  if (std::string error = saves::WriteSlotPicture(record, slotName); !error.empty())
    log::Error("The picture of " + slotName + " was not written: " + error);
  Engine::Get().settings().SetString(slotName, record.charactername);
  Engine::Get().settings().Save();
  pending.reset();
  if (auto* card = slot->Get<ShowSlotName>()) card->UpdateSaveName();
  // She is there: the page turns into the load page, so that one more tap brings her out.
  RunState::currentState = GameState::LoadState;
  if (Label* title = core->SaveLoadLabel.get()) title->SetText("LOAD GAME");
  if (notif) {
    notif->SetText("Saved! Tap to load her");
    notif->object().SetActive(true);
  }
}

void ShareLook::Say(const std::string& text) {
  if (Label* l = Message.get()) l->SetText(text);
}

}  // namespace pw
