// Scripted runs: the parser, and the runner driving a headless engine.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/script.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_file.hpp"
#include "platform/headless/headless.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/ui_system.hpp"
#include "platform/ui/widgets.hpp"
#include "tests/e2e/e2e_support.hpp"

namespace pw::script {
namespace {

TEST(ScriptParse, ReadsEveryCommand) {
  auto r = Parse(R"(# a comment line
wait 1.5
frames 3
tap 100 200
tap PlayButton
double-tap "Save Button"
drag 10 20 30 40 0.5
drag @Menu.btn_agree 0 -100 1
pinch 960 540 1.5 0.4
key back
type Hello there   # typed text ends at a comment
type "  spaced  "
expect-shown #GameCore.CreateNewItemButtons
expect-hidden /slotsave1
expect-scene Game
expect-text Title Pinwheel Style
expect-text Field ""
shot out/menu.png
key shift+left 3
quit
)");
  ASSERT_EQ(r.error, "");
  // Twenty lines less the comment line. It has to be an ASSERT, because the checks below index the
  // vector without looking at its size.
  ASSERT_EQ(r.commands.size(), 19u);
  const auto& c = r.commands;
  EXPECT_EQ(c[0].op, Op::Wait);
  EXPECT_EQ(c[0].seconds, 1.5);
  EXPECT_EQ(c[0].line, 2);
  EXPECT_EQ(c[1].frames, 3);
  // Two numbers are read as a point, so no target is set and the place is in a. The next line's
  // single word goes into target instead.
  EXPECT_FALSE(c[2].hasTarget);
  EXPECT_EQ(c[2].a, (Vec2{100, 200}));
  EXPECT_EQ(c[3].target.kind, Target::Kind::Name);
  EXPECT_EQ(c[3].target.name, "PlayButton");
  EXPECT_EQ(c[4].op, Op::DoubleTap);
  EXPECT_EQ(c[4].target.name, "Save Button");
  EXPECT_EQ(c[5].b, (Vec2{30, 40}));
  EXPECT_EQ(c[5].seconds, 0.5);
  EXPECT_EQ(c[6].target.kind, Target::Kind::Field);
  EXPECT_EQ(c[6].target.name, "Menu");
  EXPECT_EQ(c[6].target.member, "btn_agree");
  // With a target in front, b holds the offset DX DY. In the four-number form above it holds the
  // end point itself.
  EXPECT_EQ(c[6].b, (Vec2{0, -100}));
  EXPECT_EQ(c[7].factor, 1.5);
  EXPECT_EQ(c[8].key, Key::Back);
  EXPECT_EQ(c[9].arg, "Hello there");
  // Unquoted text loses the blanks before the trailing comment, while the quotes of the next
  // command keep the spaces inside them.
  EXPECT_EQ(c[10].arg, "  spaced  ");
  EXPECT_EQ(c[11].target.kind, Target::Kind::Operation);
  EXPECT_EQ(c[11].target.name, "GameCore");
  EXPECT_EQ(c[11].target.member, "CreateNewItemButtons");
  EXPECT_EQ(c[12].target.name, "/slotsave1");
  EXPECT_EQ(c[13].arg, "Game");
  EXPECT_EQ(c[14].target.name, "Title");
  EXPECT_EQ(c[14].arg, "Pinwheel Style");
  // A quoted empty string counts as text, so this asks for an empty field. With the text left out
  // altogether, the line is an error, as the next test shows.
  EXPECT_EQ(c[15].arg, "");
  EXPECT_EQ(c[16].arg, "out/menu.png");
  EXPECT_EQ(c[17].key, Key::Left);
  EXPECT_TRUE(c[17].shift);
  EXPECT_EQ(c[17].times, 3);
  // A plain key press has the defaults that "shift+left 3" overrides: no shift, pressed once.
  EXPECT_FALSE(c[8].shift);
  EXPECT_EQ(c[8].times, 1);
  EXPECT_EQ(c[18].op, Op::Quit);
  EXPECT_EQ(c[18].line, 20);
}

// Covers missing arguments, extra arguments and values out of range. A single bad line must leave
// the command list empty, so that no script is ever run in part.
TEST(ScriptParse, RejectsBadLinesNamingThem) {
  struct Case {
    const char* script;
    const char* error;
  } cases[] = {
      {"wait", "line 1: wait: wait needs SECONDS"},
      {"wait -1", "line 1: wait -1: wait needs SECONDS"},
      {"frames 2.5", "line 1: frames 2.5: frames needs a whole number"},
      {"tap 1 2 3", "line 1: tap 1 2 3: tap needs X Y or a TARGET"},
      {"tap", "line 1: tap: tap needs X Y or a TARGET"},
      {"drag A 1 2", "line 1: drag A 1 2: drag needs"},
      {"drag A x 2 1", "line 1: drag A x 2 1: drag needs"},
      {"pinch 1 2 0 1", "pinch needs X Y FACTOR SECONDS"},
      {"key escape", "key needs one of back"},
      {"key left 0", "key presses: a whole number from 1 to 100"},
      {"key left 2 3", "key needs one of back"},
      {"type", "type needs TEXT"},
      {"expect-shown", "expect-shown needs one TARGET"},
      {"expect-shown A B", "expect-shown needs one TARGET"},
      {"expect-text A", "expect-text needs TARGET TEXT"},
      {"shot", "shot needs a FILE"},
      {"seed -1", "seed needs a whole number N"},
      {"seed 1.5", "seed needs a whole number N"},
      {"quit now", "quit takes nothing"},
      {"\n\n  jump 3  ", "line 3: jump 3: unknown command 'jump'"},
      {"type \"open", "a quote is not closed"},
      // Longer than an hour: a slip that would hang the run or fill the memory.
      {"wait 1e308", "line 1: wait 1e308: wait needs SECONDS (0 to 3600)"},
      {"wait 3600.5", "wait needs SECONDS (0 to 3600)"},
      {"drag 1 2 3 4 1000000", "drag needs X1 Y1 X2 Y2 SECONDS or TARGET DX DY SECONDS"},
      {"drag A 1 2 1e9", "drag needs"},
      {"pinch 1 2 2 7200", "pinch needs"},
      // What a message shows of the line is printable, and cut.
      {"jump\x1b[2J\x07", "line 1: jump\\x1b[2J\\x07: unknown command 'jump\\x1b[2J\\x07'"},
      {"tap \xff\xfe 1", "line 1: tap \\xff\\xfe 1: tap needs"},
  };
  for (const auto& c : cases) {
    auto r = Parse(c.script);
    EXPECT_NE(r.error.find(c.error), std::string::npos) << c.script << " -> " << r.error;
    EXPECT_TRUE(r.commands.empty()) << c.script;
  }
}

// The mark's three bytes have to be skipped, or they would become part of the first word and
// "frames" would be an unknown command.
TEST(ScriptParse, AByteOrderMarkAndAHugeLine) {
  auto r = Parse(
      "\xEF\xBB\xBF"
      "frames 1\n");
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.commands.size(), 1u);
  EXPECT_EQ(r.commands[0].op, Op::Frames);

