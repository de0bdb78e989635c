#include "saves/format/look_code.hpp"

#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/files/crc32.hpp"
#include "platform/files/text_key.hpp"
#include "saves/format/byte_order.hpp"
#include "saves/format/look_check.hpp"

namespace pw::saves {

namespace {

constexpr std::string_view kPrefix = "PW1-";
constexpr uint8_t kVersion = 1;
constexpr size_t kMaxItems = 64;
constexpr size_t kMaxNameBytes = 48;
constexpr size_t kMaxTextBytes = 1024;  // the story takes 200 characters of up to 4 bytes

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

constexpr const char* kNotACode = N_("This is not a look code.");
constexpr const char* kDamaged = N_("This code is incomplete or mistyped.");
constexpr const char* kTooLong = N_("This code is too long.");
constexpr const char* kNewer = N_("This code comes from a newer version of the game.");

bool NameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

std::string Base64Url(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() * 4 + 2) / 3);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    uint32_t v = (uint32_t(uint8_t(bytes[i])) << 16) | (uint32_t(uint8_t(bytes[i + 1])) << 8) |
                 uint8_t(bytes[i + 2]);
    for (int k = 18; k >= 0; k -= 6) out += kAlphabet[(v >> k) & 63];
  }
  size_t rest = bytes.size() - i;
  if (rest > 0) {
    uint32_t v = uint32_t(uint8_t(bytes[i])) << 16;
    if (rest == 2) v |= uint32_t(uint8_t(bytes[i + 1])) << 8;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    if (rest == 2) out += kAlphabet[(v >> 6) & 63];
  }
  return out;
}

std::optional<std::string> FromBase64Url(std::string_view text) {
  if (text.size() % 4 == 1) return std::nullopt;
  std::string out;
  out.reserve(text.size() * 3 / 4);
  uint32_t acc = 0;
  int bits = 0;
  for (char c : text) {
    const char* at = std::strchr(kAlphabet, c);
    if (!at || c == '\0') return std::nullopt;
    acc = (acc << 6) | static_cast<uint32_t>(at - kAlphabet);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((acc >> bits) & 0xFF);
    }
  }
  // Leftover bits must be zero, or the same bytes would have two codes.
  if ((acc & ((1u << bits) - 1)) != 0) return std::nullopt;
  return out;
}

// Cuts UTF-8 text at a character boundary no later than `limit` bytes.
// The first `chars` characters (code points) of UTF-8 text.
std::string_view CutChars(std::string_view s, size_t chars) {
  size_t i = 0;
  for (size_t n = 0; i < s.size(); ++i) {
    if ((static_cast<uint8_t>(s[i]) & 0xC0) == 0x80) continue;
    if (n++ == chars) break;
  }
  return s.substr(0, i);
}

std::string_view CutUtf8(std::string_view s, size_t limit) {
  if (s.size() <= limit) return s;
  size_t n = limit;
  while (n > 0 && (static_cast<uint8_t>(s[n]) & 0xC0) == 0x80) --n;
  return s.substr(0, n);
}

constexpr float kNeutral[4] = {0, 0.5f, 0.5f, 0.5f};

}  // namespace

