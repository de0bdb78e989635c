// A note inside a photo's file survives the round trip and a hostile file gives nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/photo_note.hpp"

namespace pw::ads {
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

TEST(PhotoNote, RoundTripsThroughPngAndJpeg) {
  for (const std::string& file : {Png(), Jpg()}) {
    auto with = WithPhotoNote(file, "PW1-abc");
    ASSERT_TRUE(with);
    EXPECT_EQ(ReadPhotoNote(*with), "PW1-abc");
    EXPECT_FALSE(ReadPhotoNote(file));
    // Everything of the original is still there, in order, around the note.
    EXPECT_EQ(with->substr(0, 2), file.substr(0, 2));
    EXPECT_EQ(with->substr(with->size() - 6), file.substr(file.size() - 6));
  }
  EXPECT_FALSE(WithPhotoNote("GIF89a", "PW1-abc"));
}

TEST(PhotoNote, HostileFilesGiveNothing) {
  const std::string png = *WithPhotoNote(Png(), "PW1-abc");
  const std::string jpg = *WithPhotoNote(Jpg(), "PW1-abc");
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
  for (const auto& [what, file] : cases) EXPECT_FALSE(ReadPhotoNote(file)) << what;
}

}  // namespace
}  // namespace pw::ads