  // The command word and its space are 5 bytes, which with ten million x's makes the 10000005
  // bytes the message must report in place of the full line.
  const std::string huge = "jump " + std::string(10'000'000, 'x');
  r = Parse(huge);
  EXPECT_LT(r.error.size(), 1000u) << "a 10 MB line is not echoed whole";
  EXPECT_NE(r.error.find("(10000005 bytes)"), std::string::npos) << r.error.substr(0, 300);
  // Valid UTF-8 stays as it is.
  EXPECT_EQ(Printable("Élodie 🌸", 100), "Élodie 🌸");
}

TEST(ScriptParse, CommentsAndBlankLines) {
  auto r = Parse("\r\n# only a comment\n   \n  # indented\nframes 1 # trailing\r\n#\n");
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.commands.size(), 1u);
  // Lines are counted before comments and blanks are dropped: four lines without a command come
  // first. The text kept for messages has neither the trailing comment nor the carriage return.
  EXPECT_EQ(r.commands[0].line, 5);
  EXPECT_EQ(r.commands[0].text, "frames 1");
}

// ---- the runner on a headless engine ---------------------------------------------------

class RunnerTest : public ::testing::Test {
 protected:
  // Each test gets a fresh engine on its own temporary folder, which serves as both of the
  // engine's directories. The component kinds are registered before the scene that names them is
  // built.
  void SetUp() override {
    log::SetEcho(false);
    RegisterUiComponents();
    engine =
        std::make_unique<Engine>(backend, EngineConfig{dir.path().string(), dir.path().string()});
    InstallUi(*engine);
    // Positions count from the middle of a 1920 x 1080 canvas with y upwards, so Play at (-400, 0)
    // is pixel (560, 540). Popup starts inactive and is toggled by Play or Row3, which makes it
    // the sign that a tap arrived. The grid's rows are 100 high in a view of 200, so Row3, 300
    // below the top, begins out of sight.
    engine->SetScene(BuildScene(JsonDoc::Parse(R"({"scene": "Menu", "objects": [
      {"name": "Actions", "components": [{"kind": "UiActions"}]},
      {"name": "Play", "position": [-400, 0], "components": [
        {"kind": "Sprite", "size": [200, 100]},
        {"kind": "Button", "size": [200, 100], "onClick": [
          {"target": "/Actions", "kind": "UiActions", "op": "Toggle", "arg": "/Popup"}]}],
       "children": [{"name": "Caption", "components": [{"kind": "Label", "text": "Play"}]}]},
      {"name": "Popup", "active": false, "components": [{"kind": "Label", "text": "Hi"}]},
      {"name": "Field", "position": [0, -300], "components": [
        {"kind": "TextInput", "size": [400, 80]}]},
      {"name": "Volume", "position": [0, 300], "components": [
        {"kind": "Slider", "size": [400, 40], "value": 0}]},
      {"name": "List", "position": [600, 0], "components": [
        {"kind": "ScrollView", "size": [200, 200], "content": "./Inner"}],
       "children": [{"name": "Inner", "position": [-100, 100], "components": [
         {"kind": "Grid", "columns": 1, "cellSize": [200, 100], "spacing": [0, 0]}],
        "children": [{"name": "Row0"}, {"name": "Row1"}, {"name": "Row2"},
                     {"name": "Row3", "components": [{"kind": "Sprite", "size": [200, 100]},
                      {"kind": "Button", "size": [200, 100], "onClick": [
          {"target": "/Actions", "kind": "UiActions", "op": "Toggle", "arg": "/Popup"}]}]}]}]}
    ]})"),
                                "Menu.json", engine->resources()));
    // One frame passes before any script, so the first step meets a scene that has already been
    // updated once.
    engine->Frame();
  }

  // Runs a script to its end (or failure); returns the runner's final state.
  Runner::State RunScript(const std::string& text, int maxFrames = 2000) {
    // Each round steps the runner and then runs a frame, so input queued by a step is handled
    // before the next step checks its effect. The engine is kept between calls: a popup opened by
    // one script is still open for the next one in the same test.
    auto parsed = Parse(text);
    EXPECT_EQ(parsed.error, "");
    // Only the shots are cleared here. The touches in injected add up over calls, so a test that
    // counts them for a second script clears them itself.
    shots.clear();
    // Held in a member rather than a local, so that a test can still read failure() after the run
    // has ended.
    runner = std::make_unique<Runner>(
        std::move(parsed.commands),
        [this](std::vector<Touch> t, std::vector<KeyPress> k) {
          // Recorded as a copy first, because the next line moves the touches away.
          injected.push_back(t);
          backend.QueueTouches(std::move(t));
          for (KeyPress& key : k) {
            // Typed text carries a string and has a queue call of its own; other keys go in as a
            // key code with the shift state.
            if (key.key == Key::Text) {
              backend.QueueText(std::move(key.text));
            } else {
              backend.QueueKey(key.key, key.shift);
            }
          }
        },
        [this](const std::string& path) {
          // No picture is written. The path is noted, and the empty string returned tells the
          // runner that there was no error.
          shots.push_back(path);
          return std::string();
        });
    for (int i = 0; i < maxFrames; ++i) {
      auto state = runner->Step(*engine);
      if (state != Runner::State::Running) return state;
      engine->Frame();
    }
    // The frames ran out before the script did. Callers expect Finished or Failed, so a script
    // that hangs fails its test instead of blocking it.
    return Runner::State::Running;
  }

  // Members are destroyed in reverse order: the engine goes before the backend it was built on,
  // and the folder goes last.
  e2e::TempDir dir;
  HeadlessBackend backend;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<Runner> runner;
  // One entry for each call of the input callback, holding the fingers of that call.
  std::vector<std::vector<Touch>> injected;
  std::vector<std::string> shots;
};