std::string EncodeLookCode(const Look& look) {
  const LookProfile profile = look.profile.value_or(LookProfile{});
  std::string p;
  p += static_cast<char>(kVersion);
  p += static_cast<char>(look.pose == "girl2" ? 1 : 0);
  std::vector<const LookPiece*> kept;
  const std::vector<LookPiece> none;
  for (const LookPiece& piece : look.doll ? *look.doll : none) {
    if (kept.size() == kMaxItems) break;
    const std::string& n = piece.name;
    bool usable = !n.empty() && n.size() <= kMaxNameBytes;
    for (char c : n) usable = usable && NameChar(c);
    // A name no catalogue can hold would be skipped by the load anyway.
    if (usable) kept.push_back(&piece);
  }
  p += static_cast<char>(kept.size());
  for (const LookPiece* piece : kept) {
    p += static_cast<char>(piece->name.size());
    p += piece->name;
    const ColourValues& c = piece->colour;
    const float v[4] = {c.hue, c.saturation, c.brightness, c.contrast};
    uint8_t flags = 0;
    for (int k = 0; k < 4; ++k)
      if (std::bit_cast<uint32_t>(v[k]) != std::bit_cast<uint32_t>(kNeutral[k]))
        flags |= uint8_t(1u << k);
    p += static_cast<char>(flags);
    for (int k = 0; k < 4; ++k)
      if (flags & (1u << k)) PutFloat(p, v[k]);
  }
  // Each text as its field takes it, so that a code of a doll loaded from an old slot with
  // a longer story still passes the look check where it is read.
  const std::pair<const std::string*, int> texts[] = {{&profile.name, kNameChars},
                                                      {&profile.job, kJobChars},
                                                      {&profile.bio, kBioChars},
                                                      {&profile.zodiac, kZodiacChars}};
  for (const auto& [t, chars] : texts) {
    std::string_view cut = CutUtf8(CutChars(*t, static_cast<size_t>(chars)), kMaxTextBytes);
    PutLittleEndian(p, cut.size(), 2);
    p += cut;
  }
  uint32_t crc = files::Crc32(p);
  PutLittleEndian(p, crc, 4);
  return std::string(kPrefix) + Base64Url(p);
}

LookCodeResult DecodeLookCode(std::string_view text) {
  LookCodeResult out;
  if (text.size() > 4 * kMaxLookCodeChars) return out.error = kTooLong, out;
  std::string code;
  for (char c : text)
    if (c != ' ' && c != '\n' && c != '\r' && c != '\t') code += c;
  if (code.empty() || code.substr(0, 2) != "PW") return out.error = kNotACode, out;
  if (code.size() > kMaxLookCodeChars) return out.error = kTooLong, out;
  if (code.substr(0, kPrefix.size()) != kPrefix) {
    // "PW" and a later version number: ours, but not for this game.
    bool newer = code.size() > 3 && code[2] >= '2' && code[2] <= '9';
    return out.error = newer ? kNewer : kNotACode, out;
  }
  auto bytes = FromBase64Url(std::string_view(code).substr(kPrefix.size()));
  if (!bytes || bytes->size() < 4 + 3) return out.error = kDamaged, out;
  std::string_view body(bytes->data(), bytes->size() - 4);
  uint32_t crc = 0;
  ByteReader(std::string_view(*bytes).substr(body.size())).Num(4, crc);
  if (files::Crc32(body) != crc) return out.error = kDamaged, out;

  ByteReader r(body);
  uint8_t version, pose, count;
  if (!r.Num(1, version) || version != kVersion) return out.error = kNewer, out;
  if (!r.Num(1, pose) || pose > 1 || !r.Num(1, count) || count > kMaxItems)
    return out.error = kDamaged, out;
  Save s;
  s.posetype = pose == 1 ? "girl2" : "girl1";
  std::vector<float>* lists[4] = {&s.savedHueFlt, &s.savedSatFlt, &s.savedBrightFlt,
                                  &s.savedContrastFlt};
  for (uint8_t i = 0; i < count; ++i) {
    uint8_t len, flags;
    std::string name;
    if (!r.Num(1, len) || len == 0 || len > kMaxNameBytes || !r.Bytes(len, name))
      return out.error = kDamaged, out;
    for (char c : name)
      if (!NameChar(c)) return out.error = kDamaged, out;
    if (!r.Num(1, flags) || flags > 15) return out.error = kDamaged, out;
    for (int k = 0; k < 4; ++k) {
      float v = kNeutral[k];
      if ((flags & (1u << k)) && !r.Float(v)) return out.error = kDamaged, out;
      lists[k]->push_back(v);
    }
    s.savedItemStr.push_back(std::move(name));
  }
  for (std::string* t : {&s.charactername, &s.characterjob, &s.characterbio, &s.characterzodiac}) {
    size_t len;
    if (!r.Num(2, len) || len > kMaxTextBytes || !r.Bytes(len, *t))
      return out.error = kDamaged, out;
  }
  if (!r.done()) return out.error = kDamaged, out;
  out.look = LookOfSave(s);
  return out;
}

}  // namespace pw::saves
