/*
 * Answers ad requests from local options and flags, without contacting a network. An interstitial
 * is just a flag: ShowInterstitial raises it, and the next Pump lowers it and calls the registered
 * handlers.
 */
#include "platform/ads/local_ads.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"

namespace pw::ads {

bool LocalAds::IsInterstitialReady() const {
  return options_.houseInterstitial && !interstitialShowing_;
}

void LocalAds::ShowInterstitial() {
  if (IsInterstitialReady()) interstitialShowing_ = true;
}

int LocalAds::AddInterstitialCompleted(InterstitialHandler handler) {
  // Tokens start at 1 and are not reused, so an old token cannot remove a newer handler.
  handlers_[nextToken_] = std::move(handler);
  return nextToken_++;
}

void LocalAds::RemoveInterstitialCompleted(int token) {
  handlers_.erase(token);
}

void LocalAds::GrantConsent(const std::string& network) {
  consent_[network] = ConsentStatus::Granted;
}

void LocalAds::RevokeConsent(const std::string& network) {
  consent_[network] = ConsentStatus::Revoked;
}

ConsentStatus LocalAds::GetConsent(const std::string& network) const {
  auto it = consent_.find(network);
  return it == consent_.end() ? ConsentStatus::Unknown : it->second;
}

void LocalAds::QueryEea(std::function<void(EeaStatus)> callback) {
  if (callback) callback(options_.inEea ? EeaStatus::InEea : EeaStatus::NotInEea);
}

void LocalAds::RequestTrackingAuthorization(std::function<void(TrackingStatus)> callback) {
  if (callback) callback(TrackingStatus::NotDetermined);
}

void LocalAds::Alert(const std::string& title, const std::string& message) {
  if (Engine::Exists()) {
    Engine::Get().backend().Alert(title, message);
  } else {
    log::Info(title + ": " + message);
  }
}

void LocalAds::Pump() {
  if (interstitialShowing_) {
    // Lowered before the handlers run, so one that shows another interstitial has it closed by the
    // next Pump.
    interstitialShowing_ = false;
    // Handlers may add or remove handlers.
    auto handlers = handlers_;
    // Walks the copy: a handler removed during the loop still gets this event, and one added waits
    // for the next.
    for (auto& [token, h] : handlers)
      if (h) h("house", "interstitial");
  }
}

}  // namespace pw::ads
