#pragma once
// Look codes, the doll in progress and backups read from any bytes: each input is tried as
// a code as typed, framed as each format frames its payload (prefix, base64url or magic,
// CRC-32) so that it reaches the field readers past the checksum, and as the doll in
// progress's JSON. What reads must write back as the same code or the same bytes and pass
// the look check or be refused by it with a sentence; what does not read must say why. The
// fuzzer and the corpus test share this check.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/crc32.hpp"
#include "saves/format/backup.hpp"
#include "saves/format/kept_look.hpp"
#include "saves/format/look_check.hpp"
#include "saves/format/look_code.hpp"

namespace pwtest::code_checks {

inline void PutCrc(std::string& bytes) {
  const std::uint32_t crc = pw::files::Crc32(bytes);
  for (int k = 0; k < 32; k += 8) bytes += static_cast<char>((crc >> k) & 0xFF);
}

inline std::string Base64Url(std::string_view bytes) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string out;
  std::uint32_t acc = 0;
  int bits = 0;
  for (unsigned char c : bytes) {
    acc = (acc << 8) | c;
    bits += 8;
    while (bits >= 6) {
      bits -= 6;
      out += kAlphabet[(acc >> bits) & 63];
    }
  }
  if (bits > 0) out += kAlphabet[(acc << (6 - bits)) & 63];
  return out;
}

// The catalogue the checks are made against: names from "a" to "m" are pieces it has.
inline bool Known(std::string_view name, bool) {
  return !name.empty() && name[0] >= 'a' && name[0] <= 'm';
}

// A look that reads is either refused by the look check with a sentence, or used; `again`
// (the look written and read back) must then be used too, with as many unknown pieces.
inline std::string LookCheckFault(const pw::saves::Look& look, const pw::saves::Look* again,
                                  pw::saves::LookSource source) {
  const pw::saves::LookCheck check = pw::saves::CheckLook(look, Known, source);
  if (!check) return check.refusal.empty() ? "a refused look without a message" : "";
  if (!again) return "";
  const pw::saves::LookCheck next = pw::saves::CheckLook(*again, Known, source);
  if (!next) return "a look used once is refused once written again: " + next.refusal;
  if (next.unknownPieces != check.unknownPieces) return "a look written again lost pieces";
  return "";
}

inline std::string LookCodeFault(std::string_view text) {
  const pw::saves::LookCodeResult read = pw::saves::DecodeLookCode(text);
  if (!read) return read.error.empty() ? "a refused code without a message" : "";
  const std::string code = pw::saves::EncodeLookCode(*read.look);
  const pw::saves::LookCodeResult again = pw::saves::DecodeLookCode(code);
  if (!again) return "the code written from a read one does not read: " + again.error;
  if (pw::saves::EncodeLookCode(*again.look) != code) return "a code does not write back the same";
  return LookCheckFault(*again.look, &*again.look, pw::saves::LookSource::kOutside);
}

// The doll in progress: what reads must pass the check or be refused, and write back whole.
inline std::string KeptLookFault(std::string_view text) {
  std::string why;
  const std::optional<pw::saves::Look> read = pw::saves::DecodeKeptLook(text, &why);
  if (!read) return why.empty() ? "a refused doll in progress without a reason" : "";
  const std::optional<pw::saves::Look> again =
      pw::saves::DecodeKeptLook(pw::saves::EncodeKeptLook(*read), &why);
  if (!again) return "a doll in progress written from a read one does not read: " + why;
  if (!(*again == *read)) return "a doll in progress does not write back the same";
  return LookCheckFault(*read, &*again, pw::saves::LookSource::kGame);
}

/// What is wrong with how `input` is read, or "" when nothing is.
inline std::string CodeFault(std::string_view input) {
  if (std::string fault = LookCodeFault(input); !fault.empty()) return "as typed: " + fault;
  std::string payload(input);
  PutCrc(payload);
  if (std::string fault = LookCodeFault("PW1-" + Base64Url(payload)); !fault.empty())
    return "framed as a first code: " + fault;
  // The short codes check the low three bytes of the CRC.
  payload = std::string(input);
  const std::uint32_t crc = pw::files::Crc32(payload);
  for (int k = 0; k < 24; k += 8) payload += static_cast<char>((crc >> k) & 0xFF);
  if (std::string fault = LookCodeFault("PW2-" + Base64Url(payload)); !fault.empty())
    return "framed as a code: " + fault;

  if (std::string fault = KeptLookFault(input); !fault.empty())
    return "as a doll in progress: " + fault;

  std::string backup = std::string(pw::saves::kBackupMagic) + std::string(input);
  PutCrc(backup);
  const pw::saves::BackupResult read = pw::saves::DecodeBackup(backup);
  if (!read) return read.error.empty() ? "a refused backup without a message" : "";
  if (pw::saves::EncodeBackup(*read.entries) != backup)
    return "a backup does not write back the same bytes";
  // Each of its dolls reads (the backup checked that) and is held to the look check.
  for (const pw::saves::BackupEntry& e : *read.entries) {
    const pw::saves::ReadResult doll = pw::saves::DecodeSave(e.save);
    if (!doll) return "a backup holds a doll that does not read";
    if (std::string fault = LookCheckFault(pw::saves::LookOfSave(*doll.record), nullptr,
                                           pw::saves::LookSource::kGame);
        !fault.empty())
      return "a backup's doll: " + fault;
  }
  return "";
}

}  // namespace pwtest::code_checks
