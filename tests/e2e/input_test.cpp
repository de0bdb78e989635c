// Pieces of the SDL backend and the program that need no window: turning pointer events
// into touches, working out what to redraw, and the command line.

#include <gtest/gtest.h>

#include "app/frame_pacer.hpp"
#include "app/options.hpp"
#include "platform/cli/cli.hpp"
#include "platform/files/files.hpp"
#include "platform/sdl/redraw.hpp"
#include "platform/sdl/touch_tracker.hpp"

namespace pw {
namespace {

using sdl::FingerEvent;
using sdl::TouchTracker;
using Type = FingerEvent::Type;

// A tap count of 0 means the system gave none, so the tracker works it out itself. The key is what
// ties a finger's later events to its press.
FingerEvent Ev(Type t, int64_t key, Vec2 p, double time = 0, int taps = 0) {
  return {t, key, p, time, taps};
}

// All three events are queued before the first NextFrame. The release has to wait for the second
// frame, because code that looks at touches once a frame would otherwise never see the press.
TEST(TouchTracker, APressAndReleaseBetweenTwoFramesComeOutInTwoFrames) {
  TouchTracker tr;
  tr.Push(Ev(Type::Down, TouchTracker::kMouseKey, {10, 10}, 0, 1));
  tr.Push(Ev(Type::Move, TouchTracker::kMouseKey, {14, 13}));
  tr.Push(Ev(Type::Up, TouchTracker::kMouseKey, {20, 10}));
  auto f1 = tr.NextFrame();
  ASSERT_EQ(f1.size(), 1u);
  EXPECT_EQ(f1[0].phase, TouchPhase::Began);
  EXPECT_EQ(f1[0].fingerId, 0);
  // Began carries the place of the press, not the (14, 13) already queued behind it.
  EXPECT_EQ(f1[0].position, (Vec2{10, 10}));
  auto f2 = tr.NextFrame();
  ASSERT_EQ(f2.size(), 1u);
  // The move and the release arrive together: one Ended frame with the whole movement.
  EXPECT_EQ(f2[0].phase, TouchPhase::Ended);
  EXPECT_EQ(f2[0].position, (Vec2{20, 10}));
  // The movement is counted from the last reported position: (4, 3) for the move plus (6, -3) for
  // the release gives (10, 0).
  EXPECT_EQ(f2[0].deltaPosition, (Vec2{10, 0}));
  EXPECT_TRUE(tr.NextFrame().empty());
}

TEST(TouchTracker, HeldFingersAreReportedEveryFrame) {
  TouchTracker tr;
  tr.Push(Ev(Type::Down, 7, {100, 100}));
  tr.Push(Ev(Type::Down, 8, {300, 100}));
  auto f = tr.NextFrame();
  ASSERT_EQ(f.size(), 2u);
  // The mouse key got id 0 in the test above, while other keys count up from 1 even when no mouse
  // button is down.
  EXPECT_EQ(f[0].fingerId, 1);
  EXPECT_EQ(f[1].fingerId, 2);
  tr.Push(Ev(Type::Move, 8, {310, 100}));
  tr.Push(Ev(Type::Move, 8, {320, 104}));  // moves within a frame add up
  f = tr.NextFrame();
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[0].phase, TouchPhase::Stationary);
  EXPECT_EQ(f[1].phase, TouchPhase::Moved);
  // From (300, 100) by way of (310, 100) to (320, 104): (10, 0) plus (10, 4).
  EXPECT_EQ(f[1].deltaPosition, (Vec2{20, 4}));
  tr.Push(Ev(Type::Up, 7, {100, 100}));
  f = tr.NextFrame();
  EXPECT_EQ(f[0].phase, TouchPhase::Ended);
  EXPECT_EQ(f[1].phase, TouchPhase::Stationary);
  // The freed id is handed out again.
  tr.Push(Ev(Type::Down, 9, {0, 0}));
  f = tr.NextFrame();
  ASSERT_EQ(f.size(), 2u);
  // Key 9 takes the id that key 7 gave up, and comes ahead of id 2 although that finger was
  // pressed earlier, so the order here is not the order of pressing.
  EXPECT_EQ(f[0].fingerId, 1);
  EXPECT_EQ(f[0].phase, TouchPhase::Began);
}

TEST(TouchTracker, TapCountsFromTimeAndDistanceOrFromTheSystem) {
  struct Case {
    const char* name;
    Vec2 second;
    // Seconds from the release of the first tap to the second press, not from press to press.
    double gap;
    int systemTaps;
    int expected;
  } cases[] = {
      {"quick and close", {105, 100}, 0.2, 0, 2},
      {"too late", {100, 100}, 0.5, 0, 1},
      {"too far", {200, 100}, 0.1, 0, 1},
      {"the system's count wins", {300, 300}, 2.0, 2, 2},
  };
  for (const auto& c : cases) {
    TouchTracker tr;
    // Only the row with a system count gives one to the first press; the others leave 0 so that
    // time and distance decide.
    tr.Push(Ev(Type::Down, 5, {100, 100}, 0.0, c.systemTaps ? 1 : 0));
    // Each event gets a frame of its own, so the last frame holds nothing but the second press.
    tr.NextFrame();
    tr.Push(Ev(Type::Up, 5, {100, 100}, 0.05));
    tr.NextFrame();
    // The release was at 0.05, so a gap of 0.2 puts this press at 0.25.
    tr.Push(Ev(Type::Down, 5, c.second, 0.05 + c.gap, c.systemTaps));
    auto f = tr.NextFrame();
    ASSERT_EQ(f.size(), 1u) << c.name;
    EXPECT_EQ(f[0].tapCount, c.expected) << c.name;
  }
}

TEST(TouchTracker, CancelEndsEveryFingerAndStrayEventsAreIgnored) {
  TouchTracker tr;
  tr.Push(Ev(Type::Up, 3, {1, 1}));    // never pressed
  tr.Push(Ev(Type::Move, 4, {1, 1}));  // never pressed
  EXPECT_TRUE(tr.NextFrame().empty());
  tr.Push(Ev(Type::Down, 3, {1, 1}));
  tr.NextFrame();
  tr.CancelAll(1.0);
  // Canceling does not drop the finger silently: it is reported once more, as Canceled, so whoever
  // follows it can let go.
  auto f = tr.NextFrame();
  ASSERT_EQ(f.size(), 1u);
  EXPECT_EQ(f[0].phase, TouchPhase::Canceled);
  EXPECT_FALSE(tr.anyDown());
}

TEST(SyntheticPinch, WheelStepsBecomeTwoFingersMovingApartOrTogether) {
  for (int dir : {1, -1}) {
    TouchTracker tr;
    sdl::SyntheticPinch pinch;
    pinch.AddSteps(3 * dir, {500, 400});
    std::vector<std::vector<Touch>> frames;
    for (int i = 0; i < 8; ++i) {
      // Tick feeds the made-up fingers into the tracker, so it has to run before NextFrame
      // collects them. At 0.05 seconds a frame each wheel step takes one frame: frame 0 places the
      // fingers, 1 to 3 move them, 4 lifts them.
      pinch.Tick(tr, i * 0.05);
      frames.push_back(tr.NextFrame());
    }
    ASSERT_EQ(frames[0].size(), 2u);
    // Made-up fingers: no press on whatever lies under the pointer.
    EXPECT_EQ(frames[0][0].phase, TouchPhase::Stationary);
    EXPECT_EQ(frames[0][1].phase, TouchPhase::Stationary);
    for (int i = 1; i <= 3; ++i) {
      ASSERT_EQ(frames[i].size(), 2u);
      EXPECT_EQ(frames[i][0].phase, TouchPhase::Moved);
      EXPECT_EQ(frames[i][1].phase, TouchPhase::Moved);
      float before = frames[i - 1][1].position.x - frames[i - 1][0].position.x;
      float now = frames[i][1].position.x - frames[i][0].position.x;
      EXPECT_EQ(now > before, dir > 0) << "frame " << i;
      // About the pointer.
      EXPECT_FLOAT_EQ((frames[i][0].position.x + frames[i][1].position.x) / 2, 500.f);
    }
    EXPECT_EQ(frames[4][0].phase, TouchPhase::Ended);
    EXPECT_TRUE(frames[5].empty());
    EXPECT_FALSE(pinch.active());
  }
}

TEST(SyntheticPinch, AStepPinchesForTheSameTimeAtAnyFrameRate) {
  // Frames at sixty a second: each step of the wheel moves the fingers in three frames,
  // as far in all as one frame at twenty a second.
  TouchTracker tr;
  sdl::SyntheticPinch pinch;
  // Two steps of three frames each make the six Moved frames expected below.
  pinch.AddSteps(2, {500, 400});
  int moved = 0;
  float first = 0, last = 0;
  for (int i = 0; i < 12; ++i) {
    pinch.Tick(tr, i / 60.0);
    auto f = tr.NextFrame();
    // Once the fingers are lifted the frames are empty, and reading f[0] or f[1] would run past
    // the end.
    if (f.size() != 2) continue;
    float span = f[1].position.x - f[0].position.x;
    // The Stationary frame comes before any movement, so its span is the starting point. The Ended
    // frame matches neither phase and is left out.
    if (f[0].phase == TouchPhase::Stationary) first = span;
    if (f[0].phase == TouchPhase::Moved) ++moved, last = span;
  }
  EXPECT_EQ(moved, 6);
  EXPECT_NEAR(last - first, 2 * sdl::SyntheticPinch::kStepSpan, 1e-3);
  EXPECT_FALSE(pinch.active());
}

TEST(SyntheticPinch, ALongPinchTogetherRestartsInsteadOfCrossingTheFingers) {
  TouchTracker tr;
  sdl::SyntheticPinch pinch;
  // With the pointer at x = 0 the left finger has a negative x for as long as the two have not
  // crossed.
  pinch.AddSteps(-40, {0, 0});
  int moved = 0;
  for (int i = 0; i < 200; ++i) {
    pinch.Tick(tr, i * 0.05);
    for (const Touch& t : tr.NextFrame()) {
      // Only one finger of the pair is counted, so a step adds one and not two.
      if (t.fingerId == 1 && t.phase == TouchPhase::Moved) ++moved;
      if (t.fingerId == 1) {
        EXPECT_LT(t.position.x, 0.f);  // the left finger stays left
      }
    }
  }
  // Restarting costs extra frames but no steps: all 40 still arrive, and 200 frames leave room for
  // them.
  EXPECT_EQ(moved, 40);
}

// ---- redraw areas ---------------------------------------------------------------------

DrawCmd Box(float x, float y, float w, float h, float depth = 0, Color c = {}) {
  DrawCmd cmd;
  cmd.kind = DrawCmd::Kind::Fill;
  // World coordinates have y pointing up and their origin at canvas (960, 540); x and y name the
  // corner with the smallest values.
  cmd.rect = {x, y, w, h};
  cmd.depth = depth;
  cmd.color = c;
  return cmd;
}

TEST(Redraw, SameListsChangeNothing) {
  DrawList a;
  a.cmds = {Box(0, 0, 10, 10), Box(20, 20, 10, 10)};
  EXPECT_TRUE(sdl::ChangedRects(a, a).empty());
}

TEST(Redraw, AnInsertedCommandMarksOnlyItself) {
  DrawList before, now;
  // Boxes 100 wide at every 150 leave gaps of 50, and the inserted one lies well below the row, so
  // no neighbour's area can merge with it.
  for (int i = 0; i < 10; ++i) before.cmds.push_back(Box(-900.f + i * 150, 0, 100, 100));
  now = before;
  now.cmds.insert(now.cmds.begin() + 3, Box(0, -400, 50, 50, 0, {1, 0, 0, 1}));
  auto d = sdl::DiffLists(now, before);
  // Comparing index by index would mark everything from 3 on; the diff has to line the lists up
  // again after the insertion.
  for (size_t i = 0; i < now.cmds.size(); ++i) EXPECT_EQ(d.nowChanged[i], i == 3) << i;
  // The partner is the index of the same command in the other list: 2 stays 2, 4 becomes 3 and 10
  // becomes 9. Index 3 is not asked about, since the inserted box has no counterpart.
  for (size_t i : {0u, 2u, 4u, 10u}) EXPECT_EQ(d.partner[i], i < 3 ? i : i - 1) << i;
  auto rects = sdl::ChangedRects(now, before);
  ASSERT_EQ(rects.size(), 1u);
  // World (0, -400) to (50, -350) is canvas x 960..1010, y 890..940, plus a pixel margin.
  EXPECT_EQ(rects[0], (sdl::PixelRect{959, 889, 52, 52}));
  // And a removal the same way round.
  d = sdl::DiffLists(before, now);
  // With the arguments swapped the extra box is in the older list, so it is marked on that side.
  for (size_t j = 0; j < now.cmds.size(); ++j) EXPECT_EQ(d.beforeChanged[j], j == 3) << j;
}

TEST(Redraw, FarApartChangesStaySeparateAndTouchingOnesMerge) {
  DrawList before, now;
  // The first two boxes are at opposite corners, while the last two overlap between x = 90 and
  // 100.
  before.cmds = {Box(-900, 400, 100, 100), Box(700, -500, 100, 100), Box(0, 0, 100, 100),
                 Box(90, 0, 100, 100)};
  now = before;
  now.cmds[0].color = {0, 1, 0, 1};
  now.cmds[1].color = {0, 1, 0, 1};
  EXPECT_EQ(sdl::ChangedRects(now, before).size(), 2u);
  now = before;
  now.cmds[2].color = {0, 1, 0, 1};
  now.cmds[3].color = {0, 1, 0, 1};
  EXPECT_EQ(sdl::ChangedRects(now, before).size(), 1u);
}

// The old place must be redrawn too, or the box would stay visible where it used to be.
TEST(Redraw, AMovedCommandMarksWhereItWasAndWhereItIs) {
  DrawList before, now;
  before.cmds = {Box(-500, 0, 100, 100)};
  now.cmds = {Box(400, 0, 100, 100)};
  auto rects = sdl::ChangedRects(now, before);
  ASSERT_EQ(rects.size(), 2u);
  // Either rectangle may be the new place, as the order of the result is not part of the promise.
  EXPECT_TRUE(rects[0].Contains(sdl::CoverRect(now.cmds[0].rect)) ||
              rects[1].Contains(sdl::CoverRect(now.cmds[0].rect)));
  EXPECT_TRUE(rects[0].Contains(sdl::CoverRect(before.cmds[0].rect)) ||
              rects[1].Contains(sdl::CoverRect(before.cmds[0].rect)));
}

TEST(Redraw, FootprintsAreClippedAndKeptOnTheCanvas) {
  DrawCmd c = Box(-2000, -100, 4000, 200);
  // World x -2000 to 2000 is cut to the canvas width of 1920. World y -100 to 100 is canvas 440 to
  // 640, and the pixel margin makes it 439 to 641.
  EXPECT_EQ(sdl::Footprint(c), (sdl::PixelRect{0, 439, 1920, 202}));
  c.clipped = true;
  c.clip = {0, 0, 10, 10};
  // The clip covers canvas x 960 to 970 and y 530 to 540, and the margin is added after clipping,
  // giving 12 by 12.
  EXPECT_EQ(sdl::Footprint(c), (sdl::PixelRect{959, 529, 12, 12}));
  DrawCmd off = Box(5000, 5000, 10, 10);
  EXPECT_TRUE(sdl::Footprint(off).Empty());
}

TEST(Redraw, PlacementKeepsThePixelSizeOfAMovingPicture) {
  // Rounding both edges would make the width depend on x: at 0 they round to 0 and 251, at 0.5 to
  // 1 and 251, one pixel less. The size therefore has to be rounded by itself.
  for (float x : {0.f, 0.25f, 0.5f, 0.75f, 10.4f}) {
    sdl::PixelRect p = sdl::PlaceRect({x, 0.3f, 250.5f, 99.5f});
    EXPECT_EQ(p.w, 251) << x;
    EXPECT_EQ(p.h, 100) << x;
  }
}

// ---- frame pacing ----------------------------------------------------------------------

TEST(FramePacer, BusyFramesFollowTheDisplayUpTo60AndIdleOnesTheGamesRate) {
  struct Case {
    int display;
    int idle;  ///< the frame rate the game asks for
    int busyRate;
  } cases[] = {{60, 20, 60}, {144, 20, 60}, {0, 20, 60}, {30, 20, 30}, {10, 20, 20}, {60, 60, 60}};
  // The busy rate is the display's, held to 60 at most and to the game's own rate at least: 144
  // gives 60, and 10 gives 20. A display rate of 0 counts as 60.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.display) + " " + std::to_string(c.idle));
    app::FramePacer pacer(c.display);
    EXPECT_LT(pacer.Begin(5.0), 0) << "the first frame is the game's own step";
    // Both times count from the last Begin, at 5.0, and asking for one does not shift the other:
    // at 60 and 20 a second they are about 5.017 and 5.05.
    EXPECT_DOUBLE_EQ(pacer.NextDue(true, c.idle), 5.0 + 1.0 / c.busyRate);
    EXPECT_DOUBLE_EQ(pacer.NextDue(false, c.idle), 5.0 + 1.0 / c.idle);
  }
}

