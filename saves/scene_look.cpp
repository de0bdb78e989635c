#include "saves/scene_look.hpp"

#include <algorithm>
#include <array>
#include <type_traits>
#include <unordered_map>

#include "colour/colour.hpp"
#include "model/run_state.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/event.hpp"
#include "platform/engine/texts.hpp"
#include "saves/restore.hpp"

namespace pw::saves {

namespace {

// ---- taking a look ------------------------------------------------------------------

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
std::vector<LookPiece> CaptureBody(const Body& body, BodyDetail<Item>* detail,
                                   MaterialTable* materials) {
  const Object& object = body.object();
  const std::vector<Object*> live = LiveCopies<Item>(object);
  std::vector<LookPiece> pieces;
  pieces.reserve(live.size());
  for (Object* copy : live) {
    const Sprite* saved = SaveLayer(*copy);
    pieces.push_back({copy->name(), ReadColourValues(saved ? saved->material.get() : nullptr)});
  }
  if (!detail) return pieces;

  detail->shown = object.activeSelf();
  for (Object* copy : live) {
    PieceDetail<Item> piece;
    piece.item = TemplateOf<Item>(body, *copy);
    piece.sprites.push_back(SpriteOf(copy, *materials));
    for (size_t i = 0; i < copy->childCount(); ++i)
      piece.sprites.push_back(SpriteOf(copy->child(i), *materials));
    detail->pieces.push_back(std::move(piece));
  }
  auto indexOf = [&](const Object* o) -> int {
    if (!o || Gone(o)) return -1;
    auto it = std::find(live.begin(), live.end(), o);
    return it == live.end() ? -1 : static_cast<int>(it - live.begin());
  };
  detail->slots.assign(body.equippedItems.begin(), body.equippedItems.end());
  for (auto& [tpl, widget] : body.displayedItems) {
    Sprite* s = widget.get();
    detail->displayed.emplace_back(tpl, indexOf(s ? &s->object() : nullptr));
  }
  for (auto& [tpl, ref] : body.copies()) detail->copies.emplace_back(tpl, indexOf(ref.get()));
  return pieces;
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

std::array<float, 4> Channels(const Color& c) {
  return {c.r, c.g, c.b, c.a};
}

// ---- putting a look on ----------------------------------------------------------------

void PutSprite(Object* o, const SpriteLook& look, const std::vector<MaterialRef>& materials) {
  Sprite* s = o ? o->Get<Sprite>() : nullptr;
  if (!s || !look.present) return;
  bool known = look.material >= 0 && static_cast<size_t>(look.material) < materials.size();
  MaterialRef m = known ? materials[static_cast<size_t>(look.material)] : nullptr;
  if (s->material != m) s->SetMaterial(std::move(m));
  if (!(s->color == look.color)) s->SetColor(look.color);
}

/// Makes a body exactly what `detail` holds; returns its copies' objects, index for index
/// with the pieces (nullptr where a template no longer exists).
template <class Item, class Body, size_t N>
std::vector<Object*> RestoreBody(Body& body, const BodyDetail<Item>& detail,
                                 const std::vector<MaterialRef>& materials) {
  std::vector<Object*> made(detail.pieces.size(), nullptr);
  Object& object = body.object();
  if (object.activeSelf() != detail.shown) object.SetActive(detail.shown);

  // Copies that already stand where the look has them stay: an undo of a colour or of the
  // last item touches nothing else.
  std::vector<Object*> live = LiveCopies<Item>(object);
  size_t keep = 0;
  while (keep < live.size() && keep < detail.pieces.size()) {
    const Item* tpl = detail.pieces[keep].item.get();
    if (!tpl || TemplateOf<Item>(body, *live[keep]).get() != tpl) break;
    made[keep] = live[keep];
    ++keep;
  }
  for (size_t i = keep; i < live.size(); ++i) Engine::Get().Destroy(live[i]);
  for (size_t i = keep; i < detail.pieces.size(); ++i) {
    const Item* tpl = detail.pieces[i].item.get();
    if (!tpl) continue;
    Object& copy = Engine::Get().Instantiate(tpl->object(), &object);
    copy.SetName(tpl->object().name());
    made[i] = &copy;
  }
  for (size_t i = 0; i < made.size(); ++i) {
    if (!made[i]) continue;
    const auto& sprites = detail.pieces[i].sprites;
    if (!sprites.empty()) PutSprite(made[i], sprites[0], materials);
    for (size_t c = 1; c < sprites.size(); ++c)
      PutSprite(made[i]->child(c - 1), sprites[c], materials);
  }

  auto at = [&](int index) -> Object* {
    return index >= 0 && static_cast<size_t>(index) < made.size() ? made[static_cast<size_t>(index)]
                                                                  : nullptr;
  };
  std::array<Ref<Item>, N> slots{};
  for (size_t i = 0; i < N && i < detail.slots.size(); ++i) slots[i] = detail.slots[i];
  std::vector<std::pair<Ref<Item>, Ref<Sprite>>> displayed;
  for (auto& [tpl, index] : detail.displayed) {
    Object* o = at(index);
    displayed.emplace_back(tpl, o ? o->Get<Sprite>() : nullptr);
  }
  std::vector<std::pair<Ref<Item>, ObjectRef>> copies;
  for (auto& [tpl, index] : detail.copies) copies.emplace_back(tpl, at(index));
  body.SetRecords(slots, std::move(displayed), std::move(copies));
  return made;
}

/// Dresses a body as a load does: its copies go, then the look's pieces go on one by one,
/// each found only as a template of the body's kind.
template <class Item, class Body>
void DressBody(Body& body, const std::vector<LookPiece>& pieces, const MaterialRef& colour) {
  if constexpr (std::is_same_v<Body, Doll>) {
    body.DestroyAllItems();  // the records stay, as after every bulk removal
  } else {
    auto shown = body.displayedItems;
    for (auto& [item, sprite] : shown) body.UnequipItem(item.get());
  }
  Resources& resources = Engine::Get().resources();
  LoadingScope loading;
  for (const LookPiece& piece : pieces) {
    Object* tpl = resources.FindTemplate(piece.name);
    Item* item = tpl ? tpl->Get<Item>() : nullptr;
    if (!item) continue;
    body.EquipItem(item);
    auto made = std::find_if(body.copies().begin(), body.copies().end(),
                             [&](const auto& e) { return e.first.get() == item; });
    Object* copy = made != body.copies().end() ? made->second.get() : nullptr;
    if (!copy) continue;
    // One copy of the colour material for the sprites a load restores (the doll made none
    // of her own in load mode).
    MaterialRef m = ColourCopy(colour, piece.colour);
    for (Sprite* s : LoadLayers(*copy)) s->SetMaterial(m);
  }
}

// The pictures the background buttons offer, and the one the background has.
std::vector<PictureRef> OfferedBackgrounds(const LookParts& parts) {
  std::vector<PictureRef> out;
  if (Object* bg = parts.background)
    if (auto* widget = bg->Get<TextureWidget>(); widget && widget->texture)
      out.push_back(widget->texture);
  if (Object* grid = parts.backgroundChoices)
    for (auto* button : grid->GetInChildren<Button>())
      for (const Binding& b : button->onClick.handlers())
        for (const ArgValue& arg : b.args)
          if (auto* p = std::get_if<PictureRef>(&arg); p && *p) out.push_back(*p);
  return out;
}

PoseType PoseOf(const std::string& name) {
  PoseType pose = PoseType::girl1;
  if (!ParsePose(name, pose)) pose = PoseType::girl1;
  return pose;
}

void PutProfile(const LookParts::Profile& fields, const LookProfile& profile) {
  // Earlier saves wrote the stand-in as the name of a doll that had none.
  if (fields.name) fields.name->SetValue(profile.name == kDefaultDollName ? "" : profile.name);
  if (fields.job) fields.job->SetValue(profile.job);
  if (fields.bio) fields.bio->SetValue(profile.bio);
  if (fields.zodiac) fields.zodiac->SetText(profile.zodiac);
}

void PutBackground(const LookParts& parts, const LookBackground& look, const LookDetail* detail,
                   const std::vector<MaterialRef>& materials, const MaterialRef& colour) {
  auto* bg = parts.background ? parts.background->Get<TextureWidget>() : nullptr;
  if (!bg) return;
  if (detail) {
    if (bg->texture != detail->backgroundPicture) bg->SetTexture(detail->backgroundPicture);
    const int m = detail->backgroundMaterial;
    MaterialRef material = m >= 0 && static_cast<size_t>(m) < materials.size()
                               ? materials[static_cast<size_t>(m)]
                               : nullptr;
    if (bg->material != material) bg->SetMaterial(std::move(material));
    if (!(bg->color == detail->backgroundColor)) bg->SetColor(detail->backgroundColor);
    return;
  }
  for (const PictureRef& offered : OfferedBackgrounds(parts)) {
    if (offered->path() != look.picture) continue;
    if (bg->texture != offered) bg->SetTexture(offered);
    break;
  }
  if (look.colour) bg->SetMaterial(ColourCopy(colour, *look.colour));
}

void PutStickers(Object& parent, const std::vector<LookSticker>& stickers, bool fromOutside) {
  // The screen a sticker is placed on, so that one from outside never ends up where no
  // finger reaches it.
  const Vec2 screen = Engine::Get().camera().referenceSize();
  const float kHalfWidth = screen.x / 2, kHalfHeight = screen.y / 2;
  for (const LookSticker& sticker : stickers) {
    Object* s = nullptr;
    for (size_t i = 0; i < parent.childCount() && !s; ++i)
      if (parent.child(i)->name() == sticker.name) s = parent.child(i);
    if (!s) continue;
    Vec3 p{sticker.position[0], sticker.position[1], sticker.position[2]};
    Color c{sticker.color[0], sticker.color[1], sticker.color[2], sticker.color[3]};
    if (fromOutside) {
      p.x = std::clamp(p.x, -kHalfWidth, kHalfWidth);
      p.y = std::clamp(p.y, -kHalfHeight, kHalfHeight);
      c = {std::clamp(c.r, 0.f, 1.f), std::clamp(c.g, 0.f, 1.f), std::clamp(c.b, 0.f, 1.f),
           std::clamp(c.a, 0.f, 1.f)};
    }
    if (!(s->localPosition() == p)) s->SetLocalPosition(p);
    // Placed in another layout (a file, or an undo step from before the phone turned), it
    // is kept on the stage of this one.
    for (auto& c : s->components())
      if (auto* keeper = dynamic_cast<const StageKeeper*>(c.get())) {
        const Vec3 kept = keeper->OnStage(s->position());
        if (!(kept == s->position())) s->SetPosition(kept);
      }
    if (Label* label = s->Get<Label>()) {
      if (sticker.literal)
        label->SetLiteral(sticker.text);
      else
        label->SetText(sticker.text);
      if (!(label->GetColor() == c)) label->SetColor(c);
    }
    if (s->activeSelf() != sticker.shown) s->SetActive(sticker.shown);
  }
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

bool HasProfile(const LookParts::Profile& p) {
  return p.name || p.job || p.bio || p.zodiac;
}

std::string ValueOf(const TextInput* field) {
  return field ? field->value : std::string();
}

}  // namespace

Look CaptureLook(const LookParts& parts, LookDetail* detail, MaterialCopies* copies) {
  Look look;
  std::optional<MaterialTable> table;
  if (detail) table.emplace(detail->materials, copies);
  MaterialTable* materials = table ? &*table : nullptr;
  if (parts.doll) look.doll = CaptureBody(*parts.doll, detail ? &detail->doll : nullptr, materials);
  if (parts.doll2)
    look.doll2 = CaptureBody(*parts.doll2, detail ? &detail->doll2 : nullptr, materials);
  if (parts.tree) look.tree = CaptureBody(*parts.tree, detail ? &detail->tree : nullptr, materials);
  look.pose = PoseName(RunState::Get().currentPose);
  if (const auto& f = parts.profile; HasProfile(f))
    look.profile = LookProfile{ValueOf(f.name), ValueOf(f.job), ValueOf(f.bio),
                               f.zodiac ? f.zodiac->text : ""};
  if (auto* bg = parts.background ? parts.background->Get<TextureWidget>() : nullptr) {
    LookBackground background;
    if (bg->texture) background.picture = bg->texture->path();
    if (bg->material) background.colour = ReadColourValues(bg->material.get());
    look.background = std::move(background);
    if (detail) {
      detail->backgroundPicture = bg->texture;
      detail->backgroundMaterial = materials->Add(bg->material);
      detail->backgroundColor = bg->color;
    }
  }
  if (const Object* stickers = parts.stickers) {
    std::vector<LookSticker> all;
    for (size_t i = 0; i < stickers->childCount(); ++i) {
      const Object* s = stickers->child(i);
      LookSticker sticker;
      sticker.name = s->name();
      sticker.shown = s->activeSelf();
      const Vec3 p = s->localPosition();
      sticker.position = {p.x, p.y, p.z};
      if (const Label* label = s->Get<Label>()) {
        sticker.text = label->text;
        sticker.literal = !label->translate;
        sticker.color = Channels(label->GetColor());
      }
      all.push_back(std::move(sticker));
    }
    look.stickers = std::move(all);
  }
  if (detail) {
    detail->wardrobeTarget = TargetOf(parts, ColourTarget::Of(ColourSide::Wardrobe));
    detail->treeTarget = TargetOf(parts, ColourTarget::Of(ColourSide::Tree));
  }
  return look;
}

void ApplyLook(const LookParts& parts, const Look& look, const LookDetail* detail) {
  // A step of undo keeps its own copies: what is put back gets copies of those, so that the
  // same look can be put back again (a redo after an undo) with the values it was taken with.
  std::vector<MaterialRef> materials;
  if (detail) {
    materials.reserve(detail->materials.size());
    for (const MaterialRef& m : detail->materials) materials.push_back(m ? m->Clone() : nullptr);
  }
  const MaterialRef colour = Engine::Get().resources().FindMaterial("_Matcolor");

  if (look.pose) RunState::Get().currentPose = PoseOf(*look.pose);

  std::vector<Object*> doll, doll2, tree;
  if (detail) {
    if (parts.doll && look.doll)
      doll = RestoreBody<EquippableItem, Doll, 40>(*parts.doll, detail->doll, materials);
    if (parts.doll2 && look.doll2)
      doll2 = RestoreBody<EquippableItem, Doll, 40>(*parts.doll2, detail->doll2, materials);
    if (parts.tree && look.tree)
      tree = RestoreBody<EquippableDecor, MyTree, 20>(*parts.tree, detail->tree, materials);
  } else {
    if (parts.doll && look.doll) DressBody<EquippableItem>(*parts.doll, *look.doll, colour);
    if (parts.doll2 && look.doll2) {
      Object& second = parts.doll2->object();
      if (!second.activeSelf()) second.SetActive(true);
      // The sliders go on colouring the main doll's piece they were on.
      const ObjectRef target = ColourTarget::Of(ColourSide::Wardrobe);
      DressBody<EquippableItem>(*parts.doll2, *look.doll2, colour);
      ColourTarget::Choose(ColourSide::Wardrobe, target.get());
    }
    if (parts.tree && look.tree) DressBody<EquippableDecor>(*parts.tree, *look.tree, colour);
  }

  if (look.profile && HasProfile(parts.profile)) PutProfile(parts.profile, *look.profile);
  if (look.background) PutBackground(parts, *look.background, detail, materials, colour);
  if (parts.stickers && look.stickers) PutStickers(*parts.stickers, *look.stickers, !detail);

  if (detail) {
    ColourTarget::Choose(ColourSide::Wardrobe,
                         TargetObject(detail->wardrobeTarget, doll, doll2, tree));
    ColourTarget::Choose(ColourSide::Tree, TargetObject(detail->treeTarget, doll, doll2, tree));
  }
}

LookCheck CheckLookHere(const Look& look, LookSource source) {
  Resources& resources = Engine::Get().resources();
  return CheckLook(
      look,
      [&resources](std::string_view name, bool decor) {
        Object* tpl = resources.FindTemplate(std::string(name));
        return tpl && (decor ? tpl->Get<EquippableDecor>() != nullptr
                             : tpl->Get<EquippableItem>() != nullptr);
      },
      source);
}

std::string UnknownPiecesNote(int count) {
  if (count <= 0) return {};
  // TRANSLATORS: Said when a look from a friend (a code, a photo, a file) holds pieces this
  // game does not have: she comes without them.
  return TrN("{n} piece of her look is not in this game.",
             "{n} pieces of her look are not in this game.", count);
}

}  // namespace pw::saves