// Popup is followed through three taps: by name it opens, by the operation a button calls it
// closes, by pixel it opens again. Play has no label of its own, so "expect-text Play Play" also
// shows that the text is taken from its child Caption.
TEST_F(RunnerTest, TapsReachTheUiAndExpectationsHold) {
  EXPECT_EQ(RunScript("expect-hidden Popup\n"
                      "tap Play\n"
                      "expect-shown Popup\n"
                      "expect-text Popup Hi\n"
                      "expect-text Play Play\n"
                      "tap #UiActions.Toggle\n"
                      "expect-hidden Popup\n"
                      "tap 560 540\n"  // Play's centre in canvas pixels
                      "expect-shown Popup\n"
                      "expect-scene Menu\n"
                      "shot a.png\n"),
            Runner::State::Finished)
      << runner->failure();
  EXPECT_EQ(shots, std::vector<std::string>{"a.png"});
}

// A failure gives the line number, the line and the reason. The cases share one scene, and none of
// them gets as far as a tap, so Popup is still hidden for the check at the end.
TEST_F(RunnerTest, AFailedLineStopsTheRunAndIsNamed) {
  struct Case {
    const char* script;
    const char* failure;
  } cases[] = {
      {"frames 1\nexpect-shown Popup\nquit",
       "line 2: expect-shown Popup: no shown object named \"Popup\""},
      {"expect-hidden Play", "line 1: expect-hidden Play: Play is shown"},
      {"expect-scene Game", "line 1: expect-scene Game: the scene is \"Menu\""},
      {"expect-text Play Stop", "line 1: expect-text Play Stop: the text is \"Play\""},
      {"expect-text Volume 1", "line 1: expect-text Volume 1: Volume has no label or text input"},
      {"tap Missing", "line 1: tap Missing: no shown object named \"Missing\""},
      {"tap @Nothing.x", "no component kind Nothing"},
      {"tap @ScrollView.size", "ScrollView.size does not refer to an object"},
      {"tap @ScrollView.nope", "ScrollView has no field nope"},
      {"tap @Slider.onValueChanged", "does not refer to an object"},
      {"tap #UiActions.Show", "no shown button calls UiActions.Show"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RunScript(c.script), Runner::State::Failed) << c.script;
    EXPECT_NE(runner->failure().find(c.failure), std::string::npos)
        << c.script << " -> " << runner->failure();
  }
  // Nothing after the failed line ran.
  EXPECT_EQ(RunScript("expect-shown Nope\ntap Play"), Runner::State::Failed);
  // Had the second line run, its tap on Play would have opened Popup and this lookup would find
  // it.
  EXPECT_FALSE(engine->scene().FindByName("Popup", true));
}

