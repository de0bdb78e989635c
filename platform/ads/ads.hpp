#pragma once
// The advertising package: ad runtime and module, banner, interstitials, per-network
// privacy consent, the EEA question, tracking authorisation and native alerts. The game
// talks to it only through this interface; `LocalAds` (local_ads.hpp) is the desktop
// implementation and `RecordingAds` (recording_ads.hpp) the test double. Screenshots,
// the picture gallery and sharing are the platform's (platform/engine/photos.hpp).
//
// Every callback is delivered on the engine's main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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

  /// Delivers what the package finished since the last frame (an interstitial closed);
  /// the game loop calls it once per frame.
  virtual void Pump() {}
};

/// The package the game uses; set by the program (or a test) before scenes run.
AdsPackage& Ads();
void SetAds(AdsPackage* package);

}  // namespace pw::ads
