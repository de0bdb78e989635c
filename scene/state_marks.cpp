/*
 * Keeps the marks on the buttons in step with the scene: items, choice grids, groups, decor,
 * zodiac signs, poses and dolls. No choice is remembered here; each update reads the answer again
 * from worn children, textures, scales and label texts, so a mark follows a change whoever made
 * it. Update asks Wears or ChoiceIsOn where a button stands for something put on or shown, then
 * passes the result to MarkButton or SetChosen, which touch an object only when it differs.
 */
#include "scene/state_marks.hpp"

#include "model/items.hpp"
#include "platform/ui/controls.hpp"
#include "view/pinch_zoom.hpp"

namespace pw {

namespace {

void SetChosen(Object& button, bool on) {
  if (Object* mark = button.Find("Chosen"); mark && mark->activeSelf() != on) mark->SetActive(on);
}

}  // namespace

// A piece counts as worn when an active direct child of the body bears its template's name, so the
// names of templates must stay distinct. A child waiting to be destroyed is passed over, or a
// piece just taken off would still look worn.
bool Wears(const Object& body, const std::string& name) {
  for (size_t i = 0; i < body.childCount(); ++i) {
    const Object* c = body.child(i);
    if (c && c->name() == name && c->activeSelf() && !c->pendingDestroy()) return true;
  }
  return false;
}

void StateMarks::MarkButton(Object& button, bool on) {
  // A framed button changes its frame; one that is a picture of its own (a sticker) shows
  // its "Chosen" child.
  auto* sprite = button.Get<Sprite>();
  // The sprite must be showing one of the two frames now, so a button with a picture of its own
  // never has it overwritten. If either frame is unset, the "Chosen" child is used.
  if (sprite && frame && frameOn && (sprite->picture == frame || sprite->picture == frameOn)) {
    PictureRef want = on ? frameOn : frame;
    if (sprite->picture != want) sprite->SetPicture(want);
    return;
  }
  SetChosen(button, on);
}

// The arguments of the button's own click handlers tell what it chooses, and their type picks the
// test. The first match is enough: for a skin, either pose's template being worn marks it. A
// sticker's button that passes itself is not counted, since it is active whenever it can be seen.
bool StateMarks::ChoiceIsOn(const Object& button) const {
  const auto* b = button.Get<Button>();
  GameCore* c = core.get();
  if (!b || !c) return false;
  for (const Binding& h : b->onClick.handlers()) {
    for (const ArgValue& arg : h.args) {
      if (auto* comp = std::get_if<Ref<Component>>(&arg)) {
        // A skin: the pair of templates, one per pose.
        auto* item = dynamic_cast<EquippableItem*>(comp->get());
        if (item && c->doll && Wears(c->doll->object(), item->object().name())) return true;
      } else if (auto* picture = std::get_if<PictureRef>(&arg)) {
        // A background.
        const Object* bg = c->Background.get();
        const auto* widget = bg ? bg->Get<TextureWidget>() : nullptr;
        // An empty picture argument must not match a background that has no texture.
        if (widget && *picture && widget->texture == *picture) return true;
      } else if (auto* object = std::get_if<ObjectRef>(&arg)) {
        // A sticker: on while it is shown.
        if (const Object* o = object->get(); o && o != &button && o->activeSelf()) return true;
      }
    }
  }
  return false;
}

void StateMarks::Update() {
  GameCore* c = core.get();
  if (!c) return;
  Object* dollObject = c->doll ? &c->doll->object() : nullptr;

  // The items of the open group.
  const auto* items = c->shownGroup ? c->shownItems : nullptr;
  for (size_t i = 0; i < c->itemButtons.size(); ++i) {
    Object* button = c->itemButtons[i].get();
    if (!button || !button->activeSelf()) continue;
    // Button i stands for item i of the open group. With three items, button 3 has none and is
    // marked off, as are all of them when no group is open.
    const EquippableItem* item = items && i < items->size() ? (*items)[i].get() : nullptr;
    MarkButton(*button, item && dollObject && Wears(*dollObject, item->object().name()));
  }
  for (const ObjectRef& g : choiceGrids) {
    Object* grid = g.get();
    if (!grid || !grid->activeInHierarchy()) continue;
    for (size_t i = 0; i < grid->childCount(); ++i)
      if (Object* button = grid->child(i)) MarkButton(*button, ChoiceIsOn(*button));
  }

  // The open group: a category grid on show, or the group of the item buttons.
  if (Object* groups = groupGrid.get(); groups && groups->activeInHierarchy()) {
    const bool itemsOpen = c->ItemGrid && c->ItemGrid->activeSelf();
    for (size_t i = 0; i < groups->childCount(); ++i) {
      Object* button = groups->child(i);
      if (!button) continue;
      const std::string& name = button->name();
      // These three names have grids of their own; any other button is open when a click argument
      // is the group now shown.
      const ObjectRef* grid = name == "skin"    ? &c->SkinGrid
                              : name == "scene" ? &c->SceneGrid
                              : name == "text"  ? &c->TextGrid
                                                : nullptr;
      bool open = false;
      if (grid) {
        open = grid->get() && (*grid)->activeSelf();
      } else if (itemsOpen && c->shownGroup) {
        if (const auto* b = button->Get<Button>())
          for (const Binding& h : b->onClick.handlers())
            for (const ArgValue& arg : h.args)
              if (auto* comp = std::get_if<Ref<Component>>(&arg))
                open = open || comp->get() == c->shownGroup.get();
      }
      SetChosen(*button, open);
    }
  }

  // The tree's decor and its open group.
  if (TreeManage* t = treeManage.get()) {
    Object* treeObject = t->tree ? &t->tree->object() : nullptr;
    const auto& decors = t->ShownDecors();
    for (size_t i = 0; i < t->itemButtons.size(); ++i) {
      Object* button = t->itemButtons[i].get();
      if (!button || !button->activeSelf()) continue;
      const EquippableDecor* d = i < decors.size() ? decors[i].get() : nullptr;
      MarkButton(*button, d && treeObject && Wears(*treeObject, d->object().name()));
    }
    for (size_t i = 0; i < t->groupButtons.size() && i < t->decorgroups.size(); ++i)
      if (Object* button = t->groupButtons[i].get())
        SetChosen(*button, t->shownGroup && t->decorgroups[i].get() == t->shownGroup.get());
  }

  // The zodiac sign whose words the profile shows.
  if (Label* z = zodiac.get(); z && z->object().activeInHierarchy()) {
    for (const ObjectRef& s : signs) {
      Object* sign = s.get();
      if (!sign) continue;
      auto labels = sign->GetInChildren<Label>();
      SetChosen(*sign, !z->text.empty() && !labels.empty() && labels.front()->text == z->text);
    }
  }

  // The pose she has, and which doll is mirrored.
  const PoseType pose = RunState::Get().currentPose;
  // The buttons must stand in the order of PoseType's values: a pose of value 1 marks
  // poseButtons[1].
  for (size_t i = 0; i < poseButtons.size(); ++i)
    if (Object* b = poseButtons[i].get()) SetChosen(*b, static_cast<size_t>(pose) == i);
  Object* second = c->doll2 ? &c->doll2->object() : nullptr;
  const Object* dolls[2] = {dollObject, second};
  for (size_t i = 0; i < mirrorButtons.size() && i < 2; ++i)
    if (Object* b = mirrorButtons[i].get()) SetChosen(*b, dolls[i] && dolls[i]->localScale().x < 0);

  // Which doll the fingers move, while both stand on the stage.
  Object* moved = nullptr;
  // With fewer than two dolls showing, `moved` stays null, which clears both move buttons and
  // hides the mark.
  if (second && second->activeInHierarchy() && dollObject && dollObject->activeInHierarchy()) {
    auto* zoom = second->Get<PinchZoom>();
    moved = zoom && zoom->enabled() ? second : dollObject;
  }
  for (size_t i = 0; i < moveButtons.size() && i < 2; ++i)
    if (Object* b = moveButtons[i].get()) SetChosen(*b, moved && moved == dolls[i]);
  if (Object* mark = moveMark.get()) {
    const bool show = moved && c->GUI && c->GUI->activeSelf();
    if (mark->activeSelf() != show) mark->SetActive(show);
    if (show) {
      // Over her head, wherever she has been dragged and however big she is.
      Vec3 at = moved->position();
      // The height follows her scale: 470 at scale 1, 235 at 0.5. The absolute value keeps the
      // mark above her if the scale is negative.
      float top = 470.f * std::abs(moved->worldScale().y);
      Vec3 want{at.x, at.y + top, 0};
      if (mark->position() != want) mark->SetPosition(want);
    }
  }
}

}  // namespace pw
