/*
 * Writes a short text into PNG or JPEG bytes and finds it again, without touching the image data.
 * The writer inserts the note ahead of the other segments, after the PNG header chunk or the JPEG
 * start marker. The reader stops at its first match, so a newly added note wins over one already
 * there.
 */
#include "platform/ads/photo_note.hpp"

#include <cstdint>

#include "platform/files/crc32.hpp"

namespace pw::ads {

namespace {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
constexpr size_t kMaxNote = 60000;  // fits one JPEG segment

// The caller must make sure that four bytes exist at `at`. The uint8_t casts keep bytes above 0x7F
// from being sign-extended into the higher bits.
uint32_t Be32(std::string_view s, size_t at) {
  return (uint32_t(uint8_t(s[at])) << 24) | (uint32_t(uint8_t(s[at + 1])) << 16) |
         (uint32_t(uint8_t(s[at + 2])) << 8) | uint32_t(uint8_t(s[at + 3]));
}

void PutBe32(std::string& out, uint32_t v) {
  for (int k = 24; k >= 0; k -= 8) out += static_cast<char>((v >> k) & 0xFF);
}

// The comment segment's text: the keyword, a colon, the note.
std::string JpegComment(std::string_view note) {
  return std::string(kPhotoNoteKeyword) + ":" + std::string(note);
}

}  // namespace

PhotoKind PhotoKindOf(std::string_view file) {
  if (file.substr(0, kPngSignature.size()) == kPngSignature) return PhotoKind::kPng;
  if (file.size() >= 3 && uint8_t(file[0]) == 0xFF && uint8_t(file[1]) == 0xD8 &&
      uint8_t(file[2]) == 0xFF)
    return PhotoKind::kJpg;
  return PhotoKind::kNone;
}

std::optional<std::string> WithPhotoNote(std::string_view file, std::string_view note) {
  if (note.size() > kMaxNote) return std::nullopt;
  switch (PhotoKindOf(file)) {
    case PhotoKind::kPng: {
      // The header chunk comes first and is 13 bytes long: 8 + 4 + 4 + 13 + 4.
      const size_t afterHeader = kPngSignature.size() + 25;
      // The first chunk's type sits at offset 12, after the 8-byte signature and the 4-byte
      // length.
      if (file.size() < afterHeader || file.substr(12, 4) != "IHDR") return std::nullopt;
      std::string body = "tEXt" + std::string(kPhotoNoteKeyword) + '\0' + std::string(note);
      std::string out(file.substr(0, afterHeader));
      // The length field leaves out the four type bytes, while the checksum below covers them. For
      // the note "abc", the body is 4 + 17 + 1 + 3 = 25 bytes and the field says 21.
      PutBe32(out, static_cast<uint32_t>(body.size() - 4));
      out += body;
      PutBe32(out, files::Crc32(body));
      out += file.substr(afterHeader);
      return out;
    }
    case PhotoKind::kJpg: {
      std::string text = JpegComment(note);
      std::string out(file.substr(0, 2));
      out += '\xFF';
      out += '\xFE';
      // A JPEG segment length counts its own two bytes but not the marker. For "abc" that is 21 +
      // 2 = 23, written as 0x00 0x17.
      size_t len = text.size() + 2;
      out += static_cast<char>((len >> 8) & 0xFF);
      out += static_cast<char>(len & 0xFF);
      out += text;
      out += file.substr(2);
      return out;
    }
    case PhotoKind::kNone:
      break;
  }
  return std::nullopt;
}

std::optional<std::string> ReadPhotoNote(std::string_view file) {
  switch (PhotoKindOf(file)) {
    case PhotoKind::kPng: {
      size_t at = kPngSignature.size();
      // Twelve bytes are the length, type and checksum of an empty chunk. `at` never passes the
      // end, because each length is checked before the step, so the subtraction cannot wrap.
      while (file.size() - at >= 12) {
        uint32_t len = Be32(file, at);
        if (len > file.size() - at - 12) return std::nullopt;  // runs past the end
        std::string_view type = file.substr(at + 4, 4);
        std::string_view data = file.substr(at + 8, len);
        if (type == "tEXt") {
          std::string_view crcd = file.substr(at + 4, len + 4);
          size_t zero = data.find('\0');
          // A chunk with another keyword or a wrong checksum is skipped and the search goes on.
          if (zero != std::string_view::npos && data.substr(0, zero) == kPhotoNoteKeyword &&
              files::Crc32(crcd) == Be32(file, at + 8 + len))
            return std::string(data.substr(zero + 1));
        }
        if (type == "IEND" || type == "IDAT") break;  // we write the note before the image
        at += 12 + len;
      }
      return std::nullopt;
    }
    case PhotoKind::kJpg: {
      size_t at = 2;
      std::string_view prefix = kPhotoNoteKeyword;
      while (file.size() - at >= 4) {
        if (uint8_t(file[at]) != 0xFF) return std::nullopt;
        uint8_t marker = uint8_t(file[at + 1]);
        if (marker == 0xDA || marker == 0xD9) break;  // the image data starts: no more headers
        size_t len = (size_t(uint8_t(file[at + 2])) << 8) | uint8_t(file[at + 3]);
        // A length below 2 would not cover its own field and would make `len - 2` wrap.
        if (len < 2 || len > file.size() - at - 2) return std::nullopt;
        std::string_view data = file.substr(at + 4, len - 2);
        if (marker == 0xFE && data.size() > prefix.size() &&
            data.substr(0, prefix.size()) == prefix && data[prefix.size()] == ':')
          return std::string(data.substr(prefix.size() + 1));
        at += 2 + len;
      }
      return std::nullopt;
    }
    case PhotoKind::kNone:
      break;
  }
  return std::nullopt;
}

}  // namespace pw::ads
