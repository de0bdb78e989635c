// Looks to share, played: a photo and a code from one player's game bring the same doll
// into a friend's game, and the doll in progress is there again at the next start.

#include <gtest/gtest.h>

#include "platform/sdl/image_io.hpp"
#include "saves/format/save_file.hpp"
#include "tests/e2e/e2e_support.hpp"
#include "tests/support/save_compare.hpp"

namespace pw::e2e {
namespace {

const std::string kScripts = PW_E2E_DIR "/scripts/";

saves::Save Slot(const std::filesystem::path& p) {
  auto read = saves::ReadSaveFile(p.string());
  EXPECT_TRUE(read) << p << ": " << read.error.Message();
  return read ? *read.record : saves::Save{};
}

size_t Differing(const Image& a, const Image& b, int x0, int y0, int x1, int y1) {
  size_t n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      uint32_t p = a.pixels[size_t(y) * size_t(a.width) + size_t(x)];
      uint32_t q = b.pixels[size_t(y) * size_t(b.width) + size_t(x)];
      int d = 0;
      for (int k = 0; k < 24; k += 8) d += std::abs(int(p >> k & 0xff) - int(q >> k & 0xff));
      n += d > 30;
    }
  return n;
}

Image Shot(const std::filesystem::path& p) {
  std::string err;
  auto img = sdl::ReadImage(p.string(), &err);
  EXPECT_TRUE(img) << err;
  return img ? *img : Image{};
}

TEST(Looks, APhotoAndACodeBringHerIntoAFriendsGame) {
  ASSERT_TRUE(std::filesystem::exists(PW_SOURCE_CONTENT_DIR "/scenes/Menu.json"));
  TempDir dir;
  auto r = RunGame(dir, "--data-dir data --script " + Quote(kScripts + "real_share_look.pw"),
                   PW_SOURCE_CONTENT_DIR);
  ASSERT_EQ(r.code, 0) << r.output;
  // The code as the clipboard line gives it: "Clipboard...: PW2-...".
  std::string code;
  for (size_t at = r.output.find("Clipboard"); at != std::string::npos && code.empty();
       at = r.output.find("Clipboard", at + 1)) {
    size_t start = r.output.find(": PW2-", at);
    if (start == std::string::npos || r.output.find('\n', at) < start) continue;
    start += 2;
    size_t end = r.output.find_first_not_of(
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-", start);
    code = r.output.substr(start, end - start);
  }
  ASSERT_FALSE(code.empty()) << r.output;
  std::filesystem::path photo;
  for (auto& e : std::filesystem::directory_iterator(dir / "data/gallery"))
    if (e.path().extension() == ".jpg") photo = e.path();
  ASSERT_FALSE(photo.empty());

  // The friend's game: a data folder of its own.
  Spit(dir / "friend.pw",
       "frames 3\ntap SkipBtn\nwait 3\nexpect-scene Game\n"
       "drop " +
           photo.string() +
           "\nframes 3\nexpect-shown SaveLoadPage\n"
           "tap /slotsave3\nframes 2\ntap /slotsave3\nwait 1\nexpect-hidden SaveLoadPage\n"
           "tap ShareLookBtn\nframes 2\ntap CodeField\ntype " +
           code +
           "\n"
           "tap UseCodeBtn\nframes 2\nexpect-shown SaveLoadPage\ntap /slotsave4\nframes 2\n"
           "tap BackBtn\nwait 1\nshot friend.png\nquit\n");
  r = RunGame(dir, "--data-dir friend --script friend.pw", PW_SOURCE_CONTENT_DIR);
  ASSERT_EQ(r.code, 0) << r.output;
  const saves::Save saved = Slot(dir / "data/slotsave1");
  EXPECT_EQ(saved.charactername, "Rosie");
  pwtest::ExpectSameSave(Slot(dir / "friend/slotsave3"), saved);
  pwtest::ExpectSameSave(Slot(dir / "friend/slotsave4"), saved);
  // Each slot shows her picture, drawn when she was put there.
  for (auto p : {dir / "data/slotsave1.png", dir / "friend/slotsave3.png"}) {
    Image picture = Shot(p);
    EXPECT_EQ(picture.width, 120) << p;
  }
  // She stands in the friend's game as she stood in the first one.
  EXPECT_LT(Differing(Shot(dir / "dressed.png"), Shot(dir / "friend.png"), 300, 180, 700, 1050),
            200u);

  // The first game again: the doll in progress is there without a load.
  Spit(dir / "again.pw",
       "frames 3\ntap PlayBtn\nwait 3\nexpect-scene Game\nshot again.png\nquit\n");
  r = RunGame(dir, "--data-dir data --script again.pw", PW_SOURCE_CONTENT_DIR);
  ASSERT_EQ(r.code, 0) << r.output;
  // (Left of the first-start hint, which shows again.)
  EXPECT_LT(Differing(Shot(dir / "dressed.png"), Shot(dir / "again.png"), 300, 180, 640, 1050),
            200u);
}

}  // namespace
}  // namespace pw::e2e
