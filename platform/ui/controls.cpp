/*
 * Implements the touch controls of the UI: each one answers hit tests in world space, turns
 * presses, drags and releases into state changes, and appends draw commands to a sink. Setters
 * store the new state, request a redraw and then run handlers, so a handler reads the new value.
 * The shared UiContext, looked up through the engine at each use, holds the focused text field,
 * the open popup list and the control that is currently reporting. World y grows upwards, so a
 * rectangle's y is its lower edge and rows are placed by subtracting from a top.
 */
#include "platform/ui/controls.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/engine.hpp"
#include "platform/engine/texts.hpp"
#include "platform/engine/utf8.hpp"
#include "platform/ui/layout.hpp"
#include "platform/ui/ui_system.hpp"

namespace pw {

namespace {
// Controls can be changed while no engine exists; the value is then stored and there is nothing to
// redraw.
void Changed() {
  if (Engine::Exists()) Engine::Get().RequestRedraw();
}

// The first drawable component that is a Graphic decides the box. The control's own `size` counts
// only when there is no such component.
Rect OwnBox(const Object& o, Vec2 size) {
  // Asked on every tap for every button: the cached cast, not Get<Graphic>().
  for (auto& c : o.components())
    if (Graphic* g = c->drawable() ? InterfaceOf<Graphic>(*c) : nullptr) return g->WorldBox(o);
  return WorldRect(o, size);
}

DrawCmd Fill(Rect r, Color c, float depth) {
  DrawCmd d;
  d.kind = DrawCmd::Kind::Fill;
  d.rect = r;
  d.color = c;
  d.depth = depth;
  return d;
}

DrawCmd Text(Rect r, std::string text, float size, Color c, float depth, TextAlign align,
             bool wrap) {
  DrawCmd d;
  d.kind = DrawCmd::Kind::Text;
  d.rect = r;
  d.text = std::move(text);
  d.fontSize = size;
  d.color = c;
  d.depth = depth;
  d.align = align;
  d.wrap = wrap;
  return d;
}

/// Runs `fn` with the context's `slot` pointing at `who`, restoring the outer value
/// afterwards, so that handlers can ask which control is reporting even when reports nest.
template <class T, class Fn>
void WithReporter(T* UiContext::*slot, T* who, Fn&& fn) {
  UiContext* ui = UiContext::Current();
  // Without a context the callback still runs; only the question of who is reporting goes
  // unanswered.
  if (!ui) return fn();
  // Kept for nesting: if slider A's handler sets slider B, the slot goes A, B, and back to A while
  // A's remaining handlers run.
  T* outer = ui->*slot;
  ui->*slot = who;
  fn();
  // A handler may have replaced the engine, and with it the context.
  if (UiContext* now = UiContext::Current(); now == ui) ui->*slot = outer;
}

}  // namespace

UiContext* UiContext::Current() {
  if (!Engine::Exists()) return nullptr;
  UiSystem* ui = Engine::Get().GetSystem<UiSystem>();
  return ui ? &ui->context() : nullptr;
}

// ---- Button -------------------------------------------------------------------------

void Button::Start() {
  // Fills in only a missing picture, so one the sprite already has wins. SetNormalPicture, in
  // contrast, replaces whatever is there.
  if (normalPicture)
    if (auto* s = object().Get<Sprite>(); s && !s->picture) s->SetPicture(normalPicture);
}

void Button::SetNormalPicture(PictureRef p) {
  normalPicture = p;
  if (auto* s = object().Get<Sprite>()) s->SetPicture(std::move(p));
  Changed();
}

// Runs the click handlers, then fires the tween triggers on the same object. Handlers may destroy
// the button, so a reference to its object is taken first and no member is touched again until
// that reference has been checked.
void Button::Click() {
  if (!isActiveAndEnabled()) return;
  ObjectRef self = object().ref();
  onClick.Invoke();
  if (!self) return;  // a handler removed the button
  // Collected as references before any is fired: firing could change the component list, which
  // would break a loop running over it directly. Each reference is checked again just before use.
  std::vector<Ref<TweenTrigger>> triggers;
  for (auto& c : object().components())
    if (auto* t = dynamic_cast<TweenTrigger*>(c.get())) triggers.emplace_back(t);
  for (auto& t : triggers)
    if (t && t->isActiveAndEnabled()) t->Fire();
}

bool Button::HitTest(Vec2 world) const {
  return OwnBox(object(), size).Contains(world);
}

void Button::TouchTargets(std::vector<Rect>& out) const {
  out.push_back(OwnBox(object(), size));
}

// The pressed state is cleared and the redraw requested before Click, because a click handler may
// remove the button. A release that no press on this button preceded does not click.
void Button::OnRelease(const PointerEvent&, bool inside) {
  bool was = pressed_;
  pressed_ = false;
  Changed();
  if (was && inside) Click();
}

void TweenTrigger::Fire() {
  for (auto& t : tweens) {
    if (!t) continue;
    if (backwards) {
      t->PlayBackwards();
    } else {
      t->PlayForward();
    }
  }
}

// ---- Slider -------------------------------------------------------------------------

Slider* Slider::Reporting() {
  // Non-null only while a slider's onValueChanged handlers run, since WithReporter restores the
  // slot afterwards.
  UiContext* ui = UiContext::Current();
  return ui ? ui->reportingSlider : nullptr;
}

namespace {
// NaN needs its own test: std::clamp would hand it back unchanged, and as NaN equals nothing,
// SetValue would then report a change on each call. Otherwise 1.4 becomes 1 and -0.2 becomes 0.
float ClampedValue(float v) {
  return std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f);
}
}  // namespace

// Clamps first and compares second, so dragging on past an end reports nothing new. The early
// return also ends the recursion when a handler sets the value it has just been told about.
void Slider::SetValue(float v) {
  v = ClampedValue(v);
  if (v == value) return;
  value = v;
  Changed();
  WithReporter(&UiContext::reportingSlider, this, [&] { onValueChanged.Invoke(); });
}

// Clamps and redraws as SetValue does but runs no handlers, for code that mirrors a value it
// already knows.
void Slider::SetValueWithoutNotify(float v) {
  v = ClampedValue(v);
  if (v == value) return;
  value = v;
  Changed();
}

// How far from the knob's centre a finger still grabs it. The knob is a square as high as the
// slider, hence half the height plus the slop, or half of `touch` if that is more.
float Slider::GrabHalfWidth() const {
  return std::max(WorldRect(object(), size).h * 0.5f + kTouchSlop, touch * 0.5f);
}

