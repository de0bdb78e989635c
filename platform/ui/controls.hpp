#pragma once
// Controls that take touches. The UI system (ui_system.hpp) routes every finger to the
// control under it: a touch begins on the top-most widget under the finger (by depth,
// then hierarchy order); the tap goes to the nearest control on that widget's object or
// its parents. A click is a release inside after a press inside.

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/event.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/layout.hpp"
#include "platform/engine/object.hpp"
#include "platform/ui/text_layout.hpp"
#include "platform/ui/widgets.hpp"

namespace pw {

struct PointerEvent {
  int fingerId = 0;
  Vec2 world;       ///< where the finger is, in world units
  Vec2 worldDelta;  ///< how far it moved since the last frame, in world units
  int tapCount = 1;
};

class Slider;
class ColorPicker;
class PositionTween;

/// What the toolkit keeps across widgets: which field has focus, which popup list is open,
/// which control is reporting a change right now and which tweens are playing. The UI
/// system of the engine owns it (UiSystem::context()); without a UI system nothing is
/// focused, open, reporting or playing.
struct UiContext {
  ObjectRef focused;
  ObjectRef openList;
  Slider* reportingSlider = nullptr;
  ColorPicker* reportingPicker = nullptr;
  std::vector<Ref<PositionTween>> tweens;

  /// The context of the running engine's UI system, or nullptr when there is none.
  static UiContext* Current();
};

/// Implemented by components that take touches.
class Interactive {
 public:
  virtual ~Interactive() = default;
  /// Whether the point lies on the control (its own box).
  virtual bool HitTest(Vec2 world) const = 0;
  virtual void OnPress(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnRelease(const PointerEvent&, bool inside) { (void)inside; }
  /// The press was taken over (for instance by a scroll view that the finger started to
  /// drag) or the control went away.
  virtual void OnCancel() {}
  /// A press on this control may turn into scrolling the scroll view around it.
  virtual bool YieldsToScroll() const { return false; }
  /// The depth at which the control lies under `world` for taps, when it draws at a depth
  /// of its own; otherwise the depth of the widget on its object counts.
  virtual std::optional<float> DepthAt(Vec2 world) const {
    (void)world;
    return std::nullopt;
  }
  /// Where a finger presses it (world units): a button's box, a slider's knob and track,
  /// each swatch of a palette. None for what is dragged rather than pressed (a scroll
  /// view, a doll).
  virtual void TouchTargets(std::vector<Rect>& out) const { (void)out; }
};

class Button : public Behaviour<Button>, public Interactive {
 public:
  Vec2 size{100, 100};
  /// The picture the button shows when not pressed (its sprite's picture).
  PictureRef normalPicture;
  Event onClick;

  /// Sets the picture the button shows, on the sprite of the same object.
  void SetNormalPicture(PictureRef p);
  /// Clicks the button as a tap would: handlers, then tween triggers.
  void Click();
  bool pressed() const { return pressed_; }

  bool HitTest(Vec2 world) const override;
  void TouchTargets(std::vector<Rect>& out) const override;
  void OnPress(const PointerEvent&) override { pressed_ = true; }
  void OnRelease(const PointerEvent&, bool inside) override;
  void OnCancel() override { pressed_ = false; }
  bool YieldsToScroll() const override { return true; }

 protected:
  void OnDisable() override { pressed_ = false; }
  void Start() override;

 private:
  bool pressed_ = false;
};

class PositionTween;

/// Plays authored tweens when the button on the same object is clicked, while enabled.
class TweenTrigger : public Behaviour<TweenTrigger> {
 public:
  std::vector<Ref<PositionTween>> tweens;
  /// Play backwards instead of forwards.
  bool backwards = false;
  void Fire();
};

class Slider : public Behaviour<Slider>, public Interactive, public Drawable {
 public:
  Vec2 size{400, 48};
  float depth = 0;
  float value = 0;  ///< 0 to 1
  Event onValueChanged;
  PictureRef trackPicture;
  PictureRef knobPicture;
  Color trackColor{1, 1, 1, 0.85f};
  Color fillColor{0.98f, 0.55f, 0.7f, 1};
  Color knobColor{1, 1, 1, 1};
  /// The least a finger gets, in world units: the knob is taken this wide and the track
  /// this tall (at least the knob and a little more).
  float touch = 0;

