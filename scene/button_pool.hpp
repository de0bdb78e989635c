#pragma once
// What the item browser and the tree browser share: a pool of buttons made from a
// template in a grid, which only grows, and a grid's relayout.

#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/ui/layout.hpp"
#include "platform/ui/widgets.hpp"

namespace pw::browser {

inline void Relayout(const ObjectRef& grid) {
  if (Object* o = grid.get())
    if (auto* layout = o->Get<Grid>()) layout->Relayout();
}

/// Index of `o` in `list`, or -1.
inline int IndexOf(const std::vector<ObjectRef>& list, const Object* o) {
  if (!o) return -1;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == o) return static_cast<int>(i);
  return -1;
}

/// Adds buttons copied from `tpl` to `grid` until the pool holds `count`, naming the n-th
/// "item" + n. The grid holds only these buttons, so a new one sits at index n.
inline void GrowPool(std::vector<ObjectRef>& buttons, const ObjectRef& grid, const ObjectRef& tpl,
                     size_t count) {
  Object* g = grid.get();
  Object* t = tpl.get();
  if (!g || !t) return;
  while (buttons.size() < count) {
    size_t n = buttons.size();
    Engine::Get().Instantiate(*t, g);
    Object* button = g->child(n);
    if (!button) break;
    button->SetName("item" + std::to_string(n));
    buttons.push_back(button->ref());
  }
}

/// Shows the first `count` buttons, giving each its picture, and hides the rest.
template <class SetPicture>
void ShowFirst(const std::vector<ObjectRef>& buttons, size_t count, SetPicture&& setPicture) {
  for (size_t b = 0; b < buttons.size(); ++b) {
    SetShown(buttons[b], b < count);
    if (b < count) setPicture(static_cast<int>(b));
  }
}

/// Gives button `index` of the pool the picture of entry `index` of `list` (a list of
/// templates): the sprite of the button's first child takes the template's own picture.
template <class T>
void SetButtonPicture(const std::vector<ObjectRef>& buttons, const std::vector<Ref<T>>& list,
                      int index) {
  if (index < 0 || static_cast<size_t>(index) >= buttons.size() ||
      static_cast<size_t>(index) >= list.size())
    return;
  Object* button = buttons[static_cast<size_t>(index)].get();
  T* tpl = list[static_cast<size_t>(index)].get();
  if (!button || !tpl || button->childCount() == 0) return;
  Sprite* face = button->child(0)->Get<Sprite>();
  Sprite* picture = tpl->object().template Get<Sprite>();
  if (face && picture) face->SetPicture(picture->picture);
}

}  // namespace pw::browser