bool Slider::HitTest(Vec2 world) const {
  // A knob at either end reaches half its width past the track; a finger a little more.
  // A little slack above and below: the track is thin for a finger.
  return ReachRect().Contains(world);
}

// The slider's box grown by GrabHalfWidth at both ends and by Slack above and below. HitTest and
// KnobReach both build on it, so they agree on the height.
Rect Slider::ReachRect() const {
  Rect r = WorldRect(object(), size);
  const float reach = GrabHalfWidth(), slack = Slack();
  return {r.x - reach, r.y - slack, r.w + 2 * reach, r.h + 2 * slack};
}

// Extra height on each side, enough to bring the whole up to `touch` but never under 16. With a
// height of 30 and `touch` 88 it is 29, giving 88 in all; with a height of 80 the 4 that is
// lacking becomes 16.
float Slider::Slack() const {
  return std::max(16.f, (touch - WorldRect(object(), size).h) * 0.5f);
}

void Slider::TouchTargets(std::vector<Rect>& out) const {
  out.push_back(KnobReach());
  out.push_back(ReachRect());
}

Rect Slider::KnobReach() const {
  Rect r = ReachRect();
  const float half = GrabHalfWidth();
  return {KnobX() - half, r.y, 2 * half, r.h};
}

// World x of the knob's centre. On a mirrored object the value runs from right to left: for a box
// from 100 to 300 and value 0.25 the result is 150, or 250 when mirrored.
float Slider::KnobX() const {
  Rect r = WorldRect(object(), size);
  float v = object().worldScale().x < 0 ? 1 - value : value;
  return r.x + r.w * v;
}

// A press near the knob remembers how far off centre it was and leaves the value alone; a press
// elsewhere brings the knob to the finger at once. With the knob at 300 and a press at 310 the
// offset is 10, so a drag to 350 puts the knob at 340.
void Slider::OnPress(const PointerEvent& e) {
  float offset = e.world.x - KnobX();
  if (std::abs(offset) <= GrabHalfWidth()) {
    grabOffset_ = offset;  // held where it is: no jump under the finger
    return;
  }
  grabOffset_ = 0;
  DragTo(e.world);
}

void Slider::OnDrag(const PointerEvent& e) {
  DragTo({e.world.x - grabOffset_, e.world.y});
}

// Inverse of KnobX: turns a world x into a value. Positions past either end are left to SetValue
// to clamp.
void Slider::DragTo(Vec2 world) {
  Rect r = WorldRect(object(), size);
  // A slider with no width has no positions to tell apart, and the division below would fail.
  if (r.w <= 0) return;
  float v = (world.x - r.x) / r.w;
  if (object().worldScale().x < 0) v = 1 - v;
  SetValue(v);
}

void Slider::EmitDraw(DrawSink& sink) const {
  Rect r = WorldRect(object(), size);
  // The track is the middle 30% of the height, with 35% free above and below; the knob takes the
  // full height.
  Rect track{r.x, r.y + r.h * 0.35f, r.w, r.h * 0.3f};
  DrawCmd t = Fill(track, trackColor, depth);
  if (trackPicture) {
    t.kind = DrawCmd::Kind::Picture;
    t.picture = trackPicture;
    // White, so that trackColor does not tint the picture. A knob picture, further down, does keep
    // knobColor.
    t.color = {1, 1, 1, 1};
  }
  sink.Add(std::move(t));
  Rect filled = track;
  filled.w *= value;
  // A track picture replaces the coloured track and the filled part alike, so with one only the
  // knob shows the value.
  if (filled.w > 0 && !trackPicture) sink.Add(Fill(filled, fillColor, depth));
  float k = r.h;
  Rect knob{r.x + r.w * value - k * 0.5f, r.y, k, k};
  DrawCmd kn = Fill(knob, knobColor, depth);
  if (knobPicture) {
    kn.kind = DrawCmd::Kind::Picture;
    kn.picture = knobPicture;
  }
  sink.Add(std::move(kn));
}

// ---- TextInput ----------------------------------------------------------------------

