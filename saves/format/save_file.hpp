#pragma once
// The saved-doll record and its file: an MS-NRBF stream holding one `Save` object graph,
// laid out byte for byte as the game has always written it, so that old slots keep
// loading. Reading treats every file as hostile (see save_decode.cpp).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pw::saves {

/// Which optional members a file held. A record made in memory has them all; the reader
/// clears a flag when the stream does not declare the member or holds a null for it.
struct SavePresence {
  bool savedItemStr = true;
  bool savedHueFlt = true;
  bool savedSatFlt = true;
  bool savedBrightFlt = true;
  bool savedContrastFlt = true;
  bool posetype = true;
};

/// One saved doll. A record made by saving has five lists of the same length, entry i of
/// each belonging to the doll's child i; a record read from a file may not.
struct Save {
  std::vector<std::string> savedItemStr;  ///< names of the doll's children, in child order
  std::vector<float> savedHueFlt;         ///< "_HueShift" of each child, unclamped
  std::vector<float> savedSatFlt;         ///< "_Saturation" of each child
  std::vector<float> savedBrightFlt;      ///< "_Brightness" of each child
  std::vector<float> savedContrastFlt;    ///< "_Contrast" of each child
  std::string charactername;              ///< the doll's name (absent or null reads as "")
  std::string characterjob;
  std::string characterbio;
  std::string characterzodiac;  ///< the text of the zodiac label
  std::string posetype = "girl1";

  /// Filled by the reader; the writer ignores it and writes every member.
  SavePresence present;
};

/// Why a stream could not be read, and the byte offset at which reading failed.
struct ReadError {
  std::string reason;
  std::size_t offset = 0;

  /// "reason (at byte N)", one line for logs and the inspector.
  std::string Message() const;
};

/// Either a record or the reason it could not be read.
struct ReadResult {
  std::optional<Save> record;
  ReadError error;  ///< meaningful only when `record` is empty

  explicit operator bool() const { return record.has_value(); }
};

/// The exact bytes the game writes for `record`. Each list's capacity is 0 when empty and
/// otherwise the smallest of 4, 8, 16, ... that holds it; lists of any length are written
/// whole, and lists of different lengths are written as they are.
std::string EncodeSave(const Save& record);

/// Reads one stream. Never throws on bad input and never reads a file in part: any stream
/// that is not a complete, consistent `Save` graph is an error.
ReadResult DecodeSave(std::string_view bytes);

/// Opens, reads and checks the file at `path`. A missing file is an error like any other;
/// callers that treat it specially ask pw::files::Exists first.
ReadResult ReadSaveFile(const std::string& path);

/// Replaces the file at `path` atomically with the stream of `record`: on failure the old
/// file is left as it was. Returns an error text, empty on success.
std::string WriteSaveFile(const std::string& path, const Save& record);

/// Number of save slots; slot numbers run from 1 to kSlotCount.
inline constexpr int kSlotCount = 24;

/// "/slotsave" followed by the slot number, e.g. "/slotsave5". Empty for a number outside
/// 1..kSlotCount.
std::string SlotName(int slot);

/// The slot number named by a slot name, or nothing when `name` is not exactly one of the
/// names SlotName gives.
std::optional<int> SlotNumber(std::string_view name);

/// The file of a slot: the data folder's path directly followed by the slot name (whose
/// leading '/' is the only separator).
std::string SlotFilePath(std::string_view dataFolder, std::string_view slotName);

}  // namespace pw::saves