  /// Sets the value (clamped to 0..1); reports a change only when it really changes.
  void SetValue(float v);
  /// Moves the knob to `v` (clamped to 0..1) without reporting a change: the slider shows a
  /// value that something else set.
  void SetValueWithoutNotify(float v);
  /// The slider whose change event is running right now, or nullptr.
  static Slider* Reporting();

  bool HitTest(Vec2 world) const override;
  std::optional<float> DepthAt(Vec2) const override { return depth; }
  void TouchTargets(std::vector<Rect>& out) const override;
  /// A press on the knob takes hold of it where it is; a press elsewhere on the track
  /// moves the knob there.
  void OnPress(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void EmitDraw(DrawSink& sink) const override;

  /// How far around the knob (and past the track's ends) a finger still reaches it.
  static constexpr float kTouchSlop = 14;
  /// Where a finger takes hold of the knob, in world units.
  Rect KnobReach() const;

 private:
  /// Half the width a finger takes the knob by, and how far above and below the track
  /// it still reaches.
  float GrabHalfWidth() const;
  float Slack() const;
  /// Where a finger reaches the slider.
  Rect ReachRect() const;
  void DragTo(Vec2 world);
  /// The knob's centre, in world x.
  float KnobX() const;
  float grabOffset_ = 0;
};

/// A one-line (or multi-line) text field. A tap focuses it and places the caret; a drag
/// or a double tap selects; typed text goes to the focused field at the caret, replacing
/// the selection; the on-screen keyboard is requested while it has focus. The value is
/// kept as valid UTF-8 and capped at `maxLength` characters (code points). Being edited,
/// it shows its text at its own size with a caret, scrolling to keep the caret in view.
class TextInput : public Behaviour<TextInput>, public Interactive, public Graphic {
 public:
  TextInput();
  std::string value;
  std::string placeholder;
  /// The placeholder's meaning for translators (see Label::context).
  std::string context;
  float fontSize = 36;
  TextAlign align = TextAlign::Left;
  bool multiline = false;
  /// Most characters typing puts in; a value set by the game is kept whole, however long.
  int maxLength = 64;
  Color textColor{0.25f, 0.2f, 0.3f, 1};
  Color placeholderColor{0.6f, 0.55f, 0.65f, 1};
  Color background{1, 1, 1, 0.9f};
  Color selectionColor{0.98f, 0.55f, 0.7f, 0.4f};
  Event onEndEdit;

  /// Sets the value; the caret goes to its end.
  void SetValue(std::string v);
  /// Characters that typing can still add (negative when a longer value was set).
  int RoomLeft() const;
  bool focused() const;
  /// Takes the focus, the caret at the end.
  void Focus();
  void Blur();

  // ---- editing (the UI system hands the focused field its keys) ----
  /// The caret and the other end of the selection, as byte offsets into `value`; the
  /// selection is empty when they meet.
  size_t caret() const { return caret_; }
  size_t anchor() const { return anchor_; }
  std::string SelectedText() const;
  /// Selects from `anchor` to `caret` (each moved back onto a character's start).
  void Select(size_t anchor, size_t caret);
  void SelectAll() { Select(0, value.size()); }
  /// Text typed at the caret, in place of the selection.
  void Type(const std::string& utf8);
  /// The selection, or else the code point before the caret.
  void Backspace();
  /// The selection, or else the character after the caret.
  void Delete();
  /// Applies one key press; false when the field has no use for it (Tab and Back are the
  /// UI system's: the next field, leaving the field).
  bool Press(const KeyPress& key);

