/*
 * Reads a test script into a list of commands and plays it against the running engine, one frame
 * at a time. Parse checks the whole text first and gives either commands or the first error, so a
 * bad line stops the run before anything is played. Runner::Step is meant to be called before each
 * engine frame: it hands over queued input or counts down a wait, and only when nothing is left of
 * either does it let Run carry out the next command. Run finds objects through Resolve at that
 * moment, and Gesture turns taps, drags and pinches into the queued frames of touches. The first
 * failure is kept, and later steps go on reporting it.
 */
#include "app/script.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>

#include "platform/engine/registry.hpp"
#include "platform/engine/utf8.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/ui_system.hpp"
#include "platform/ui/widgets.hpp"
#include "scene/surprise.hpp"

namespace pw::script {

// ---- parsing ----------------------------------------------------------------------------

namespace {

// One word of a line. The value has its quotes and escapes already resolved, while begin and end
// span the raw text, quotes included, so that a part of the line can be cut out as written.
struct Token {
  std::string value;
  bool quoted = false;
  size_t begin = 0, end = 0;  // span in the line
};

// Splits a line into words and quoted strings; stops at a comment. Returns an error text.
std::string Tokenize(std::string_view line, std::vector<Token>& out) {
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i >= line.size()) break;
    // A '#' opens a comment at the start of a line or before a space. Elsewhere it belongs to the
    // word, because "tap #Kind.Op" uses it to name a target.
    if (line[i] == '#' && (i + 1 >= line.size() ||
                           std::isspace(static_cast<unsigned char>(line[i + 1])) || out.empty()))
      break;  // a comment
    Token t;
    t.begin = i;
    if (line[i] == '"') {
      t.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\' && i < line.size()) {
          char n = line[i++];
          t.value += n == 'n' ? '\n' : n == 't' ? '\t' : n;
        } else {
          t.value += c;
        }
      }
      if (!closed) return "a quote is not closed";
    } else {
      // A quote inside an unquoted word is an ordinary character. A closing quote does end its
      // token, so "a"b makes two tokens.
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
        t.value += line[i++];
    }
    t.end = i;
    out.push_back(std::move(t));
  }
  return {};
}

// Longer than this is a typing slip, not a test: a wait or drag that long would hang the
// run or queue a frame for every step of it.
constexpr double kMaxSeconds = 3600;
// Limits the script text quoted in a message; the reason after it may be four times as long, 640
// bytes.
constexpr size_t kMaxShown = 160;

// The whole unquoted word must be a number: "5x" is refused although from_chars reads the 5, so
// out counts only when this returns true. from_chars also accepts "inf" and "nan", which the last
// test turns away.
bool Number(const Token& t, double& out) {
  if (t.quoted) return false;
  const char* b = t.value.data();
  const char* e = b + t.value.size();
  auto [p, ec] = std::from_chars(b, e, out);
  return ec == std::errc() && p == e && std::isfinite(out);
}

// Splits "@Kind.member" and "#Kind.member" at the first dot, and both sides must have text: "@.x"
// and "@A." are taken as plain names. Quotes force a plain name, for objects whose own name looks
// like one of these forms.
Target MakeTarget(const Token& t) {
  Target target;
  target.text = t.quoted ? '"' + t.value + '"' : t.value;
  const std::string& v = t.value;
  auto dot = v.find('.');
  if (!t.quoted && v.size() > 1 && (v[0] == '@' || v[0] == '#') && dot != std::string::npos &&
      dot > 1 && dot + 1 < v.size()) {
    target.kind = v[0] == '@' ? Target::Kind::Field : Target::Kind::Operation;
    target.name = v.substr(1, dot - 1);
    target.member = v.substr(dot + 1);
  } else {
    target.name = v;
  }
  return target;
}

// The text argument: one quoted string, or the rest of the line as written.
std::string RestText(std::string_view line, const std::vector<Token>& toks, size_t from) {
  // In "type a   b" the inner spaces are kept, as the raw line is cut from the first token to the
  // last. With more than one token the quotes stay in the text too: "x" y is returned with its
  // quote marks.
  if (from >= toks.size()) return {};
  if (toks.size() == from + 1 && toks[from].quoted) return toks[from].value;
  return std::string(line.substr(toks[from].begin, toks.back().end - toks[from].begin));
}

