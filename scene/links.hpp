#pragma once
// Every link the game opens, in one place.

#include <string>

namespace pw {

struct Links {
  /// The app's own page in the store, opened for rating.
  static const std::string Android_Rate;
  /// The maker's list of apps in the store.
  static const std::string Android_Dev;
  /// The store page of the maker's other game (the cross-promotion banner).
  static const std::string OtherGame;
  /// The privacy policy.
  static const std::string PrivacyPage;
  /// The game's social page.
  static const std::string SocialPage;
};

}  // namespace pw
