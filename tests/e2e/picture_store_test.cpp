// The store of pictures made once: what it gives back, what it refuses, what it drops.

#include "platform/sdl/picture_store.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "tests/e2e/e2e_support.hpp"

namespace pw::sdl {
namespace {

namespace fs = std::filesystem;

Image Part(int w, int h, uint32_t seed) {
  Image img;
  img.width = w;
  img.height = h;
  for (int i = 0; i < w * h; ++i)
    img.pixels.push_back(seed * 2654435761u + static_cast<uint32_t>(i));
  return img;
}

std::vector<fs::path> Entries(const fs::path& folder) {
  std::vector<fs::path> out;
  for (auto& e : fs::directory_iterator(folder)) out.push_back(e.path());
  return out;
}

class PictureStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { e2e::Spit(dir / "art/a.svg", "<svg/>"); }
  std::string art() const { return (dir / "art/a.svg").string(); }
  // Without the free room a real game keeps on its disk, so that a test machine's disk
  // does not decide what is kept.
  PictureStore Store(size_t budget) const { return {(dir / "store").string(), budget, 0}; }
  e2e::TempDir dir;
};

TEST_F(PictureStoreTest, GivesBackWhatWasKeptUnderItsKeyAlone) {
  PictureStore store = Store(1 << 20);
  const AlphaBounds part{2, 3, 12, 8};
  const std::string whole = PictureStore::Key(art(), 40, 20);
  const std::string cut = PictureStore::Key(art(), 40, 20, &part);
  const std::string bounds = PictureStore::Key(art(), 0, 0);
  ASSERT_FALSE(whole.empty());
  EXPECT_NE(whole, cut);
  EXPECT_NE(whole, bounds);
  EXPECT_TRUE(PictureStore::Key((dir / "art/missing.svg").string(), 40, 20).empty());

  EXPECT_FALSE(store.Has(whole));
  EXPECT_FALSE(store.Load(whole));
  const Image pixels = Part(10, 5, 7);
  store.Save(whole, 40, 20, {2, 3, 12, 8}, true, &pixels);
  store.Save(bounds, 100, 50, {10, 10, 55, 50}, false, nullptr);
  ASSERT_TRUE(store.Has(whole));
  auto got = store.Load(whole);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->width, 40);
  EXPECT_EQ(got->height, 20);
  EXPECT_EQ(got->bounds.x0, 2);
  EXPECT_EQ(got->bounds.y1, 8);
  EXPECT_TRUE(got->opaque);
  EXPECT_EQ(got->pixels.width, 10);
  EXPECT_TRUE(got->pixels.pixels == pixels.pixels);
  auto measured = store.Load(bounds);
  ASSERT_TRUE(measured);
  EXPECT_EQ(measured->width, 100);
  EXPECT_EQ(measured->bounds.x1, 55);
  EXPECT_TRUE(measured->pixels.pixels.empty());
  EXPECT_FALSE(store.Load(cut));
  // Pixels that do not fill the bounds they claim are not kept.
  const Image small = Part(3, 3, 1);
  store.Save(cut, 40, 20, part, false, &small);
  EXPECT_FALSE(store.Has(cut));
}

TEST_F(PictureStoreTest, AnEditedPictureIsMadeAgain) {
  PictureStore store = Store(1 << 20);
  const std::string before = PictureStore::Key(art(), 40, 20);
  const Image pixels = Part(4, 4, 1);
  store.Save(before, 40, 20, {0, 0, 4, 4}, false, &pixels);
  e2e::Spit(dir / "art/a.svg", "<svg width='2'/>");  // another length
  const std::string after = PictureStore::Key(art(), 40, 20);
  EXPECT_NE(after, before);
  EXPECT_FALSE(store.Load(after));
  // The same length, another time of change.
  const std::string again = PictureStore::Key(art(), 40, 20);
  e2e::Spit(dir / "art/a.svg", "<svg width='3'/>");
  timespec times[2] = {{1, 0}, {1, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, art().c_str(), times, 0), 0);
  EXPECT_NE(PictureStore::Key(art(), 40, 20), again);
}

TEST_F(PictureStoreTest, ADamagedEntryIsAMissAndGoes) {
  PictureStore store = Store(1 << 20);
  const std::string key = PictureStore::Key(art(), 40, 20);
  const Image pixels = Part(8, 8, 3);
  // The first two change the entry's length; the last two keep it and a plausible header,
  // and only the checksum finds them.
  const std::vector<std::pair<const char*, std::function<std::string(std::string)>>> damages{
      {"cut short", [](std::string s) { return s.substr(0, s.size() - 5); }},
      {"grown", [](std::string s) { return s + "xx"; }},
      {"garbage", [](std::string s) { return std::string(s.size(), 'z'); }},
      {"a pixel changed",
       [](std::string s) {
         s.back() ^= 1;
         return s;
       }},
      {"its width changed",
       [](std::string s) {
         s[12] ^= 1;  // after the magic and the key's length
         return s;
       }},
  };
  for (const auto& [damage, change] : damages) {
    SCOPED_TRACE(damage);
    store.Save(key, 40, 20, {0, 0, 8, 8}, false, &pixels);
    auto entries = Entries(dir / "store");
    ASSERT_EQ(entries.size(), 1u);
    const fs::path entry = entries.front();
    ASSERT_TRUE(store.Load(key));
    e2e::Spit(entry, change(e2e::Slurp(entry)));
    EXPECT_FALSE(store.Load(key));
    EXPECT_FALSE(fs::exists(entry));
  }
}

TEST_F(PictureStoreTest, KeepsToItsBudgetDroppingTheLeastRecentlyUsed) {
  const Image pixels = Part(64, 64, 5);  // 16 KiB each
  PictureStore store = Store(100 << 10);
  std::vector<std::string> keys;
  for (int i = 0; i < 5; ++i) {
    keys.push_back(PictureStore::Key(art(), 100 + i, 100));
    store.Save(keys.back(), 100 + i, 100, {0, 0, 64, 64}, false, &pixels);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // apart in time
  }
  ASSERT_TRUE(store.Load(keys[0]));  // used again: the newest now
  for (int i = 5; i < 8; ++i) {
    keys.push_back(PictureStore::Key(art(), 100 + i, 100));
    store.Save(keys.back(), 100 + i, 100, {0, 0, 64, 64}, false, &pixels);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_LE(store.bytes(), size_t{100} << 10);
  EXPECT_TRUE(store.Has(keys[0]));
  EXPECT_TRUE(store.Has(keys[7]));
  EXPECT_FALSE(store.Has(keys[1]));
  // A second store on the folder (the next start) counts what is there.
  PictureStore next = Store(100 << 10);
  EXPECT_EQ(next.bytes(), store.bytes());
}

TEST_F(PictureStoreTest, KeepsNothingWhereTheDiskWouldBeLeftWithoutRoomForSaves) {
  PictureStore store((dir / "store").string(), 1 << 20, uint64_t{1} << 62);
  const std::string key = PictureStore::Key(art(), 40, 20);
  const Image pixels = Part(40, 20, 3);
  store.Save(key, 40, 20, {0, 0, 40, 20}, true, &pixels);
  EXPECT_FALSE(store.Has(key));
  EXPECT_FALSE(store.Load(key));
}

}  // namespace
}  // namespace pw::sdl
