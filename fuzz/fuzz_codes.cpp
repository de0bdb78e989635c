// Feeds arbitrary bytes to the look-code and backup readers, framed as each format frames
// its payload (prefix, base64url or magic, CRC-32), so that inputs get past the checksum
// and reach the field readers. Beyond not crashing: what reads must write back as the same
// code or the same bytes, and what does not read must say why.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files/crc32.hpp"
#include "saves/format/backup.hpp"
#include "saves/format/look_code.hpp"

namespace {

void PutCrc(std::string& bytes) {
  const std::uint32_t crc = pw::files::Crc32(bytes);
  for (int k = 0; k < 32; k += 8) bytes += static_cast<char>((crc >> k) & 0xFF);
}

std::string Base64Url(std::string_view bytes) {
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

void CheckLookCode(std::string_view text) {
  const pw::saves::LookCodeResult read = pw::saves::DecodeLookCode(text);
  if (!read) {
    if (read.error.empty()) __builtin_trap();
    return;
  }
  const std::string code = pw::saves::EncodeLookCode(*read.record);
  const pw::saves::LookCodeResult again = pw::saves::DecodeLookCode(code);
  if (!again || pw::saves::EncodeLookCode(*again.record) != code) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  CheckLookCode(input);
  std::string payload(input);
  PutCrc(payload);
  CheckLookCode("PW1-" + Base64Url(payload));

  std::string backup = std::string(pw::saves::kBackupMagic) + std::string(input);
  PutCrc(backup);
  const pw::saves::BackupResult read = pw::saves::DecodeBackup(backup);
  if (!read) {
    if (read.error.empty()) __builtin_trap();
    return 0;
  }
  if (pw::saves::EncodeBackup(*read.entries) != backup) __builtin_trap();
  return 0;
}
