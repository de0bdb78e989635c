// The recording double answers as scripted; scene tests rely on these answers.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ads/recording_ads.hpp"
#include "platform/files/files.hpp"

namespace pw::ads {
namespace {

// Runs the same steps in both modes. At once, the query itself delivers the answer and both
// AnswerEea calls find nothing waiting; later, the first AnswerEea delivers it and the second
// finds nothing. Either way the list ends with one entry.
TEST(RecordingAdsTest, EeaAnswerComesAtOnceOrWhenTheTestSaysSo) {
  for (bool atOnce : {true, false}) {
    SCOPED_TRACE(atOnce ? "at once" : "later");
    RecordingAds ads;
    ads.eeaAnswersAtOnce = atOnce;
    ads.eeaAnswer = EeaStatus::InEea;
    std::vector<EeaStatus> answers;
    ads.QueryEea([&](EeaStatus s) { answers.push_back(s); });
    EXPECT_EQ(answers.size(), atOnce ? 1u : 0u);
    ads.AnswerEea();
    ads.AnswerEea();  // each query is answered once
    EXPECT_EQ(answers, std::vector<EeaStatus>{EeaStatus::InEea});
    EXPECT_EQ(ads.Count("QueryEea"), 1);
  }
}

TEST(RecordingAdsTest, InterstitialHandlersRunUntilRemoved) {
  RecordingAds ads;
  std::vector<std::string> seen;
  int token = ads.AddInterstitialCompleted(
      [&](const std::string& network, const std::string&) { seen.push_back(network); });
  int other = 0;
  // A handler that removes itself while the event runs.
  int self = 0;
  // Captured by reference because the token exists only after the call returns; the handler reads
  // it later, when the event runs.
  self = ads.AddInterstitialCompleted([&](const std::string&, const std::string&) {
    ++other;
    ads.RemoveInterstitialCompleted(self);
  });
  // Both handlers run here, and the second removes itself. With the first removed by token below,
  // the next finish reaches nobody, so each has run once.
  ads.FinishInterstitial();
  ads.RemoveInterstitialCompleted(token);
  ads.FinishInterstitial();
  EXPECT_EQ(seen, std::vector<std::string>{kAdMob});
  EXPECT_EQ(other, 1);
  EXPECT_EQ(ads.interstitialHandlers(), 0u);
}

TEST(RecordingAdsTest, ConsentIsRecorded) {
  RecordingAds ads;
  EXPECT_EQ(ads.GetConsent(kAdMob), ConsentStatus::Unknown);
  ads.GrantConsent(kAdMob);
  // Revoking needs no earlier grant: the network goes straight from Unknown to Revoked.
  ads.RevokeConsent("Other");
  ads.SetSecondNetworkConsent(false);
  EXPECT_EQ(ads.GetConsent(kAdMob), ConsentStatus::Granted);
  EXPECT_EQ(ads.GetConsent("Other"), ConsentStatus::Revoked);
  EXPECT_EQ(ads.secondNetworkConsent, false);

  // The whole log is compared, so order counts, and the GetConsent calls above must leave no
  // entry.
  EXPECT_EQ(ads.calls, (std::vector<std::string>{"GrantConsent AdMob", "RevokeConsent Other",
                                                 "SetSecondNetworkConsent false"}));
}

}  // namespace
}  // namespace pw::ads
