/*
 * Picks the layout that suits a window and places live objects for it, again each time the window
 * changes. ChooseLayout yields an index and a reference size, which PlaceScene hands to the
 * Placement components it finds under the roots. Placement is filled in first: the layout count,
 * then the values for each layout, then NoteObjectValues, whose flags decide what Apply may touch.
 * Apply also remembers the home and scale it last set, so that the next call can tell what has
 * changed since.
 */
#include "platform/engine/layout.hpp"

#include <algorithm>
#include <typeinfo>

#include "platform/engine/registry.hpp"

namespace pw {

Vec2 LayoutSpec::ReferenceFor(Vec2 window) const {
  // A window with a zero or negative side has no usable shape, so it takes the widest canvas and
  // the division is never reached.
  float aspect = window.x > 0 && window.y > 0 ? window.x / window.y : maxAspect;
  aspect = std::clamp(aspect, minAspect, maxAspect);
  return {height * aspect, height};
}

LayoutChoice ChooseLayout(const std::vector<LayoutSpec>& layouts, Vec2 points) {
  auto choice = [&](int index, const LayoutSpec& l) {
    LayoutChoice c{index, l.ReferenceFor(points), 1};
    // The smaller ratio makes the whole canvas fit: 960 x 1080 points on a 1920 x 1080 reference
    // gives min(0.5, 1) = 0.5. An empty window keeps the factor 1.
    if (points.x > 0 && points.y > 0)
      c.pointsPerUnit = std::min(points.x / c.reference.x, points.y / c.reference.y);
    return c;
  };
  if (layouts.empty()) return choice(0, kFixedLayout);
  const bool upright = points.y > points.x;
  const bool shaped = std::any_of(layouts.begin(), layouts.end(),
                                  [&](const LayoutSpec& l) { return l.upright() == upright; });
  std::optional<LayoutChoice> best;
  float bestFinger = -1;
  for (size_t i = 0; i < layouts.size(); ++i) {
    const LayoutSpec& l = layouts[i];
    if (shaped && l.upright() != upright) continue;
    LayoutChoice c = choice(static_cast<int>(i), l);
    float finger = l.finger * c.pointsPerUnit;
    // List order is preference order. A control of 80 units at 0.5 points per unit is 40 points,
    // short of 44, so the search goes on.
    if (finger >= kFingerPoints) return c;
    if (finger > bestFinger) {
      bestFinger = finger;
      best = c;
    }
  }
  return best ? *best : choice(0, layouts[0]);
}

// ---- Placement ----------------------------------------------------------------------

Placement::Placement(const Placement& o)
    : Behaviour<Placement>(o),
      basePosition_(o.basePosition_),
      baseScale_(o.baseScale_),
      baseActive_(o.baseActive_),
      objects_(o.objects_),
      setsPosition_(o.setsPosition_),
      setsScale_(o.setsScale_),
      setsActive_(o.setsActive_),
      applied_(o.applied_),
      home_(o.home_),
      homeScale_(o.homeScale_) {
  // The component copies are held by unique_ptr, so they are cloned one by one; the FieldInfo
  // pointers are shared.
  for (const ComponentValues& c : o.components_) {
    ComponentValues copy;
    copy.index = c.index;
    copy.base = c.base->CloneComponent();
    copy.fields = c.fields;
    for (const LayoutFields& l : c.layouts)
      copy.layouts.push_back({l.values ? l.values->CloneComponent() : nullptr, l.fields});
    components_.push_back(std::move(copy));
  }
}

Placement::~Placement() = default;

void Placement::SetLayoutCount(size_t count) {
  const Object& o = object();
  basePosition_ = o.localPosition();
  baseScale_ = o.localScale();
  baseActive_ = o.activeSelf();
  objects_.assign(count, {});
}

// Finds or creates the record by the component's position in the object. The reference lasts only
// until another record is added, and a new record takes its layout count from objects_, so
// SetLayoutCount must come first.
Placement::ComponentValues& Placement::For(const Component& component) {
  const auto& comps = object().components();
  size_t index = 0;
  while (index < comps.size() && comps[index].get() != &component) ++index;
  for (ComponentValues& c : components_)
    if (c.index == index) return c;
  ComponentValues c;
  c.index = index;
  // Taken at the first call for this component, which must still hold its configured values then.
  c.base = component.CloneComponent();
  c.layouts.resize(objects_.size());
  components_.push_back(std::move(c));
  return components_.back();
}

void Placement::SetFields(size_t layout, const Component& component,
                          std::unique_ptr<Component> values, std::vector<FieldValue> fields) {
  ComponentValues& c = For(component);
  for (const FieldValue& f : fields)
    if (std::find(c.fields.begin(), c.fields.end(), f.field) == c.fields.end())
      c.fields.push_back(f.field);
  c.layouts[layout] = {std::move(values), std::move(fields)};
}

void Placement::NoteObjectValues() {
  for (const ObjectValues& v : objects_) {
    setsPosition_ = setsPosition_ || v.position || v.anchor.x != 0 || v.anchor.y != 0;
    setsScale_ = setsScale_ || v.scale.has_value();
    setsActive_ = setsActive_ || v.active.has_value();
  }
}

void Placement::Apply(size_t layout, Vec2 reference) {
  Object& o = object();
  const Vec2 half = reference * 0.5f;
  auto& comps = o.components();
  for (ComponentValues& c : components_) {
    if (c.index >= comps.size()) continue;
    Component& live = *comps[c.index];
    const Component& base = *c.base;
    // The component list may have changed since set-up; copying fields into another type would be
    // wrong.
    if (typeid(live) != typeid(base)) continue;
    const LayoutFields* set = layout < c.layouts.size() ? &c.layouts[layout] : nullptr;
    // Goes through the fields set by any layout, so one that this layout leaves alone returns to
    // its base value instead of keeping the previous layout's.
    for (const FieldInfo* f : c.fields) {
      const Component* from = c.base.get();
      const FieldValue* value = nullptr;
      if (set && set->values)
        for (const FieldValue& v : set->fields)
          if (v.field == f) value = &v;
      if (value) from = set->values.get();
      f->copy(live, *from);
      if (value && value->anchor && f->shift)
        f->shift(live, {value->anchor->x * half.x, value->anchor->y * half.y});
    }
  }

  static const ObjectValues none;
  const ObjectValues& v = layout < objects_.size() ? objects_[layout] : none;
  if (setsPosition_) {
    Vec3 home = v.position.value_or(basePosition_);
    home.x += v.anchor.x * half.x;
    home.y += v.anchor.y * half.y;
    // What moved the object since the last placement moved it from its home.
    Vec3 at = applied_ ? home + (o.localPosition() - home_) : home;
    // With an old home at x = 100, the object now at 130 and a new home at 300, it lands at 330.
    o.SetLocalPosition(at);
    if (at != home)
      for (auto& k : comps)
        if (auto* keeper = dynamic_cast<const StageKeeper*>(k.get())) {
          Vec3 world = o.position();
          Vec3 kept = keeper->OnStage(world);
          if (kept != world) o.SetPosition(kept);
        }
    // Stores the home without the displacement; storing the final position would lose that
    // displacement at the next placement.
    home_ = home;
  }
  if (setsScale_) {
    Vec3 scale = v.scale.value_or(baseScale_);
    // A scale that differs from the one last set was changed by something else, so it stays.
    if (!applied_ || o.localScale() == homeScale_) o.SetLocalScale(scale);
    homeScale_ = scale;
  }
  // Unlike position and scale, a change made since the last placement is overwritten here.
  if (setsActive_) o.SetActive(v.active.value_or(baseActive_));
  applied_ = true;
}

void PlaceScene(const std::vector<Object*>& roots, size_t layout, Vec2 reference, bool quietly) {
  // Collected first: showing or hiding an object may make its components add or remove
  // others.
  std::vector<Ref<Component>> placements;
  std::vector<Ref<Component>> aware;
  auto walk = [&](auto& self, Object& o) -> void {
    for (auto& c : o.components()) {
      if (dynamic_cast<Placement*>(c.get())) placements.emplace_back(c.get());
      if (!quietly && dynamic_cast<LayoutAware*>(c.get())) aware.emplace_back(c.get());
    }
    for (size_t i = 0; i < o.childCount(); ++i) self(self, *o.child(i));
  };
  for (Object* r : roots)
    if (r) walk(walk, *r);
  for (auto& p : placements)
    if (auto* placement = dynamic_cast<Placement*>(p.get())) placement->Apply(layout, reference);
  for (auto& a : aware)
    if (auto* listener = dynamic_cast<LayoutAware*>(a.get())) listener->OnLayoutChanged();
}

}  // namespace pw
