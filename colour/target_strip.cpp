#include "colour/target_strip.hpp"

#include <cmath>
#include <string>

#include "colour/colour.hpp"
#include "platform/engine/engine.hpp"
#include "platform/ui/layout.hpp"

namespace pw {

namespace {

bool Live(const Object* o) {
  for (; o; o = o->parent())
    if (o->pendingDestroy()) return false;
  return true;
}

bool Inside(const Object* o, const Object* ancestor) {
  for (; o && ancestor; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

// The first sprite of a piece that has a picture: its own, or its first layer's.
Sprite* PictureOf(const Object& piece) {
  if (Sprite* s = piece.Get<Sprite>(); s && s->picture) return s;
  for (size_t i = 0; i < piece.childCount(); ++i)
    if (Sprite* s = piece.child(i)->Get<Sprite>(); s && s->picture) return s;
  return nullptr;
}

// The cell shows the piece as she wears it: its picture through the very material that
// colours it (the background's texture through its own).
void Paint(Sprite& face, const Object* piece) {
  PictureRef picture;
  MaterialRef material;
  float plain = 0;
  if (const Sprite* s = piece ? PictureOf(*piece) : nullptr) {
    picture = s->picture;
    material = s->material;
    plain = s->plain;
  } else if (const auto* t = piece ? piece->Get<TextureWidget>() : nullptr) {
    picture = t->texture;
    material = t->material;
  }
  if (face.picture != picture) face.SetPicture(picture);
  if (face.material != material) face.SetMaterial(material);
  face.plain = plain;
}

void SetKnob(const Ref<Slider>& slider, float value) {
  if (Slider* s = slider.get()) s->SetValueWithoutNotify(value);
}

}  // namespace

ColourSide TargetStrip::Side() const {
  const Object* panel = treePanel.get();
  return panel && panel->activeSelf() ? ColourSide::Tree : ColourSide::Wardrobe;
}

void TargetStrip::Awake() {
  // Before the start-up outfits are put on, so that each lands on its own side.
  ColourTarget::Open(Side());
}

void TargetStrip::Update() {
  Follow();
}

std::vector<ObjectRef> TargetStrip::Worn(ColourSide side) const {
  std::vector<ObjectRef> out;
  if (side == ColourSide::Wardrobe)
    if (const Object* bg = background.get()) out.push_back(bg->ref());
  const Object* body = side == ColourSide::Tree ? (tree ? &tree->object() : nullptr)
                                                : (doll ? &doll->object() : nullptr);
  if (!body) return out;
  for (size_t i = 0; i < body->childCount(); ++i) {
    const Object* c = body->child(i);
    if (c->pendingDestroy()) continue;
    bool piece = side == ColourSide::Tree ? c->Get<EquippableDecor>() != nullptr
                                          : c->Get<EquippableItem>() != nullptr;
    if (piece) out.push_back(c->ref());
  }
  return out;
}

bool TargetStrip::Belongs(const Object* target, ColourSide side) const {
  if (!target || !Live(target)) return false;
  const Object* treeObject = tree ? &tree->object() : nullptr;
  if (side == ColourSide::Tree) return Inside(target, treeObject);
  if (Inside(target, treeObject)) return false;
  // A piece of the main doll, or something that is no doll's (the background, a text);
  // never a piece of the second doll.
  for (const Object* o = target; o; o = o->parent())
    if (const Doll* d = o->Get<Doll>()) return d == doll.get();
  return true;
}

void TargetStrip::Follow() {
  const ColourSide side = Side();
  const bool switched = side != ColourTarget::OpenSide();
  ColourTarget::Open(side);
  std::vector<ObjectRef> worn = Worn(side);

  // A target that went (undressed, a load, a pose switch) or that is not this side's
  // gives way to the piece put on last.
  Object* target = RunState::Get().lastItem.get();
  const bool replaced = !Belongs(target, side);
  if (replaced) {
    // The background is chosen only by her.
    target = worn.empty() || worn.back() == background ? nullptr : worn.back().get();
    ColourTarget::Choose(side, target);
  }
  if (switched || replaced)
    if (SwitchSlider* s = switcher.get()) s->SwitchColorSlider();
  if (worn != pieces) ShowPieces(std::move(worn));
  PaintCells();

  const bool moved = !(marked_ == ObjectRef(target));
  marked_ = target;
  for (size_t i = 0; i < cells.size(); ++i) {
    Object* c = cells[i].get();
    if (!c) continue;
    bool marked = i < pieces.size() && target && pieces[i].get() == target;
    if (Object* mark = c->Find("Mark"); mark && mark->activeSelf() != marked)
      mark->SetActive(marked);
    if (marked && moved) ScrollToCell(*c);
  }

  const ColourValues v = target ? ReadColour(*target) : ColourValues{};
  SetKnob(hue, v.hue);
  SetKnob(saturation, v.saturation);
  SetKnob(brightness, v.brightness);
  SetKnob(contrast, v.contrast);
}

void TargetStrip::ShowPieces(std::vector<ObjectRef> worn) {
  pieces = std::move(worn);
  Object* g = grid.get();
  Object* tpl = cell.get();
  if (!g || !tpl) return;
  while (cells.size() < pieces.size()) {
    size_t n = cells.size();
    Engine::Get().Instantiate(*tpl, g);
    // The grid holds only cells, so the new one sits at index n.
    Object* made = g->child(n);
    if (!made) break;
    made->SetName("piece" + std::to_string(n));
    made->SetActive(true);
    cells.push_back(made->ref());
  }
  for (size_t i = 0; i < cells.size(); ++i) {
    Object* c = cells[i].get();
    if (!c) continue;
    const bool used = i < pieces.size();
    c->SetActive(used);
  }
  PaintCells();
  if (auto* layout = g->Get<Grid>()) layout->Relayout();
}

void TargetStrip::PaintCells() {
  for (size_t i = 0; i < cells.size() && i < pieces.size(); ++i) {
    Object* c = cells[i].get();
    if (!c || c->childCount() == 0) continue;
    if (Sprite* face = c->child(0)->Get<Sprite>()) Paint(*face, pieces[i].get());
  }
}

void TargetStrip::ScrollToCell(const Object& cellObject) {
  ScrollView* view = scroll.get();
  if (!view) return;
  const Rect window = WorldRect(view->object(), view->size);
  const Object* g = grid.get();
  const Grid* layout = g ? g->Get<Grid>() : nullptr;
  const float scale = std::fabs(view->object().worldScale().x);
  const float k = scale > 0 ? scale : 1.f;
  const float half = (layout ? layout->cellSize.x : 0) * k / 2;
  const float x = cellObject.position().x;
  if (x + half > window.x + window.w) view->ScrollBy({(window.x + window.w - x - half) / k, 0});
  if (x - half < window.x) view->ScrollBy({(window.x - x + half) / k, 0});
}

void TargetStrip::ChoosePiece(Object* cellButton) {
  for (size_t i = 0; i < cells.size() && i < pieces.size(); ++i) {
    if (cells[i].get() != cellButton) continue;
    if (Object* piece = pieces[i].get(); piece && Live(piece)) {
      ColourTarget::Choose(Side(), piece);
      if (SwitchSlider* s = switcher.get()) s->SwitchColorSlider();
      Follow();
    }
    return;
  }
}

}  // namespace pw
