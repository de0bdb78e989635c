// The desktop ads package: consent, the EEA and tracking answers, the house interstitial,
// the banner and alerts.

#include "platform/ads/local_ads.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/headless/headless.hpp"

namespace pw::ads {
namespace {

// Gives each test its own Engine on a HeadlessBackend, with content and data paths under a
// temporary folder. The backend is declared before the engine because the engine is built on it
// and members are destroyed in reverse order.
class LocalAdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run side by side apart, and the counter does the
    // same for tests within one process: process 4242 uses pw_ads_4242_0, then pw_ads_4242_1.
    root = std::filesystem::temp_directory_path() /
           ("pw_ads_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    log::SetEcho(false);
    engine = std::make_unique<Engine>(
        backend, EngineConfig{(root / "content").string(), (root / "data").string()});
  }
  void TearDown() override {
    // The engine goes first, so it is no longer there when the folder it was given is deleted.
    engine.reset();
    std::filesystem::remove_all(root);
  }
  // Static because the test framework builds a new fixture for each test; a plain member would
  // start at 0 every time.
  static inline int counter = 0;
  std::filesystem::path root;
  HeadlessBackend backend;
  std::unique_ptr<Engine> engine;
};

TEST_F(LocalAdsTest, ConsentIsRecordedPerNetworkAndReadBack) {
  LocalAds ads;
  EXPECT_EQ(ads.GetConsent(kAdMob), ConsentStatus::Unknown);
  ads.GrantConsent(kAdMob);
  EXPECT_EQ(ads.GetConsent(kAdMob), ConsentStatus::Granted);
  // Asked right after the grant to the first network, to show that one network's answer does not
  // spill over to another.
  EXPECT_EQ(ads.GetConsent("Other"), ConsentStatus::Unknown);
  ads.RevokeConsent(kAdMob);
  EXPECT_EQ(ads.GetConsent(kAdMob), ConsentStatus::Revoked);
  ads.GrantConsent(kAdMob);
  EXPECT_EQ(ads.GetConsent(kAdMob), ConsentStatus::Granted);

  // No answer yet and a refusal are different states: the optional starts empty and then holds
  // false.
  EXPECT_FALSE(ads.secondNetworkConsent().has_value());
  ads.SetSecondNetworkConsent(false);
  EXPECT_EQ(ads.secondNetworkConsent(), std::optional<bool>(false));
}

TEST_F(LocalAdsTest, EeaAndTrackingAnswerAtOnce) {
  struct Case {
    bool inEea;
    EeaStatus want;
  };
  for (Case c : {Case{false, EeaStatus::NotInEea}, Case{true, EeaStatus::InEea}}) {
    LocalAdsOptions o;
    o.inEea = c.inEea;
    LocalAds ads(o);
    std::vector<EeaStatus> answers;
    // The answers are collected in a list and checked straight after the call, so a late answer
    // and a repeated one both fail the test.
    ads.QueryEea([&](EeaStatus s) { answers.push_back(s); });
    EXPECT_EQ(answers, std::vector<EeaStatus>{c.want}) << "inEea " << c.inEea;
    std::vector<TrackingStatus> tracking;
    ads.RequestTrackingAuthorization([&](TrackingStatus s) { tracking.push_back(s); });
    // The same answer is expected in both cases: inEea has no effect on tracking.
    EXPECT_EQ(tracking, std::vector<TrackingStatus>{TrackingStatus::NotDetermined});
  }
  // The default is outside the EEA.
  LocalAds ads;
  // Starts at a value the test does not expect, so a callback that never runs cannot pass.
  EeaStatus got = EeaStatus::Undetermined;
  ads.QueryEea([&](EeaStatus s) { got = s; });
  EXPECT_EQ(got, EeaStatus::NotInEea);
}

TEST_F(LocalAdsTest, InterstitialIsNeverReadyWithoutTheHouseAd) {
  LocalAds ads;
  int completed = 0;
  ads.AddInterstitialCompleted([&](const std::string&, const std::string&) { ++completed; });
  EXPECT_FALSE(ads.IsInterstitialReady());
  ads.ShowInterstitial();
  // Completions are delivered by Pump, so without this call a count of 0 would prove nothing.
  ads.Pump();
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(ads.interstitialShowing());
}

TEST_F(LocalAdsTest, HouseInterstitialCompletesAtTheNextPump) {
  LocalAdsOptions o;
  o.houseInterstitial = true;
  LocalAds ads(o);
  std::vector<std::string> calls;
  // This token is kept so that the handler can be removed further down; the second handler stays
  // to the end.
  int first = ads.AddInterstitialCompleted(
      [&](const std::string&, const std::string&) { calls.push_back("first"); });
  ads.AddInterstitialCompleted(
      [&](const std::string&, const std::string&) { calls.push_back("second"); });

  ASSERT_TRUE(ads.IsInterstitialReady());
  ads.ShowInterstitial();
  EXPECT_TRUE(ads.interstitialShowing());
  EXPECT_FALSE(ads.IsInterstitialReady()) << "one house ad at a time";
  EXPECT_TRUE(calls.empty()) << "completion waits for Pump";
  ads.Pump();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  // Nothing has been shown since the last Pump, so this one must leave the list at two entries.
  ads.Pump();
  EXPECT_EQ(calls.size(), 2u) << "one completion per interstitial";
  EXPECT_TRUE(ads.IsInterstitialReady());

  // With the first handler gone, one more interstitial adds a single "second", taking the list
  // from two entries to three.
  ads.RemoveInterstitialCompleted(first);
  ads.ShowInterstitial();
  ads.Pump();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "second"}));
}

TEST_F(LocalAdsTest, BannerIsAFlag) {
  LocalAds ads;
  EXPECT_FALSE(ads.bannerShown());
  ads.ShowBanner();
  EXPECT_TRUE(ads.bannerShown());
  ads.HideBanner();
  EXPECT_FALSE(ads.bannerShown());
}

TEST_F(LocalAdsTest, AlertGoesToTheBackend) {
  LocalAds ads;
  ads.Alert("Title", "Message");
  // An ASSERT, because the next line reads element 0 and must not run on an empty list.
  ASSERT_EQ(backend.alerts().size(), 1u);
  EXPECT_EQ(backend.alerts()[0], (std::pair<std::string, std::string>{"Title", "Message"}));
}

}  // namespace
}  // namespace pw::ads