int CountChars(const std::string& utf8) {
  // Counts code points by skipping continuation bytes, those of the form 10xxxxxx. A two-byte
  // letter such as C3 A9 counts once. An accent stored as a code point of its own counts
  // separately.
  int n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

// Copies at most `maxChars` characters and never cuts inside one. Each byte that does not decode,
// and each NUL, becomes a replacement sequence and counts as one character, so the result can be
// longer in bytes than the input. A limit of zero or less gives an empty string.
std::string SanitiseUtf8(const std::string& s, int maxChars) {
  std::string out;
  int chars = 0;
  size_t i = 0;
  while (i < s.size() && chars < maxChars) {
    const auto [c, len] = DecodeUtf8At(s, i);
    const bool ok = len > 0 && c != 0;  // no NUL inside names
    if (ok) {
      out.append(s, i, len);
      i += len;
    } else {
      out += "\xEF\xBF\xBD";
      // Moves on by a single byte, so decoding picks up again at the next possible start and the
      // loop always advances.
      i += 1;
    }
    ++chars;
  }
  return out;
}

TextInput::TextInput() {
  size = {500, 64};
}

void TextInput::SetValue(std::string v) {
  // Kept whole: a text set by the game (a loaded profile) is the player's, and is never cut
  // or changed behind their back; only typing keeps to `maxLength`.
  std::string clean = SanitiseUtf8(v, std::numeric_limits<int>::max());
  // An unchanged text leaves the caret and selection where they are; a new one puts the caret at
  // its end, since the old offsets may lie inside a character or past the text.
  if (clean == value) return;
  value = std::move(clean);
  caret_ = anchor_ = value.size();
  Changed();
}

// Can be negative, because SetValue accepts texts longer than `maxLength`. Callers have to allow
// for that.
int TextInput::RoomLeft() const {
  return maxLength - CountChars(value);
}

// The context stores the focused object, not the field, so the component is looked up each time.
// Null when nothing is focused or the focused object has no TextInput.
TextInput* TextInput::Focused() {
  UiContext* ui = UiContext::Current();
  Object* o = ui ? ui->focused.get() : nullptr;
  return o ? o->Get<TextInput>() : nullptr;
}

bool TextInput::focused() const {
  UiContext* ui = UiContext::Current();
  return ui && ui->focused == object().ref();
}

void TextInput::Focus() {
  if (focused()) return;
  UiContext* ui = UiContext::Current();
  if (!ui) return;
  // The other field is blurred first, while the context still names it: its Blur returns at once
  // when it is not the focused one, and its onEndEdit would be lost.
  if (TextInput* other = Focused()) other->Blur();
  ui->focused = object().ref();
  caret_ = anchor_ = value.size();
  Changed();
}

// Gives up the focus and drops the selection before onEndEdit runs. A handler therefore finds the
// field already unfocused, and a second Blur from inside it does nothing.
void TextInput::Blur() {
  if (!focused()) return;
  UiContext::Current()->focused = nullptr;
  anchor_ = caret_;
  dragging_ = false;
  Changed();
  onEndEdit.Invoke();
}

void TextInput::OnDisable() {
  Blur();
}

// ---- editing ----

void TextInput::KeepCaretInText() {
  // `value` is a public field: whatever set it last, the caret stays on a character.
  caret_ = text_layout::OnBoundary(value, caret_);
  anchor_ = text_layout::OnBoundary(value, anchor_);
}

// The anchor is the end that stays put, the caret the end that moves, and either may come first.
// The pair is returned in text order; equal values mean that nothing is selected.
std::pair<size_t, size_t> TextInput::Selection() const {
  return {std::min(caret_, anchor_), std::max(caret_, anchor_)};
}

std::string TextInput::SelectedText() const {
  auto [from, to] = Selection();
  // `value` may have been shortened from outside since the caret was placed; substr would throw if
  // the start lay past the end.
  if (to > value.size()) return {};
  return value.substr(from, to - from);
}

void TextInput::Select(size_t anchor, size_t caret) {
  anchor_ = text_layout::OnBoundary(value, anchor);
  caret_ = text_layout::OnBoundary(value, caret);
  Changed();
}

// Puts `text` in place of the selection, or at the caret if nothing is selected, and leaves the
// caret after it. An empty text deletes. Callers run KeepCaretInText first, as replace throws when
// the start is past the end. The length limit is not checked here but in Type.
void TextInput::ReplaceSelection(const std::string& text) {
  auto [from, to] = Selection();
  value.replace(from, to - from, text);
  caret_ = anchor_ = from + text.size();
  Changed();
}

void TextInput::Type(const std::string& utf8) {
  KeepCaretInText();
  std::string add = utf8;
  if (!multiline) std::erase(add, '\n');
  auto [from, to] = Selection();
  // Selected characters are about to go, so their room counts as free. A full field of 10 with 3
  // selected has room for 3: typing five characters over them inserts the first three.
  int room = RoomLeft() + CountChars(value.substr(from, to - from));
  // With no room, or nothing left once line breaks are dropped, the selection stays as it is.
  if (room <= 0 || add.empty()) return;
  ReplaceSelection(SanitiseUtf8(add, room));
}

// With nothing selected, the anchor is moved back over one code point and the result deleted like
// any selection. If the anchor cannot move, at the start of the text, nothing happens.
void TextInput::Backspace() {
  KeepCaretInText();
  if (caret_ == anchor_) anchor_ = text_layout::PreviousCodePoint(value, caret_);
  if (caret_ != anchor_) ReplaceSelection({});
}

void TextInput::Delete() {
  KeepCaretInText();
  if (caret_ == anchor_) anchor_ = text_layout::NextBoundary(value, caret_);
  if (caret_ != anchor_) ReplaceSelection({});
}

// `to` is taken as it is, so callers must pass a character boundary. With `extend` the anchor
// stays behind and the selection grows or shrinks.
void TextInput::MoveCaret(size_t to, bool extend) {
  caret_ = to;
  if (!extend) anchor_ = caret_;
  Changed();
}

// Handles one key and returns whether the field used it. The layout comes from Box(true), the
// geometry that DrawEditing uses, so lines here are the lines on screen.
bool TextInput::Press(const KeyPress& k) {
  KeepCaretInText();
  const bool selecting = caret_ != anchor_;
  auto [from, to] = Selection();
  const Rect inner = Box(true).inner;
  // A reference into the layout cache, describing the text before this key. Each case reads it
  // before editing; once `value` has changed, its byte offsets no longer apply.
  const auto& lines = Lines(inner);
  const size_t line = text_layout::LineOf(lines, caret_);
  // The same place on the line above or below.
  auto lineStep = [&](size_t target) {
    // Goes through a world x because aligned lines start at different places. A caret 30 into a
    // line that starts at 100 is at 130; on a line starting at 120 it lands nearest to 10. The x
    // is taken anew for each step, so passing through a short line loses the old column.
    const float x = text_layout::XOf(lines[line], caret_) + LineOrigin(lines[line], inner);
    return text_layout::NearestByte(lines[target], x - LineOrigin(lines[target], inner));
  };
  switch (k.key) {
    case Key::Text:
      Type(k.text);
      return true;
    case Key::Backspace:
      Backspace();
      return true;
    case Key::Delete:
      Delete();
      return true;
    case Key::Enter:
      if (multiline)
        Type("\n");
      else
        Blur();
      return true;
    case Key::Left:
      // Without shift, an arrow key collapses a selection to the end it points at: with bytes 2 to
      // 5 selected, Left goes to 2 and Right to 5. With shift the caret moves on and the anchor
      // stays.
      MoveCaret(selecting && !k.shift ? from : text_layout::PreviousBoundary(value, caret_),
                k.shift);
      return true;
    case Key::Right:
      MoveCaret(selecting && !k.shift ? to : text_layout::NextBoundary(value, caret_), k.shift);
      return true;
    case Key::Up:
    case Key::Down: {
      if (!multiline) return false;
      const bool up = k.key == Key::Up;
      // Up on the first line goes to the start of the text and Down on the last line to its end,
      // so `line - 1` and `line + 1` are only used where such lines exist.
      if (up ? line == 0 : line + 1 >= lines.size())
        MoveCaret(up ? 0 : value.size(), k.shift);
      else
        MoveCaret(lineStep(up ? line - 1 : line + 1), k.shift);
      return true;
    }
    case Key::Home:
      MoveCaret(multiline ? lines[line].begin() : 0, k.shift);
      return true;
    case Key::End: {
      // For "one two" wrapped after the space, the first line has stops at bytes 0 to 4. Byte 4
      // would put the caret on the second line, so the last stop but one, byte 3, is used.
      size_t end = multiline ? lines[line].end() : value.size();
      // A wrapped line ends before the space it broke at; its end is the next line's start.
      if (multiline && lines[line].wrapped && lines[line].stops.size() > 1)
        end = lines[line].stops[lines[line].stops.size() - 2].byte;
      MoveCaret(end, k.shift);
      return true;
    }
    case Key::SelectAll:
      SelectAll();
      return true;
    case Key::Copy:
    case Key::Cut:
      // Copying comes before Cut deletes, while the selection still exists. With nothing selected
      // the clipboard keeps what it had, yet the key counts as used.
      if (selecting && Engine::Exists()) Engine::Get().backend().SetClipboardText(SelectedText());
      if (selecting && k.key == Key::Cut) ReplaceSelection({});
      return true;
    default:
      return false;
  }
}

// ---- layout ----

TextInput::EditBox TextInput::Box(bool editing) const {
  EditBox b;
  Rect r = WorldBox(object());
  // A story's lines keep clear of the frame above and below.
  const float pad = multiline ? 10.f : 0.f;
  b.inner = {r.x + 12, r.y + pad, r.w - 24, r.h - 2 * pad};
  // Near the limit, the field says how much room is left while it is typed into.
  if (editing && RoomLeft() <= std::max(3, maxLength / 4)) {
    // With a limit of 20 the counter appears once 5 or fewer characters fit, with a limit of 8 at
    // 3. A text over the limit shows it too.
    b.counterShown = true;
    b.counterSize = std::max(16.f, fontSize * 0.6f);
    float w = b.counterSize * 4.5f;
    b.counter = {r.x + r.w - 12 - w, r.y, w, multiline ? b.counterSize * 1.3f : r.h};
    if (multiline) {
      b.inner.h -= b.counter.h;
    } else {
      // Keeps the text clear of the counter. At font size 40 the counter's text is 24 high and its
      // box 108 wide, so the text area loses 116.
      b.inner.w -= w + 8;
    }
  }
  return b;
}

// Lays the text out again only when the text, font size, width or mode has changed. The reference
// holds until a call that finds such a change. Callers use the first and last line unchecked, so a
// layout needs at least one line, even for an empty text.
const std::vector<text_layout::Line>& TextInput::Lines(const Rect& inner) const {
  LayoutCache& c = layout_;
  // A one-line field passes 0, so resizing it does not cause a new layout; a multi-line one passes
  // at least 1, which keeps the two cases apart.
  const float width = multiline ? std::max(1.f, inner.w) : 0.f;
  if (c.value != value || c.fontSize != fontSize || c.width != width || c.multiline != multiline ||
      c.lines.empty()) {
    const float size = fontSize;
    c.lines = text_layout::Lay(value, width, [size](std::string_view line) {
      if (!Engine::Exists()) return Backend::EstimatedOffsets(line, size);
      return Engine::Get().backend().TextOffsets(line, size);
    });
    c.value = value;
    c.fontSize = fontSize;
    c.width = width;
    c.multiline = multiline;
  }
  return c.lines;
}

// Whole lines only: a height of 100 with lines of 30 gives 3. Never 0, even for a field lower than
// one line, so the caret's line always has a place.
size_t TextInput::LinesInView(const Rect& inner) const {
  return std::max<size_t>(1, static_cast<size_t>(inner.h / LineHeight()));
}

// Scrolls just far enough for the caret to be in view. It runs from DrawEditing and changes
// `scroll_` and `firstLine_`, which ByteAt then reads to match a touch with what was last drawn.
void TextInput::FollowCaret(const Rect& inner) const {
  const auto& lines = Lines(inner);
  if (!multiline) {
    const float x = text_layout::XOf(lines.front(), caret_);
    const float over = lines.front().width() - inner.w;
    if (over <= 0) {
      scroll_ = 0;
      return;
    }
    // The caret is in view while the scroll lies between x - inner.w and x. With an area of 200, a
    // text of 500 and the caret at 350, a scroll of 0 becomes 150. The next clamp stops at the
    // text's ends, here 0 and 300.
    scroll_ = std::clamp(scroll_, x - inner.w, x);
    scroll_ = std::clamp(scroll_, 0.f, over);
    return;
  }
  const size_t view = LinesInView(inner);
  const size_t line = text_layout::LineOf(lines, caret_);
  if (line < firstLine_) firstLine_ = line;
  if (line >= firstLine_ + view) firstLine_ = line + 1 - view;
  // After lines were deleted, pulls the view back so that no empty rows show below the text while
  // lines are hidden above.
  firstLine_ = std::min(firstLine_, lines.size() > view ? lines.size() - view : 0);
}

float TextInput::LineOrigin(const text_layout::Line& line, const Rect& inner) const {
  const float spare = inner.w - line.width();
  if (!multiline && spare < 0) return inner.x - scroll_;
  switch (align) {
    case TextAlign::Centre:
      return inner.x + spare * 0.5f;
    case TextAlign::Right:
      return inner.x + spare;
    default:
      return inner.x;
  }
}

float TextInput::LinesTop(const Rect& inner) const {
  // Lines that all fit sit in the middle, as the field shows them when it is not edited.
  const size_t lines = Lines(inner).size();
  // Two lines of 30 in a height of 100 leave 40 spare, so the first starts 20 below the area's
  // top. Once there are more lines than fit, they start right at the top.
  const float spare = inner.h - LineHeight() * static_cast<float>(lines);
  return inner.y + inner.h - (lines <= LinesInView(inner) ? std::max(0.f, spare) * 0.5f : 0.f);
}

// The byte offset nearest to a touch. A one-line field ignores the height. With several lines, a
// touch above them counts as the first visible row and one below as the last line: for a top of
// 200, lines of 30 and a touch at 130 the row is 2, plus `firstLine_`.
size_t TextInput::ByteAt(Vec2 world) const {
  const Rect inner = Box(true).inner;
  const auto& lines = Lines(inner);
  size_t line = 0;
  if (multiline) {
    float below = LinesTop(inner) - world.y;
    size_t row = below <= 0 ? 0 : static_cast<size_t>(below / LineHeight());
    line = std::min(firstLine_ + row, lines.size() - 1);
  }
  return text_layout::NearestByte(lines[line], world.x - LineOrigin(lines[line], inner));
}

// ---- touches ----

void TextInput::OnPress(const PointerEvent& e) {
  // An unfocused field does not react to the press; OnRelease takes the focus if the finger is
  // still inside.
  if (!focused()) return;
  KeepCaretInText();
  const size_t at = ByteAt(e.world);
  if (e.tapCount >= 2) {
    // A double tap selects the word under the finger.
    size_t from = at, to = at;
    // Only spaces and line breaks end a word, so punctuation belongs to it. In "one two" a double
    // tap at byte 5 selects 4 to 7.
    auto inWord = [&](size_t i) { return value[i] != ' ' && value[i] != '\n'; };
    while (from > 0 && inWord(text_layout::PreviousCodePoint(value, from)))
      from = text_layout::PreviousBoundary(value, from);
    while (to < value.size() && inWord(to)) to = text_layout::NextBoundary(value, to);
    Select(from, to);
    // Returns without setting `dragging_`, so small movements of the finger do not disturb the
    // selected word.
    return;
  }
  dragging_ = true;
  MoveCaret(at, false);
}

void TextInput::OnDrag(const PointerEvent& e) {
  if (dragging_ && focused()) MoveCaret(ByteAt(e.world), true);
}

void TextInput::OnRelease(const PointerEvent& e, bool inside) {
  const bool wasDragging = dragging_;
  dragging_ = false;
  // A field that already had the focus got its caret from OnPress; moving it again here would drop
  // the selection just dragged.
  if (!inside || focused()) return;
  if (wasDragging) return;
  Focus();
  // Must follow Focus, which puts the caret at the end of the text.
  MoveCaret(ByteAt(e.world), false);
}

bool TextInput::HitTest(Vec2 world) const {
  return WorldBox(object()).Contains(world);
}

// ---- drawing ----

void TextInput::EmitDraw(DrawSink& sink) const {
  Rect r = WorldBox(object());
  if (background.a > 0) sink.Add(Fill(r, background, depth));
  const bool editing = focused();
  const EditBox box = Box(editing);
  if (box.counterShown) {
    // TRANSLATORS: In the corner of a text field that is nearly full: how many more
    // characters fit.
    std::string left = TrNC("text field", "{n} left", "{n} left", std::max(RoomLeft(), 0));
    sink.Add(
        Text(box.counter, left, box.counterSize, placeholderColor, depth, TextAlign::Right, false));
  }
  if (editing) return DrawEditing(sink, box);
  bool empty = value.empty();
  // The placeholder goes through translation, the player's own text does not.
  std::string shown = empty ? TrC(context, placeholder) : value;
  // A line break in a one-line field (a text from a file) shows as a space.
  if (!multiline) std::replace(shown.begin(), shown.end(), '\n', ' ');
  if (!shown.empty())
    sink.Add(Text(box.inner, shown, fontSize, empty ? placeholderColor : textColor, depth, align,
                  multiline));
}

void TextInput::DrawEditing(DrawSink& sink, const EditBox& box) const {
  const Rect& inner = box.inner;
  // Has to come first: LineOrigin reads the scroll, and the loop reads the first line, that this
  // call settles.
  FollowCaret(inner);
  const auto& lines = Lines(inner);
  const float lh = LineHeight();
  const auto [from, to] = Selection();
  const size_t first = multiline ? firstLine_ : 0;
  const size_t last = multiline ? std::min(lines.size(), first + LinesInView(inner)) : 1;
  const size_t caretLine = text_layout::LineOf(lines, caret_);
  const float top = LinesTop(inner);
  for (size_t i = first; i < last; ++i) {
    const text_layout::Line& line = lines[i];
    // One line fills the text area's height, as the field draws it when not edited;
    // several stack down from LinesTop.
    Rect row = multiline ? Rect{inner.x, top - lh * float(i - first + 1), inner.w, lh} : inner;
    const float origin = LineOrigin(line, inner);
    // Only whole characters inside the text area show.
    size_t b = 0, e = line.stops.size() - 1;
    while (b < e && origin + line.stops[b].x - line.stops.front().x < inner.x - 0.5f) ++b;
    while (e > b && origin + line.stops[e].x - line.stops.front().x > inner.x + inner.w + 0.5f) --e;
    // World x of a byte on this line, with alignment and scroll already in it. That is why the
    // text below is placed with left alignment in any case.
    auto xAt = [&](size_t byte) { return origin + text_layout::XOf(line, byte); };
    // Also true where the selection merely touches an end of the line; the width test further down
    // drops the empty strip that results.
    if (from != to && from <= line.end() && to >= line.begin()) {
      float x0 = std::max(xAt(std::max(from, line.begin())), inner.x);
      // A selection that runs on past the line shows a little past its end.
      float x1 = to > line.end() ? xAt(line.end()) + fontSize * 0.3f : xAt(to);
      x1 = std::min(x1, inner.x + inner.w);
      float h = fontSize * 1.15f;
      if (x1 > x0)
        sink.Add(Fill({x0, row.y + (row.h - h) * 0.5f, x1 - x0, h}, selectionColor, depth));
    }
    const size_t bByte = line.stops[b].byte, eByte = line.stops[e].byte;
    std::string text = value.substr(bByte, eByte - bByte);
    std::replace(text.begin(), text.end(), '\n', ' ');
    if (!text.empty()) {
      float x = xAt(bByte);
      // Room to the area's edge and a little more, so that the text is never shrunk.
      Rect place{x, row.y, inner.x + inner.w - x + fontSize * 0.5f, row.h};
      sink.Add(Text(place, std::move(text), fontSize, textColor, depth, TextAlign::Left, false));
    }
    if (i == caretLine) {
      float h = fontSize * 1.15f, w = std::max(2.f, fontSize * 0.08f);
      // Clamped to the text area, so the caret stays visible when it is at the very edge. At font
      // size 40 it is 3.2 wide and 46 high.
      float x = std::clamp(xAt(caret_), inner.x, inner.x + inner.w) - w * 0.5f;
      sink.Add(Fill({x, row.y + (row.h - h) * 0.5f, w, h}, textColor, depth));
    }
  }
}

// ---- PopupList ----------------------------------------------------------------------

void PopupList::SetItems(std::vector<std::string> entries) {
  // `value` is left alone: if the new entries do not contain it, SelectedIndex gives -1 until
  // something is chosen.
  items = std::move(entries);
  Changed();
}

// The choice is remembered as text, not as a position. Of equal entries the first is reported,
// whichever was tapped.
int PopupList::SelectedIndex() const {
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i] == value) return static_cast<int>(i);
  return -1;
}

