#pragma once
// The photo services (platform/engine/photos.hpp) with the gallery as a folder of files,
// as the desktop and the browser's storage keep it:
//   - a screenshot is a PNG in the cache folder, written aside and renamed into place;
//   - gallery images are written on worker threads, and never replace an image: a taken
//     name gets "-2", "-3"...;
//   - the album lists the gallery's photos that the game wrote (a time-stamp name and the
//     doll's code inside), decodes them on worker threads and deletes only those;
//   - sharing copies the message to the clipboard and opens the photo with the desktop's
//     default viewer (a platform shares in its own way by overriding Share).
//
// Image files are written and read by the encoder and decoder it is given (the platform's
// factory gives SDL_image's), so that this library needs no platform headers.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/engine/photos.hpp"

namespace pw::gallery {

/// Writes `image` to `path` in `format`. Returns false and sets `error` on failure.
/// Called on the main thread (screenshots) and on the gallery's worker threads.
using ImageEncoder = std::function<bool(const Image& image, const std::string& path,
                                        ImageFormat format, std::string* error)>;
/// Reads a PNG or JPG file into pixels; called on worker threads.
using ImageDecoder = std::function<std::optional<Image>(const std::string& path)>;

struct FolderGalleryOptions {
  /// The gallery folder; DefaultGalleryDir() when empty.
  std::string galleryDir;
  /// Encoder for PNG and JPG files; without it every save fails with "no image encoder".
  ImageEncoder encoder;
  /// Decoder for the album's pictures; without it none can be shown.
  ImageDecoder decoder;
  /// Worker threads for writing and decoding; 0 does that work on the main thread (a
  /// build without threads, a scripted run): a gallery image at once, one album picture
  /// per Pump().
  unsigned threads = 2;
};

class FolderGallery : public PhotoServices {
 public:
  explicit FolderGallery(FolderGalleryOptions options = {});
  /// Finishes the gallery images still being written (none is lost); their callbacks are
  /// dropped.
  ~FolderGallery() override;
  FolderGallery(const FolderGallery&) = delete;
  FolderGallery& operator=(const FolderGallery&) = delete;

  const std::string& galleryDir() const { return galleryDir_; }
  /// Blocks until every gallery image and album picture asked for so far is done. Their
  /// callbacks still wait for Pump().
  void WaitForWrites();

  // ---- PhotoServices ----
  std::string SaveScreenshot(const std::string& name) override;
  PictureRef CaptureScreenTexture() override;
  void SaveToGallery(PictureRef texture, const std::string& name, ImageFormat format,
                     std::function<void(const std::string& error)> done) override;
  void ShareImage(const std::string& path, const std::string& message,
                  const std::string& subject) override;
  void SetPhotoNote(const std::string& note) override { photoNote_ = note; }
  std::vector<GalleryPhoto> ListGallery() override;
  int GalleryRevision() const override { return galleryRevision_; }
  void LoadGalleryPicture(const std::string& path, int maxWidth, int maxHeight,
                          std::function<void(PictureRef)> done) override;
  std::string DeleteFromGallery(const std::string& path) override;
  void Pump() override;

 protected:
  /// Shares the photo file with its text: on the desktop, the text goes to the clipboard
  /// and the photo opens in the default viewer.
  virtual void Share(const std::string& path, const std::string& text);

 private:
  struct GalleryJob {
    std::shared_ptr<const Image> image;
    std::string name;
    ImageFormat format;
    std::string note;
  };
  // Work for a worker: it returns what is then run on the main thread. A job that must
  // finish (a photo being written) still runs when the gallery closes.
  struct Job {
    std::function<std::function<void()>()> work;
    bool mustFinish = false;
  };
  void Enqueue(Job job);
  void WorkerLoop();
  /// The final path of the written image, or empty with `error`.
  std::string WriteGalleryImage(const GalleryJob& job, std::string* error) const;
  std::function<void()> AfterWrite(std::function<void(const std::string&)> done, std::string path,
                                   std::string error);
  void Deliver(std::function<void()> callback);
  /// The gallery file `path` names, when it is one of the game's photos.
  std::optional<GalleryPhoto> OwnPhoto(const std::string& path) const;

  FolderGalleryOptions options_;
  std::string galleryDir_;
  std::string photoNote_;
  int galleryRevision_ = 0;

  // Gallery worker; everything below is guarded by mutex_.
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Job> jobs_;
  std::vector<std::function<void()>> finished_;
  int busy_ = 0;
  bool stop_ = false;
  std::vector<std::thread> workers_;
};

/// `image` made to fit `maxWidth` x `maxHeight` with its shape kept, each pixel the mean of
/// the ones it covers; an image that fits already is returned as it is.
Image FitImage(const Image& image, int maxWidth, int maxHeight);
/// Whether a file name is one the gallery gives the game's photos: a time stamp of
/// digits, '_' and '-' with ".jpg" or ".png".
bool IsPhotoName(std::string_view name);

/// The gallery folder: "Pinwheel Style" in the XDG pictures folder (XDG_PICTURES_DIR from
/// the environment or user-dirs.dirs, else ~/Pictures); "gallery" in the data folder when
/// the pictures folder is the home folder itself.
std::string DefaultGalleryDir();
/// Deletes the photo files left in `dir` (the cache folder) by an earlier run that ended
/// before they were shared or declined.
void RemoveSharePhotos(const std::string& dir);
/// "file://" followed by the percent-encoded absolute path.
std::string FileUrl(const std::string& path);

}  // namespace pw::gallery
