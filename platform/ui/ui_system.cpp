#include "platform/ui/ui_system.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>

#include "platform/ui/layout.hpp"

namespace pw {

namespace {

// Hit testing asks every shown component the same questions on every tap; the answers of
// the casts are kept with each component.
Interactive* AsControl(const Component& c) {
  return InterfaceOf<Interactive>(c);
}
Graphic* AsGraphic(const Component& c) {
  return c.drawable() ? InterfaceOf<Graphic>(c) : nullptr;
}

float DepthOf(const Component& c, const Interactive* control, const Graphic* graphic, Vec2 p) {
  if (control)
    if (std::optional<float> d = control->DepthAt(p)) return *d;
  if (graphic) return LayerDepth(c.object(), graphic->depth);
  // A control without a depth of its own lies where the widget on its object draws.
  for (auto& k : c.object().components())
    if (const Graphic* g = AsGraphic(*k)) return LayerDepth(c.object(), g->depth);
  return 0;
}

struct Hit {
  float depth = -std::numeric_limits<float>::infinity();
  uint32_t order = 0;
  Component* comp = nullptr;
};

class HitWalker {
 public:
  explicit HitWalker(Vec2 p) : p_(p) {}
  void Walk(const Object& o, bool clipped, Rect clip) {
    if (!o.activeSelf() || o.pendingDestroy()) return;
    // One pass over the components: the clip of a clipping component applies to its own
    // object too, so the hits found on this object count only once the clip is known.
    Hit here = best;
    for (auto& c : o.components()) {
      if (!c->isActiveAndEnabled()) continue;
      ++order_;
      if (const Clipper* cl = c->clipper()) {
        Rect r;
        if (cl->ClipRect(r)) {
          clip = clipped ? clip.Intersect(r) : r;
          clipped = true;
        }
      }
      Interactive* control = AsControl(*c);
      Graphic* graphic = AsGraphic(*c);
      bool hit = control ? control->HitTest(p_)
                         : graphic && graphic->raycastTarget && graphic->WorldBox(o).Contains(p_);
      if (!hit) continue;
      float d = DepthOf(*c, control, graphic, p_);
      if (!here.comp || d > here.depth || (d == here.depth && order_ > here.order))
        here = {d, order_, c.get()};
    }
    // Clips only shrink further down, so nothing below can be hit either.
    if (clipped && !clip.Contains(p_)) return;
    best = here;
    for (size_t i = 0; i < o.childCount(); ++i) Walk(*o.child(i), clipped, clip);
  }
  Hit best;