// An index out of range is ignored. The list closes before onChange runs, so handlers see it
// closed. Choosing the current entry again reports as well.
void PopupList::Select(int index) {
  if (index < 0 || index >= static_cast<int>(items.size())) return;
  value = items[static_cast<size_t>(index)];
  SetOpen(false);
  onChange.Invoke();
}

void PopupList::SetOpen(bool o) {
  if (o) {
    // At most one list is open per context. The other must be closed before `openList` is
    // overwritten, as Opened finds it through that field; otherwise its `open_` would stay set.
    if (PopupList* other = Opened(); other && other != this) other->SetOpen(false);
    if (UiContext* ui = UiContext::Current()) ui->openList = object().ref();
  } else if (UiContext* ui = UiContext::Current(); ui && ui->openList == object().ref()) {
    ui->openList = nullptr;
  }
  open_ = o;
  Changed();
}

PopupList* PopupList::Opened() {
  UiContext* ui = UiContext::Current();
  Object* o = ui ? ui->openList.get() : nullptr;
  PopupList* list = o ? o->Get<PopupList>() : nullptr;
  return list && list->open_ ? list : nullptr;
}

void PopupList::OnDisable() {
  // Otherwise the context would go on naming a disabled list as the open one.
  if (open_) SetOpen(false);
}

