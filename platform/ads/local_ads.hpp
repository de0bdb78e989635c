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
#include <thread>
#include <vector>

#include "platform/ads/ads.hpp"

namespace pw::ads {

/// Writes `image` to `path` in `format`. Returns false and sets `error` on failure.
/// Called on the main thread (screenshots) and on the gallery's worker thread.
using ImageEncoder = std::function<bool(const Image& image, const std::string& path,
                                        ImageFormat format, std::string* error)>;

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
  /// Keeps a gallery image somewhere other than the gallery folder (a browser's
  /// download), on the main thread, instead of the worker. Returns an error text, empty
  /// on success.
  std::function<std::string(const Image& image, const std::string& name, ImageFormat format)>
      galleryWriter;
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
  /// Blocks until every gallery image asked for so far is written (or failed). Their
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
  void Pump() override;

 private:
  struct GalleryJob {
    std::shared_ptr<const Image> image;
    std::string name;
    ImageFormat format;
    std::function<void(const std::string&)> done;
    std::string note;
  };
  struct Finished {
    std::function<void(const std::string&)> done;
    std::string error;
  };
  void WorkerLoop();
  std::string WriteGalleryImage(const GalleryJob& job) const;
  void Deliver(std::function<void(const std::string&)> done, std::string error);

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

  // Gallery worker; everything below is guarded by mutex_.
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<GalleryJob> jobs_;
  std::vector<Finished> finished_;
  bool writing_ = false;
  bool stop_ = false;
  std::thread worker_;
};

/// The gallery folder: "Pinwheel Style" in the XDG pictures folder (XDG_PICTURES_DIR from
/// the environment or user-dirs.dirs, else ~/Pictures); "gallery" in the data folder when
/// the pictures folder is the home folder itself.
std::string DefaultGalleryDir();
/// Deletes the photo files left in `dir` (the cache folder) by an earlier run that ended
/// before they were shared or declined.
void RemoveSharePhotos(const std::string& dir);
/// XDG_PICTURES_DIR from the text of a user-dirs.dirs file ("$HOME/..." or an absolute
/// path), or empty text when it holds no usable entry.
std::string PicturesDirFromUserDirs(const std::string& text, const std::string& home);
/// "file://" followed by the percent-encoded absolute path.
std::string FileUrl(const std::string& path);

}  // namespace pw::ads
