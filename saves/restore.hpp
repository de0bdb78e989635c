#pragma once
// Reading a slot: the steps that the main doll's load, the second doll's load and the slot
// pages share. A record is put on a doll as a look (saves/scene_look.hpp).

#include <string>
#include <string_view>

#include "platform/engine/texts.hpp"
#include "saves/format/save_file.hpp"

namespace pw::saves {

/// A slot's file, read and checked before anything is taken off a doll.
struct SlotFile {
  enum class Status { kMissing, kUnreadable, kRead };
  Status status = Status::kMissing;
  Save record;        ///< meaningful for kRead
  std::string error;  ///< why the file could not be read, for kUnreadable
  /// For kUnreadable: why the look the file holds cannot be used (a message for the
  /// player, in English, the key to look up), or empty when the file itself is unreadable.
  std::string refusal;
};

/// Reads the file of the slot named `slotName` in the data folder. The name must be one
/// that SlotNumber accepts; any other name reads as a missing file, so a name never
/// becomes a path of its own. A file whose look the look check refuses (colours no slider
/// makes, nothing this game has) is unreadable too: the doll on show never takes it.
SlotFile ReadSlot(const std::string& slotName);

/// The label text of a slot. A slot whose file holds a readable doll is labelled with the
/// doll's name from the file (and the stored name is brought in line with it); any other
/// slot shows its stored setting (empty text when there is none).
std::string SlotLabelText(const std::string& slotName);

/// Stores `dollName` as the slot's name in the settings, cut to what the name field takes,
/// so that no name from a file grows the settings past their bound. Returns what was
/// stored.
std::string StoreSlotName(const std::string& slotName, std::string_view dollName);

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
