#pragma once
// The advertising-and-sharing package: ad runtime and module, banner, interstitials,
// per-network privacy consent, the EEA question, tracking authorisation, native alerts,
// screenshots, the picture gallery and sharing. The game talks to it only through this
// interface; `LocalAds` (local_ads.hpp) is the desktop implementation and `RecordingAds`
// (recording_ads.hpp) the test double.
//
// Every callback is delivered on the engine's main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/picture.hpp"

namespace pw::ads {

/// The first ad network's identifier.
inline constexpr const char* kAdMob = "AdMob";

enum class ConsentStatus { Unknown, Granted, Revoked };

/// EEA status as the package reports it: 0 undetermined, 1 in the EEA, 2 not in the EEA.
enum class EeaStatus : int { Undetermined = 0, InEea = 1, NotInEea = 2 };

/// Tracking-authorisation status: 0 authorised, 1 denied, 2 not determined, 3 restricted.
enum class TrackingStatus : int { Authorized = 0, Denied = 1, NotDetermined = 2, Restricted = 3 };
/// "ATTrackingManagerAuthorizationStatusAuthorized" and so on.
const char* TrackingStatusName(TrackingStatus s);

enum class ImageFormat { Jpg, Png };

/// A photo that the game put into the picture gallery.
/// The most photos the album lists.
inline constexpr size_t kMaxAlbumPhotos = 1000;

struct GalleryPhoto {
  std::string path;      ///< full path of the file
  std::string name;      ///< its file name
  int64_t modified = 0;  ///< when it was written, in nanoseconds of the file system's clock
};

class AdsPackage {
 public:
  virtual ~AdsPackage() = default;

  // Runtime and ads module.
  virtual bool IsInitialized() const = 0;
  virtual void Initialize() = 0;
  virtual bool IsAdsModuleInitialized() const = 0;
  virtual void InitializeAdsModule() = 0;

  // Banner at the top of the screen.
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual bool bannerShown() const = 0;

  // Interstitials.
  virtual bool IsInterstitialReady() const = 0;
  virtual void ShowInterstitial() = 0;
  /// Adds a handler of the interstitial-completed event (network, placement); returns a
  /// token for RemoveInterstitialCompleted.
  using InterstitialHandler =
      std::function<void(const std::string& network, const std::string& placement)>;
  virtual int AddInterstitialCompleted(InterstitialHandler handler) = 0;
  virtual void RemoveInterstitialCompleted(int token) = 0;

  // Consent.
  virtual void GrantConsent(const std::string& network) = 0;
  virtual void RevokeConsent(const std::string& network) = 0;
  virtual ConsentStatus GetConsent(const std::string& network) const = 0;
  /// The second network's consent flag, passed through the first network's mediation.
  virtual void SetSecondNetworkConsent(bool consent) = 0;

  /// Asks whether the player is in the EEA; the callback runs once, now or later.
  virtual void QueryEea(std::function<void(EeaStatus)> callback) = 0;
  /// The tracking-authorisation request; the callback runs once with the status.
  virtual void RequestTrackingAuthorization(std::function<void(TrackingStatus)> callback) = 0;
  /// A native dialog with one dismiss button.
  virtual void Alert(const std::string& title, const std::string& message) = 0;

  // Photos.
  /// Captures the whole screen, writes it as `name` + ".png" in the data folder and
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
  virtual void SetPhotoNote(const std::string& note) { (void)note; }
  /// Hands an image file with a message and a subject to the share function.
  virtual void ShareImage(const std::string& path, const std::string& message,
                          const std::string& subject) = 0;

  // The photo album: the game's own photos in the gallery, and nothing else there.
  /// The photos the game saved into the gallery, newest first; the newest kMaxAlbumPhotos
  /// of them in a gallery that holds more.
  virtual std::vector<GalleryPhoto> ListGallery() { return {}; }
  /// Changes whenever the game puts a photo into the gallery or deletes one, so that an
  /// album on show can be brought up to date.
  virtual int GalleryRevision() const { return 0; }
  /// Reads a photo of ListGallery() made to fit `maxWidth` x `maxHeight` (its shape kept);
  /// `done` receives nothing when it cannot be read. Decoding may take a while, so `done`
  /// comes later, from Pump().
  virtual void LoadGalleryPicture(const std::string& path, int maxWidth, int maxHeight,
                                  std::function<void(PictureRef)> done) {
    (void)path, (void)maxWidth, (void)maxHeight;
    if (done) done(nullptr);
  }
  /// Deletes a photo of ListGallery(); an error text, empty on success. Files in the
  /// gallery that the game did not write there are refused.
  virtual std::string DeleteFromGallery(const std::string& path) {
    (void)path;
    return "this platform has no gallery";
  }

  /// Delivers callbacks that finished off the main thread; the game loop calls it once
  /// per frame.
  virtual void Pump() {}
};

/// The package the game uses; set by the program (or a test) before scenes run.
AdsPackage& Ads();
void SetAds(AdsPackage* package);

}  // namespace pw::ads
