/*
 * Turns widgets into draw commands and asks for a new frame when their content changes. Each
 * EmitDraw starts from BoxCmd, which takes box, mirroring, depth and tint from the object and its
 * Graphic, then adds a picture, text or fill and hands the command to the sink. Setters store the
 * value and call Changed; writing a public field directly requests no redraw.
 */
#include "platform/ui/widgets.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.hpp"
#include "platform/engine/texts.hpp"
#include "platform/ui/controls.hpp"

namespace pw {

namespace {
// Setters also work before an engine exists; the request is then simply dropped.
void Changed() {
  if (Engine::Exists()) Engine::Get().RequestRedraw();
}

DrawCmd BoxCmd(const Object& o, const Graphic& g) {
  DrawCmd c;
  c.rect = g.WorldBox(o);
  Vec3 s = o.worldScale();
  c.flipX = s.x < 0;
  c.flipY = s.y < 0;
  c.depth = LayerDepth(o, g.depth);
  c.color = g.GetColor();
  return c;
}

Color Darker(Color c) {
  return {c.r * 0.82f, c.g * 0.82f, c.b * 0.82f, c.a};
}
}  // namespace

void Graphic::SetColor(Color c) {
  color = c;
  Changed();
}

void Sprite::SetPicture(PictureRef p) {
  picture = std::move(p);
  Changed();
}

void Sprite::SetMaterial(MaterialRef m) {
  material = std::move(m);
  Changed();
}

void Sprite::EmitDraw(DrawSink& sink) const {
  if (!picture || color.a <= 0) return;
  DrawCmd c = BoxCmd(object(), *this);
  c.picture = picture;
  c.trim = trim;
  if (material) {
    c.material = material;
    // The pointer stays the same when the material's revision moves on, so the command records
    // both.
    c.materialRevision = material->revision();
    c.plain = plain;
  }
  // A pressed button shows it by darkening its own sprite.
  for (auto& k : object().components())
    if (Button* b = InterfaceOf<Button>(*k); b && b->pressed()) {
      // Only the command is darkened, so the sprite's own colour is intact once the button is let
      // go.
      c.color = Darker(c.color);
      break;
    }
  sink.Add(std::move(c));
}

void TextureWidget::SetTexture(PictureRef t) {
  texture = std::move(t);
  Changed();
}

void TextureWidget::SetMaterial(MaterialRef m) {
  material = std::move(m);
  Changed();
}

void TextureWidget::EmitDraw(DrawSink& sink) const {
  if (!texture || color.a <= 0) return;
  DrawCmd c = BoxCmd(object(), *this);
  c.picture = texture;
  if (material) {
    c.material = material;
    c.materialRevision = material->revision();
  }
  sink.Add(std::move(c));
}

// Keeps the label's original text before OnEnable can replace it.
void KeyboardHint::Awake() {
  if (auto* label = object().Get<Label>()) {
    withKeyboard_ = label->text;
    withKeyboardContext_ = label->context;
  }
}

void KeyboardHint::OnEnable() {
  // Asked again each time: a tablet may have had a keyboard plugged in meanwhile.
  auto* label = object().Get<Label>();
  if (!label || !Engine::Exists()) return;
  const bool keyboard = Engine::Get().backend().HasKeyboard();
  // SetText leaves the context alone, so the one belonging to the chosen text is set here.
  label->context = keyboard ? withKeyboardContext_ : context;
  label->SetText(keyboard ? withKeyboard_ : withoutKeyboard);
}

void Label::SetText(std::string t) {
  // The same words shown as a literal still count as a change, because they now get translated.
  if (t == text && translate) return;
  text = std::move(t);
  translate = true;
  Changed();
}

void Label::SetKey(std::string_view key) {
  std::string_view english = KeyText(key), meaning = KeyContext(key);
  if (english == text && meaning == context && translate) return;
  text = english;
  context = meaning;
  translate = true;
  Changed();
}

void Label::SetLiteral(std::string t) {
  if (t == text && !translate) return;
  text = std::move(t);
  translate = false;
  Changed();
}

std::string Label::shown() const {
  if (!translate) return text;
  if (!Engine::Exists()) return capitals ? Texts::UpperCase(text, "en") : text;
  const Texts& texts = Engine::Get().texts();
  // Translation comes before capitals, since the lookup needs the text as written.
  std::string t = texts.TrC(context, text);
  return capitals ? texts.Upper(t) : t;
}

void Label::EmitDraw(DrawSink& sink) const {
  // The plate shares the text's depth, so it is sent first; it shows even when the text is empty.
  if (background.a > 0) {
    DrawCmd bg = BoxCmd(object(), *this);
    bg.kind = DrawCmd::Kind::Fill;
    bg.color = background;
    sink.Add(std::move(bg));
  }
  if (text.empty() || color.a <= 0) return;
  DrawCmd c = BoxCmd(object(), *this);
  c.kind = DrawCmd::Kind::Text;
  c.text = shown();
  // The size follows the vertical scale without its sign: 36 at a scale of -0.5 gives 18.
  c.fontSize = fontSize * std::fabs(object().worldScale().y);
  c.align = align;
  c.wrap = wrap;
  c.breakWords = breakWords;
  c.smallestFontSize = smallestFontSize * std::fabs(object().worldScale().y);
  sink.Add(std::move(c));
}

void ProgressBar::SetValue(float v) {
  // NaN is replaced first, because clamp would let it through.
  v = std::clamp(std::isnan(v) ? 0.f : v, 0.f, 1.f);
  if (v == value) return;
  value = v;
  Changed();
}

void ProgressBar::EmitDraw(DrawSink& sink) const {
  DrawCmd track = BoxCmd(object(), *this);
  track.kind = DrawCmd::Kind::Fill;
  track.color = trackColor;
  DrawCmd fill = track;
  fill.color = fillColor;
  // Clamped again because `value` is public. A track 200 wide at 0.25 gets a fill 50 wide from the
  // same x.
  fill.rect.w *= std::clamp(value, 0.f, 1.f);
  sink.Add(std::move(track));
  if (fill.rect.w > 0) sink.Add(std::move(fill));
}

void Panel::Redraw() {
  ++redraws_;
  Changed();
}

bool Panel::ClipRect(Rect& out) const {
  if (!clip) return false;
  out = WorldRect(object(), size);
  return true;
}

float LayerDepth(const Object& o, float depth) {
  if (DepthGroup::alive() == 0) return depth;
  // The search starts at `o` itself and passes over disabled groups. In a group at depth 5, an own
  // depth of 20 becomes 5.02, so own depths up to 999 stay within 1 of the group's.
  for (const Object* p = &o; p; p = p->parent())
    if (const DepthGroup* g = p->Get<DepthGroup>(); g && g->enabled())
      return g->depth + depth * 1e-3f;
  return depth;
}

}  // namespace pw