  bool HitTest(Vec2 world) const override;
  void TouchTargets(std::vector<Rect>& out) const override { out.push_back(WorldBox(object())); }
  void OnPress(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnRelease(const PointerEvent& e, bool inside) override;
  void EmitDraw(DrawSink& sink) const override;
  static TextInput* Focused();

 protected:
  void OnDisable() override;

 private:
  /// Where the field draws while it is edited: its text area, and the room-left counter.
  struct EditBox {
    Rect inner;
    Rect counter;
    bool counterShown = false;
    float counterSize = 0;
  };
  EditBox Box(bool editing) const;
  float LineHeight() const { return fontSize * 1.2f; }
  /// The value laid out for editing in `inner` (kept while value, size and width stay).
  const std::vector<text_layout::Line>& Lines(const Rect& inner) const;
  /// How many lines the text area shows at once, and the top of the first.
  size_t LinesInView(const Rect& inner) const;
  float LinesTop(const Rect& inner) const;
  /// Scrolls so that the caret is in view.
  void FollowCaret(const Rect& inner) const;
  /// World x of the start of `line`, as drawn.
  float LineOrigin(const text_layout::Line& line, const Rect& inner) const;
  /// The caret place nearest to a point on the field.
  size_t ByteAt(Vec2 world) const;
  void MoveCaret(size_t to, bool extend);
  /// The selection's ends, smaller first.
  std::pair<size_t, size_t> Selection() const;
  /// Replaces the selection with `text` (no checks), the caret after it.
  void ReplaceSelection(const std::string& text);
  void KeepCaretInText();
  void DrawEditing(DrawSink& sink, const EditBox& box) const;

  size_t caret_ = 0;
  size_t anchor_ = 0;
  bool dragging_ = false;
  struct LayoutCache {
    std::string value;
    float fontSize = 0;
    float width = -1;
    bool multiline = false;
    std::vector<text_layout::Line> lines;
  };
  mutable LayoutCache layout_;
  mutable float scroll_ = 0;      ///< one line: how far the text is scrolled to the left
  mutable size_t firstLine_ = 0;  ///< several lines: the first in view
};

/// Bindable helpers for authored controls: show, hide or flip an object, or put a text on
/// a label (a choice button that names what it chose).
class UiActions : public Behaviour<UiActions> {
 public:
  void Show(Object* o);
  void Hide(Object* o);
  void Toggle(Object* o);
  void SetText(Label* label, std::string text) {
    if (label) label->SetText(std::move(text));
  }
};

/// Cuts `text` to at most `maxChars` code points and replaces invalid UTF-8 with U+FFFD.
std::string SanitiseUtf8(const std::string& text, int maxChars);
/// Characters (code points) in valid UTF-8.
int CountChars(const std::string& utf8);

/// A drop-down list: a box showing the current value; a tap opens the entries; a tap on
/// an entry makes it the value and fires the selection event. The value may be a text
/// that is not among the entries.
class PopupList : public Behaviour<PopupList>, public Interactive, public Graphic {
 public:
  std::vector<std::string> items;
  std::string value;
  /// The entries' meaning for translators (see Label::context).
  std::string context;
  Event onChange;
  float fontSize = 30;
  float rowHeight = 44;
  /// Rows per column when open; more entries continue in further columns (in longer ones
  /// where the screen is too narrow for them all), moved onto the screen where they would
  /// run past its edge.
  int rowsPerColumn = 12;
  Color background{1, 1, 1, 0.95f};
  Color textColor{0.25f, 0.2f, 0.3f, 1};

  void SetItems(std::vector<std::string> entries);
  /// Index of the current value among the entries, or -1.
  int SelectedIndex() const;
  void Select(int index);
  bool open() const { return open_; }
  /// Opening one list closes any other open list.
  void SetOpen(bool o);
  /// The list that is open now, if any (a press elsewhere closes it, see UiSystem).
  static PopupList* Opened();

  bool HitTest(Vec2 world) const override;
  /// The open entries lie above everything else, for taps as for drawing.
  std::optional<float> DepthAt(Vec2 world) const override;
  /// The box, and each entry while open.
  void TouchTargets(std::vector<Rect>& out) const override;
  void OnRelease(const PointerEvent& e, bool inside) override;
  void EmitDraw(DrawSink& sink) const override;
  /// How far above its own depth the open list draws.
  static constexpr float kOpenListRaise = 1000;

 protected:
  /// A list whose panel closes does not come back open.
  void OnDisable() override;

