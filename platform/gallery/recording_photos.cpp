/*
 * Records each photo call in calls_ and answers with canned results, so that a test can check what
 * was asked for without a screen or a real gallery. Gallery saves answer at once or wait for
 * CompleteGallerySaves, depending on galleryAnswersAtOnce.
 */
#include "platform/gallery/recording_photos.hpp"

#include "platform/files/files.hpp"

namespace pw::gallery {

std::string RecordingPhotos::SaveScreenshot(const std::string& name) {
  calls_->push_back("SaveScreenshot " + name);
  std::string path = dataFolder + "/" + name + ".png";
  // The content is just the letters "png": the file exists but cannot be decoded.
  if (!files::WriteAtomic(path, "png").empty()) return {};
  return path;
}

PictureRef RecordingPhotos::CaptureScreenTexture() {
  calls_->push_back("CaptureScreenTexture");
  auto img = std::make_shared<Image>();
  img->width = 4;
  img->height = 4;
  // 16 is 4 x 4: the pixel count must match the sides.
  img->pixels.assign(16, 0xff808080u);
  return std::make_shared<const Picture>(img);
}

void RecordingPhotos::SaveToGallery(PictureRef, const std::string& name, ImageFormat format,
                                    std::function<void(const std::string&)> done) {
  calls_->push_back("SaveToGallery " + name);
  gallerySaves.push_back({name, format});
  if (galleryAnswersAtOnce) {
    if (done) done(galleryError);
  } else {
    galleryWaiting_.push_back(std::move(done));
  }
}

void RecordingPhotos::CompleteGallerySaves() {
  // Moved out first, so a save made from inside a callback waits for the next call instead of
  // changing the list being walked.
  auto waiting = std::move(galleryWaiting_);
  galleryWaiting_.clear();
  for (auto& cb : waiting)
    if (cb) cb(galleryError);
}

void RecordingPhotos::ShareImage(const std::string& path, const std::string& message,
                                 const std::string& subject) {
  calls_->push_back("ShareImage " + path);
  shares.push_back({path, message, subject});
}

std::string RecordingPhotos::DeleteFromGallery(const std::string& path) {
  calls_->push_back("DeleteFromGallery " + path);
  return "the test's gallery is empty";
}

}  // namespace pw::gallery