TEST(FramePacer, AFrameStandsForTheTimeSinceTheLastOneButNotForAStall) {
  app::FramePacer pacer(60);
  pacer.Begin(1.0);
  EXPECT_NEAR(pacer.Begin(1.0 + 1.0 / 60), 1.0 / 60, 1e-9);
  EXPECT_NEAR(pacer.Begin(1.03), 0.03 - 1.0 / 60, 1e-9) << "woken early by input";
  // Almost three seconds have passed, but the step is capped so that the game does not leap ahead.
  EXPECT_DOUBLE_EQ(pacer.Begin(4.0), app::FramePacer::kMaxStep);
  // The result is 0 and not -1, as a negative step is what marks the first frame.
  EXPECT_DOUBLE_EQ(pacer.Begin(3.0), 0.0) << "a clock that went back";
}

// ---- command line ----------------------------------------------------------------------

TEST(Options, ParsesTheCommandLine) {
  // A value may follow its option as the next argument or after an equals sign; both forms are
  // mixed here.
  auto ok = app::ParseOptions({"--data-dir", "/tmp/d", "--window=1280x720", "--fullscreen",
                               "--in-eea", "--script", "s.txt"});
  ASSERT_EQ(ok.error, "");
  EXPECT_EQ(ok.options.dataDir, "/tmp/d");
  EXPECT_EQ(ok.options.windowWidth, 1280);
  EXPECT_EQ(ok.options.windowHeight, 720);
  EXPECT_TRUE(ok.options.fullscreen);
  EXPECT_TRUE(ok.options.inEea);
  EXPECT_EQ(ok.options.script, "s.txt");
  // This needs a parse of its own, because --soak is refused together with --script.
  auto soak = app::ParseOptions({"--soak", "500", "--seed=42"});
  ASSERT_EQ(soak.error, "");
  EXPECT_EQ(soak.options.soak, 500);
  EXPECT_EQ(soak.options.seed, 42u);
  EXPECT_TRUE(soak.options.seedGiven);

  struct Bad {
    std::vector<std::string> args;
    // Only a part of the message, looked up with find, so the wording around it may change.
    const char* error;
  } bad[] = {
      {{"--frobnicate"}, "unrecognized option '--frobnicate'"},
      {{"game.json"}, "unexpected argument 'game.json'"},
      {{"--data-dir"}, "option '--data-dir' requires an argument"},
      {{"--window", "big"}, "--window needs WIDTHxHEIGHT"},
      {{"--window", "100x100"}, "--window needs WIDTHxHEIGHT"},
      {{"--window", "300x600"}, "at least 360x360"},
      {{"--window", "1280x720x3"}, "--window needs WIDTHxHEIGHT"},
      {{"--help=yes"}, "option '--help' doesn't allow an argument"},
      {{"--in-eea=1"}, "option '--in-eea' doesn't allow an argument"},
      {{"--soak", "-3"}, "--soak needs a positive number"},
      {{"--seed", "x"}, "--seed needs a whole number"},
      {{"--script", "a", "--soak", "3"}, "cannot be used together"},
  };
  for (const auto& b : bad) {
    auto r = app::ParseOptions(b.args);
    EXPECT_NE(r.error.find(b.error), std::string::npos) << b.args[0] << " -> " << r.error;
  }
}

TEST(Options, TheReadmeShowsTheTableThatHelpPrints) {
  // PW_E2E_DIR is a string literal joined to the path at compile time, so the test does not depend
  // on the working directory.
  auto readme = files::ReadAll(PW_E2E_DIR "/../../README.md");
  ASSERT_TRUE(readme);
  // The README must contain this text exactly, so a change to the options means pasting in the new
  // table, which a failure prints in full.
  const std::string table = cli::MarkdownTable(app::CommandLine());
  EXPECT_NE(readme->find(table), std::string::npos)
      << "README.md should hold the options table as the game prints it:\n"
      << table;
  const std::string help = app::Usage();
  for (const cli::Entry& e : app::CommandLine().entries)
    EXPECT_NE(help.find(std::string(e.name)), std::string::npos) << e.name;
}

}  // namespace
}  // namespace pw