// Entries fill a column from top to bottom, then the next column to the right. EmitDraw, HitTest
// and OnRelease all use this rectangle, so rows are tapped where they are drawn.
Rect PopupList::RowRect(int index) const {
  const Rect box = WorldBox(object());
  const int n = std::max(static_cast<int>(items.size()), 1);
  int per = std::max(rowsPerColumn, 1);
  // The open list stays on the screen: longer columns where the screen is too narrow for
  // them all, then moved left and up as far as it takes (over its own box if need be).
  Rect screen{box.x, box.y - per * rowHeight, n * box.w, per * rowHeight};
  if (Engine::Exists()) screen = Engine::Get().camera().worldArea();
  if (box.w > 0 && rowHeight > 0) {
    const int across = std::max(static_cast<int>(screen.w / box.w), 1);
    const int down = std::max(static_cast<int>(screen.h / rowHeight), 1);
    // Lengthens columns until they fit side by side, but not past the screen's height unless
    // `rowsPerColumn` already is. Ten entries at 4 per column need three columns; if only two fit
    // across, each takes 5.
    per = std::clamp((n + across - 1) / across, per, std::max(per, down));
  }
  const int cols = (n + per - 1) / per, rows = std::min(per, n);
  // Moves left until the right edge fits, then stops at the screen's left edge, which wins if the
  // list is too wide.
  const float left = std::max(std::min(box.x, screen.x + screen.w - cols * box.w), screen.x);
  // Raises the list until its lowest row is on the screen, with the screen's top as the limit.
  // Five rows of 40 over a screen bottom of 0 need a top of 200, even if the box is at 120.
  const float top = std::min(std::max(box.y, screen.y + rows * rowHeight), screen.y + screen.h);
  const int col = index / per, row = index % per;
  return {left + col * box.w, top - (row + 1) * rowHeight, box.w, rowHeight};
}