// The target leads to the object that the field points at, here "./Inner", and not to List, which
// owns the scroll view.
TEST_F(RunnerTest, FieldTargetsFollowTheReference) {
  std::string why;
  Object* o = Resolve(*engine, Parse("tap @ScrollView.content").commands[0].target, &why);
  ASSERT_NE(o, nullptr) << why;
  EXPECT_EQ(o->name(), "Inner");
}

TEST_F(RunnerTest, WaitRunsGameTimeAndQuitEndsEarly) {
  double t0 = engine->time();
  // The expectation after quit could not hold, so Finished shows that it was never reached.
  EXPECT_EQ(RunScript("wait 2\nquit\nexpect-shown Nope"), Runner::State::Finished);
  // A wait ends on a whole frame, so the time may be off by up to one and a half frames, which is
  // 25 ms at 60 frames a second.
  EXPECT_NEAR(engine->time() - t0, 2.0, 1.5 / engine->targetFrameRate());
  uint64_t f0 = engine->frameCount();
  EXPECT_EQ(RunScript("frames 7"), Runner::State::Finished);
  // An exact count: the step that reports Finished must not cost a further frame.
  EXPECT_EQ(engine->frameCount() - f0, 7u);
}

// The slider is 400 wide and centred on pixel (960, 240), so the drag from x 760 to 1160 covers
// its full length and takes the value from 0 to 1.
TEST_F(RunnerTest, DragsAndPinchesAreFingerSequences) {
  // Drag the slider's knob from its left end to the right end.
  EXPECT_EQ(RunScript("drag 760 240 1160 240 0.5"), Runner::State::Finished) << runner->failure();
  auto* slider = engine->scene().Find("Volume")->Get<Slider>();
  EXPECT_NEAR(slider->value, 1.f, 0.01f);
  ASSERT_GE(injected.size(), 3u);
  EXPECT_EQ(injected.front()[0].phase, TouchPhase::Began);
  EXPECT_EQ(injected.back()[0].phase, TouchPhase::Ended);
  // One touch going down, one lifting, and one entry for each frame of the half second between: 2
  // + 30 at 60 frames a second.
  EXPECT_EQ(injected.size(), 2u + static_cast<size_t>(0.5 * engine->targetFrameRate()));

  injected.clear();
  EXPECT_EQ(RunScript("pinch 960 540 2 0.2"), Runner::State::Finished);
  ASSERT_GE(injected.size(), 3u);
  // The first and last entries are left out, since there the fingers go down and lift instead of
  // moving.
  for (size_t i = 1; i + 1 < injected.size(); ++i) {
    ASSERT_EQ(injected[i].size(), 2u);
    EXPECT_EQ(injected[i][0].phase, TouchPhase::Moved);
    EXPECT_EQ(injected[i][1].phase, TouchPhase::Moved);
    // Apart: the left finger moves left, the right one right.
    EXPECT_LT(injected[i][0].deltaPosition.x, 0);
    EXPECT_GT(injected[i][1].deltaPosition.x, 0);
  }
  float startSpan = injected.front()[1].position.x - injected.front()[0].position.x;
  float endSpan = injected.back()[1].position.x - injected.back()[0].position.x;
  // The factor is the ratio of the distances between the two fingers: with 2 they end twice as far
  // apart as they began.
  EXPECT_NEAR(endSpan / startSpan, 2.f, 0.01f);

  injected.clear();
  EXPECT_EQ(RunScript("double-tap 960 540"), Runner::State::Finished);
  // Two presses and two lifts, so index 2 is the second press, the one that must carry a tap count
  // of 2.
  ASSERT_EQ(injected.size(), 4u);
  EXPECT_EQ(injected[2][0].tapCount, 2);
}

