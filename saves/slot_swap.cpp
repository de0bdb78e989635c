#include "saves/slot_swap.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <set>
#include <sstream>

#include "platform/files/files.hpp"
#include "saves/format/save_file.hpp"

namespace pw::saves {

namespace {

// Beside each slot file and picture while a swap is under way.
constexpr const char* kStaged = ".incoming";
constexpr const char* kMarker = "/slots.commit";

std::string SlotPath(const std::string& dataDir, int slot) {
  return SlotFilePath(dataDir, SlotName(slot));
}
std::string PicturePath(const std::string& dataDir, int slot) {
  return SlotPath(dataDir, slot) + ".png";
}

void SyncFolder(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// One marker line per slot: its number and whether a new picture comes with it.
std::string MarkerText(const std::vector<SlotWrite>& writes) {
  std::string text = "pinwheel-style slots 1\n";
  for (const SlotWrite& w : writes)
    text += std::to_string(w.slot) + (w.picture.empty() ? " -\n" : " picture\n");
  return text + "end\n";
}

struct MarkedSlot {
  int slot;
  bool picture;
};

// The marker's slots; nothing when it is not whole (it is written atomically, so only
// damage from elsewhere makes it so).
std::optional<std::vector<MarkedSlot>> ReadMarker(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != "pinwheel-style slots 1") return std::nullopt;
  std::vector<MarkedSlot> out;
  std::set<int> seen;
  while (std::getline(in, line)) {
    if (line == "end") return out;
    const size_t space = line.find(' ');
    auto slot =
        space == std::string::npos ? std::nullopt : SlotNumber("/slotsave" + line.substr(0, space));
    const std::string what = space == std::string::npos ? "" : line.substr(space + 1);
    if (!slot || !seen.insert(*slot).second || (what != "-" && what != "picture"))
      return std::nullopt;
    out.push_back({*slot, what == "picture"});
  }
  return std::nullopt;
}

// Renames the staged files of the marked slots into place and removes the marker.
std::string Switch(const std::string& dataDir, const std::vector<MarkedSlot>& slots,
                   const std::function<void()>& afterStep) {
  auto step = [&] {
    if (afterStep) afterStep();
  };
  std::string error;
  for (const MarkedSlot& m : slots) {
    const std::string save = SlotPath(dataDir, m.slot), picture = PicturePath(dataDir, m.slot);
    // A staged file already gone was renamed before a kill: that slot is done.
    if (files::Exists(save + kStaged) && ::rename((save + kStaged).c_str(), save.c_str()) != 0)
      error = "cannot put " + save + " in place: " + std::strerror(errno);
    step();
    if (!m.picture) {
      files::Remove(picture);
    } else if (files::Exists(picture + kStaged) &&
               ::rename((picture + kStaged).c_str(), picture.c_str()) != 0) {
      files::Remove(picture);  // drawn again from the doll
    }
    step();
  }
  SyncFolder(dataDir);
  if (!error.empty()) return error;  // the marker stays: the next start tries again
  files::Remove(dataDir + kMarker);
  SyncFolder(dataDir);
  return {};
}

void RemoveStaged(const std::string& dataDir) {
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    files::Remove(SlotPath(dataDir, slot) + kStaged);
    files::Remove(PicturePath(dataDir, slot) + kStaged);
  }
}

}  // namespace

SwapResult ReplaceSlots(const std::string& dataDir, const std::vector<SlotWrite>& writes,
                        const std::function<void()>& afterStep) {
  using Outcome = SwapResult::Outcome;
  if (writes.empty()) return {};
  auto step = [&] {
    if (afterStep) afterStep();
  };
  // A swap cut short earlier is finished first, so that its marker is not overwritten.
  FinishSlotSwap(dataDir);
  std::set<int> seen;
  for (const SlotWrite& w : writes) {
    if (SlotName(w.slot).empty() || !seen.insert(w.slot).second)
      return {Outcome::kUnchanged, "not a list of slots"};
    // Only a file can be replaced: a folder in a slot's place would stop the switch.
    const std::string save = SlotPath(dataDir, w.slot);
    if (::access(save.c_str(), F_OK) == 0 && !files::Exists(save))
      return {Outcome::kUnchanged, save + " is not a file the game can replace"};
  }
  for (const SlotWrite& w : writes) {
    std::string error = files::WriteAtomic(SlotPath(dataDir, w.slot) + kStaged, w.save);
    step();
    if (error.empty() && !w.picture.empty()) {
      error = files::WriteAtomic(PicturePath(dataDir, w.slot) + kStaged, w.picture);
      step();
    }
    if (!error.empty()) {
      RemoveStaged(dataDir);
      return {Outcome::kUnchanged, error};
    }
  }
  // From here on the new dolls are the slots' dolls, whatever happens.
  if (std::string error = files::WriteAtomic(dataDir + kMarker, MarkerText(writes));
      !error.empty()) {
    RemoveStaged(dataDir);
    return {Outcome::kUnchanged, error};
  }
  step();
  std::vector<MarkedSlot> slots;
  for (const SlotWrite& w : writes) slots.push_back({w.slot, !w.picture.empty()});
  std::string error = Switch(dataDir, slots, afterStep);
  return {error.empty() ? Outcome::kDone : Outcome::kUnfinished, error};
}

std::string FinishSlotSwap(const std::string& dataDir) {
  const std::string marker = dataDir + kMarker;
  if (files::Exists(marker)) {
    auto text = files::ReadAll(marker, 4096);
    auto slots = text ? ReadMarker(*text) : std::nullopt;
    if (slots) {
      std::string error = Switch(dataDir, *slots, {});
      return error.empty() ? "finished bringing back " + std::to_string(slots->size()) +
                                 " dolls that a stop had cut short"
                           : error;
    }
    files::Remove(marker);
  }
  bool any = false;
  for (int slot = 1; slot <= kSlotCount && !any; ++slot)
    any = files::Exists(SlotPath(dataDir, slot) + kStaged) ||
          files::Exists(PicturePath(dataDir, slot) + kStaged);
  if (!any) return {};
  RemoveStaged(dataDir);
  return "removed the dolls of a backup that a stop cut short before they were brought back";
}

}  // namespace pw::saves
