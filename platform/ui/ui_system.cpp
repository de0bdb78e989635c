#include "platform/ui/ui_system.hpp"

#include <cmath>
#include <limits>

#include "platform/ui/layout.hpp"

namespace pw {

namespace {

float DepthOf(const Component& c) {
  if (auto* g = dynamic_cast<const Graphic*>(&c)) return g->depth;
  if (auto* s = dynamic_cast<const Slider*>(&c)) return s->depth;
  if (auto* p = dynamic_cast<const ColorPicker*>(&c)) return p->depth;
  if (auto* v = dynamic_cast<const ScrollView*>(&c)) return v->depth;
  if (auto* g = c.object().Get<Graphic>()) return g->depth;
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
    for (auto& c : o.components()) {
      if (!c->isActiveAndEnabled()) continue;
      if (auto* cl = dynamic_cast<const Clipper*>(c.get())) {
        Rect r;
        if (cl->ClipRect(r)) {
          clip = clipped ? clip.Intersect(r) : r;
          clipped = true;
        }
      }
    }
    bool inside = !clipped || clip.Contains(p_);
    for (auto& c : o.components()) {
      if (!c->isActiveAndEnabled()) continue;
      ++order_;
      if (!inside) continue;
      bool hit = false;
      if (auto* i = dynamic_cast<const Interactive*>(c.get())) {
        hit = i->HitTest(p_);
      } else if (auto* g = dynamic_cast<const Graphic*>(c.get())) {
        hit = g->raycastTarget && g->WorldBox(o).Contains(p_);
      }
      if (!hit) continue;
      float d = DepthOf(*c);
      if (!best.comp || d > best.depth || (d == best.depth && order_ > best.order))
        best = {d, order_, c.get()};
    }
    for (size_t i = 0; i < o.childCount(); ++i) Walk(*o.child(i), clipped, clip);
  }
  Hit best;

 private:
  Vec2 p_;
  uint32_t order_ = 0;
};

Interactive* ControlFor(Component* c) {
  if (!c) return nullptr;
  if (auto* i = dynamic_cast<Interactive*>(c)) return i;
  // A plain widget passes the tap to the nearest control on its object or above it.
  for (Object* o = &c->object(); o; o = o->parent())
    for (auto& k : o->components())
      if (k->isActiveAndEnabled())
        if (auto* i = dynamic_cast<Interactive*>(k.get())) return i;
  return nullptr;
}

ScrollView* ScrollAround(Component& c) {
  for (Object* o = c.object().parent(); o; o = o->parent())
    if (auto* s = o->Get<ScrollView>(); s && s->isActiveAndEnabled()) return s;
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

void UiSystem::BeforeUpdate(Engine& engine) {
  const Input& in = engine.input();
  Camera& cam = engine.camera();

  if (TextInput* f = TextInput::Focused()) {
    if (!f->isActiveAndEnabled()) {
      f->Blur();
    } else {
      if (in.KeyDown(Key::Backspace)) f->Backspace();
      if (!in.text.empty()) f->Type(in.text);
      if (in.KeyDown(Key::Enter)) {
        if (f->multiline) {
          f->Type("\n");
        } else {
          f->Blur();
        }
      }
    }
  }

  for (const Touch& t : in.touches) {
    Vec2 world = cam.ScreenToWorld({t.position.x, t.position.y, 0}).xy();
    float s = cam.scale();
    PointerEvent ev{t.fingerId, world, {t.deltaPosition.x / s, t.deltaPosition.y / s}, t.tapCount};
    if (t.phase == TouchPhase::Began) {
      Interactive* hit = HitTest(engine, world);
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
    auto* control = dynamic_cast<Interactive*>(comp);
    if (!control || !comp->isActiveAndEnabled()) {
      if (control) control->OnCancel();
      captures_.erase(it);
      continue;
    }
    if (t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary) {
      if (!cap.scrolling && control->YieldsToScroll() &&
          (world - cap.pressWorld).Length() > kScrollSlop) {
        if (ScrollView* sv = ScrollAround(*comp)) {
          control->OnCancel();
          cap.control = sv;
          cap.scrolling = true;
          control = sv;
        }
      }
      control->OnDrag(ev);
    } else {
      bool inside = t.phase == TouchPhase::Ended && control->HitTest(world);
      // Released over something that covers the control: not a click.
      if (inside && !cap.scrolling) inside = HitTest(engine, world) == control;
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
