#include "model/look_state.hpp"

#include <algorithm>
#include <unordered_map>

#include "platform/engine/engine.hpp"

namespace pw {

namespace {

/// Materials met while capturing, each copied once so that shared ones stay shared.
class MaterialTable {
 public:
  MaterialTable(std::vector<MaterialRef>& out, MaterialCopies* copies)
      : out_(out), copies_(copies) {}
  int Add(const MaterialRef& m) {
    if (!m) return -1;
    auto [it, fresh] = index_.try_emplace(m.get(), static_cast<int>(out_.size()));
    if (fresh) out_.push_back(copies_ ? copies_->CopyOf(*m) : m->Clone());
    return it->second;
  }

 private:
  std::vector<MaterialRef>& out_;
  MaterialCopies* copies_;
  std::unordered_map<const Material*, int> index_;
};

bool Gone(const Object* o) {
  for (; o; o = o->parent())
    if (o->pendingDestroy()) return true;
  return false;
}

/// The worn copies of a body, in child order.
template <class Item>
std::vector<Object*> LiveCopies(const Object& body) {
  std::vector<Object*> out;
  for (size_t i = 0; i < body.childCount(); ++i) {
    Object* c = body.child(i);
    if (c && !c->pendingDestroy() && c->Get<Item>()) out.push_back(c);
  }
  return out;
}

/// The template a copy was made from: the body's own record of it, else the catalogue
/// entry of its name (copies carry their template's name exactly).
template <class Item, class Body>
Ref<Item> TemplateOf(const Body& body, const Object& copy) {
  for (auto& [tpl, ref] : body.copies())
    if (ref.get() == &copy) return tpl;
  for (auto& [tpl, widget] : body.displayedItems)
    if (Sprite* s = widget.get(); s && &s->object() == &copy) return tpl;
  Object* tpl = Engine::Get().resources().FindTemplate(copy.name());
  return tpl ? Ref<Item>(tpl->Get<Item>()) : Ref<Item>();
}

SpriteLook SpriteOf(const Object* o, MaterialTable& materials) {
  SpriteLook look;
  const Sprite* s = o ? o->Get<Sprite>() : nullptr;
  if (!s) return look;
  look.present = true;
  look.material = materials.Add(s->material);
  look.color = s->color;
  return look;
}

template <class Item, class Body>
BodyLook<Item> CaptureBody(const Body* body, MaterialTable& materials) {
  BodyLook<Item> look;
  if (!body) return look;
  look.present = true;
  const Object& object = body->object();
  look.shown = object.activeSelf();
  std::vector<Object*> live = LiveCopies<Item>(object);
  for (Object* copy : live) {
    PieceLook<Item> piece;
    piece.item = TemplateOf<Item>(*body, *copy);
    piece.sprites.push_back(SpriteOf(copy, materials));
    for (size_t i = 0; i < copy->childCount(); ++i)
      piece.sprites.push_back(SpriteOf(copy->child(i), materials));
    look.pieces.push_back(std::move(piece));
  }
  auto indexOf = [&](const Object* o) -> int {
    if (!o || Gone(o)) return -1;
    auto it = std::find(live.begin(), live.end(), o);
    return it == live.end() ? -1 : static_cast<int>(it - live.begin());
  };
  look.slots.assign(body->equippedItems.begin(), body->equippedItems.end());
  for (auto& [tpl, widget] : body->displayedItems) {
    Sprite* s = widget.get();
    look.displayed.emplace_back(tpl, indexOf(s ? &s->object() : nullptr));
  }
  for (auto& [tpl, ref] : body->copies()) look.copies.emplace_back(tpl, indexOf(ref.get()));
  return look;
}

void PutSprite(Object* o, const SpriteLook& look, const std::vector<MaterialRef>& materials) {
  Sprite* s = o ? o->Get<Sprite>() : nullptr;
  if (!s || !look.present) return;
  bool known = look.material >= 0 && static_cast<size_t>(look.material) < materials.size();
  MaterialRef m = known ? materials[static_cast<size_t>(look.material)] : nullptr;
  if (s->material != m) s->SetMaterial(std::move(m));
  if (!(s->color == look.color)) s->SetColor(look.color);
}

/// Rebuilds a body's copies and records; returns its copies' objects, index for index with
/// `look.pieces` (nullptr where a template no longer exists).
template <class Item, class Body, size_t N>
std::vector<Object*> RestoreBody(Body* body, const BodyLook<Item>& look,
                                 const std::vector<MaterialRef>& materials) {
  std::vector<Object*> made(look.pieces.size(), nullptr);
  if (!body || !look.present) return made;
  Object& object = body->object();
  if (object.activeSelf() != look.shown) object.SetActive(look.shown);

  // Copies that already stand where the look has them stay: an undo of a colour or of the
  // last item touches nothing else.
  std::vector<Object*> live = LiveCopies<Item>(object);
  size_t keep = 0;
  while (keep < live.size() && keep < look.pieces.size()) {
    const Item* tpl = look.pieces[keep].item.get();
    if (!tpl || TemplateOf<Item>(*body, *live[keep]).get() != tpl) break;
    made[keep] = live[keep];
    ++keep;
  }
  for (size_t i = keep; i < live.size(); ++i) Engine::Get().Destroy(live[i]);
  for (size_t i = keep; i < look.pieces.size(); ++i) {
    const Item* tpl = look.pieces[i].item.get();
    if (!tpl) continue;
    Object& copy = Engine::Get().Instantiate(tpl->object(), &object);
    copy.SetName(tpl->object().name());
    made[i] = &copy;
  }
  for (size_t i = 0; i < made.size(); ++i) {
    if (!made[i]) continue;
    const auto& sprites = look.pieces[i].sprites;
    if (!sprites.empty()) PutSprite(made[i], sprites[0], materials);
    for (size_t c = 1; c < sprites.size(); ++c)
      PutSprite(made[i]->child(c - 1), sprites[c], materials);
  }

  auto at = [&](int index) -> Object* {
    return index >= 0 && static_cast<size_t>(index) < made.size() ? made[static_cast<size_t>(index)]
                                                                  : nullptr;
  };
  std::array<Ref<Item>, N> slots{};
  for (size_t i = 0; i < N && i < look.slots.size(); ++i) slots[i] = look.slots[i];
  std::vector<std::pair<Ref<Item>, Ref<Sprite>>> displayed;
  for (auto& [tpl, index] : look.displayed) {
    Object* o = at(index);
    displayed.emplace_back(tpl, o ? o->Get<Sprite>() : nullptr);
  }
  std::vector<std::pair<Ref<Item>, ObjectRef>> copies;
  for (auto& [tpl, index] : look.copies) copies.emplace_back(tpl, at(index));
  body->SetRecords(slots, std::move(displayed), std::move(copies));
  return made;
}

template <class Item>
int PieceIndex(const Object* target, const Object* body) {
  if (!body) return -1;
  std::vector<Object*> live = LiveCopies<Item>(*body);
  auto it = std::find(live.begin(), live.end(), target);
  return it == live.end() ? -1 : static_cast<int>(it - live.begin());
}

TargetLook TargetOf(const LookParts& parts, const ObjectRef& ref) {
  TargetLook look;
  Object* target = ref.get();
  if (!target || Gone(target)) return look;
  struct Body {
    TargetLook::Kind kind;
    Object* object;
    bool decor;
  };
  const Body bodies[] = {
      {TargetLook::Kind::Doll, parts.doll ? &parts.doll->object() : nullptr, false},
      {TargetLook::Kind::Doll2, parts.doll2 ? &parts.doll2->object() : nullptr, false},
      {TargetLook::Kind::Tree, parts.tree ? &parts.tree->object() : nullptr, true},
  };
  for (const Body& b : bodies) {
    if (!b.object || target->parent() != b.object) continue;
    int i = b.decor ? PieceIndex<EquippableDecor>(target, b.object)
                    : PieceIndex<EquippableItem>(target, b.object);
    if (i < 0) continue;
    look.kind = b.kind;
    look.piece = i;
    return look;
  }
  look.kind = TargetLook::Kind::Object;
  look.object = target;
  return look;
}

Object* TargetObject(const TargetLook& look, const std::vector<Object*>& doll,
                     const std::vector<Object*>& doll2, const std::vector<Object*>& tree) {
  auto at = [&](const std::vector<Object*>& v) -> Object* {
    return look.piece >= 0 && static_cast<size_t>(look.piece) < v.size()
               ? v[static_cast<size_t>(look.piece)]
               : nullptr;
  };
  switch (look.kind) {
    case TargetLook::Kind::Doll:
      return at(doll);
    case TargetLook::Kind::Doll2:
      return at(doll2);
    case TargetLook::Kind::Tree:
      return at(tree);
    case TargetLook::Kind::Object:
      return look.object.get();
    case TargetLook::Kind::None:
      break;
  }
  return nullptr;
}

bool SameMaterial(const MaterialRef& a, const MaterialRef& b) {
  if (!a || !b) return a == b;
  return a->name() == b->name() && a->floats() == b->floats();
}

}  // namespace

bool LookState::Same(const LookState& other) const {
  if (!(doll == other.doll && doll2 == other.doll2 && tree == other.tree && pose == other.pose &&
        hasBackground == other.hasBackground && backgroundPicture == other.backgroundPicture &&
        backgroundMaterial == other.backgroundMaterial &&
        backgroundColor == other.backgroundColor && stickers == other.stickers &&
        wardrobeTarget == other.wardrobeTarget && treeTarget == other.treeTarget &&
        materials.size() == other.materials.size()))
    return false;
  for (size_t i = 0; i < materials.size(); ++i)
    if (!SameMaterial(materials[i], other.materials[i])) return false;
  return true;
}

MaterialRef MaterialCopies::CopyOf(const Material& live) {
  // Revisions are unique across all materials, so a new material at a freed one's address
  // never passes for it.
  auto it = last_.find(&live);
  MaterialRef copy =
      it != last_.end() && it->second.revision == live.revision() ? it->second.copy : live.Clone();
  next_[&live] = {live.revision(), copy};
  return copy;
}

void MaterialCopies::EndCapture() {
  last_.swap(next_);
  next_.clear();
}

LookState CaptureLookState(const LookParts& parts, MaterialCopies* copies) {
  LookState look;
  MaterialTable materials(look.materials, copies);
  look.doll = CaptureBody<EquippableItem>(parts.doll, materials);
  look.doll2 = CaptureBody<EquippableItem>(parts.doll2, materials);
  look.tree = CaptureBody<EquippableDecor>(parts.tree, materials);
  look.pose = RunState::Get().currentPose;
  if (auto* bg = parts.background ? parts.background->Get<TextureWidget>() : nullptr) {
    look.hasBackground = true;
    look.backgroundPicture = bg->texture;
    look.backgroundMaterial = materials.Add(bg->material);
    look.backgroundColor = bg->color;
  }
  if (const Object* stickers = parts.stickers) {
    for (size_t i = 0; i < stickers->childCount(); ++i) {
      const Object* s = stickers->child(i);
      StickerLook sticker;
      sticker.shown = s->activeSelf();
      sticker.position = s->localPosition();
      if (const Label* label = s->Get<Label>()) {
        sticker.hasLabel = true;
        sticker.text = label->text;
        sticker.translate = label->translate;
        sticker.color = label->GetColor();
      }
      look.stickers.push_back(std::move(sticker));
    }
  }
  look.wardrobeTarget = TargetOf(parts, ColourTarget::Of(ColourSide::Wardrobe));
  look.treeTarget = TargetOf(parts, ColourTarget::Of(ColourSide::Tree));
  if (copies) copies->EndCapture();
  return look;
}

void RestoreLookState(const LookParts& parts, const LookState& look) {
  // The look keeps its own copies: what is put back gets copies of those, so that the same
  // look can be put back again (a redo after an undo) with the values it was taken with.
  std::vector<MaterialRef> materials;
  materials.reserve(look.materials.size());
  for (const MaterialRef& m : look.materials) materials.push_back(m ? m->Clone() : nullptr);

  RunState::Get().currentPose = look.pose;
  auto doll = RestoreBody<EquippableItem, Doll, 40>(parts.doll, look.doll, materials);
  auto doll2 = RestoreBody<EquippableItem, Doll, 40>(parts.doll2, look.doll2, materials);
  auto tree = RestoreBody<EquippableDecor, MyTree, 20>(parts.tree, look.tree, materials);

  if (auto* bg = parts.background ? parts.background->Get<TextureWidget>() : nullptr;
      bg && look.hasBackground) {
    if (bg->texture != look.backgroundPicture) bg->SetTexture(look.backgroundPicture);
    int m = look.backgroundMaterial;
    MaterialRef material = m >= 0 && static_cast<size_t>(m) < materials.size()
                               ? materials[static_cast<size_t>(m)]
                               : nullptr;
    if (bg->material != material) bg->SetMaterial(std::move(material));
    if (!(bg->color == look.backgroundColor)) bg->SetColor(look.backgroundColor);
  }
  if (Object* stickers = parts.stickers) {
    for (size_t i = 0; i < stickers->childCount() && i < look.stickers.size(); ++i) {
      Object* s = stickers->child(i);
      const StickerLook& sticker = look.stickers[i];
      if (!(s->localPosition() == sticker.position)) s->SetLocalPosition(sticker.position);
      if (Label* label = s->Get<Label>(); label && sticker.hasLabel) {
        if (sticker.translate)
          label->SetText(sticker.text);
        else
          label->SetLiteral(sticker.text);
        if (!(label->GetColor() == sticker.color)) label->SetColor(sticker.color);
      }
      if (s->activeSelf() != sticker.shown) s->SetActive(sticker.shown);
    }
  }
  ColourTarget::Choose(ColourSide::Wardrobe, TargetObject(look.wardrobeTarget, doll, doll2, tree));
  ColourTarget::Choose(ColourSide::Tree, TargetObject(look.treeTarget, doll, doll2, tree));
}

}  // namespace pw