 private:
  Rect RowRect(int index) const;
  bool open_ = false;
};

/// Picks a colour from a palette of swatches laid out in a grid.
class ColorPicker : public Behaviour<ColorPicker>, public Interactive, public Drawable {
 public:
  Vec2 size{480, 160};
  float depth = 0;
  int columns = 8;
  std::vector<Color> swatches;
  Color color{1, 1, 1, 1};
  Event onColorChanged;

  ColorPicker();
  /// Sets the colour; reports a change when it differs.
  void SetColor(Color c);
  static ColorPicker* Reporting();

  bool HitTest(Vec2 world) const override;
  std::optional<float> DepthAt(Vec2) const override { return depth; }
  void TouchTargets(std::vector<Rect>& out) const override;
  void OnRelease(const PointerEvent& e, bool inside) override;
  void EmitDraw(DrawSink& sink) const override;

 private:
  int SwatchAt(Vec2 world) const;
  Rect SwatchRect(int index) const;
};

/// Moves its object under one finger while enabled. The drag starts on a widget of the
/// object (or its children) that takes taps.
class Drag : public Behaviour<Drag>, public Interactive, public StageKeeper {
 public:
  /// Where the object's position may be dragged to, in world units (no limit while
  /// `stageMax` is not above `stageMin`): kept there, a sizeable part of it stays in view.
  /// A drag never pulls an object that lies outside back in with a jump.
  Vec2 stageMin{};
  Vec2 stageMax{};
  /// The corners of the part of the object that must stay on the stage, from its point at
  /// scale one (for a doll her head and body, so that neither goes off the top nor under a
  /// side's buttons); both zero: the object's point itself. It grows with the object.
  Vec2 keepMin{};
  Vec2 keepMax{};
  /// Where the object's point may be now, its size counted: `stageMin`..`stageMax` less
  /// `keep` at the object's scale. Nothing when the drag has no stage.
  bool Limits(Vec2& lo, Vec2& hi) const;
  /// Runs before each move of the object (every frame of a drag that moves it).
  Event onMove;
  /// Runs when a finger lifts where it pressed, having moved no more than a finger wobbles
  /// (a tap).
  Event onTap;

  bool HitTest(Vec2) const override { return false; }  // reached through its graphics
  void OnPress(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnRelease(const PointerEvent& e, bool inside) override;
  Vec3 OnStage(Vec3 world) const override;

 private:
  float travel_ = 0;  ///< how far the finger went since it pressed, in world units
};

/// Shows a part of its content (its first child) through a window of `size`, and scrolls
/// it by dragging.
class ScrollView : public Behaviour<ScrollView>,
                   public Interactive,
                   public Clipper,
                   public LayoutAware {
 public:
  Vec2 size{600, 800};
  /// Where it sits among widgets for taps (drags that start between its buttons).
  float depth = 0;
  bool vertical = true;
  bool horizontal = false;
  /// The object that moves; the first child when not set.
  ObjectRef content;

  /// Puts the content back at its start (the top or the left edge).
  void ResetToStart();
  /// Moves the content by `delta` (its own units) as a drag would, within its bounds.
  void ScrollBy(Vec2 delta);
  /// Scrolls as little as brings `inside` (an object of the content: the largest widget on
  /// it) wholly into view, or as far as the content goes.
  void ScrollToShow(const Object& inside);
  /// The scroll view whose content holds `o`, if any.
  static ScrollView* Around(const Object& o);
  Object* contentObject() const;

  bool HitTest(Vec2 world) const override;
  std::optional<float> DepthAt(Vec2) const override { return depth; }
  void OnDrag(const PointerEvent& e) override;
  bool ClipRect(Rect& out) const override;
  /// The content starts where the layout puts it and keeps how far it was scrolled, as
  /// far as it still can.
  void OnLayoutChanged() override;

  /// Shown while more of the content lies past the window's end (below it, or right of a
  /// strip): a fade that says the list goes on.
  ObjectRef endCue;

 protected:
  void Start() override;
  void Update() override;

 private:
  /// How far the content may move from its start, along each axis.
  Vec2 Slack() const;
  Vec3 start_{};
  bool haveStart_ = false;
};

}  // namespace pw
