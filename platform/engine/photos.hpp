#pragma once
// The platform's photo services: screenshots, the picture gallery, the album of the game's
// own photos in it, and sharing a photo. They sit beside the Backend (window, input,
// drawing, sound) as a second small table of operations, made by the same factory for
// each platform (platform/desktop, platform/web); the engine hands them to the game
// (Engine::photos()). `FolderGallery` (platform/gallery/folder_gallery.hpp) keeps the
// gallery as a folder of files; `RecordingPhotos` (recording_photos.hpp there) is the
// test double.
//
// Every callback is delivered on the engine's main thread, from Pump().

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/picture.hpp"

namespace pw {

enum class ImageFormat { Jpg, Png };

/// The most photos the album lists.
inline constexpr size_t kMaxAlbumPhotos = 1000;

/// A photo that the game put into the picture gallery.
struct GalleryPhoto {
  std::string path;      ///< full path of the file
  std::string name;      ///< its file name
  int64_t modified = 0;  ///< when it was written, in nanoseconds of the file system's clock
};

class PhotoServices {
 public:
  virtual ~PhotoServices() = default;

  /// Captures the whole screen, writes it as `name` + ".png" in the cache folder and
  /// returns the file's full path (empty text when it could not be written).
  virtual std::string SaveScreenshot(const std::string& name) = 0;
  /// Captures the whole screen into a new texture (nullptr when the screen cannot be read).
  virtual PictureRef CaptureScreenTexture() = 0;
  /// Saves `texture` into the picture gallery under `name` in `format`; `done` receives
  /// an error text, empty on success. An existing image is never replaced.
  virtual void SaveToGallery(PictureRef texture, const std::string& name, ImageFormat format,
                             std::function<void(const std::string& error)> done) = 0;
  /// Text that the photos saved from now on carry inside their files (a PNG text chunk, a
  /// JPEG comment; see platform/files/picture_file.hpp). Empty: none.
  virtual void SetPhotoNote(const std::string& note) = 0;
  /// Hands an image file with a message and a subject to the share function.
  virtual void ShareImage(const std::string& path, const std::string& message,
                          const std::string& subject) = 0;

  // The photo album: the game's own photos in the gallery, and nothing else there.
  /// The photos the game saved into the gallery, newest first; the newest kMaxAlbumPhotos
  /// of them in a gallery that holds more.
  virtual std::vector<GalleryPhoto> ListGallery() = 0;
  /// Changes whenever the game puts a photo into the gallery or deletes one, so that an
  /// album on show can be brought up to date.
  virtual int GalleryRevision() const = 0;
  /// Reads a photo of ListGallery() made to fit `maxWidth` x `maxHeight` (its shape kept);
  /// `done` receives nothing when it cannot be read. Decoding may take a while, so `done`
  /// comes later, from Pump().
  virtual void LoadGalleryPicture(const std::string& path, int maxWidth, int maxHeight,
                                  std::function<void(PictureRef)> done) = 0;
  /// Deletes a photo of ListGallery(); an error text, empty on success. Files in the
  /// gallery that the game did not write there are refused.
  virtual std::string DeleteFromGallery(const std::string& path) = 0;

  /// Delivers callbacks that finished off the main thread; the game loop calls it once
  /// per frame.
  virtual void Pump() {}
};

/// A platform without photos (a test of something else): nothing is saved, listed or
/// shared, and each save says so.
class NoPhotos final : public PhotoServices {
 public:
  std::string SaveScreenshot(const std::string&) override { return {}; }
  PictureRef CaptureScreenTexture() override { return nullptr; }
  void SaveToGallery(PictureRef, const std::string&, ImageFormat,
                     std::function<void(const std::string&)> done) override {
    if (done) done("this platform has no gallery");
  }
  void SetPhotoNote(const std::string&) override {}
  void ShareImage(const std::string&, const std::string&, const std::string&) override {}
  std::vector<GalleryPhoto> ListGallery() override { return {}; }
  int GalleryRevision() const override { return 0; }
  void LoadGalleryPicture(const std::string&, int, int,
                          std::function<void(PictureRef)> done) override {
    if (done) done(nullptr);
  }
  std::string DeleteFromGallery(const std::string&) override {
    return "this platform has no gallery";
  }
};

}  // namespace pw
