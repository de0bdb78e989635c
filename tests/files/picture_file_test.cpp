// What a picture file says of itself: its size, read from the headers alone, and a note
// inside it that survives the round trip; a hostile file gives nothing.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/files/picture_file.hpp"

namespace pw::files {
namespace {

// The smallest shapes of the two formats that the note code walks.
std::string Png() {
  std::string s = "\x89PNG\r\n\x1a\n";
  s += std::string("\0\0\0\x0dIHDR", 8) + std::string(13, '\1') + "crc!";
  s += std::string("\0\0\0\x02IDAT", 8) + "xy" + "crc!";
  s += std::string("\0\0\0\0IEND", 8) + "crc!";
  return s;
}
std::string Jpg() {
  return std::string("\xFF\xD8\xFF\xE0\x00\x04zz\xFF\xDA\x00\x02pixels\xFF\xD9", 18);
}

std::string Be16(int v) {
  return {static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)};
}
std::string Be32(uint32_t v) {
  return Be16(int(v >> 16)) + Be16(int(v & 0xFFFF));
}
// A PNG that claims w x h; its pixels never follow.
std::string PngClaiming(uint32_t w, uint32_t h) {
  return "\x89PNG\r\n\x1a\n" + Be32(13) + "IHDR" + Be32(w) + Be32(h) + std::string(5, '\0') +
         "crc!";
}
// A JPEG whose frame header (after an APP0 segment, a fill byte and a restart marker, as
// encoders may put them) claims w x h.
std::string JpgClaiming(int marker, int w, int h) {
  return std::string("\xFF\xD8\xFF\xE0", 4) + Be16(4) + "zz" + "\xFF\xFF\xD0" + "\xFF" +
         static_cast<char>(marker) + Be16(11) + '\x08' + Be16(h) + Be16(w) + '\x03' + "abc" +
         std::string("\xFF\xDA", 2) + Be16(2) + "pixels";
}

TEST(PictureSize, IsReadFromTheHeadersAlone) {
  struct Case {
    const char* what;
    std::string file;
    std::optional<PictureSize> size;
  };
  const Case cases[] = {
      {"png", PngClaiming(20000, 20000), PictureSize{PictureFormat::kPng, 20000, 20000}},
      {"baseline jpeg", JpgClaiming(0xC0, 1920, 1080),
       PictureSize{PictureFormat::kJpg, 1920, 1080}},
      {"progressive jpeg", JpgClaiming(0xC2, 640, 65535),
       PictureSize{PictureFormat::kJpg, 640, 65535}},
      {"png of width 0", PngClaiming(0, 5), std::nullopt},
      {"png wider than PNG allows", PngClaiming(0x80000000u, 5), std::nullopt},
      {"png cut in its header", PngClaiming(3, 3).substr(0, 20), std::nullopt},
      {"png whose first chunk is no header", Png().substr(0, 12) + "IDAT" + Png().substr(16),
       std::nullopt},
      {"jpeg of height 0 (given later)", JpgClaiming(0xC0, 8, 0), std::nullopt},
      {"jpeg whose image data comes first", Jpg(), std::nullopt},
      {"jpeg cut in its frame header", JpgClaiming(0xC0, 8, 8).substr(0, 18), std::nullopt},
      {"a table marker is no frame header", JpgClaiming(0xC4, 8, 8), std::nullopt},
      {"gif", "GIF89a\x10\x00\x10\x00", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto size = MeasurePicture(c.file);
    ASSERT_EQ(size.has_value(), c.size.has_value());
    if (!size) continue;
    EXPECT_EQ(size->format, c.size->format);
    EXPECT_EQ(size->width, c.size->width);
    EXPECT_EQ(size->height, c.size->height);
  }
}

TEST(PictureNote, RoundTripsThroughPngAndJpeg) {
  for (const std::string& file : {Png(), Jpg()}) {
    auto with = WithPictureNote(file, "PW1-abc");
    ASSERT_TRUE(with);
    EXPECT_EQ(ReadPictureNote(*with), "PW1-abc");
    EXPECT_FALSE(ReadPictureNote(file));
    // Everything of the original is still there, in order, around the note.
    EXPECT_EQ(with->substr(0, 2), file.substr(0, 2));
    EXPECT_EQ(with->substr(with->size() - 6), file.substr(file.size() - 6));
  }
  EXPECT_FALSE(WithPictureNote("GIF89a", "PW1-abc"));
  // A note under one keyword is not read under another: a slot's picture is no photo.
  auto slotPicture = WithPictureNote(Png(), "slot 1234", kPictureNoteKeyword);
  ASSERT_TRUE(slotPicture);
  EXPECT_FALSE(ReadPictureNote(*slotPicture));
  EXPECT_EQ(ReadPictureNote(*slotPicture, kPictureNoteKeyword), "slot 1234");
}

TEST(PictureNote, HostileFilesGiveNothing) {
  const std::string png = *WithPictureNote(Png(), "PW1-abc");
  const std::string jpg = *WithPictureNote(Jpg(), "PW1-abc");
  std::string pngFlip = png;
  pngFlip[45] ^= 1;  // inside the note: its chunk's check fails
  std::string pngHuge = png;
  pngHuge[33] = '\x7f';  // the note's length runs past the end
  std::string jpgHuge = jpg;
  jpgHuge[4] = '\x7f';
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"png cut in the note", png.substr(0, 50)},
      {"png flipped", pngFlip},
      {"png length past the end", pngHuge},
      {"jpeg cut in the note", jpg.substr(0, 12)},
      {"jpeg length past the end", jpgHuge},
      {"jpeg without markers", std::string("\xFF\xD8\xFF", 3) + std::string(50, 'a')},
      {"empty", ""},
  };
  for (const auto& [what, file] : cases) EXPECT_FALSE(ReadPictureNote(file)) << what;
}

}  // namespace
}  // namespace pw::files
