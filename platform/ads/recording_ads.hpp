#pragma once
// Test double of the ads package: records every call and answers as the test
// scripts it.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/ads.hpp"

namespace pw::ads {

class RecordingAds final : public AdsPackage {
 public:
  // ---- script ----
  /// The EEA answer, and whether it comes at once (inside QueryEea) or only when the test
  /// calls AnswerEea().
  EeaStatus eeaAnswer = EeaStatus::NotInEea;
  bool eeaAnswersAtOnce = true;
  bool interstitialReady = false;
  TrackingStatus trackingAnswer = TrackingStatus::NotDetermined;

  void AnswerEea();
  /// Closes the interstitial: fires the completed event.
  void FinishInterstitial(const std::string& network = "AdMob",
                          const std::string& placement = "default");

  // ---- record ----
  std::vector<std::string> calls;  ///< one line per call, e.g. "ShowBanner", "GrantConsent AdMob"
  int Count(const std::string& call) const;
  std::map<std::string, ConsentStatus> consent;
  std::optional<bool> secondNetworkConsent;
  bool initialized = false;
  bool adsModuleInitialized = false;
  bool banner = false;
  size_t interstitialHandlers() const { return handlers_.size(); }

  // ---- AdsPackage ----
  bool IsInitialized() const override { return initialized; }
  void Initialize() override;
  bool IsAdsModuleInitialized() const override { return adsModuleInitialized; }
  void InitializeAdsModule() override;
  void ShowBanner() override;
  void HideBanner() override;
  bool bannerShown() const override { return banner; }
  bool IsInterstitialReady() const override { return interstitialReady; }
  void ShowInterstitial() override;
  int AddInterstitialCompleted(InterstitialHandler handler) override;
  void RemoveInterstitialCompleted(int token) override;
  void GrantConsent(const std::string& network) override;
  void RevokeConsent(const std::string& network) override;
  ConsentStatus GetConsent(const std::string& network) const override;
  void SetSecondNetworkConsent(bool consent) override;
  void QueryEea(std::function<void(EeaStatus)> callback) override;
  void RequestTrackingAuthorization(std::function<void(TrackingStatus)> callback) override;
  void Alert(const std::string& title, const std::string& message) override;

  std::vector<std::pair<std::string, std::string>> alerts;

 private:
  std::vector<std::function<void(EeaStatus)>> eeaWaiting_;
  std::map<int, InterstitialHandler> handlers_;
  int nextToken_ = 1;
};

}  // namespace pw::ads
