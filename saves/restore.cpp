#include "saves/restore.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/files/files.hpp"
#include "platform/ui/controls.hpp"
#include "saves/format/look_check.hpp"
#include "saves/scene_look.hpp"

namespace pw::saves {

SlotFile ReadSlot(const std::string& slotName) {
  SlotFile out;
  if (!SlotNumber(slotName)) return out;
  const std::string path = SlotFilePath(Engine::Get().dataPath(), slotName);
  if (!files::Exists(path)) return out;
  ReadResult read = ReadSaveFile(path);
  if (!read) {
    out.status = SlotFile::Status::kUnreadable;
    out.error = read.error.Message();
    return out;
  }
  if (const LookCheck check = CheckLookHere(LookOfSave(*read.record), LookSource::kGame); !check) {
    out.status = SlotFile::Status::kUnreadable;
    out.error = "its look cannot be used: " + check.refusal;
    out.refusal = check.refusal;
    return out;
  }
  out.status = SlotFile::Status::kRead;
  out.record = std::move(*read.record);
  return out;
}

std::string SlotLabelText(const std::string& slotName) {
  Settings& settings = Engine::Get().settings();
  std::string stored = settings.GetString(slotName);
  SlotFile file = ReadSlot(slotName);
  if (file.status != SlotFile::Status::kRead) return stored;
  // The file is what the player keeps; the stored name is only its label, and may be
  // missing, dropped as damaged, or older than the file when it could not be written.
  std::string name = SanitiseUtf8(file.record.charactername, kNameChars);
  if (name.empty())
    name = stored.empty() || stored == kEmptySlotText ? std::string(kDefaultDollName) : stored;
  if (name != stored) {
    name = StoreSlotName(slotName, name);
    settings.SaveSoon();
  }
  return name;
}

std::string StoreSlotName(const std::string& slotName, std::string_view dollName) {
  std::string name = SanitiseUtf8(std::string(dollName), kNameChars);
  Engine::Get().settings().SetString(slotName, name);
  return name;
}

void LogUnreadable(const std::string& slotName, const SlotFile& file) {
  log::Error("Saved doll " + slotName + " can't be read: " + file.error);
}

}  // namespace pw::saves
