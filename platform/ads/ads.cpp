/*
 * Keeps one process-wide pointer to the ads package and maps tracking statuses to iOS constant
 * names. Ads() dereferences that pointer, so SetAds must come first.
 */
#include "platform/ads/ads.hpp"

#include <cassert>

namespace pw::ads {

namespace {
AdsPackage* g_ads = nullptr;
}

const char* TrackingStatusName(TrackingStatus s) {
  switch (s) {
    case TrackingStatus::Authorized:
      return "ATTrackingManagerAuthorizationStatusAuthorized";
    case TrackingStatus::Denied:
      return "ATTrackingManagerAuthorizationStatusDenied";
    case TrackingStatus::NotDetermined:
      return "ATTrackingManagerAuthorizationStatusNotDetermined";
    case TrackingStatus::Restricted:
      return "ATTrackingManagerAuthorizationStatusRestricted";
  }
  return "ATTrackingManagerAuthorizationStatusNotDetermined";
}

AdsPackage& Ads() {
  assert(g_ads && "the ads package is set by the program before scenes run");
  return *g_ads;
}

// The pointer is borrowed: the package has to outlive later Ads() calls.
void SetAds(AdsPackage* package) {
  g_ads = package;
}

}  // namespace pw::ads
