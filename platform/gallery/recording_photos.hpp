#pragma once
// Test double of the photo services: records every call and answers as the test scripts
// it. A screenshot is a real (tiny) file, so that what shares it finds it there.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/photos.hpp"

namespace pw::gallery {

class RecordingPhotos final : public PhotoServices {
 public:
  /// Records into its own list of calls, or into `calls` (a test may share one list with
  /// the ads double, to see the order across both).
  RecordingPhotos() : calls_(&ownCalls_) {}
  explicit RecordingPhotos(std::vector<std::string>& calls) : calls_(&calls) {}

  // ---- script ----
  /// Error text the next gallery saves report ("" for success).
  std::string galleryError;
  /// Whether gallery saves complete at once or wait for CompleteGallerySaves().
  bool galleryAnswersAtOnce = true;
  /// Folder where SaveScreenshot writes its files.
  std::string dataFolder;
  void CompleteGallerySaves();

  // ---- record ----
  /// One line per call, e.g. "SaveToGallery 20240131_02-05-09".
  const std::vector<std::string>& calls() const { return *calls_; }
  struct GallerySave {
    std::string name;
    ImageFormat format;
  };
  std::vector<GallerySave> gallerySaves;
  struct Share {
    std::string path, message, subject;
  };
  std::vector<Share> shares;
  std::string photoNote;

  // ---- PhotoServices ----
  std::string SaveScreenshot(const std::string& name) override;
  PictureRef CaptureScreenTexture() override;
  void SaveToGallery(PictureRef texture, const std::string& name, ImageFormat format,
                     std::function<void(const std::string&)> done) override;
  void SetPhotoNote(const std::string& note) override { photoNote = note; }
  void ShareImage(const std::string& path, const std::string& message,
                  const std::string& subject) override;
  std::vector<GalleryPhoto> ListGallery() override { return {}; }
  int GalleryRevision() const override { return 0; }
  void LoadGalleryPicture(const std::string&, int, int,
                          std::function<void(PictureRef)> done) override {
    if (done) done(nullptr);
  }
  std::string DeleteFromGallery(const std::string& path) override;

 private:
  std::vector<std::string> ownCalls_;
  std::vector<std::string>* calls_;
  std::vector<std::function<void(const std::string&)>> galleryWaiting_;
};

}  // namespace pw::gallery
