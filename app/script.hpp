#pragma once
// Scripted runs: one command a line, for end-to-end tests, demos and bug reports.
//
//   wait SECONDS            let game time pass
//   frames N                run N frames
//   tap X Y | tap TARGET    press and release (a TARGET at its centre)
//   double-tap X Y | double-tap TARGET
//   drag X1 Y1 X2 Y2 SECONDS | drag TARGET DX DY SECONDS
//   pinch X Y FACTOR SECONDS  two fingers about X Y, apart when FACTOR > 1
//   key NAME [TIMES]        a key (back, enter, backspace, delete, tab, left, right, up,
//                           down, home, end, undo, redo, selectall, copy, cut), "shift+"
//                           before it with Shift held; TIMES presses all in one frame
//   type TEXT               into the focused text input
//   scroll-to TARGET        the scroll view around TARGET scrolls until it is in view, as a
//                           finger would drag it (a layout shows fewer items at a time)
//   expect-shown TARGET | expect-hidden TARGET | expect-scene NAME
//   expect-text TARGET TEXT the label's or text input's text is exactly TEXT
//   expect-translated       every text on screen is in the current language (in the
//                           pseudo-language "qps": every text with letters is bracketed)
//   expect-texts-fit        every text on screen shows whole: inside its box, no word
//                           broken over two lines, no letter that no font has
//   expect-finger-sized     every control a finger can press now is at least 44 points
//                           on its smaller side, and none lies over another
//   window W H              the window becomes W x H points (a phone turned: 844 390,
//                           390 844); the scene is placed for the layout that fits
//   expect-fit-turned       expect-texts-fit and expect-finger-sized here, then on a phone
//                           held sideways (844 x 390), upright (390 x 844) and back on a
//                           1920 x 1080 window: the screen turned live, each time
//   expect-layout NAME      the scene is placed for that layout (roomy, compact, upright)
//   language CODE           switch to a language as Settings does ("de", "qps"; "" follows
//                           the system)
//   seed N                  "surprise me" deals the outfits of seed N from here on
//   shot FILE               PNG of the window as drawn, at its own pixels (a scripted run
//                           has a 1920 x 1080 window unless --window says otherwise)
//   drop FILE               the file is dropped on the window (in the next frame)
//   quit
//
// Coordinates are canvas pixels from the top-left corner, y down. A TARGET is NAME (the
// first shown object of that name, in hierarchy order), @KIND.FIELD (the object that the
// field FIELD of the first component of kind KIND refers to) or #KIND.OPERATION (the first
// shown button whose click calls OPERATION of a component of kind KIND). Arguments with
// spaces go in double quotes (\" and \\ inside); TEXT may also be the plain rest of the
// line. A line whose first character is '#', and a '#' standing alone as a word, start a
// comment. Game time runs in fixed frames of the game's frame rate, as fast as the machine
// draws them.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine.hpp"

namespace pw::script {

struct Target {
  enum class Kind { Name, Field, Operation };
  Kind kind = Kind::Name;
  std::string name;    ///< object name, or the component kind for Field and Operation
  std::string member;  ///< field or operation name
  std::string text;    ///< as written, for messages
};

enum class Op {
  Wait,
  Frames,
  Tap,
  DoubleTap,
  Drag,
  Pinch,
  Key,
  Type,
  ScrollTo,
  ExpectShown,
  ExpectHidden,
  ExpectScene,
  ExpectText,
  Shot,
  Drop,
  ExpectTranslated,
  ExpectTextsFit,
  ExpectFingerSized,
  Window,
  ExpectLayout,
  Language,
  Seed,
  Quit
};

struct Command {
  Op op = Op::Quit;
  int line = 0;      ///< 1-based line number in the script
  std::string text;  ///< the line as written (without comment), for messages
  bool hasTarget = false;
  Target target;
  Vec2 a, b;  ///< points (tap, drag from/to, pinch centre) or a drag's offset in `b`
  double seconds = 0;
  double factor = 1;
  int frames = 0;
  pw::Key key = pw::Key::Back;
  bool shift = false;  ///< the key with Shift held
  int times = 1;       ///< presses of the key, all in one frame
  std::string arg;     ///< text to type or expect, scene name, file name
  uint64_t seed = 0;
};

struct ParseResult {
  std::vector<Command> commands;
  std::string error;  ///< "line N: TEXT: reason"; empty when the script is fine
};

ParseResult Parse(std::string_view text);

/// `text` as a message may show it: bytes that are not printable (control bytes, invalid
/// UTF-8) as \xNN, and cut after about `limit` bytes with the full length said.
std::string Printable(std::string_view text, size_t limit);

/// A finger at `canvas` (canvas pixels from the top-left, y down) moved by `canvasDelta`
/// since the last frame, in the screen's terms as a backend would hand it over.
Touch CanvasTouch(Engine& e, int id, TouchPhase phase, Vec2 canvas, Vec2 canvasDelta, int taps = 1);

/// The object a target names in the live scene, or nullptr with `why` set.
Object* Resolve(Engine& engine, const Target& target, std::string* why);

/// Runs parsed commands against an engine, one step before each frame.
class Runner {
 public:
  /// Delivers one frame of input to the backend (touch positions in screen pixels).
  using Inject = std::function<void(std::vector<Touch> touches, std::vector<KeyPress> keys)>;
  /// Writes a PNG of the canvas; returns an error text, empty on success.
  using Shoot = std::function<std::string(const std::string& path)>;

  Runner(std::vector<Command> commands, Inject inject, Shoot shoot);
  /// Delivers a file dropped on the window.
  using Drop = std::function<void(const std::string& path)>;
  void SetDrop(Drop drop) { drop_ = std::move(drop); }
  /// Resizes the window to `size` points; returns an error text, empty on success.
  using Resize = std::function<std::string(Vec2 size)>;
  void SetResize(Resize resize) { resize_ = std::move(resize); }

  enum class State { Running, Finished, Failed };
  /// Call once before each frame: runs commands until one needs frames to pass.
  State Step(Engine& engine);
  /// What failed, naming the line.
  const std::string& failure() const { return failure_; }
  /// The line the runner is at (0 before the first).
  int line() const { return line_; }

 private:
  struct Frame {
    std::vector<Touch> touches;
    std::vector<KeyPress> keys;
  };
  bool Run(Engine& engine, const Command& c);  // false: failed
  bool Fail(const Command& c, const std::string& why);
  void Gesture(Engine& engine, const Command& c, Vec2 from);

  std::vector<Command> commands_;
  Inject inject_;
  Shoot shoot_;
  Drop drop_;
  Resize resize_;
  size_t next_ = 0;
  std::vector<Frame> pending_;
  size_t pendingAt_ = 0;
  int waitFrames_ = 0;
  double waitUntil_ = -1;
  int line_ = 0;
  std::string failure_;
};

}  // namespace pw::script