 private:
  Vec2 p_;
  uint32_t order_ = 0;
};

Interactive* ControlFor(Component* c) {
  if (!c) return nullptr;
  if (Interactive* i = AsControl(*c)) return i;
  // A plain widget passes the tap to the nearest control on its object or above it.
  for (Object* o = &c->object(); o; o = o->parent())
    for (auto& k : o->components())
      if (k->isActiveAndEnabled())
        if (Interactive* i = AsControl(*k)) return i;
  return nullptr;
}

constexpr float kScrollSlop = 24.f;  // world units a finger may wander before a press scrolls

}  // namespace

Object* UiSystem::TopObjectAt(Engine& engine, Vec2 world) {
  HitWalker w(world);
  Scene& s = engine.scene();
  for (size_t i = 0; i < s.rootCount(); ++i) w.Walk(*s.root(i), false, {});
  return w.best.comp ? &w.best.comp->object() : nullptr;
}

Interactive* UiSystem::HitTest(Engine& engine, Vec2 world) {
  HitWalker w(world);
  Scene& s = engine.scene();
  for (size_t i = 0; i < s.rootCount(); ++i) w.Walk(*s.root(i), false, {});
  return ControlFor(w.best.comp);
}

bool UiSystem::Wheel(Engine& engine, Vec2 world, float notches) {
  Object* top = TopObjectAt(engine, world);
  if (!top) return false;
  for (Object* o = top; o; o = o->parent()) {
    if (auto* s = o->Get<ScrollView>(); s && s->isActiveAndEnabled()) {
      // A notch moves about a third of a cell; the wheel turned towards her shows what
      // lies further down (or further right, for a strip).
      constexpr float kNotch = 60;
      if (s->vertical)
        s->ScrollBy({0, -notches * kNotch});
      else
        s->ScrollBy({notches * kNotch, 0});
      return true;
    }
    if (o->Get<Panel>()) return true;
  }
  return false;
}

void UiSystem::FocusNextField(Engine& engine, TextInput& from, bool backwards) {
  // The fields a tap could reach now, in the order they are laid out in the scene.
  std::vector<TextInput*> fields;
  auto walk = [&](auto&& self, Object& o) -> void {
    if (!o.activeSelf() || o.pendingDestroy()) return;
    if (auto* f = o.Get<TextInput>(); f && f->isActiveAndEnabled()) {
      Vec3 at = o.position();
      if (f == &from || HitTest(engine, {at.x, at.y}) == static_cast<Interactive*>(f))
        fields.push_back(f);
    }
    for (size_t i = 0; i < o.childCount(); ++i) self(self, *o.child(i));
  };
  Scene& s = engine.scene();
  for (size_t i = 0; i < s.rootCount(); ++i) walk(walk, *s.root(i));
  auto it = std::find(fields.begin(), fields.end(), &from);
  if (it == fields.end() || fields.size() < 2) return;
  size_t at = static_cast<size_t>(it - fields.begin());
  size_t next = backwards ? (at + fields.size() - 1) % fields.size() : (at + 1) % fields.size();
  fields[next]->Focus();
  // As on the desktop and the web, a field reached by Tab has its text selected.
  fields[next]->SelectAll();
}

void UiSystem::BeforeUpdate(Engine& engine) {
  const Input& in = engine.input();
  Camera& cam = engine.camera();

  if (TextInput* f = TextInput::Focused(); f && !f->isActiveAndEnabled()) f->Blur();
  // The focused field takes its keys one by one, in the order they came: Back leaves the
  // field (and only the field), Tab goes on to the next one.
  for (KeyPress& k : engine.systemInput().keys) {
    TextInput* f = TextInput::Focused();
    if (!f) break;
    if (k.key == Key::Back) {
      f->Blur();
    } else if (k.key == Key::Tab) {
      FocusNextField(engine, *f, k.shift);
    } else if (!f->Press(k)) {
      continue;
    }
    k.taken = true;
  }

  for (const Touch& t : in.touches) {
    Vec2 world = cam.ScreenToWorld({t.position.x, t.position.y, 0}).xy();
    float s = cam.scale();
    PointerEvent ev{t.fingerId, world, {t.deltaPosition.x / s, t.deltaPosition.y / s}, t.tapCount};
    if (t.phase == TouchPhase::Began) {
      // A finger that presses again without a release in between (a backend that lost
      // the release) lets go of what it held.
      if (auto old = captures_.find(t.fingerId); old != captures_.end()) {
        Component* held = old->second.control.get();
        captures_.erase(old);
        if (Interactive* i = held ? AsControl(*held) : nullptr) i->OnCancel();
      }
      Interactive* hit = HitTest(engine, world);
      // A press outside an open list only closes it, as a dropdown does: what lies under
      // the press is not touched.
      if (PopupList* open = PopupList::Opened(); open && hit != static_cast<Interactive*>(open)) {
        open->SetOpen(false);
        continue;
      }
      if (!dynamic_cast<TextInput*>(hit))
        if (TextInput* f = TextInput::Focused()) f->Blur();
      if (auto* comp = dynamic_cast<Component*>(hit)) {
        captures_[t.fingerId] = {Ref<Component>(comp), world, false};
        hit->OnPress(ev);
      }
      continue;
    }
    auto it = captures_.find(t.fingerId);
    if (it == captures_.end()) continue;
    Capture& cap = it->second;
    Component* comp = cap.control.get();
    Interactive* control = comp ? AsControl(*comp) : nullptr;
    if (!control || !comp->isActiveAndEnabled()) {
      if (control) control->OnCancel();
      captures_.erase(it);
      continue;
    }
    if (t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary) {
      if (!cap.scrolling && control->YieldsToScroll() &&
          (world - cap.pressWorld).Length() > kScrollSlop) {
        if (ScrollView* sv = ScrollView::Around(comp->object())) {
          control->OnCancel();
          cap.control = sv;
          cap.scrolling = true;
          control = sv;
        }
      }
      control->OnDrag(ev);
    } else {
      // Inside means the release would reach the same control as the press (a widget of
      // the control's own, or one of its children); not something that covers it.
      bool inside =
          t.phase == TouchPhase::Ended && !cap.scrolling && HitTest(engine, world) == control;
      captures_.erase(it);
      if (t.phase == TouchPhase::Canceled) {
        control->OnCancel();
      } else {
        control->OnRelease(ev, inside);
      }
    }
  }

  bool want = TextInput::Focused() != nullptr;
  if (want != keyboard_) {
    keyboard_ = want;
    engine.backend().SetTextInputActive(want);
  }
}

void UiSystem::AfterUpdate(Engine& engine) {
  StepTweens(static_cast<float>(engine.deltaTime()));
}

void UiSystem::SceneChanged(Engine&) {
  captures_.clear();
}

void UiSystem::LayoutChanged(Engine&) {
  auto held = std::move(captures_);
  captures_.clear();
  for (auto& [finger, cap] : held)
    if (Component* c = cap.control.get())
      if (Interactive* i = AsControl(*c)) i->OnCancel();
}

namespace {

std::string PathOf(const Object& o) {
  std::string p = "/" + o.name();
  for (const Object* a = o.parent(); a; a = a->parent()) p = "/" + a->name() + p;
  return p;
}

// What the clippers above `o` (scroll views, clipping panels) leave in view.
Rect ClippedByParents(const Object& o, Rect box) {
  for (const Object* a = &o; a; a = a->parent())
    for (auto& c : a->components())
      if (const Clipper* cl = c->isActiveAndEnabled() ? c->clipper() : nullptr) {
        Rect r;
        if (cl->ClipRect(r)) box = box.Intersect(r);
      }
  return box;
}

// A veil: a control under the others that takes the taps meant for the screen below it
// (it closes its panel, or catches nothing), over at least half the screen each way.
bool Veils(Rect outer, Rect inner, Rect screen) {
  constexpr float e = 0.5f;
  return outer.w >= screen.w / 2 && outer.h >= screen.h / 2 && inner.x >= outer.x - e &&
         inner.y >= outer.y - e && inner.x + inner.w <= outer.x + outer.w + e &&
         inner.y + inner.h <= outer.y + outer.h + e;
}

}  // namespace

std::vector<FingerTarget> FingerTargets(Engine& engine) {
  auto* ui = engine.GetSystem<UiSystem>();
  std::vector<FingerTarget> out;
  if (!ui) return out;
  const Rect screen = engine.camera().worldArea();
  std::vector<std::pair<Object*, const Interactive*>> controls;
  engine.scene().ForEach([&](Object& o) {
    if (!o.activeInHierarchy() || o.pendingDestroy()) return;
    for (auto& c : o.components())
      if (c->isActiveAndEnabled())
        if (const Interactive* i = AsControl(*c)) controls.emplace_back(&o, i);
  });
  std::vector<Rect> boxes;
  for (auto [o, control] : controls) {
    boxes.clear();
    control->TouchTargets(boxes);
    for (const Rect& box : boxes) {
      Rect visible = ClippedByParents(*o, box).Intersect(screen);
      if (visible.Empty()) continue;
      if (ui->HitTest(engine, visible.Centre()) != control) continue;
      out.push_back({o, control, box, visible});
    }
  }
  return out;
}

std::vector<std::string> FingerFaults(Engine& engine, float points) {
  const std::vector<FingerTarget> targets = FingerTargets(engine);
  const float k = engine.pointsPerUnit();
  std::vector<std::string> faults;
  auto size = [&](Rect r) {
    char text[48];
    std::snprintf(text, sizeof text, "%.0f x %.0f points", r.w * k, r.h * k);
    return std::string(text);
  };
  const Rect screen = engine.camera().worldArea();
  for (const FingerTarget& t : targets) {
    if (std::min(t.box.w, t.box.h) * k < points - 0.05f)
      faults.push_back(PathOf(*t.object) + " is " + size(t.box) + ", less than a finger");
    // Cut by the screen's edge rather than by a scroll view that brings the rest in (a
    // veil may reach past it).
    Rect shown = ClippedByParents(*t.object, t.box);
    if (!Veils(t.visible, t.visible, screen) &&
        std::max(shown.w - t.visible.w, shown.h - t.visible.h) * k > 0.5f)
      faults.push_back(PathOf(*t.object) + " runs off the screen: " + size(t.visible) + " of " +
                       size(shown) + " in view");
  }
  for (size_t i = 0; i < targets.size(); ++i)
    for (size_t j = i + 1; j < targets.size(); ++j) {
      const FingerTarget &a = targets[i], &b = targets[j];
      if (a.control == b.control) continue;
      Rect both = a.visible.Intersect(b.visible);
      if (both.w <= 0.5f || both.h <= 0.5f) continue;
      if (Veils(a.visible, b.visible, screen) || Veils(b.visible, a.visible, screen)) continue;
      faults.push_back(PathOf(*a.object) + " and " + PathOf(*b.object) + " overlap by " +
                       size(both));
    }
  return faults;
}

void UiActions::Show(Object* o) {
  if (o) o->SetActive(true);
}
void UiActions::Hide(Object* o) {
  if (o) o->SetActive(false);
}
void UiActions::Toggle(Object* o) {
  if (o) o->SetActive(!o->activeSelf());
}

}  // namespace pw
