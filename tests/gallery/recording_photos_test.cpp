// The photo services' test double answers as the test scripts it and records what it is
// asked, in one list with the ads double's calls when they share it.

#include "platform/gallery/recording_photos.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ads/recording_ads.hpp"
#include "platform/files/files.hpp"

namespace pw::gallery {
namespace {

TEST(RecordingPhotosTest, GallerySavesReportTheScriptedErrorNowOrLater) {
  RecordingPhotos photos;
  std::vector<std::string> results;
  auto done = [&](const std::string& e) { results.push_back(e); };
  photos.SaveToGallery(nullptr, "20240131_02-05-09", ImageFormat::Jpg, done);
  photos.galleryError = "disk full";
  photos.galleryAnswersAtOnce = false;
  photos.SaveToGallery(nullptr, "second", ImageFormat::Jpg, done);
  EXPECT_EQ(results, std::vector<std::string>{""});
  photos.CompleteGallerySaves();
  EXPECT_EQ(results, (std::vector<std::string>{"", "disk full"}));
  ASSERT_EQ(photos.gallerySaves.size(), 2u);
  EXPECT_EQ(photos.gallerySaves[0].name, "20240131_02-05-09");
}

TEST(RecordingPhotosTest, ScreenshotsAreRealFilesAndCallsShareTheAdsList) {
  ads::RecordingAds ads;
  RecordingPhotos photos(ads.calls);
  auto dir = std::filesystem::temp_directory_path() /
             ("pw_recording_photos_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  photos.dataFolder = dir.string();
  ads.HideBanner();
  std::string path = photos.SaveScreenshot("pinwheelstyle20240131_02-05-09");
  EXPECT_EQ(path, (dir / "pinwheelstyle20240131_02-05-09.png").string());
  EXPECT_TRUE(files::Exists(path));
  photos.dataFolder = (dir / "missing").string();
  EXPECT_EQ(photos.SaveScreenshot("x"), "");  // could not be written: empty path
  std::filesystem::remove_all(dir);
  EXPECT_EQ(ads.calls,
            (std::vector<std::string>{"HideBanner", "SaveScreenshot pinwheelstyle20240131_02-05-09",
                                      "SaveScreenshot x"}));
  EXPECT_EQ(&photos.calls(), &ads.calls);
}

}  // namespace
}  // namespace pw::gallery
