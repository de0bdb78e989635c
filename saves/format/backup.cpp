/*
 * Packs save slots into one checksummed byte string and reads it back. EncodeBackup writes the
 * magic, a version byte, a count byte, then the entries, and ends with a CRC-32 of all that
 * precedes it. DecodeBackup checks the magic, size and checksum before it parses a field, then
 * accepts either the whole backup or none of it. The two must agree on field order and widths.
 */
#include "saves/format/backup.hpp"

#include <cstdint>

#include "platform/files/crc32.hpp"
#include "platform/files/text_key.hpp"
#include "saves/format/byte_order.hpp"
#include "saves/format/save_file.hpp"

namespace pw::saves {

namespace {

constexpr uint8_t kVersion = 1;
constexpr size_t kMaxName = 256;
constexpr size_t kMaxSave = 1u << 20;
constexpr size_t kMaxPicture = 4u << 20;
constexpr std::string_view kPng = "\x89PNG\r\n\x1a\n";

constexpr const char* kDamaged = N_("This backup is damaged or incomplete.");

}  // namespace

bool LooksLikeBackup(std::string_view bytes) {
  return bytes.starts_with(kBackupMagic);
}

// Sizes are not checked here: entries must already fit the limits DecodeBackup applies, and have
// distinct slots from 1 to kSlotCount.
std::string EncodeBackup(const std::vector<BackupEntry>& entries) {
  std::string out(kBackupMagic);
  PutLittleEndian(out, kVersion, 1);
  PutLittleEndian(out, entries.size(), 1);
  for (const BackupEntry& e : entries) {
    PutLittleEndian(out, uint64_t(e.slot), 1);
    PutLittleEndian(out, e.name.size(), 2);
    out += e.name;
    PutLittleEndian(out, e.save.size(), 4);
    out += e.save;
    PutLittleEndian(out, e.picture.size(), 4);
    out += e.picture;
  }
  // The sum is taken before its own four bytes are appended, so the reader must leave them out
  // too.
  PutLittleEndian(out, files::Crc32(out), 4);
  return out;
}

BackupResult DecodeBackup(std::string_view bytes) {
  BackupResult out;
  if (!LooksLikeBackup(bytes)) return out.error = N_("This file is not a backup of dolls."), out;
  // Two bytes for version and count, four for the checksum: this keeps both substr calls below in
  // range.
  if (bytes.size() < kBackupMagic.size() + 2 + 4) return out.error = kDamaged, out;
  std::string_view body = bytes.substr(0, bytes.size() - 4);
  ByteReader crc(bytes.substr(body.size()));
  uint64_t sum = 0;
  if (!crc.Num(4, sum) || files::Crc32(body) != sum) return out.error = kDamaged, out;
  ByteReader r(body.substr(kBackupMagic.size()));
  uint64_t version = 0, count = 0;
  if (!r.Num(1, version) || version != kVersion)
    return out.error = N_("This backup comes from a newer version of the game."), out;
  if (!r.Num(1, count) || count > uint64_t(kSlotCount)) return out.error = kDamaged, out;
  std::vector<BackupEntry> entries;
  // Slots count from 1, so index 0 stays unused.
  std::vector<bool> seen(kSlotCount + 1, false);
  for (uint64_t i = 0; i < count; ++i) {
    BackupEntry e;
    uint64_t slot = 0, len = 0;
    if (!r.Num(1, slot) || slot < 1 || slot > uint64_t(kSlotCount) || seen[slot])
      return out.error = kDamaged, out;
    seen[slot] = true;
    e.slot = int(slot);
    if (!r.Num(2, len) || len > kMaxName || !r.Bytes(len, e.name)) return out.error = kDamaged, out;
    if (!r.Num(4, len) || len > kMaxSave || !r.Bytes(len, e.save)) return out.error = kDamaged, out;
    if (!r.Num(4, len) || len > kMaxPicture || !r.Bytes(len, e.picture))
      return out.error = kDamaged, out;
    // Every doll in it must read as the game reads a slot, and a picture must be a PNG.
    if (!DecodeSave(e.save)) return out.error = N_("A doll in this backup cannot be read."), out;
    if (!e.picture.empty() && !e.picture.starts_with(kPng)) return out.error = kDamaged, out;
    entries.push_back(std::move(e));
  }
  // Bytes left after the last entry fail the backup, even under a matching checksum.
  if (!r.done()) return out.error = kDamaged, out;
  // Filled only now, so an error never comes with some of the entries.
  out.entries = std::move(entries);
  return out;
}

}  // namespace pw::saves