void PopupList::TouchTargets(std::vector<Rect>& out) const {
  out.push_back(WorldBox(object()));
  if (open_)
    for (int i = 0; i < static_cast<int>(items.size()); ++i) out.push_back(RowRect(i));
}

bool PopupList::HitTest(Vec2 world) const {
  if (WorldBox(object()).Contains(world)) return true;
  if (!open_) return false;
  for (int i = 0; i < static_cast<int>(items.size()); ++i)
    if (RowRect(i).Contains(world)) return true;
  return false;
}

// Rows of an open list answer at the raised depth they are drawn with, so they win over controls
// beneath them; the list's own box keeps its normal depth.
std::optional<float> PopupList::DepthAt(Vec2 world) const {
  if (open_ && !WorldBox(object()).Contains(world)) return depth + kOpenListRaise;
  return depth;
}

void PopupList::OnRelease(const PointerEvent& e, bool inside) {
  if (!inside) return;
  if (!open_) return SetOpen(true);
  // Rows are tested before the box, because a list short of room may lie over its own box. A tap
  // on the box outside the rows closes the list.
  for (int i = 0; i < static_cast<int>(items.size()); ++i)
    if (RowRect(i).Contains(e.world)) return Select(i);
  SetOpen(false);
}

void PopupList::EmitDraw(DrawSink& sink) const {
  Rect box = WorldBox(object());
  sink.Add(Fill(box, background, depth));
  // Translated for display only. `value` and the entries keep the untranslated text, which
  // comparisons rely on.
  sink.Add(Text({box.x + 14, box.y, box.w - 28, box.h}, TrC(context, value), fontSize, textColor,
                depth, TextAlign::Left, false));
  if (!open_) return;
  // The open list floats above everything else.
  float top = depth + kOpenListRaise;
  // One fill behind each column, so that no seam shows between rows at fractional places.
  Rect column;
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    Rect r = RowRect(i);
    // Rows of one column get the same x from the same arithmetic, so an exact comparison finds
    // where a new column starts. The last column is added after the loop.
    if (!column.Empty() && r.x != column.x) {
      sink.Add(Fill(column, background, top));
      column = {};
    }
    column = column.Union(r);
  }
  if (!column.Empty()) sink.Add(Fill(column, background, top));
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    Rect r = RowRect(i);
    if (items[static_cast<size_t>(i)] == value) sink.Add(Fill(r, {1, 0.85f, 0.92f, 1}, top));
    sink.Add(Text({r.x + 14, r.y, r.w - 28, r.h}, TrC(context, items[static_cast<size_t>(i)]),
                  fontSize * 0.85f, textColor, top, TextAlign::Left, false));
  }
}

// ---- ColorPicker --------------------------------------------------------------------

