#include "saves/format/look_code.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>

#include "platform/files/crc32.hpp"
#include "platform/files/text_key.hpp"
#include "saves/format/byte_order.hpp"
#include "saves/format/look_check.hpp"
#include "saves/format/piece_ids.hpp"

namespace pw::saves {

namespace {

constexpr std::string_view kPrefix = "PW2-";
constexpr std::string_view kFirstPrefix = "PW1-";
constexpr uint8_t kFirstVersion = 1;
constexpr size_t kMaxItems = 64;
constexpr size_t kMaxNameBytes = 48;
constexpr size_t kMaxTextBytes = 1024;  // the story takes 200 characters of up to 4 bytes
constexpr int kCheckBytes = 3;

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// The twelve signs as the profile keeps them (the symbol, a space, the English name), by
// number: a code carries the number. Never reordered.
constexpr std::string_view kSigns[] = {"\u2648 Aries",     "\u2649 Taurus",   "\u264a Gemini",
                                       "\u264b Cancer",    "\u264c Leo",      "\u264d Virgo",
                                       "\u264e Libra",     "\u264f Scorpio",  "\u2650 Sagittarius",
                                       "\u2651 Capricorn", "\u2652 Aquarius", "\u2653 Pisces"};

// Ids travel in at most this many bits; a piece of a longer list would go by its name.
constexpr int kMaxIdBits = 15;

constexpr const char* kNotACode = N_("This is not a look code.");
constexpr const char* kDamaged = N_("This code is incomplete or mistyped.");
constexpr const char* kTooLong = N_("This code is too long.");
constexpr const char* kNewer = N_("This code comes from a newer version of the game.");

// A piece's name is letters, digits, '_' and '-': the code's own alphabet, six bits each.
int NameCharIndex(char c) {
  const char* at = c ? std::strchr(kAlphabet, c) : nullptr;
  return at ? static_cast<int>(at - kAlphabet) : -1;
}

bool UsableName(std::string_view n) {
  if (n.empty() || n.size() > kMaxNameBytes) return false;
  for (char c : n)
    if (NameCharIndex(c) < 0) return false;
  return true;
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
    const int at = NameCharIndex(c);
    if (at < 0) return std::nullopt;
    acc = (acc << 6) | static_cast<uint32_t>(at);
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

bool Neutral(float v, int k) {
  return std::bit_cast<uint32_t>(v) == std::bit_cast<uint32_t>(kNeutral[k]);
}

// ---- bits, most significant first ------------------------------------------------------

class BitWriter {
 public:
  void Bits(uint64_t v, int n) {
    for (int i = n - 1; i >= 0; --i) Bit(((v >> i) & 1) != 0);
  }
  void Bit(bool b) {
    if (used_ == 0) bytes_ += '\0';
    if (b) bytes_.back() = static_cast<char>(bytes_.back() | (0x80 >> used_));
    used_ = (used_ + 1) % 8;
  }
  /// n >= 1 in Elias gamma: as many zeros as n has bits after its first, then n.
  void Gamma(uint32_t n) {
    const int width = std::bit_width(n);
    Bits(0, width - 1);
    Bits(n, width);
  }
  /// The bytes, the last one filled with zero bits.
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
  int used_ = 0;  // bits used of the last byte
};

class BitReader {
 public:
  explicit BitReader(std::string_view bytes) : bytes_(bytes) {}
  bool Bit(bool& b) {
    if (at_ >= bytes_.size() * 8) return false;
    b = (static_cast<uint8_t>(bytes_[at_ / 8]) >> (7 - at_ % 8)) & 1;
    ++at_;
    return true;
  }
  bool Bits(int n, uint64_t& v) {
    v = 0;
    for (int i = 0; i < n; ++i) {
      bool b;
      if (!Bit(b)) return false;
      v = v << 1 | (b ? 1 : 0);
    }
    return true;
  }
  /// A gamma number no larger than `limit`.
  bool Gamma(uint32_t limit, uint32_t& n) {
    int zeros = 0;
    bool b = false;
    while (Bit(b) && !b)
      if (++zeros > 31) return false;
    if (!b) return false;
    uint64_t rest = 0;
    if (!Bits(zeros, rest)) return false;
    const uint64_t value = (uint64_t{1} << zeros) | rest;
    if (value > limit) return false;
    n = static_cast<uint32_t>(value);
    return true;
  }
  /// Only the zero bits that fill the last byte are left.
  bool done() const {
    if (bytes_.size() * 8 - at_ >= 8) return false;
    for (size_t i = at_; i < bytes_.size() * 8; ++i)
      if ((static_cast<uint8_t>(bytes_[i / 8]) >> (7 - i % 8)) & 1) return false;
    return true;
  }

 private:
  std::string_view bytes_;
  size_t at_ = 0;
};

// A colour value, exactly. After the first of its kind (hue, saturation, ...) a bit says
// whether it is the one before again: pieces that share a colour (her hair's pieces, a ready
// colour given twice) repeat it in one bit. A new value: the sliders' values lie between 0
// and 1, so a value below 1 and at least 2^-16 is 0, the exponent's distance below 2^-1 in
// ones closed by a zero, and the 23 bits of the fraction; 0 and 1 take three bits; anything
// else is 11 and the 32 bits as they are.
void PutValue(BitWriter& w, float v, std::optional<uint32_t>& last) {
  const uint32_t bits = std::bit_cast<uint32_t>(v);
  if (last) {
    w.Bit(*last == bits);
    if (*last == bits) return;
  }
  last = bits;
  const int exponent = static_cast<int>(bits >> 23);  // with the sign, which must be 0
  if (exponent >= 111 && exponent <= 126) {
    w.Bit(false);
    for (int k = 0; k < 126 - exponent; ++k) w.Bit(true);
    w.Bit(false);
    w.Bits(bits & 0x7FFFFF, 23);
  } else if (bits == std::bit_cast<uint32_t>(0.f) || bits == std::bit_cast<uint32_t>(1.f)) {
    w.Bits(0b10, 2);
    w.Bit(bits != 0);
  } else {
    w.Bits(0b11, 2);
    w.Bits(bits, 32);
  }
}

bool ReadNewValue(BitReader& r, float& v) {
  bool b;
  if (!r.Bit(b)) return false;
  if (!b) {
    int below = 0;
    while (r.Bit(b) && b)
      if (++below > 15) return false;
    if (b) return false;  // the input ended
    uint64_t fraction = 0;
    if (!r.Bits(23, fraction)) return false;
    v = std::bit_cast<float>(static_cast<uint32_t>(126 - below) << 23 |
                             static_cast<uint32_t>(fraction));
    return true;
  }
  if (!r.Bit(b)) return false;
  uint64_t bits = 0;
  if (!b) {
    if (!r.Bit(b)) return false;
    v = b ? 1.f : 0.f;
    return true;
  }
  if (!r.Bits(32, bits)) return false;
  v = std::bit_cast<float>(static_cast<uint32_t>(bits));
  return true;
}

bool ReadValue(BitReader& r, float& v, std::optional<uint32_t>& last) {
  if (last) {
    bool same = false;
    if (!r.Bit(same)) return false;
    if (same) {
      v = std::bit_cast<float>(*last);
      return true;
    }
  }
  if (!ReadNewValue(r, v)) return false;
  last = std::bit_cast<uint32_t>(v);
  return true;
}

// Each text as its field takes it (saves/format/look_check.hpp), so that the code of a
// doll loaded from an old slot with a longer story still passes the look check.
void PutText(BitWriter& w, std::string_view text, int chars) {
  text = CutUtf8(CutChars(text, static_cast<size_t>(chars)), kMaxTextBytes);
  w.Gamma(static_cast<uint32_t>(text.size() + 1));
  for (char c : text) w.Bits(static_cast<uint8_t>(c), 8);
}

bool ReadText(BitReader& r, std::string& text) {
  uint32_t n = 0;
  if (!r.Gamma(kMaxTextBytes + 1, n)) return false;
  text.clear();
  for (uint32_t i = 1; i < n; ++i) {
    uint64_t c = 0;
    if (!r.Bits(8, c)) return false;
    text += static_cast<char>(c);
  }
  return true;
}

// The check: the low bytes of the CRC-32 of the bytes before it.
void PutCheck(std::string& bytes) {
  PutLittleEndian(bytes, files::Crc32(bytes), kCheckBytes);
}

// "PW2-" and the base64url of these bits (see look_code.hpp), then the check.
LookCodeResult DecodeSecondVersion(std::string_view bytes) {
  LookCodeResult out;
  if (bytes.size() <= kCheckBytes) return out.error = kDamaged, out;
  std::string_view body = bytes.substr(0, bytes.size() - kCheckBytes);
  uint32_t check = 0;
  ByteReader(bytes.substr(body.size())).Num(kCheckBytes, check);
  if ((files::Crc32(body) & 0xFFFFFF) != check) return out.error = kDamaged, out;

  BitReader r(body);
  bool girl2 = false;
  uint64_t idBits = 0;
  uint32_t count = 0;
  if (!r.Bit(girl2) || !r.Bits(4, idBits) || !r.Gamma(kMaxItems + 1, count))
    return out.error = kDamaged, out;
  Look look;
  look.pose = girl2 ? "girl2" : "girl1";
  look.doll.emplace();
  std::optional<uint32_t> last[4];
  for (uint32_t i = 1; i < count; ++i) {
    LookPiece piece;
    bool byId = false;
    if (!r.Bit(byId)) return out.error = kDamaged, out;
    if (byId) {
      uint64_t id = 0;
      if (!r.Bits(static_cast<int>(idBits), id)) return out.error = kDamaged, out;
      const std::string_view name = PieceName(static_cast<uint32_t>(id));
      // An id past the list is a piece of a newer game: it reads as a name that no piece
      // here has, so that it is skipped where she is put on, and counted, as any such.
      piece.name = name.empty() ? "#" + std::to_string(id) : std::string(name);
    } else {
      uint32_t length = 0;
      if (!r.Gamma(kMaxNameBytes, length)) return out.error = kDamaged, out;
      for (uint32_t k = 0; k < length; ++k) {
        uint64_t c = 0;
        if (!r.Bits(6, c)) return out.error = kDamaged, out;
        piece.name += kAlphabet[c];
      }
    }
    uint64_t changed = 0;
    if (!r.Bits(4, changed)) return out.error = kDamaged, out;
    float v[4] = {kNeutral[0], kNeutral[1], kNeutral[2], kNeutral[3]};
    for (int k = 0; k < 4; ++k)
      if ((changed & (8u >> k)) && !ReadValue(r, v[k], last[k])) return out.error = kDamaged, out;
    piece.colour = {v[0], v[1], v[2], v[3]};
    look.doll->push_back(std::move(piece));
  }
  LookProfile profile;
  bool sign = false;
  if (!ReadText(r, profile.name) || !ReadText(r, profile.job) || !ReadText(r, profile.bio) ||
      !r.Bit(sign))
    return out.error = kDamaged, out;
  if (sign) {
    uint64_t index = 0;
    if (!r.Bits(4, index) || index >= std::size(kSigns)) return out.error = kDamaged, out;
    profile.zodiac = kSigns[index];
  } else if (!ReadText(r, profile.zodiac)) {
    return out.error = kDamaged, out;
  }
  if (!r.done()) return out.error = kDamaged, out;
  look.profile = std::move(profile);
  out.look = std::move(look);
  return out;
}

// The first codes: byte by byte, with names in full.
LookCodeResult DecodeFirstVersion(std::string_view bytes) {
  LookCodeResult out;
  if (bytes.size() < 4 + 3) return out.error = kDamaged, out;
  std::string_view body = bytes.substr(0, bytes.size() - 4);
  uint32_t crc = 0;
  ByteReader(bytes.substr(body.size())).Num(4, crc);
  if (files::Crc32(body) != crc) return out.error = kDamaged, out;

  ByteReader r(body);
  uint8_t version, pose, count;
  if (!r.Num(1, version) || version != kFirstVersion) return out.error = kNewer, out;
  if (!r.Num(1, pose) || pose > 1 || !r.Num(1, count) || count > kMaxItems)
    return out.error = kDamaged, out;
  Save s;
  s.posetype = pose == 1 ? "girl2" : "girl1";
  std::vector<float>* lists[4] = {&s.savedHueFlt, &s.savedSatFlt, &s.savedBrightFlt,
                                  &s.savedContrastFlt};
  for (uint8_t i = 0; i < count; ++i) {
    uint8_t len, flags;
    std::string name;
    if (!r.Num(1, len) || len == 0 || len > kMaxNameBytes || !r.Bytes(len, name) ||
        !UsableName(name))
      return out.error = kDamaged, out;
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

}  // namespace

std::string EncodeLookCode(const Look& look) {
  auto idOf = [](const std::string& name) {
    std::optional<uint32_t> id = PieceId(name);
    return id && std::bit_width(*id) <= kMaxIdBits ? id : std::nullopt;
  };
  std::vector<const LookPiece*> kept;
  uint32_t largest = 0;
  if (look.doll)
    for (const LookPiece& piece : *look.doll) {
      if (kept.size() == kMaxItems) break;
      // A name no catalogue can hold would be skipped by the load anyway.
      if (!UsableName(piece.name)) continue;
      kept.push_back(&piece);
      if (auto id = idOf(piece.name)) largest = std::max(largest, *id);
    }
  const int idBits = std::bit_width(largest);
  BitWriter w;
  std::optional<uint32_t> last[4];
  w.Bit(look.pose == "girl2");
  w.Bits(static_cast<uint64_t>(idBits), 4);
  w.Gamma(static_cast<uint32_t>(kept.size() + 1));
  for (const LookPiece* piece : kept) {
    if (auto id = idOf(piece->name)) {
      w.Bit(true);
      w.Bits(*id, idBits);
    } else {
      w.Bit(false);
      w.Gamma(static_cast<uint32_t>(piece->name.size()));
      for (char c : piece->name) w.Bits(static_cast<uint64_t>(NameCharIndex(c)), 6);
    }
    const ColourValues& c = piece->colour;
    const float v[4] = {c.hue, c.saturation, c.brightness, c.contrast};
    for (int k = 0; k < 4; ++k) w.Bit(!Neutral(v[k], k));
    for (int k = 0; k < 4; ++k)
      if (!Neutral(v[k], k)) PutValue(w, v[k], last[k]);
  }
  const LookProfile profile = look.profile.value_or(LookProfile{});
  PutText(w, profile.name, kNameChars);
  PutText(w, profile.job, kJobChars);
  PutText(w, profile.bio, kBioChars);
  const auto* sign = std::find(std::begin(kSigns), std::end(kSigns), profile.zodiac);
  w.Bit(sign != std::end(kSigns));
  if (sign != std::end(kSigns))
    w.Bits(static_cast<uint64_t>(sign - std::begin(kSigns)), 4);
  else
    PutText(w, profile.zodiac, kZodiacChars);
  std::string bytes = w.bytes();
  PutCheck(bytes);
  return std::string(kPrefix) + Base64Url(bytes);
}

LookCodeResult DecodeLookCode(std::string_view text) {
  LookCodeResult out;
  if (text.size() > 4 * kMaxLookCodeChars) return out.error = kTooLong, out;
  auto space = [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; };
  // A link to the game carries the code after "#look=", and ends where the link does.
  if (size_t at = text.find(kLinkMark); at != std::string_view::npos) {
    text = text.substr(at + kLinkMark.size());
    text = text.substr(
        0, static_cast<size_t>(std::find_if(text.begin(), text.end(), space) - text.begin()));
  }
  std::string code;
  for (char c : text)
    if (!space(c)) code += c;
  if (code.empty() || code.substr(0, 2) != "PW") return out.error = kNotACode, out;
  if (code.size() > kMaxLookCodeChars) return out.error = kTooLong, out;
  const std::string_view prefix = std::string_view(code).substr(0, kPrefix.size());
  if (prefix != kPrefix && prefix != kFirstPrefix) {
    // "PW" and a later version number: ours, but not for this game.
    bool newer = code.size() > 3 && code[2] >= '3' && code[2] <= '9';
    return out.error = newer ? kNewer : kNotACode, out;
  }
  auto bytes = FromBase64Url(std::string_view(code).substr(kPrefix.size()));
  if (!bytes) return out.error = kDamaged, out;
  return prefix == kPrefix ? DecodeSecondVersion(*bytes) : DecodeFirstVersion(*bytes);
}

}  // namespace pw::saves