TEST(ScriptParse, WindowsLayoutsAndFingers) {
  auto r = Parse(
      "window 844 390\nexpect-layout compact\nexpect-finger-sized\nscroll-to Row3\n"
      "expect-fit-turned\n");
  ASSERT_EQ(r.error, "");
  const auto& c = r.commands;
  EXPECT_EQ(c[0].op, Op::Window);
  EXPECT_EQ(c[0].a, (Vec2{844, 390}));
  EXPECT_EQ(c[1].arg, "compact");
  EXPECT_EQ(c[2].op, Op::ExpectFingerSized);
  EXPECT_EQ(c[3].target.name, "Row3");
  // Checked here, then turned to each shape in turn and checked again, all of line 5.
  ASSERT_EQ(c.size(), 4u + 2 + 3 * 5);
  std::vector<std::string> layouts;
  for (size_t i = 4; i < c.size(); ++i) {
    EXPECT_EQ(c[i].line, 5);
    if (c[i].op == Op::ExpectLayout) layouts.push_back(c[i].arg);
  }
  EXPECT_EQ(layouts, (std::vector<std::string>{"compact", "upright", "roomy"}));
  // "window 50 50" has the right form and is refused for its size; the others lack an argument or
  // have one too many.
  for (const char* bad :
       {"window 50 50", "window 844", "expect-layout", "scroll-to", "expect-fit-turned now"}) {
    SCOPED_TRACE(bad);
    EXPECT_NE(Parse(bad).error, "");
  }
}

