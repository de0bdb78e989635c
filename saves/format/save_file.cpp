/*
 * Connects the save codec to the disk and slot numbers to file names. Reads load the whole file
 * before decoding, and writes encode the whole record before touching the file. SlotName and
 * SlotNumber share one prefix and range, so they stay inverses.
 */
#include "saves/format/save_file.hpp"

#include <unistd.h>

#include <charconv>

#include "platform/files/files.hpp"

namespace pw::saves {

namespace {
constexpr std::string_view kSlotPrefix = "/slotsave";
}  // namespace

std::string ReadError::Message() const {
  return reason + " (at byte " + std::to_string(offset) + ")";
}

ReadResult ReadSaveFile(const std::string& path) {
  std::string why;
  std::optional<std::string> bytes = files::ReadFile(path, files::kSaveLimit, &why);
  if (!bytes) {
    ReadResult result;
    // The offset stays 0 here, since no byte was decoded.
    result.error.reason =
        files::Exists(path) || ::access(path.c_str(), F_OK) == 0 ? why : "there is no such file";
    return result;
  }
  return DecodeSave(*bytes);
}

std::string WriteSaveFile(const std::string& path, const Save& record) {
  return files::WriteAtomic(path, EncodeSave(record));
}

std::string SlotName(int slot) {
  if (slot < 1 || slot > kSlotCount) return {};
  return std::string(kSlotPrefix) + std::to_string(slot);
}

std::optional<int> SlotNumber(std::string_view name) {
  if (name.substr(0, kSlotPrefix.size()) != kSlotPrefix) return std::nullopt;
  std::string_view digits = name.substr(kSlotPrefix.size());
  // Refusing a leading zero keeps one name per slot: "/slotsave05" must not also mean 5.
  if (digits.empty() || digits.size() > 2 || digits[0] == '0') return std::nullopt;
  int slot = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), slot);
  // from_chars stops quietly at the first non-digit, so "5x" yields 5 and only the end check
  // rejects it.
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  if (slot < 1 || slot > kSlotCount) return std::nullopt;
  return slot;
}

std::string SlotFilePath(std::string_view dataFolder, std::string_view slotName) {
  std::string path(dataFolder);
  path += slotName;
  return path;
}

}  // namespace pw::saves
