#pragma once
// Many slots changed as one: a backup's dolls go into their slots all or not at all. Renaming
// two dozen files is not atomic as a set, so every new slot file (and its picture) is
// written beside the old one first, then a commit marker that lists them, then each is
// renamed into place and the marker removed. A start that finds the marker finishes the
// switch; one that finds new files without it removes them. In a browser the data folder
// reaches its storage as one snapshot, so a switch is never stored half-done there either.

#include <functional>
#include <string>
#include <vector>

namespace pw::saves {

struct SlotWrite {
  int slot = 0;         ///< 1 to kSlotCount, each at most once
  std::string save;     ///< the slot file's new bytes
  std::string picture;  ///< its picture's bytes, or empty: the old picture goes, and one is
                        ///< drawn again from the doll
};

struct SwapResult {
  enum class Outcome {
    kDone,        ///< every slot holds its new doll
    kUnchanged,   ///< no slot has changed (`error` says why)
    kUnfinished,  ///< the final renames failed part-way: the next start finishes them
  };
  Outcome outcome = Outcome::kDone;
  std::string error;
};

/// Puts every entry into its slot. `afterStep`, when given, is called after each file the
/// swap writes, renames or removes (tests stop the program there, as a kill would).
SwapResult ReplaceSlots(const std::string& dataDir, const std::vector<SlotWrite>& writes,
                        const std::function<void()>& afterStep = {});

/// Finishes a ReplaceSlots that a kill or a crash cut short after its marker, or removes
/// what one cut short before it left. Call at start, before any slot is read. Returns what
/// it did, for the log (empty: there was nothing to do).
std::string FinishSlotSwap(const std::string& dataDir);

}  // namespace pw::saves
