#pragma once
// The desktop ads package. No ad network is reachable from a desktop build,
// so the calls are kept honest without third parties:
//   - consent per network is recorded and read back (for this run);
//   - the EEA answer is a setting (default: not in the EEA) and comes at once;
//   - the banner is a slot at the top of the screen that stays empty;
//   - an interstitial is never ready unless the house interstitial is switched on; a shown
//     one closes at the next Pump(), which fires the completed handlers;
//   - the tracking request answers NotDetermined at once.
//
// Screenshots, the gallery and sharing are the platform's photo services
// (platform/engine/photos.hpp), not this package's.

#include <map>
#include <optional>
#include <string>

#include "platform/ads/ads.hpp"

namespace pw::ads {

struct LocalAdsOptions {
  /// What the EEA question answers.
  bool inEea = false;
  /// Makes an interstitial ready whenever none is showing (a "house" ad; used by tests).
  bool houseInterstitial = false;
};

class LocalAds final : public AdsPackage {
 public:
  explicit LocalAds(LocalAdsOptions options = {}) : options_(options) {}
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
  void Pump() override;

 private:
  LocalAdsOptions options_;
  bool initialized_ = false;
  bool adsModuleInitialized_ = false;
  bool banner_ = false;
  bool interstitialShowing_ = false;
  std::map<std::string, ConsentStatus> consent_;
  std::optional<bool> secondNetworkConsent_;
  std::map<int, InterstitialHandler> handlers_;
  int nextToken_ = 1;
};

}  // namespace pw::ads
