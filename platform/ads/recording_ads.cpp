/*
 * Logs calls as text lines and keeps the resulting state in public fields for tests to inspect.
 * Answers come from the scripted fields; the EEA answer and the interstitial's completion can be
 * held back until the test triggers them.
 */
#include "platform/ads/recording_ads.hpp"

#include <algorithm>

namespace pw::ads {

int RecordingAds::Count(const std::string& call) const {
  // Matches whole lines, so "GrantConsent" does not count "GrantConsent AdMob".
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

void RecordingAds::Initialize() {
  calls.push_back("Initialize");
  initialized = true;
}

void RecordingAds::InitializeAdsModule() {
  calls.push_back("InitializeAdsModule");
  adsModuleInitialized = true;
}

void RecordingAds::ShowBanner() {
  calls.push_back("ShowBanner");
  banner = true;
}

void RecordingAds::HideBanner() {
  calls.push_back("HideBanner");
  banner = false;
}

void RecordingAds::ShowInterstitial() {
  // Only logs: readiness stays as scripted, and handlers wait for FinishInterstitial.
  calls.push_back("ShowInterstitial");
}

void RecordingAds::FinishInterstitial(const std::string& network, const std::string& placement) {
  // Iterating over a copy lets a handler add or remove handlers without invalidating the loop.
  auto copy = handlers_;
  for (auto& [token, h] : copy) h(network, placement);
}

int RecordingAds::AddInterstitialCompleted(InterstitialHandler handler) {
  calls.push_back("AddInterstitialCompleted");
  handlers_[nextToken_] = std::move(handler);
  return nextToken_++;
}

void RecordingAds::RemoveInterstitialCompleted(int token) {
  calls.push_back("RemoveInterstitialCompleted");
  handlers_.erase(token);
}

void RecordingAds::GrantConsent(const std::string& network) {
  calls.push_back("GrantConsent " + network);
  consent[network] = ConsentStatus::Granted;
}

void RecordingAds::RevokeConsent(const std::string& network) {
  calls.push_back("RevokeConsent " + network);
  consent[network] = ConsentStatus::Revoked;
}

ConsentStatus RecordingAds::GetConsent(const std::string& network) const {
  auto it = consent.find(network);
  return it == consent.end() ? ConsentStatus::Unknown : it->second;
}

void RecordingAds::SetSecondNetworkConsent(bool c) {
  calls.push_back(std::string("SetSecondNetworkConsent ") + (c ? "true" : "false"));
  secondNetworkConsent = c;
}

void RecordingAds::QueryEea(std::function<void(EeaStatus)> callback) {
  calls.push_back("QueryEea");
  if (eeaAnswersAtOnce) {
    callback(eeaAnswer);
  } else {
    // Queued callbacks get the value `eeaAnswer` has when AnswerEea runs, not the one it had at
    // the query.
    eeaWaiting_.push_back(std::move(callback));
  }
}

void RecordingAds::AnswerEea() {
  // The queue is emptied before any callback runs, so each is answered once, and a query queued
  // from inside a callback waits for the next AnswerEea.
  auto waiting = std::move(eeaWaiting_);
  eeaWaiting_.clear();
  for (auto& cb : waiting) cb(eeaAnswer);
}

void RecordingAds::RequestTrackingAuthorization(std::function<void(TrackingStatus)> callback) {
  calls.push_back("RequestTrackingAuthorization");
  callback(trackingAnswer);
}

void RecordingAds::Alert(const std::string& title, const std::string& message) {
  // The log line carries the title alone; the message is kept in `alerts`.
  calls.push_back("Alert " + title);
  alerts.emplace_back(title, message);
}

}  // namespace pw::ads
