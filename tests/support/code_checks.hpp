#pragma once
// Look codes and backups read from any bytes: each input is tried as a code as typed, and
// framed as each format frames its payload (prefix, base64url or magic, CRC-32) so that it
// reaches the field readers past the checksum. What reads must write back as the same code
// or the same bytes; what does not read must say why. The fuzzer and the corpus test share
// this check.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files/crc32.hpp"
#include "saves/format/backup.hpp"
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

inline std::string LookCodeFault(std::string_view text) {
  const pw::saves::LookCodeResult read = pw::saves::DecodeLookCode(text);
  if (!read) return read.error.empty() ? "a refused code without a message" : "";
  const std::string code = pw::saves::EncodeLookCode(*read.look);
  const pw::saves::LookCodeResult again = pw::saves::DecodeLookCode(code);
  if (!again) return "the code written from a read one does not read: " + again.error;
  if (pw::saves::EncodeLookCode(*again.look) != code) return "a code does not write back the same";
  return "";
}

/// What is wrong with how `input` is read, or "" when nothing is.
inline std::string CodeFault(std::string_view input) {
  if (std::string fault = LookCodeFault(input); !fault.empty()) return "as typed: " + fault;
  std::string payload(input);
  PutCrc(payload);
  if (std::string fault = LookCodeFault("PW1-" + Base64Url(payload)); !fault.empty())
    return "framed as a code: " + fault;

  std::string backup = std::string(pw::saves::kBackupMagic) + std::string(input);
  PutCrc(backup);
  const pw::saves::BackupResult read = pw::saves::DecodeBackup(backup);
  if (!read) return read.error.empty() ? "a refused backup without a message" : "";
  if (pw::saves::EncodeBackup(*read.entries) != backup)
    return "a backup does not write back the same bytes";
  return "";
}

}  // namespace pwtest::code_checks
