#include "platform/files/picture_file.hpp"

#include <cstdint>

#include "platform/files/crc32.hpp"

namespace pw::files {

namespace {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
constexpr size_t kMaxNote = 60000;  // fits one JPEG segment

uint32_t Be(std::string_view s, size_t at, int bytes) {
  uint32_t v = 0;
  for (int k = 0; k < bytes; ++k) v = (v << 8) | uint8_t(s[at + size_t(k)]);
  return v;
}

void PutBe32(std::string& out, uint32_t v) {
  for (int k = 24; k >= 0; k -= 8) out += static_cast<char>((v >> k) & 0xFF);
}

// The comment segment's text: the keyword, a colon, the note.
std::string JpegComment(std::string_view note, std::string_view keyword) {
  return std::string(keyword) + ":" + std::string(note);
}

// One JPEG segment before the image data: its marker and the bytes its length covers.
struct Segment {
  uint8_t marker;
  std::string_view data;
};

// Calls `visit` for each segment up to the image data, until it returns true. False when
// the headers are damaged or end first.
template <class Visit>
bool WalkJpeg(std::string_view file, Visit visit) {
  size_t at = 2;  // past the start-of-image marker
  while (file.size() - at >= 4) {
    if (uint8_t(file[at]) != 0xFF) return false;
    const uint8_t marker = uint8_t(file[at + 1]);
    if (marker == 0xFF) {  // a fill byte
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length follows
      at += 2;
      continue;
    }
    if (marker == 0xDA || marker == 0xD9) return false;  // the image data starts
    const size_t len = Be(file, at + 2, 2);
    if (len < 2 || len > file.size() - at - 2) return false;
    if (visit(Segment{marker, file.substr(at + 4, len - 2)})) return true;
    at += 2 + len;
  }
  return false;
}

// Frame headers (SOF0 to SOF15) carry the size; DHT (C4), JPG (C8) and DAC (CC) share
// their range without one.
bool FrameHeader(uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<PictureSize> Sized(PictureFormat format, uint32_t w, uint32_t h) {
  if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) return std::nullopt;
  return PictureSize{format, int(w), int(h)};
}

}  // namespace

std::optional<PictureFormat> PictureFormatOf(std::string_view file) {
  if (file.starts_with(kPngSignature)) return PictureFormat::kPng;
  if (file.size() >= 3 && uint8_t(file[0]) == 0xFF && uint8_t(file[1]) == 0xD8 &&
      uint8_t(file[2]) == 0xFF)
    return PictureFormat::kJpg;
  return std::nullopt;
}

std::optional<PictureSize> MeasurePicture(std::string_view file) {
  auto format = PictureFormatOf(file);
  if (format == PictureFormat::kPng) {
    // The header chunk comes first: length 13, "IHDR", width, height.
    if (file.size() < 24 || Be(file, 8, 4) != 13 || file.substr(12, 4) != "IHDR")
      return std::nullopt;
    return Sized(PictureFormat::kPng, Be(file, 16, 4), Be(file, 20, 4));
  }
  if (format == PictureFormat::kJpg) {
    std::optional<PictureSize> size;
    WalkJpeg(file, [&](const Segment& s) {
      if (!FrameHeader(s.marker)) return false;
      // Precision, then the height and the width.
      if (s.data.size() >= 5) size = Sized(PictureFormat::kJpg, Be(s.data, 3, 2), Be(s.data, 1, 2));
      return true;
    });
    return size;
  }
  return std::nullopt;
}

std::optional<std::string> WithPictureNote(std::string_view file, std::string_view note,
                                           std::string_view keyword) {
  if (note.size() > kMaxNote) return std::nullopt;
  auto format = PictureFormatOf(file);
  if (format == PictureFormat::kPng) {
    // The header chunk comes first and is 13 bytes long: 8 + 4 + 4 + 13 + 4.
    const size_t afterHeader = kPngSignature.size() + 25;
    if (file.size() < afterHeader || file.substr(12, 4) != "IHDR") return std::nullopt;
    std::string body = "tEXt" + std::string(keyword) + '\0' + std::string(note);
    std::string out(file.substr(0, afterHeader));
    PutBe32(out, static_cast<uint32_t>(body.size() - 4));
    out += body;
    PutBe32(out, Crc32(body));
    out += file.substr(afterHeader);
    return out;
  }
  if (format == PictureFormat::kJpg) {
    std::string text = JpegComment(note, keyword);
    std::string out(file.substr(0, 2));
    out += '\xFF';
    out += '\xFE';
    size_t len = text.size() + 2;
    out += static_cast<char>((len >> 8) & 0xFF);
    out += static_cast<char>(len & 0xFF);
    out += text;
    out += file.substr(2);
    return out;
  }
  return std::nullopt;
}

std::optional<std::string> ReadPictureNote(std::string_view file, std::string_view keyword) {
  auto format = PictureFormatOf(file);
  if (format == PictureFormat::kPng) {
    size_t at = kPngSignature.size();
    while (file.size() - at >= 12) {
      uint32_t len = Be(file, at, 4);
      if (len > file.size() - at - 12) return std::nullopt;  // runs past the end
      std::string_view type = file.substr(at + 4, 4);
      std::string_view data = file.substr(at + 8, len);
      if (type == "tEXt") {
        std::string_view crcd = file.substr(at + 4, len + 4);
        size_t zero = data.find('\0');
        if (zero != std::string_view::npos && data.substr(0, zero) == keyword &&
            Crc32(crcd) == Be(file, at + 8 + len, 4))
          return std::string(data.substr(zero + 1));
      }
      if (type == "IEND" || type == "IDAT") break;  // we write the note before the image
      at += 12 + len;
    }
    return std::nullopt;
  }
  if (format == PictureFormat::kJpg) {
    std::optional<std::string> note;
    WalkJpeg(file, [&](const Segment& s) {
      if (s.marker != 0xFE || s.data.size() <= keyword.size() ||
          s.data.substr(0, keyword.size()) != keyword || s.data[keyword.size()] != ':')
        return false;
      note = std::string(s.data.substr(keyword.size() + 1));
      return true;
    });
    return note;
  }
  return std::nullopt;
}

}  // namespace pw::files
