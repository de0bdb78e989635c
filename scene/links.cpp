/*
 * Defines the addresses that Links declares, as strings built during static initialisation, so a
 * static initialiser in another source file cannot count on them being ready.
 */
#include "scene/links.hpp"

namespace pw {

const std::string Links::Android_Rate =
    "https://play.google.com/store/apps/details?id=io.pinwheelstyle.dressup";
const std::string Links::Android_Dev =
    "https://play.google.com/store/apps/dev?id=pinwheel.style.studio";
const std::string Links::OtherGame =
    "https://play.google.com/store/apps/details?id=io.pinwheelstyle.cafe";
const std::string Links::PrivacyPage = "https://pinwheelstyle.io/privacy";
const std::string Links::SocialPage = "https://www.facebook.com/pinwheelstyle";

}  // namespace pw
