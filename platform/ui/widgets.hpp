#pragma once
// Widgets that draw: sprites, texture widgets, labels, progress bars and panels. Sizes are
// in the object's local units (canvas pixels at scale 1); the box is centred on the
// object's position. Higher depth draws on top; equal depths keep hierarchy order.

#include <string>

#include "platform/engine/draw.hpp"
#include "platform/engine/object.hpp"

namespace pw {

/// What every drawing widget has: a box, a depth, a colour (tint) and whether it takes
/// taps (a tap on it goes to the nearest control on it or above it, and never to what
/// lies below).
class Graphic : public Drawable {
 public:
  Vec2 size{100, 100};
  float depth = 0;
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;

  virtual Color GetColor() const { return color; }
  virtual void SetColor(Color c);
  /// The box in world units.
  Rect WorldBox(const Object& o) const { return WorldRect(o, size); }
};

class Sprite : public Behaviour<Sprite>, public Graphic {
 public:
  PictureRef picture;
  /// The sprite's own material (the colour material copy), or none.
  MaterialRef material;
  /// Fit the picture's visible part into the box (item buttons show whole-doll layers).
  bool trim = false;
  /// The luma of the picture's main colour when the picture has no colour of its own
  /// (white, cream or grey art), 0 when it has: the colour material gives a plain picture
  /// the hue asked for instead of turning its greys (platform/engine/kernel).
  float plain = 0;

  void SetPicture(PictureRef p);
  void SetMaterial(MaterialRef m);
  void EmitDraw(DrawSink& sink) const override;
};

class TextureWidget : public Behaviour<TextureWidget>, public Graphic {
 public:
  PictureRef texture;
  MaterialRef material;

  void SetTexture(PictureRef t);
  void SetMaterial(MaterialRef m);
  void EmitDraw(DrawSink& sink) const override;
};

class Label : public Behaviour<Label>, public Graphic {
 public:
  Label() { raycastTarget = false; }
  /// The text in English; it shows in the player's language.
  std::string text;
  /// Which meaning of a short text this is ("Keep" a photo, "Keep" a pose), as
  /// translators see it beside the text; empty for most texts. It belongs to the place:
  /// a text put on the label later (SetText) is looked up in the same context.
  std::string context;
  /// Off for texts that are the player's own (a doll's name, a slot's name), which show
  /// exactly as written.
  bool translate = true;
  /// Shown in capitals, as the language writes them (a page's title).
  bool capitals = false;
  float fontSize = 36;
  TextAlign align = TextAlign::Centre;
  bool wrap = false;
  /// Wrapped lines may break inside a word (a look code, which has no spaces).
  bool breakWords = false;
  /// The size a text too big for its box may shrink to (0: 60% of `fontSize`, never under
  /// 16 pixels, a size that reads well); a sticker's words, the player's own, may go down
  /// to the smallest that reads at all.
  float smallestFontSize = 0;
  /// Optional plate drawn behind the text (alpha 0: none).
  Color background{0, 0, 0, 0};

  /// Shows an English text, in the player's language, in the label's context.
  void SetText(std::string t);
  /// Shows a marked text with the context it carries (NC_), or with none.
  void SetKey(std::string_view key);
  /// Shows the player's own text as it is.
  void SetLiteral(std::string t);
  /// What the label shows: the text in the current language, or as it is.
  std::string shown() const;
  void EmitDraw(DrawSink& sink) const override;
};

/// A hint for a keyboard or a mouse ("Ctrl+V pastes it", "drop a file on the window") on
/// the Label of its object: where the player has neither (a phone, a tablet), the label
/// shows `withoutKeyboard` instead (empty: nothing).
class KeyboardHint : public Behaviour<KeyboardHint> {
 public:
  std::string withoutKeyboard;
  /// The context `withoutKeyboard` is translated in (see Label::context).
  std::string context;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  std::string withKeyboard_;
  std::string withKeyboardContext_;
};

class ProgressBar : public Behaviour<ProgressBar>, public Graphic {
 public:
  ProgressBar() { raycastTarget = false; }
  float value = 0;  ///< 0 to 1
  Color fillColor{0.98f, 0.55f, 0.7f, 1};
  Color trackColor{1, 1, 1, 0.6f};

  void SetValue(float v);
  void EmitDraw(DrawSink& sink) const override;
};

/// A panel groups widgets; it can clip what its subtree draws to its box, and be told to
/// redraw.
class Panel : public Behaviour<Panel>, public Clipper {
 public:
  Vec2 size{100, 100};
  bool clip = false;

  /// Asks for the next frame to be drawn again.
  void Redraw();
  bool ClipRect(Rect& out) const override;
  int redrawCount() const { return redraws_; }

 private:
  int redraws_ = 0;
};

/// Draws the pictures, labels and bars of its object's subtree as one layer at `depth`:
/// their own depths only order them among themselves, so the garments of two dolls (or a
/// doll and the tree) that overlap do not interleave. Own depths inside a group are
/// expected between -999 and 999; the nearest group above a widget is the one that counts.
/// Taps on those widgets follow the same order.
class DepthGroup : public Behaviour<DepthGroup> {
 public:
  float depth = 0;

  DepthGroup() { ++alive_; }
  DepthGroup(const DepthGroup& o) : Behaviour<DepthGroup>(o), depth(o.depth) { ++alive_; }
  ~DepthGroup() override { --alive_; }
  /// How many exist; with none, no widget needs to look for one above it.
  static int alive() { return alive_; }

 private:
  static inline int alive_ = 0;
};

/// The depth at which a widget of `o` with its own `depth` draws and takes taps.
float LayerDepth(const Object& o, float depth);

}  // namespace pw