ColorPicker::ColorPicker() {
  // A friendly default palette: pastels on top, strong colours below, then neutrals.
  const char* hex[] = {"#ffb3c7", "#ffd6a5", "#fdffb6", "#caffbf", "#9bf6ff", "#a0c4ff",
                       "#bdb2ff", "#ffc6ff", "#ff4d6d", "#ff9f1c", "#ffd60a", "#38b000",
                       "#00b4d8", "#3a86ff", "#8338ec", "#ff006e", "#ffffff", "#d9d9d9",
                       "#a6a6a6", "#737373", "#404040", "#000000", "#6b4423", "#c99b6d"};
  for (const char* h : hex) {
    // Reads two hex digits from position `i`, where position 0 is the '#'. "#ffd60a" gives 255,
    // 214 and 10, or about 1, 0.84 and 0.04.
    auto v = [&](int i) { return std::stoi(std::string(h + i, 2), nullptr, 16) / 255.f; };
    swatches.push_back({v(1), v(3), v(5), 1});
  }
}

ColorPicker* ColorPicker::Reporting() {
  UiContext* ui = UiContext::Current();
  return ui ? ui->reportingPicker : nullptr;
}

// Each channel is brought into 0 to 1, with NaN as 0, before the comparison; a NaN left in would
// make each call count as a change.
void ColorPicker::SetColor(Color c) {
  auto fix = [](float f) { return std::isnan(f) ? 0.f : std::clamp(f, 0.f, 1.f); };
  c = {fix(c.r), fix(c.g), fix(c.b), fix(c.a)};
  if (c == color) return;
  color = c;
  Changed();
  WithReporter(&UiContext::reportingPicker, this, [&] { onColorChanged.Invoke(); });
}

// Divides the box into equal cells, filled from the top left. With 24 swatches in 8 columns there
// are 3 rows, and index 10 is column 2 of row 1. The minimum of one column and one row avoids
// dividing by zero.
Rect ColorPicker::SwatchRect(int index) const {
  Rect r = WorldRect(object(), size);
  int cols = std::max(columns, 1);
  int rowsN = (static_cast<int>(swatches.size()) + cols - 1) / cols;
  float w = r.w / static_cast<float>(cols), h = r.h / static_cast<float>(std::max(rowsN, 1));
  int col = index % cols, row = index / cols;
  return {r.x + col * w, r.y + r.h - (row + 1) * h, w, h};
}

// Gives -1 for the empty cells after the last swatch in an unfinished row, which HitTest still
// counts as part of the picker.
int ColorPicker::SwatchAt(Vec2 world) const {
  for (int i = 0; i < static_cast<int>(swatches.size()); ++i)
    if (SwatchRect(i).Contains(world)) return i;
  return -1;
}

void ColorPicker::TouchTargets(std::vector<Rect>& out) const {
  for (int i = 0; i < static_cast<int>(swatches.size()); ++i) out.push_back(SwatchRect(i));
}

bool ColorPicker::HitTest(Vec2 world) const {
  return WorldRect(object(), size).Contains(world);
}

void ColorPicker::OnRelease(const PointerEvent& e, bool inside) {
  if (!inside) return;
  int i = SwatchAt(e.world);
  if (i >= 0) SetColor(swatches[static_cast<size_t>(i)]);
}

void ColorPicker::EmitDraw(DrawSink& sink) const {
  for (int i = 0; i < static_cast<int>(swatches.size()); ++i) {
    Rect r = SwatchRect(i);
    bool chosen = swatches[static_cast<size_t>(i)] == color;
    Rect inner{r.x + 4, r.y + 4, r.w - 8, r.h - 8};
    // The white square shows 4 units wide around the smaller swatch drawn over it, as a frame.
    if (chosen) sink.Add(Fill(r, {1, 1, 1, 1}, depth));
    sink.Add(Fill(inner, swatches[static_cast<size_t>(i)], depth));
  }
}

// ---- Drag ---------------------------------------------------------------------------

void Drag::OnPress(const PointerEvent&) {
  travel_ = 0;
}

void Drag::OnRelease(const PointerEvent&, bool inside) {
  constexpr float kWobble = 12;
  // `travel_` is the length of the path, not the distance from the start: 10 out and 10 back makes
  // 20 and is no tap.
  if (inside && travel_ <= kWobble) onTap.Invoke();
}

// Gives the range for the object's position, or false if no stage is set. Without a keep area the
// position itself stays on the stage; with one, that whole part does. For a stage from 0 to 1000,
// a part from -50 to 50 and scale 2, x runs from 100 to 900.
bool Drag::Limits(Vec2& lo, Vec2& hi) const {
  if (!(stageMax.x > stageMin.x && stageMax.y > stageMin.y)) return false;
  lo = stageMin;
  hi = stageMax;
  if (!(keepMax.x > keepMin.x && keepMax.y > keepMin.y)) return true;
  const Vec3 s = object().worldScale();
  const float sx = std::fabs(s.x), sy = std::fabs(s.y);
  // A mirrored object keeps the mirror image of its part.
  const float left = s.x < 0 ? -keepMax.x : keepMin.x, right = s.x < 0 ? -keepMin.x : keepMax.x;
  lo = {stageMin.x - left * sx, stageMin.y - keepMin.y * sy};
  hi = {stageMax.x - right * sx, stageMax.y - keepMax.y * sy};
  // Bigger than the stage: its top and left stay in view.
  if (hi.x < lo.x) hi.x = lo.x;
  // On an axis where the part does not fit, the range shrinks to a single point. This keeps lo at
  // or below hi, which std::clamp requires in OnStage.
  if (hi.y < lo.y) lo.y = hi.y;
  return true;
}

void Drag::OnDrag(const PointerEvent& e) {
  // Counted before the early returns, so the movement of a pinch also keeps the release from
  // passing as a tap.
  travel_ += e.worldDelta.Length();
  // Two fingers are a pinch, not a drag.
  if (Engine::Get().input().touches.size() != 1) return;
  // A finger never moves by an infinite amount; a synthetic one (a script) may claim to.
  if (!std::isfinite(e.worldDelta.x) || !std::isfinite(e.worldDelta.y)) return;
  Object& o = object();
  Vec3 p = o.position();
  Vec3 to{p.x + e.worldDelta.x, p.y + e.worldDelta.y, p.z};
  if (!std::isfinite(to.x) || !std::isfinite(to.y)) return;
  if (Vec2 lo, hi; Limits(lo, hi)) {
    // The range is widened to include the present position, so an object already outside is not
    // snapped back. With a limit of 900 and the object at 950 it cannot go further right, but can
    // move left.
    to.x = std::clamp(to.x, std::min(lo.x, p.x), std::max(hi.x, p.x));
    to.y = std::clamp(to.y, std::min(lo.y, p.y), std::max(hi.y, p.y));
  }
  if (to == p) return;
  onMove.Invoke();
  o.SetPosition(to);
}

