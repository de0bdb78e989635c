#pragma once
// Backups: every saved doll in one file, byte for byte, with the slot's name and picture,
// so that a player can keep her dolls when a device or a browser forgets them. The slot
// files inside are exactly the files the slots hold. A backup is read as hostile input:
// bounded, checked (each save must read as one), never trusted.
//
// Layout: "PWDOLLS" and version 1; the entry count; per entry the slot number, the name
// (16-bit length), the save file and the picture (32-bit lengths, the picture may be
// empty); the CRC-32 of all of it. Numbers are little-endian.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pw::saves {

struct BackupEntry {
  int slot = 0;         ///< 1 to kSlotCount
  std::string name;     ///< the name the slot shows
  std::string save;     ///< the slot file's bytes
  std::string picture;  ///< the slot picture's PNG bytes, or empty
  friend bool operator==(const BackupEntry&, const BackupEntry&) = default;
};

inline constexpr std::string_view kBackupMagic = "PWDOLLS";

/// True when the bytes start like a backup (whatever follows).
bool LooksLikeBackup(std::string_view bytes);

std::string EncodeBackup(const std::vector<BackupEntry>& entries);

struct BackupResult {
  std::optional<std::vector<BackupEntry>> entries;
  std::string error;  ///< a message for the player, in English (the key to look up)
  explicit operator bool() const { return entries.has_value(); }
};

BackupResult DecodeBackup(std::string_view bytes);

}  // namespace pw::saves