// Sets shift from the "shift+" prefix even when the name is then not found; k is written only on a
// match.
bool KeyNamed(std::string_view name, pw::Key& k, bool& shift) {
  static const std::pair<const char*, pw::Key> names[] = {{"back", pw::Key::Back},
                                                          {"enter", pw::Key::Enter},
                                                          {"backspace", pw::Key::Backspace},
                                                          {"delete", pw::Key::Delete},
                                                          {"tab", pw::Key::Tab},
                                                          {"left", pw::Key::Left},
                                                          {"right", pw::Key::Right},
                                                          {"up", pw::Key::Up},
                                                          {"down", pw::Key::Down},
                                                          {"home", pw::Key::Home},
                                                          {"end", pw::Key::End},
                                                          {"undo", pw::Key::Undo},
                                                          {"redo", pw::Key::Redo},
                                                          {"selectall", pw::Key::SelectAll},
                                                          {"copy", pw::Key::Copy},
                                                          {"cut", pw::Key::Cut}};
  shift = name.starts_with("shift+");
  if (shift) name.remove_prefix(6);
  for (auto& [n, key] : names)
    if (name == n) return k = key, true;
  return false;
}

}  // namespace

// Makes text fit for a terminal message. The limit is tested before each piece is added, so the
// last escape or UTF-8 sequence is never cut in half and the result may run a few bytes over. Cut
// text ends with its full size in bytes.
std::string Printable(std::string_view text, size_t limit) {
  std::string out;
  size_t i = 0;
  for (; i < text.size() && out.size() < limit; ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    // Valid UTF-8 sequences stay as they are; anything else that a terminal would act on
    // or garble is shown as \xNN.
    const size_t n = c >= 0x80 ? DecodeUtf8At(text, i).length : 0;
    if (n > 0) {
      out.append(text, i, n);
      // The loop's own ++i steps over the last byte of the sequence.
      i += n - 1;
    } else if (c < 0x20 || c >= 0x7F) {
      static const char* hex = "0123456789abcdef";
      out += "\\x";
      // The high four bits, then the low four: byte 0x1B gives 1 and b, shown as \x1b.
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  if (i < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

// Stops at the first bad line. The result then holds an error and no commands, so a caller cannot
// play half a script.
ParseResult Parse(std::string_view text) {
  ParseResult result;
  // A byte order mark, as some editors write one.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  int lineNo = 0;
  size_t pos = 0;
  // The <= lets a last line without a newline, or an empty text, have its turn; after it pos is
  // set to size + 1, which ends the loop.
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    std::string_view line =
        text.substr(pos, nl == std::string_view::npos ? text.size() - pos : nl - pos);
    pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    ++lineNo;
    // Files with CRLF line ends leave a carriage return here, which would otherwise be part of the
    // quoted line in messages.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    std::vector<Token> toks;
    std::string err = Tokenize(line, toks);
    // Gives back a copy of the result, so each branch below can end the parse with "return
    // fail(...)".
    auto fail = [&](const std::string& why) {
      std::string shown(line);
      while (!shown.empty() && std::isspace(static_cast<unsigned char>(shown.back())))
        shown.pop_back();
      size_t start = shown.find_first_not_of(" \t");
      shown = start == std::string::npos ? std::string() : shown.substr(start);
      result.error = "line " + std::to_string(lineNo) + ": " + Printable(shown, kMaxShown) + ": " +
                     Printable(why, 4 * kMaxShown);
      result.commands.clear();
      return result;
    };
    if (!err.empty()) return fail(err);
    if (toks.empty()) continue;

    Command c;
    c.line = lineNo;
    // The line as written, without its indent or trailing comment; the runner quotes it when the
    // command fails.
    c.text = std::string(line.substr(toks.front().begin, toks.back().end - toks.front().begin));
    const std::string& name = toks[0].value;
    size_t n = toks.size() - 1;  // arguments
    // Index 0 is the command itself, so i is the argument's number counted from 1. The count n has
    // to be tested first, as the index is not checked.
    auto num = [&](size_t i, double& out) { return Number(toks[i], out); };
    double x = 0, y = 0, x2 = 0, y2 = 0, s = 0;

    if (name == "wait") {
      if (n != 1 || !num(1, s) || s < 0 || s > kMaxSeconds)
        return fail("wait needs SECONDS (0 to 3600)");
      c.op = Op::Wait;
      c.seconds = s;
    } else if (name == "frames") {
      // The upper bound also keeps the conversion to int below within range, and the floor
      // comparison refuses 2.5.
      if (n != 1 || !num(1, s) || s < 0 || s != std::floor(s) || s > 1e7)
        return fail("frames needs a whole number N");
      c.op = Op::Frames;
      c.frames = static_cast<int>(s);
    } else if (name == "tap" || name == "double-tap") {
      c.op = name == "tap" ? Op::Tap : Op::DoubleTap;
      // Two numbers are a point. A single argument is a target even if it is a number, so "tap 5"
      // looks for an object named 5.
      if (n == 2 && num(1, x) && num(2, y)) {
        c.a = {static_cast<float>(x), static_cast<float>(y)};
      } else if (n == 1) {
        c.hasTarget = true;
        c.target = MakeTarget(toks[1]);
      } else {
        return fail(name + " needs X Y or a TARGET");
      }
    } else if (name == "drag") {
      c.op = Op::Drag;
      auto seconds = [&](size_t i) { return num(i, s) && s >= 0 && s <= kMaxSeconds; };
      // The count of arguments tells the two forms apart. In the first, b is the end point; in the
      // second it is an offset from the target, and Gesture goes by hasTarget to know which.
      if (n == 5 && num(1, x) && num(2, y) && num(3, x2) && num(4, y2) && seconds(5)) {
        c.a = {static_cast<float>(x), static_cast<float>(y)};
        c.b = {static_cast<float>(x2), static_cast<float>(y2)};
      } else if (n == 4 && num(2, x2) && num(3, y2) && seconds(4)) {
        c.hasTarget = true;
        c.target = MakeTarget(toks[1]);
        c.b = {static_cast<float>(x2), static_cast<float>(y2)};
      } else {
        return fail("drag needs X1 Y1 X2 Y2 SECONDS or TARGET DX DY SECONDS (0 to 3600)");
      }
      c.seconds = s;
    } else if (name == "pinch") {
      double f = 0;
      if (n != 4 || !num(1, x) || !num(2, y) || !num(3, f) || !num(4, s) || f <= 0 || s < 0 ||
          s > kMaxSeconds)
        return fail("pinch needs X Y FACTOR SECONDS (FACTOR above 0, SECONDS 0 to 3600)");
      c.op = Op::Pinch;
      c.a = {static_cast<float>(x), static_cast<float>(y)};
      c.factor = f;
      c.seconds = s;
    } else if (name == "key") {
      // The count is tested before the name, since toks[1] exists only when there is an argument.
      if (n < 1 || n > 2 || !KeyNamed(toks[1].value, c.key, c.shift))
        return fail(
            "key needs one of back, enter, backspace, delete, tab, left, right, up, down, home, "
            "end, undo, redo, selectall, copy, cut (shift+ before it for Shift), then how often");
      if (n == 2) {
        if (!num(2, s) || s < 1 || s > 100 || s != std::floor(s))
          return fail("key presses: a whole number from 1 to 100");
        c.times = static_cast<int>(s);
      }
      c.op = Op::Key;
    } else if (name == "type") {
      if (n == 0) return fail("type needs TEXT");
      c.op = Op::Type;
      c.arg = RestText(line, toks, 1);
    } else if (name == "scroll-to") {
      if (n != 1) return fail("scroll-to needs one TARGET");
      c.op = Op::ScrollTo;
      c.hasTarget = true;
      c.target = MakeTarget(toks[1]);
    } else if (name == "expect-shown" || name == "expect-hidden") {
      if (n != 1) return fail(name + " needs one TARGET");
      c.op = name == "expect-shown" ? Op::ExpectShown : Op::ExpectHidden;
      c.hasTarget = true;
      c.target = MakeTarget(toks[1]);
    } else if (name == "expect-scene") {
      if (n != 1) return fail("expect-scene needs a scene NAME");
      c.op = Op::ExpectScene;
      c.arg = toks[1].value;
    } else if (name == "expect-text") {
      if (n < 2) return fail("expect-text needs TARGET TEXT");
      c.op = Op::ExpectText;
      c.hasTarget = true;
      c.target = MakeTarget(toks[1]);
      c.arg = RestText(line, toks, 2);
    } else if (name == "expect-translated" || name == "expect-texts-fit" ||
               name == "expect-finger-sized") {
      if (n != 0) return fail(name + " takes nothing");
      c.op = name == "expect-translated"  ? Op::ExpectTranslated
             : name == "expect-texts-fit" ? Op::ExpectTextsFit
                                          : Op::ExpectFingerSized;
    } else if (name == "expect-fit-turned") {
      // This one line becomes 17 commands: two checks at the present size, then a resize, a pause,
      // a layout check and two more checks for each of three sizes. They are copies of c, so a
      // failure in any of them names this line.
      if (n != 0) return fail(name + " takes nothing");
      // The screen on a desktop, then turned to a phone held sideways and upright, and back:
      // at each, its texts fit and its controls are finger-sized.
      const struct {
        float w, h;
        const char* layout;
      } turns[] = {{844, 390, "compact"}, {390, 844, "upright"}, {1920, 1080, "roomy"}};
      auto add = [&](Op op) {
        Command t = c;
        t.op = op;
        result.commands.push_back(t);
      };
      add(Op::ExpectTextsFit);
      add(Op::ExpectFingerSized);
      for (const auto& turn : turns) {
        Command w = c;
        w.op = Op::Window;
        w.a = {turn.w, turn.h};
        result.commands.push_back(w);
        Command f = c;
        f.op = Op::Frames;
        // A check reads what the last frame drew, so frames have to pass between the resize and
        // the checks.
        f.frames = 2;
        result.commands.push_back(f);
        Command l = c;
        l.op = Op::ExpectLayout;
        l.arg = turn.layout;
        result.commands.push_back(l);
        add(Op::ExpectTextsFit);
        add(Op::ExpectFingerSized);
      }
      // The commands are already in the list; going on to the push below would add c itself as one
      // more.
      continue;
    } else if (name == "window") {
      double w, h;
      if (n != 2 || !num(1, w) || !num(2, h) || w < 100 || h < 100 || w > 8192 || h > 8192)
        return fail("window needs a width and a height in points, 100 to 8192");
      c.op = Op::Window;
      c.a = {static_cast<float>(w), static_cast<float>(h)};
    } else if (name == "expect-layout") {
      if (n != 1) return fail("expect-layout needs a layout NAME");
      c.op = Op::ExpectLayout;
      c.arg = toks[1].value;
    } else if (name == "seed") {
      // The number is read as a double, and 2^53 is the bound up to which a double holds every
      // whole number exactly; beyond it a different seed could be used than the one written.
      if (n != 1 || !num(1, s) || s < 0 || s != std::floor(s) || s > 9007199254740992.0)
        return fail("seed needs a whole number N");
      c.op = Op::Seed;
      c.seed = static_cast<uint64_t>(s);
    } else if (name == "language") {
      if (n != 1) return fail("language needs a CODE");
      c.op = Op::Language;
      c.arg = toks[1].value;
    } else if (name == "shot") {
      if (n != 1 || toks[1].value.empty()) return fail("shot needs a FILE");
      c.op = Op::Shot;
      c.arg = toks[1].value;
    } else if (name == "drop") {
      if (n != 1 || toks[1].value.empty()) return fail("drop needs a FILE");
      c.op = Op::Drop;
      c.arg = toks[1].value;
    } else if (name == "quit") {
      if (n != 0) return fail("quit takes nothing");
      c.op = Op::Quit;
    } else {
      return fail("unknown command '" + name + "'");
    }
    result.commands.push_back(std::move(c));
  }
  return result;
}

// ---- targets --------------------------------------------------------------------------------

namespace {

// An object waiting to be destroyed is still found in the scene, but counts as gone.
bool Shown(const Object& o) {
  return o.activeInHierarchy() && !o.pendingDestroy();
}

}  // namespace

// Finds the object a target means in the scene as it is now. Null means not found, with the reason
// in why when the caller gave one. A field may refer to a hidden object, so callers that need a
// visible one still have to test Shown.
Object* Resolve(Engine& engine, const Target& t, std::string* why) {
  auto none = [&](std::string reason) -> Object* {
    if (why) *why = std::move(reason);
    return nullptr;
  };
  Scene& scene = engine.scene();
  switch (t.kind) {
    case Target::Kind::Name: {
      Object* o = scene.FindByName(t.name, true);
      return o ? o : none("no shown object named \"" + t.name + "\"");
    }
    case Target::Kind::Field: {
      const ComponentInfo* info = Registry::Get().Find(t.name);
      if (!info) return none("no component kind " + t.name);
      const FieldInfo* field = info->FindField(t.member);
      if (!field) return none(t.name + " has no field " + t.member);
      // Only fields that refer to an object have this function, so it must be tested before the
      // call further down.
      if (!field->refTarget) return none(t.name + "." + t.member + " does not refer to an object");
      Component* comp = nullptr;
      // ForEach has no early exit, so the test keeps the first component found and passes over the
      // rest.
      scene.ForEach([&](Object& o) {
        if (!comp) comp = FindComponentOfKind(o, *info);
      });
      if (!comp) return none("no " + t.name + " component in scene " + scene.name());
      Object* o = field->refTarget(*comp);
      return o ? o : none(t.name + "." + t.member + " refers to nothing");
    }
    case Target::Kind::Operation: {
      Object* found = nullptr;
      scene.ForEach([&](Object& o) {
        // The returns in here leave only this object's turn, so found is tested again to keep the
        // first match.
        if (found || !Shown(o)) return;
        for (auto& c : o.components())
          if (auto* b = dynamic_cast<Button*>(c.get());
              b && b->isActiveAndEnabled() && b->onClick.Calls(t.name, t.member)) {
            found = &o;
            return;
          }
      });
      return found ? found : none("no shown button calls " + t.name + "." + t.member);
    }
  }
  return nullptr;
}

// ---- running ----------------------------------------------------------------------------------

Touch CanvasTouch(Engine& e, int id, TouchPhase phase, Vec2 canvas, Vec2 canvasDelta, int taps) {
  // The position goes through the camera's two conversions. The movement is a difference, so it
  // needs only the scale and the flip of y: at scale 2, a canvas movement of (10, 5) becomes (20,
  // -10) on the screen.
  Camera& cam = e.camera();
  Touch t;
  t.fingerId = id;
  t.phase = phase;
  t.tapCount = taps;
  t.position = cam.WorldToScreen(cam.ReferenceToWorld(canvas));
  float s = cam.scale();
  t.deltaPosition = {canvasDelta.x * s, -canvasDelta.y * s};  // y up on screen
  return t;
}

Runner::Runner(std::vector<Command> commands, Inject inject, Shoot shoot)
    : commands_(std::move(commands)), inject_(std::move(inject)), shoot_(std::move(shoot)) {}

// Returns false so that Run can end with "return Fail(...)". The text kept here is also the mark
// by which Step knows that the run has failed.
bool Runner::Fail(const Command& c, const std::string& why) {
  failure_ = "line " + std::to_string(c.line) + ": " + Printable(c.text, kMaxShown) + ": " +
             Printable(why, 4 * kMaxShown);
  return false;
}

namespace {

// At a target rate of 60, half a second gives 30 frames. Zero seconds still gives 1, which keeps
// the divisions by n in Gesture from dividing by zero.
int FramesFor(Engine& e, double seconds) {
  return std::max(1, static_cast<int>(std::lround(seconds * e.targetFrameRate())));
}

}  // namespace

// Builds the whole gesture at once, one entry for each frame to come, and Step hands the entries
// over. Screen positions are worked out here with the present camera, so a gesture does not follow
// a target that moves meanwhile. The old queue can be dropped because Step runs a command only
// when it is used up.
void Runner::Gesture(Engine& e, const Command& c, Vec2 from) {
  pending_.clear();
  pendingAt_ = 0;
  auto one = [&](std::vector<Touch> t) { pending_.push_back({std::move(t), {}}); };
  switch (c.op) {
    case Op::Tap:
      // Press and release are separate entries, so the engine runs a frame with the finger down
      // between them.
      one({CanvasTouch(e, 0, TouchPhase::Began, from, {}, 1)});
      one({CanvasTouch(e, 0, TouchPhase::Ended, from, {}, 1)});
      break;
    case Op::DoubleTap:
      // Four frames: press and release with tap count 1, then the same with count 2.
      for (int taps = 1; taps <= 2; ++taps) {
        one({CanvasTouch(e, 0, TouchPhase::Began, from, {}, taps)});
        one({CanvasTouch(e, 0, TouchPhase::Ended, from, {}, taps)});
      }
      break;
    case Op::Drag: {
      // From (100, 200) with b (0, -50), a drag on a target ends at (100, 150); a drag between
      // points ends at b itself.
      Vec2 to = c.hasTarget ? from + c.b : c.b;
      int n = FramesFor(e, c.seconds);
      one({CanvasTouch(e, 0, TouchPhase::Began, from, {}, 1)});
      Vec2 prev = from;
      // Each point is computed from the start, so rounding does not build up, and the last one has
      // f = 1. A drag of 100 units over 0.5 s at rate 60 is 30 moves of about 3.3 units, 32 frames
      // with press and release.
      for (int k = 1; k <= n; ++k) {
        float f = static_cast<float>(k) / static_cast<float>(n);
        Vec2 p = from + (to - from) * f;
        one({CanvasTouch(e, 0, TouchPhase::Moved, p, p - prev, 1)});
        prev = p;
      }
      one({CanvasTouch(e, 0, TouchPhase::Ended, to, {}, 1)});
      break;
    }
    case Op::Pinch: {
      // Two fingers on a horizontal line through the centre.
      constexpr float kStartHalfSpan = 150.f;
      // A factor of 2 takes the half span from 150 to 300. A factor of 0.01 would give 1.5 and is
      // raised to 5, so the two fingers never meet.
      float endHalf = std::max(5.f, kStartHalfSpan * static_cast<float>(c.factor));
      int n = FramesFor(e, c.seconds);
      auto pair = [&](TouchPhase ph, float half, float dHalf) {
        // The fingers move by the same amount in opposite directions, which keeps the centre where
        // it is.
        return std::vector<Touch>{CanvasTouch(e, 0, ph, {from.x - half, from.y}, {-dHalf, 0}, 1),
                                  CanvasTouch(e, 1, ph, {from.x + half, from.y}, {dHalf, 0}, 1)};
      };
      one(pair(TouchPhase::Began, kStartHalfSpan, 0));
      float prev = kStartHalfSpan;
      for (int k = 1; k <= n; ++k) {
        float half = kStartHalfSpan +
                     (endHalf - kStartHalfSpan) * static_cast<float>(k) / static_cast<float>(n);
        one(pair(TouchPhase::Moved, half, half - prev));
        prev = half;
      }
      one(pair(TouchPhase::Ended, endHalf, 0));
      break;
    }
    default:
      break;
  }
}

// Carries out one command. True means that it was accepted, not that its effect is over: input and
// waits are only set up here, and Step works them off before it runs the next command. False means
// that failure_ has been filled in.
bool Runner::Run(Engine& e, const Command& c) {
  Object* target = nullptr;
  std::string why;
  // Finds the target and requires it to be visible; on false the failure is already recorded, so
  // the callers just return.
  auto needShown = [&]() {
    target = Resolve(e, c.target, &why);
    if (!target) return Fail(c, why);
    if (!Shown(*target)) return Fail(c, c.target.text + " is not shown");
    return true;
  };
  switch (c.op) {
    case Op::Wait:
      // Counted in the engine's time, not the wall clock.
      waitUntil_ = e.time() + c.seconds;
      return true;
    case Op::Frames:
      waitFrames_ = c.frames;
      return true;
    case Op::Tap:
    case Op::DoubleTap:
    case Op::Drag: {
      Vec2 from = c.a;
      if (c.hasTarget) {
        if (!needShown()) return false;
        // Turned into canvas coordinates, the units in which a script gives its points, so Gesture
        // treats both forms alike.
        from = e.camera().WorldToReference(target->position().xy());
      }
      Gesture(e, c, from);
      return true;
    }
    case Op::Pinch:
      Gesture(e, c, c.a);
      return true;
    case Op::Key:
      // The repeated presses go into a single frame: "key left 3" is one entry with three key
      // presses, not three frames.
      pending_ = {
          {{}, std::vector<KeyPress>(static_cast<size_t>(c.times), KeyPress(c.key, c.shift))}};
      pendingAt_ = 0;
      return true;
    case Op::Type:
      pending_ = {{{}, {KeyPress::Typed(c.arg)}}};
      pendingAt_ = 0;
      return true;
    case Op::ScrollTo: {
      if (!needShown()) return false;
      ScrollView* around = ScrollView::Around(*target);
      if (!around) return Fail(c, c.target.text + " is in no scroll view");
      // Nothing is queued here, so Step may go on to the next command without a frame in between.
      around->ScrollToShow(*target);
      return true;
    }
    case Op::ExpectShown:
      return needShown();
    case Op::ExpectHidden:
      // A target that cannot be found counts as hidden, whatever the reason, so why is not
      // reported here.
      target = Resolve(e, c.target, &why);
      if (target && Shown(*target)) return Fail(c, c.target.text + " is shown");
      return true;
    case Op::ExpectScene:
      if (e.scene().name() != c.arg) return Fail(c, "the scene is \"" + e.scene().name() + "\"");
      return true;
    case Op::ExpectText: {
      if (!needShown()) return false;
      // The object's own label or text input, else the first shown label below it (a
      // button's caption).
      const std::string* actual = nullptr;
      // The order matters: a label on the object itself wins over a text input, and labels below
      // it are looked at only when it has neither. The comparison further down is exact, including
      // case and spaces.
      if (auto* l = target->Get<Label>()) {
        actual = &l->text;
      } else if (auto* t = target->Get<TextInput>()) {
        actual = &t->value;
      } else {
        for (Label* l : target->GetInChildren<Label>())
          if (Shown(l->object())) {
            actual = &l->text;
            break;
          }
      }
      if (!actual) return Fail(c, c.target.text + " has no label or text input");
      if (*actual != c.arg) return Fail(c, "the text is \"" + *actual + "\"");
      return true;
    }
    case Op::ExpectTranslated: {
      const bool pseudo = e.texts().language() == "qps";
      // The player's own texts (names, codes, what she types) show as written in every
      // language.
      std::vector<std::string> literal;
      e.scene().ForEach([&](Object& o) {
        if (auto* l = o.Get<Label>(); l && !l->translate) literal.push_back(l->text);
        if (auto* t = o.Get<TextInput>(); t && !t->value.empty()) literal.push_back(t->value);
      });
      std::string bad;
      // Goes by what was drawn in the last frame rather than by the objects, so a text that is not
      // on the screen cannot fail the check.
      for (const DrawCmd& d : e.drawList().cmds) {
        if (d.kind != DrawCmd::Kind::Text) continue;
        // Texts without letters, such as a bare number, have nothing to translate. The unsigned
        // parameter matters because isalpha is undefined for negative values, which the bytes of
        // UTF-8 text may be.
        bool letters = std::any_of(d.text.begin(), d.text.end(),
                                   [](unsigned char ch) { return std::isalpha(ch) != 0; });
        // The languages are named in their own words in every language.
        bool languageName = std::any_of(Texts::Offered().begin(), Texts::Offered().end(),
                                        [&](const Texts::Language& l) { return l.name == d.text; });
        // A field may show only part of a long value.
        bool own = std::any_of(literal.begin(), literal.end(), [&](const std::string& t) {
          // The drawn text is looked for inside the player's text, not the other way round: "Anna"
          // drawn from the value "Annabel" passes.
          return t.find(d.text) != std::string::npos;
        });
        if (!letters || languageName || own) continue;
        // A text shown in English where the language has it, or (in the pseudo-language,
        // which has every text) one that was never looked up.
        bool untranslated =
            pseudo ? d.text.find('[') == std::string::npos : e.texts().Translates(d.text);
        if (untranslated) bad += (bad.empty() ? "\"" : ", \"") + d.text + "\"";
      }
      if (!bad.empty()) return Fail(c, "not in " + e.texts().language() + ": " + bad);
      return true;
    }
    case Op::ExpectTextsFit: {
      std::string bad;
      for (const std::string& t : e.backend().OverflowingTexts(e.drawList()))
        bad += (bad.empty() ? "\"" : ", \"") + t + "\"";
      if (!bad.empty()) return Fail(c, "does not show whole in its box: " + bad);
      return true;
    }
    case Op::ExpectFingerSized: {
      std::vector<std::string> faults = FingerFaults(e);
      if (faults.empty()) return true;
      std::string all = faults[0];
      // At most six faults are spelled out: of eight, the message lists six and ends with "and 2
      // more".
      for (size_t i = 1; i < faults.size() && i < 6; ++i) all += "; " + faults[i];
      if (faults.size() > 6) all += "; and " + std::to_string(faults.size() - 6) + " more";
      return Fail(c, "not finger-sized: " + all);
    }
    case Op::Window: {
      // The resize and screenshot callbacks both return an error text, empty on success. A
      // callback that was not set fails the command instead of letting it pass unseen.
      std::string err = resize_ ? resize_(c.a) : "the window cannot be resized here";
      if (!err.empty()) return Fail(c, err);
      return true;
    }
    case Op::ExpectLayout:
      if (e.layout().name != c.arg) return Fail(c, "the layout is \"" + e.layout().name + "\"");
      return true;
    case Op::Language:
      e.SetLanguage(c.arg);
      return true;
    case Op::Seed:
      SurpriseMe::Seed(c.seed);
      return true;
    case Op::Shot: {
      std::string err = shoot_ ? shoot_(c.arg) : "screenshots are not available";
      if (!err.empty()) return Fail(c, err);
      return true;
    }
    case Op::Drop:
      if (!drop_) return Fail(c, "dropping files is not available");
      drop_(c.arg);
      return true;
    case Op::Quit:
      // Skips the commands that are left; Step then finds the list used up and reports Finished,
      // not a failure.
      next_ = commands_.size();
      return true;
  }
  return true;
}

// Running means "let the engine run a frame, then call again". Commands that need no frame, such
// as most checks, follow one another within a single call. The order of the tests is the rule of
// the runner: queued input first, then waits, then loading, and only then the next command. Once
// finished, a further call reports Finished again.
Runner::State Runner::Step(Engine& e) {
  if (!failure_.empty()) return State::Failed;
  for (;;) {
    if (pendingAt_ < pending_.size()) {
      // The index moves on before the touches and keys are moved out, so an emptied entry is not
      // handed over a second time.
      Frame& f = pending_[pendingAt_++];
      inject_(std::move(f.touches), std::move(f.keys));
      return State::Running;
    }
    if (waitFrames_ > 0) {
      // One count for each call: "frames 2" returns Running twice, and the next command runs on
      // the third call.
      --waitFrames_;
      return State::Running;
    }
    if (waitUntil_ >= 0) {
      // The small margin absorbs rounding in a time added up from many steps, which could
      // otherwise cost an extra frame. "wait 0" passes straight through.
      if (e.time() + 1e-9 < waitUntil_) return State::Running;
      // A negative value stands for no wait.
      waitUntil_ = -1;
    }
    // What a check sees is the screen as the player will have it.
    if (e.backend().StillLoading()) return State::Running;
    // Tested after the input and the waits, so the last command of a script is played out before
    // the run ends.
    if (next_ >= commands_.size()) return State::Finished;
    // The index is advanced before Run, because quit sets it to the end of the list and that must
    // not be undone.
    const Command& c = commands_[next_++];
    line_ = c.line;
    if (!Run(e, c)) return State::Failed;
  }
}

}  // namespace pw::script