// The checks run at 1920 x 1080 first, then at a phone's size, then at the first size again. The
// phone part needs a runner of its own, because RunScript gives its runner no way to resize.
TEST_F(RunnerTest, TurningTheWindowMeasuringControlsAndScrollingToOne) {
  // Controls made for a desktop window are too small on a phone, and are named.
  EXPECT_EQ(RunScript("expect-finger-sized"), Runner::State::Finished) << runner->failure();
  runner.reset();
  auto parsed = Parse("window 390 844\nframes 1\nexpect-finger-sized");
  std::vector<Vec2> resized;
  Runner turning(
      std::move(parsed.commands), [](std::vector<Touch>, std::vector<KeyPress>) {},
      [](const std::string&) { return std::string(); });
  // Stands in for a real window: it notes the size asked for and hands it to the backend. The
  // empty string means that the resize worked.
  turning.SetResize([&](Vec2 size) {
    resized.push_back(size);
    backend.SetScreenSize(size);
    return std::string();
  });
  Runner::State state = Runner::State::Running;
  // Ten frames are ample for three commands, and the limit keeps a runner that never ends from
  // hanging the test.
  for (int i = 0; i < 10 && state == Runner::State::Running; ++i) {
    state = turning.Step(*engine);
    engine->Frame();
  }
  EXPECT_EQ(state, Runner::State::Failed);
  EXPECT_EQ(resized, (std::vector<Vec2>{Vec2{390, 844}}));
  // The canvas shrinks to the window's width: 390 / 1920 is about 0.203, so Play's 200 x 100
  // becomes 40.6 x 20.3, which is reported rounded.
  EXPECT_NE(turning.failure().find("/Play is 41 x 20 points, less than a finger"),
            std::string::npos)
      << turning.failure();
  // Back to the first size, with a frame to take it up, so that the scripts below run on the
  // layout the scene was made for.
  backend.SetScreenSize({1920, 1080});
  engine->Frame();
  // Without a way to resize the window, the run says so.
  EXPECT_EQ(RunScript("window 844 390"), Runner::State::Failed);
  EXPECT_NE(runner->failure().find("cannot be resized"), std::string::npos);
  // A row below the scroll view's window comes into view, where a tap reaches it.
  EXPECT_EQ(RunScript("scroll-to Row3\ntap Row3\nexpect-shown Popup"), Runner::State::Finished)
      << runner->failure();
  EXPECT_EQ(RunScript("scroll-to Play"), Runner::State::Failed);
  EXPECT_NE(runner->failure().find("Play is in no scroll view"), std::string::npos);
}

// The tap comes first because typed text goes to the field that has the focus. Backspace takes the
// whole é, though it is two bytes. From the end of "Ann ", two steps left put the caret between
// the n's, so x gives "Anxn ". Shift and two steps right select "n ", which yz replaces, leaving
// "Anxyz".
TEST_F(RunnerTest, TypingGoesIntoTheFocusedField) {
  EXPECT_EQ(
      RunScript("tap Field\ntype Ann é\nexpect-text Field \"Ann é\"\nkey backspace\n"
                "expect-text Field \"Ann \"\nkey left 2\ntype x\nexpect-text Field \"Anxn \"\n"
                "key shift+right 2\ntype yz\nexpect-text Field Anxyz"),
      Runner::State::Finished)
      << runner->failure();
}

}  // namespace
}  // namespace pw::script
