#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/engine/input.hpp"
#include "platform/engine/timefmt.hpp"
#include "tests/engine/test_support.hpp"

namespace pw {
namespace {

TEST(FormatTimeTest, PatternsAndLiterals) {
  struct Case {
    LocalTime t;
    const char* pattern;
    const char* expected;
  } cases[] = {
      {{2024, 1, 31, 14, 5, 9}, "yyyyMMdd_hh-mm-ss", "20240131_02-05-09"},
      {{2024, 1, 31, 14, 5, 9}, "yyyyMMdd_HH-mm-ss", "20240131_14-05-09"},
      {{2024, 12, 1, 0, 0, 0}, "hh HH", "12 00"},  // midnight is 12 on a 12-hour clock
      {{2024, 12, 1, 12, 30, 0}, "hh HH", "12 12"},
      {{2024, 12, 1, 1, 2, 3}, "hh:mm:ss", "01:02:03"},
      {{2024, 12, 1, 23, 59, 59}, "hh:mm:ss", "11:59:59"},
      {{987, 3, 4, 5, 6, 7}, "yyyy", "0987"},
      {{2024, 1, 31, 14, 5, 9}, "pinwheelstyle", "pinwheelstyle"},  // no token inside
      {{2024, 1, 31, 14, 5, 9}, "", ""},
      {{2024, 1, 31, 14, 5, 9}, "d M y h H m s", "d M y h H m s"},  // single letters stay
      {{2024, 1, 31, 14, 5, 9}, "[dd.MM] é🌸", "[31.01] é🌸"},
      {{2024, 1, 31, 14, 5, 9}, "MMM", "01M"},
      {{2024, 1, 31, 14, 5, 9}, "yyyyy", "2024y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(FormatTime(c.t, c.pattern), c.expected);
  }
}

TEST(CameraTest, ScreenAndWorldWithLetterboxing) {
  struct Case {
    const char* name;
    Vec2 screen;  ///< window size
    Vec2 point;   ///< a screen point
    Vec2 world;   ///< where it lands
    Vec2 reference = {1920, 1080};
  } cases[] = {
      {"canvas-sized centre", {1920, 1080}, {960, 540}, {0, 0}},
      {"canvas-sized corner", {1920, 1080}, {0, 0}, {-960, -540}},
      {"half size", {960, 540}, {960, 540}, {960, 540}},
      // 1920x1440 (4:3): bars of 180 px above and below.
      {"bars above and below, bottom of canvas", {1920, 1440}, {0, 180}, {-960, -540}},
      {"bars above and below, in the bar", {1920, 1440}, {960, 90}, {0, -630}},
      // 2880x1080 (ultra-wide): bars of 480 px left and right.
      {"bars left and right, canvas left edge", {2880, 1080}, {480, 540}, {-960, 0}},
      {"bars left and right, centre", {2880, 1080}, {1440, 540}, {0, 0}},
      // Small window: scale 0.5 and bars on the sides.
      {"small window", {1000, 540}, {980, 540}, {960, 540}},
      // An upright reference canvas on a 3x phone held upright: 1170 / 1080 pixels per
      // unit, bars above and below.
      {"upright reference, centre", {1170, 2532}, {585, 1266}, {0, 0}, {1080, 1920}},
      {"upright reference, bottom-left corner", {1170, 2532}, {0, 226}, {-540, -960}, {1080, 1920}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Camera cam;
    cam.SetScreenSize(c.screen);
    cam.SetReferenceSize(c.reference);
    Vec3 w = cam.ScreenToWorld({c.point.x, c.point.y, 0});
    EXPECT_NEAR(w.x, c.world.x, 1e-3);
    EXPECT_NEAR(w.y, c.world.y, 1e-3);
    Vec2 back = cam.WorldToScreen(c.world);
    EXPECT_NEAR(back.x, c.point.x, 1e-3);
    EXPECT_NEAR(back.y, c.point.y, 1e-3);
  }
  Camera cam;
  cam.SetScreenSize({1920, 1440});
  EXPECT_EQ(cam.viewport(), (Rect{0, 180, 1920, 1080}));
  // A window that leaves an odd number of pixels: the canvas starts on a whole pixel.
  cam.SetScreenSize({1366, 769});
  EXPECT_EQ(cam.viewport().y, 0.f);
  cam.SetReferenceSize({0, 100});  // no size: the reference stays
  EXPECT_EQ(cam.referenceSize(), (Vec2{1920, 1080}));
  cam.SetScreenSize({0, 0});  // a minimised window must not divide by zero
  Vec3 w = cam.ScreenToWorld({0, 0, 0});
  EXPECT_TRUE(std::isfinite(w.x) && std::isfinite(w.y));
}

class EngineClockTest : public test::EngineFixture {};

TEST_F(EngineClockTest, FormatNowUsesTheBackendClockAndCameraFollowsTheWindow) {
  EXPECT_EQ(engine->FormatNow("yyyyMMdd_hh-mm-ss"), "20240131_02-05-09");
  backend.SetNow({2025, 6, 7, 0, 1, 2});
  EXPECT_EQ(engine->FormatNow("yyyyMMdd_hh-mm-ss"), "20250607_12-01-02");
  backend.SetScreenSize({2880, 1080});
  engine->Frame();
  EXPECT_EQ(engine->camera().screenSize(), (Vec2{2880, 1080}));
  EXPECT_NEAR(engine->camera().ScreenToWorld({480, 0, 0}).x, -960, 1e-3);
}

}  // namespace
}  // namespace pw
