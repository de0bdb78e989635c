#include "saves/restore.hpp"

#include <vector>

#include "colour/colour.hpp"
#include "model/items.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/files/files.hpp"

namespace pw::saves {

namespace {

// A missing list, or one shorter than the names, stands for 0.5 (the hue included).
float SavedValue(const std::vector<float>& list, size_t i) {
  return i < list.size() ? list[i] : 0.5f;
}

}  // namespace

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
  out.status = SlotFile::Status::kRead;
  out.record = std::move(*read.record);
  return out;
}

void DressFromRecord(Doll& doll, const Save& record) {
  Resources& resources = Engine::Get().resources();
  const MaterialRef colour = resources.FindMaterial("_Matcolor");
  for (size_t i = 0; i < record.savedItemStr.size(); ++i) {
    // A catalogue key only: a name from a file never reaches anything but the templates.
    Object* tpl = resources.FindTemplate(record.savedItemStr[i]);
    auto* item = tpl ? tpl->Get<EquippableItem>() : nullptr;
    if (!item) continue;

    MaterialRef copy = colour ? colour->Clone() : std::make_shared<Material>("_Matcolor");
    copy->SetFloat(colour_param::kHue, SavedValue(record.savedHueFlt, i));
    copy->SetFloat(colour_param::kSaturation, SavedValue(record.savedSatFlt, i));
    copy->SetFloat(colour_param::kBrightness, SavedValue(record.savedBrightFlt, i));
    copy->SetFloat(colour_param::kContrast, SavedValue(record.savedContrastFlt, i));
    // On the template itself: the copy the doll makes keeps these references.
    for (Sprite* sprite : LoadLayers(*tpl)) sprite->SetMaterial(copy);

    doll.EquipItem(item);
  }
}

std::string SlotLabelText(const std::string& slotName) {
  Settings& settings = Engine::Get().settings();
  std::string stored = settings.GetString(slotName);
  SlotFile file = ReadSlot(slotName);
  if (file.status != SlotFile::Status::kRead) return stored;
  // The file is what the player keeps; the stored name is only its label, and may be
  // missing, dropped as damaged, or older than the file when it could not be written.
  std::string name = file.record.charactername;
  if (name.empty())
    name = stored.empty() || stored == kEmptySlotText ? std::string(kDefaultDollName) : stored;
  if (name != stored) {
    settings.SetString(slotName, name);
    settings.SaveSoon();
  }
  return name;
}

void LogUnreadable(const std::string& slotName, const SlotFile& file) {
  log::Error("Saved doll " + slotName + " can't be read: " + file.error);
}

}  // namespace pw::saves
