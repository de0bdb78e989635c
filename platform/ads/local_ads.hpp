#pragma once
// The desktop ads-and-sharing package. No ad network is reachable from a desktop build,
// so the calls are kept honest without third parties:
//   - consent per network is recorded and read back (for this run);
//   - the EEA answer is a setting (default: not in the EEA) and comes at once;
//   - the banner is a slot at the top of the screen that stays empty;
//   - an interstitial is never ready unless the house interstitial is switched on; a shown
//     one closes at the next Pump(), which fires the completed handlers;
//   - the tracking request answers NotDetermined at once;
//   - screenshots and gallery images are real files; the gallery is a folder, written on
//     a worker thread, and never has an image replaced: a taken name gets "-2", "-3"...;
//   - the album lists the gallery's photos that the game wrote (a time-stamp name and the
//     doll's code inside), decodes them on worker threads and deletes only those;
//   - sharing copies the message to the clipboard and opens the photo with the desktop's
//     default viewer.
//
// Image encoding, the clipboard and opening a file are hooks that the program sets (the
// SDL backend provides them), so this library needs no platform headers.

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/ads/ads.hpp"

namespace pw::ads {

/// Writes `image` to `path` in `format`. Returns false and sets `error` on failure.
/// Called on the main thread (screenshots) and on the gallery's worker thread.
using ImageEncoder = std::function<bool(const Image& image, const std::string& path,
                                        ImageFormat format, std::string* error)>;
/// Reads a PNG or JPG file into pixels; called on worker threads.
using ImageDecoder = std::function<std::optional<Image>(const std::string& path)>;

struct LocalAdsOptions {
  /// What the EEA question answers.
  bool inEea = false;
  /// Makes an interstitial ready whenever none is showing (a "house" ad; used by tests).
  bool houseInterstitial = false;
  /// The gallery folder; DefaultGalleryDir() when empty.
  std::string galleryDir;
  /// Encoder for PNG and JPG files; without it every save fails with "no image encoder".
  ImageEncoder encoder;
  /// Puts text on the clipboard.
  std::function<void(const std::string& text)> setClipboard;
  /// Opens a URL ("file:///...") with the desktop's default program.
  std::function<void(const std::string& url)> openUrl;
  /// Decoder for the album's pictures; without it none can be shown.
  ImageDecoder decoder;
  /// Worker threads for writing and decoding; 0 does that work on the main thread (a
  /// build without threads): a gallery image at once, one album picture per Pump().
  unsigned threads = 2;
  /// Told of each image written into the gallery, on the main thread (a browser offers
  /// it as a download too).
  std::function<void(const std::string& path)> galleryWritten;
  /// Shares the photo file with its text in the platform's own way, instead of the
  /// clipboard and the default viewer.
  std::function<void(const std::string& path, const std::string& text)> share;
};

class LocalAds final : public AdsPackage {
 public:
  explicit LocalAds(LocalAdsOptions options = {});
  /// Finishes the gallery images still being written (none is lost); their callbacks are
  /// dropped.
  ~LocalAds() override;
  LocalAds(const LocalAds&) = delete;
  LocalAds& operator=(const LocalAds&) = delete;

  const std::string& galleryDir() const { return galleryDir_; }
  /// Blocks until every gallery image and album picture asked for so far is done. Their
  /// callbacks still wait for Pump().
  void WaitForWrites();
  std::optional<bool> secondNetworkConsent() const { return secondNetworkConsent_; }
  bool interstitialShowing() const { return interstitialShowing_; }

  // ---- AdsPackage ----
  bool IsInitialized() const override { return initialized_; }
  void Initialize() override { initialized_ = true; }
  bool IsAdsModuleInitialized() const override { return adsModuleInitialized_; }
  void InitializeAdsModule() override { adsModuleInitialized_ = true; }
  void ShowBanner() override { banner_ = true; }
  void HideBanner() override { banner_ = false; }
  bool bannerShown() const override { return banner_; }
  bool IsInterstitialReady() const override;
  void ShowInterstitial() override;
  int AddInterstitialCompleted(InterstitialHandler handler) override;
  void RemoveInterstitialCompleted(int token) override;
  void GrantConsent(const std::string& network) override;
  void RevokeConsent(const std::string& network) override;
  ConsentStatus GetConsent(const std::string& network) const override;
  void SetSecondNetworkConsent(bool consent) override { secondNetworkConsent_ = consent; }
  void QueryEea(std::function<void(EeaStatus)> callback) override;
  void RequestTrackingAuthorization(std::function<void(TrackingStatus)> callback) override;
  void Alert(const std::string& title, const std::string& message) override;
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

 private:
  struct GalleryJob {
    std::shared_ptr<const Image> image;
    std::string name;
    ImageFormat format;
    std::string note;
  };
  // Work for a worker: it returns what is then run on the main thread. A job that must
  // finish (a photo being written) still runs when the package closes.
  struct Job {
    std::function<std::function<void()>()> work;
    bool mustFinish = false;
  };
  void Enqueue(Job job);
  void WorkerLoop();
  /// The final path of the written image, or empty with `error`.
  std::string WriteGalleryImage(const GalleryJob& job, std::string* error) const;
  std::function<void()> Written(std::function<void(const std::string&)> done, std::string path,
                                std::string error);
  void Deliver(std::function<void()> callback);
  /// The gallery file `path` names, when it is one of the game's photos.
  std::optional<GalleryPhoto> OwnPhoto(const std::string& path) const;

  LocalAdsOptions options_;
  std::string galleryDir_;
  bool initialized_ = false;
  bool adsModuleInitialized_ = false;
  bool banner_ = false;
  bool interstitialShowing_ = false;
  std::map<std::string, ConsentStatus> consent_;
  std::optional<bool> secondNetworkConsent_;
  std::map<int, InterstitialHandler> handlers_;
  int nextToken_ = 1;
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

}  // namespace pw::ads