// Strict, unlike OnDrag: a position outside the limits is brought inside at once. Depth is kept.
Vec3 Drag::OnStage(Vec3 world) const {
  Vec2 lo, hi;
  if (!Limits(lo, hi)) return world;
  return {std::clamp(world.x, lo.x, hi.x), std::clamp(world.y, lo.y, hi.y), world.z};
}

// ---- ScrollView ---------------------------------------------------------------------

Object* ScrollView::contentObject() const {
  // An explicitly set content object comes first, else the first child. Callers test the result
  // for null.
  if (Object* c = content.get()) return c;
  return object().child(0);
}

void ScrollView::Start() {
  // The content's resting place, from which all scrolling is measured. Methods that may run before
  // Start record it themselves through `haveStart_`.
  if (Object* c = contentObject()) {
    start_ = c->localPosition();
    haveStart_ = true;
  }
}

void ScrollView::ResetToStart() {
  Object* c = contentObject();
  if (!c) return;
  if (!haveStart_) {
    start_ = c->localPosition();
    haveStart_ = true;
  }
  c->SetLocalPosition(start_);
}

void ScrollView::OnLayoutChanged() {
  Object* c = contentObject();
  if (!c || !haveStart_) return;
  // The layout may have moved the content's resting place, so the origin is taken from its home
  // rather than from the present, possibly scrolled, position.
  if (auto* placed = c->Get<Placement>())
    if (auto home = placed->home()) start_ = *home;
  // Moves by nothing, but clamps the position to the new range.
  ScrollBy({0, 0});
}

// Scrolls by the least amount that brings the object into the window, treating its position as its
// centre. Its largest graphic gives the size; without one, only the point is brought into view.
void ScrollView::ScrollToShow(const Object& inside) {
  Vec2 size{0, 0};
  for (auto& c : inside.components())
    if (const Graphic* g = c->drawable() ? InterfaceOf<Graphic>(*c) : nullptr) {
      const Rect box = g->WorldBox(inside);
      if (box.w * box.h > size.x * size.y) size = {box.w, box.h};
    }
  const Rect view = WorldRect(object(), this->size);
  const Vec3 at = inside.position();
  Vec2 move{0, 0};
  if (horizontal) {
    if (at.x - size.x / 2 < view.x) move.x = view.x - (at.x - size.x / 2);
    // Tested second, so for an object wider than the window the right edge decides, as the top
    // edge does below. With a window from 0 to 300, an object 100 wide at 350 reaches 400 and
    // moves by -100.
    if (at.x + size.x / 2 > view.x + view.w) move.x = view.x + view.w - (at.x + size.x / 2);
  }
  if (vertical) {
    if (at.y - size.y / 2 < view.y) move.y = view.y - (at.y - size.y / 2);
    if (at.y + size.y / 2 > view.y + view.h) move.y = view.y + view.h - (at.y + size.y / 2);
  }
  // The move was measured in world units, while ScrollBy works in local ones. A scale of zero
  // counts as 1 to avoid dividing by it.
  Vec3 s = object().worldScale();
  ScrollBy(
      {move.x / (s.x != 0 ? std::fabs(s.x) : 1.f), move.y / (s.y != 0 ? std::fabs(s.y) : 1.f)});
}

// The nearest enabled scroll view among the ancestors. The search starts at the parent, so a
// scroll view is not found around itself.
ScrollView* ScrollView::Around(const Object& o) {
  for (Object* p = o.parent(); p; p = p->parent())
    if (auto* s = p->Get<ScrollView>(); s && s->isActiveAndEnabled()) return s;
  return nullptr;
}

bool ScrollView::HitTest(Vec2 world) const {
  return WorldRect(object(), size).Contains(world);
}

bool ScrollView::ClipRect(Rect& out) const {
  out = WorldRect(object(), size);
  return true;
}

void ScrollView::OnDrag(const PointerEvent& e) {
  Vec3 s = object().worldScale();
  // At scale 2, a finger moving 30 in the world shifts the content by 15 local units, which keeps
  // it under the finger.
  float sx = s.x != 0 ? std::fabs(s.x) : 1.f, sy = s.y != 0 ? std::fabs(s.y) : 1.f;
  ScrollBy({e.worldDelta.x / sx, e.worldDelta.y / sy});
}

Vec2 ScrollView::Slack() const {
  Object* c = contentObject();
  if (!c) return {};
  // How far the content reaches beyond the window decides how far it may move.
  Vec2 extent{0, 0};
  // The largest grid decides, for each axis separately. A content 900 high in a window of 600 may
  // move 300; without any grid the slack is 0 and the content stays in place.
  for (auto* g : c->GetInChildren<Grid>()) {
    Vec2 cs = g->contentSize();
    extent.x = std::max(extent.x, cs.x);
    extent.y = std::max(extent.y, cs.y);
  }
  return {std::max(0.f, extent.x - size.x), std::max(0.f, extent.y - size.y)};
}

void ScrollView::Update() {
  Object* cue = endCue.get();
  Object* c = contentObject();
  if (!cue || !c) return;
  if (!haveStart_) {
    start_ = c->localPosition();
    haveStart_ = true;
  }
  const Vec2 slack = Slack();
  const Vec3 p = c->localPosition();
  constexpr float kEnd = 4;  // within a few units of the end, there is nothing more to see
  const bool more =
      vertical ? p.y < start_.y + slack.y - kEnd : horizontal && p.x > start_.x - slack.x + kEnd;
  if (cue->activeSelf() != more) cue->SetActive(more);
}

// Content moves only up and to the left of its start, by at most the slack: with a start y of 100
// and a slack of 300, y stays within 100 to 400. An axis that is not enabled keeps its position.
void ScrollView::ScrollBy(Vec2 delta) {
  Object* c = contentObject();
  if (!c) return;
  if (!haveStart_) {
    start_ = c->localPosition();
    haveStart_ = true;
  }
  const Vec2 slack = Slack();
  const float maxX = slack.x, maxY = slack.y;
  Vec3 p = c->localPosition();
  if (vertical) p.y = std::clamp(p.y + delta.y, start_.y, start_.y + maxY);
  if (horizontal) p.x = std::clamp(p.x + delta.x, start_.x - maxX, start_.x);
  c->SetLocalPosition(p);
}

}  // namespace pw
