#pragma once
// Reading a slot and dressing a doll from a saved record: the steps that the main doll's
// load and the second doll's load share.

#include <string>

#include "model/doll.hpp"
#include "platform/engine/texts.hpp"
#include "saves/format/save_file.hpp"

namespace pw::saves {

/// A slot's file, read and checked before anything is taken off a doll.
struct SlotFile {
  enum class Status { kMissing, kUnreadable, kRead };
  Status status = Status::kMissing;
  Save record;        ///< meaningful for kRead
  std::string error;  ///< why the file could not be read, for kUnreadable
};

/// Reads the file of the slot named `slotName` in the data folder. The name must be one
/// that SlotNumber accepts; any other name reads as a missing file, so a name never
/// becomes a path of its own.
SlotFile ReadSlot(const std::string& slotName);

/// Puts the record's items on `doll` in saved order. Each name is looked up only as a
/// catalogue template; names without an item template are skipped with their colours.
/// Every item gets one copy of "_Matcolor" with its saved values (0.5 where a list is
/// missing or too short), shared by the sprites the tag rule restores. The caller sets
/// RunState::checkLoad around the call, so the doll keeps those materials.
void DressFromRecord(Doll& doll, const Save& record);

/// The label text of a slot. A slot whose file holds a readable doll is labelled with the
/// doll's name from the file (and the stored name is brought in line with it); any other
/// slot shows its stored setting (empty text when there is none).
std::string SlotLabelText(const std::string& slotName);

// What a slot without a doll is labelled, and the name of a doll saved without one.
// TRANSLATORS: What a save slot shows while no doll is saved in it.
inline constexpr const char* kEmptySlotKey = NC_("save slot", "Empty Slot");
// TRANSLATORS: The doll's name until the player gives her one, on the name plate and in
// the save slots.
inline constexpr const char* kDefaultDollNameKey = NC_("doll's name", "Your Character");
/// The same in English, as the settings and the save files hold them.
inline constexpr std::string_view kEmptySlotText = KeyText(kEmptySlotKey);
inline constexpr std::string_view kDefaultDollName = KeyText(kDefaultDollNameKey);

/// Logs why a slot's file could not be read.
void LogUnreadable(const std::string& slotName, const SlotFile& file);

}  // namespace pw::saves
