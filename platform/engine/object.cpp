/*
 * Keeps a tree of objects, gives each one a numbered slot through which references find it, and
 * drives the callbacks of its components. Switching an object or component, or adding a child or
 * component, ends in RefreshLiveState, which compares what should run with what does and calls
 * Awake, OnEnable or OnDisable on the difference; Start is left to the engine's queue. Changes of
 * position, scale or parent raise one shared epoch, and world transforms are worked out again on
 * the next read. An engine must exist before the first object is made.
 */
#include "platform/engine/object.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/engine/draw.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/registry.hpp"
#include "platform/engine/scene.hpp"

namespace pw {

namespace detail {
namespace {
// The last generation each world number handed out, so that a world that takes the number
// over starts above it and no reference from the old world can match one of the new.
uint32_t& LastGeneration(uint32_t number) {
  static uint32_t last[HandleWorld::kWorlds] = {};
  return last[number];
}
uint32_t g_lastNumber = 0;
}  // namespace

HandleWorld::HandleWorld() {
  HandleWorld** live = Live();
  // Number 0 is never used, so that a packed index of 0 is the empty reference; numbers
  // go round, so a number comes back only after a thousand engines.
  for (uint32_t step = 1; step < kWorlds; ++step) {
    // The search starts after the number used last: with 5 used last, 6 is tried first, and a
    // number still in use is passed over.
    uint32_t n = (g_lastNumber + step) % kWorlds;
    if (n != 0 && !live[n]) {
      number_ = n;
      break;
    }
  }
  if (number_ == 0) {
    std::fputs("pinwheel-style: more than a thousand engines at once\n", stderr);
    std::abort();
  }
  g_lastNumber = number_;
  firstGeneration_ = LastGeneration(number_) + 1;
  live[number_] = this;
}

HandleWorld::~HandleWorld() {
  uint32_t last = LastGeneration(number_);
  for (auto& slot : slots_) {
    // A freed slot already carries its raised generation, so this maximum covers released and
    // occupied slots alike.
    last = std::max(last, slot.generation);
    if (slot.object) slot.object->handleIndex_ = 0;  // an object outliving its world
  }
  LastGeneration(number_) = last;
  Live()[number_] = nullptr;
}

HandleWorld* HandleWorld::Current() {
  return Engine::Exists() ? &Engine::Get().world() : nullptr;
}

// Reuses the slot freed last before growing the list. The result packs the world's number above
// the slot bits, so the world can be found from the index alone; a reused slot keeps the
// generation Release left in it.
uint32_t HandleWorld::Claim(Object* object) {
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    if (slot > kSlotMask) {
      std::fputs("pinwheel-style: too many objects\n", stderr);
      std::abort();
    }
    slots_.push_back({nullptr, firstGeneration_});
  }
  slots_[slot].object = object;
  return number_ << kSlotBits | slot;
}

void HandleWorld::Release(uint32_t packed) {
  uint32_t slot = packed & kSlotMask;
  slots_[slot].object = nullptr;
  // References taken before this hold the old generation, so they stop matching even after the
  // slot goes to another object.
  ++slots_[slot].generation;
  free_.push_back(slot);
}

// Numbers count up for the life of the process: the first four interfaces get 0 to 3 and a cache
// slot in each component; from 4 on, InterfaceOf casts on every call.
int ClaimInterfaceSlot() {
  static int next = 0;
  return next++;
}
}  // namespace detail

// ---- Component ----------------------------------------------------------------------

Component::~Component() = default;

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (owner_) owner_->RefreshLiveState();
}

const ComponentInfo* Component::info() const {
  return Registry::Get().Find(typeid(*this));
}

// ---- Object -------------------------------------------------------------------------

Object::Object(std::string name) : name_(std::move(name)) {
  detail::HandleWorld* world = detail::HandleWorld::Current();
  if (!world) {
    std::fputs("pinwheel-style: an object was made with no engine to hold it\n", stderr);
    std::abort();
  }
  handleIndex_ = world->Claim(this);
}

Object::~Object() {
  // Children and components go first, while this object's slot still points here; the slot is
  // released last.
  children_.clear();
  components_.clear();
  if (handleIndex_ != 0) detail::HandleWorld::Of(handleIndex_)->Release(handleIndex_);
}

bool Object::activeInHierarchy() const {
  for (const Object* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

void Object::SetActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  if (Engine::Exists()) Engine::Get().RequestRedraw();
  RefreshLiveState();
}

int Object::siblingIndex() const {
  if (parent_) {
    for (size_t i = 0; i < parent_->children_.size(); ++i)
      if (parent_->children_[i].get() == this) return static_cast<int>(i);
  } else if (scene_) {
    for (size_t i = 0; i < scene_->roots_.size(); ++i)
      if (scene_->roots_[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

Object& Object::AddChild(std::unique_ptr<Object> child) {
  Object& c = *child;
  c.parent_ = this;
  TransformsChanged();
  children_.push_back(std::move(child));
  c.SetSceneRecursive(scene_);
  c.RefreshLiveState();
  return c;
}

std::unique_ptr<Object> Object::DetachFromParent() {
  std::unique_ptr<Object> self;
  auto take = [&](std::vector<std::unique_ptr<Object>>& list) {
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; });
    if (it != list.end()) {
      self = std::move(*it);
      list.erase(it);
    }
  };
  if (parent_) {
    take(parent_->children_);
  } else if (scene_) {
    take(scene_->roots_);
  }
  parent_ = nullptr;
  TransformsChanged();
  return self;
}

void Object::SetParent(Object* newParent) {
  if (newParent == this) return;
  // Walks up from the new parent; meeting this object means the target lies in its own subtree,
  // and nothing is moved.
  for (Object* p = newParent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  Scene* scene = newParent ? newParent->scene_ : scene_;
  std::unique_ptr<Object> self = DetachFromParent();
  if (!self) return;  // a free-standing object cannot be moved by itself
  if (newParent) {
    newParent->AddChild(std::move(self));
  } else if (scene) {
    scene->AddRoot(std::move(self));
  }
}

// Takes the first child with each name and does not go back to try a later one of the same name.
// Empty parts and "." are skipped, and an empty path gives this object. "A/../B" goes to A, back
// here, then to B; ".." above the top gives nullptr.
Object* Object::Find(std::string_view path) const {
  const Object* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      cur = cur->parent_;
      continue;
    }
    const Object* next = nullptr;
    for (auto& ch : cur->children_)
      if (ch->name_ == part) {
        next = ch.get();
        break;
      }
    cur = next;
  }
  return const_cast<Object*>(cur);
}

void Object::TransformsChanged() {
  ++detail::transformEpoch;
}

void Object::MarkTransformDirty() {
  TransformsChanged();
  if (Engine::Exists()) Engine::Get().RequestRedraw();
}

void Object::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  MarkTransformDirty();
}

void Object::SetLocalScale(Vec3 s) {
  localScale_ = s;
  MarkTransformDirty();
}

// Asking the parent refreshes it first when it is out of date, so the work climbs as far as
// needed. A parent at x 100 with scale 2 puts a local x of 10 at 120.
void Object::RefreshWorldTransform() const {
  if (!parent_) {
    worldPosition_ = localPosition_;
    worldScale_ = localScale_;
  } else {
    Vec3 pp = parent_->position();
    Vec3 ps = parent_->worldScale();
    worldPosition_ = {pp.x + ps.x * localPosition_.x, pp.y + ps.y * localPosition_.y,
                      pp.z + ps.z * localPosition_.z};
    worldScale_ = {ps.x * localScale_.x, ps.y * localScale_.y, ps.z * localScale_.z};
  }
  worldEpoch_ = detail::transformEpoch;
}

void Object::SetPosition(Vec3 world) {
  if (!parent_) return SetLocalPosition(world);
  Vec3 pp = parent_->position();
  Vec3 ps = parent_->worldScale();
  // Inverts RefreshWorldTransform: world x 120 under a parent at 100 with scale 2 gives 10. An
  // axis the parent scales to 0 has no inverse, so its local value becomes 0.
  auto div = [](float a, float b) { return b != 0 ? a / b : 0.f; };
  SetLocalPosition(
      {div(world.x - pp.x, ps.x), div(world.y - pp.y, ps.y), div(world.z - pp.z, ps.z)});
}

Component& Object::AddComponent(std::unique_ptr<Component> c) {
  Component& ref = *c;
  c->owner_ = this;
  c->drawable_ = dynamic_cast<const Drawable*>(c.get());
  c->clipper_ = dynamic_cast<const Clipper*>(c.get());
  components_.push_back(std::move(c));
  RefreshLiveState();
  return ref;
}

void Object::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& ch : children_) ch->SetSceneRecursive(scene);
}

void Object::RefreshLiveState() {
  if (!scene_ || !scene_->live_ || !Engine::Exists()) return;
  Engine& engine = Engine::Get();
  // Callbacks may change the tree, so walk a snapshot and re-check each step.
  std::vector<ObjectRef> subtree;
  std::vector<const Object*> stack{this};
  while (!stack.empty()) {
    const Object* o = stack.back();
    stack.pop_back();
    subtree.push_back(o->ref());
    // Pushed in reverse so that the first child is popped first, which gives hierarchy order with
    // parents before their children.
    for (size_t i = o->children_.size(); i-- > 0;) stack.push_back(o->children_[i].get());
  }
  std::vector<Ref<Component>> comps;  // reused from object to object
  for (auto& r : subtree) {
    Object* o = r.get();
    if (!o) continue;
    comps.clear();
    for (auto& c : o->components_) comps.emplace_back(c.get());
    for (auto& cr : comps) {
      Component* c = cr.get();
      if (!c) break;
      Object* owner = c->owner_;
      bool activeHere = owner->scene_ && owner->scene_->live_ && !owner->pendingDestroy_ &&
                        owner->activeInHierarchy();
      if (activeHere && !c->awoken_) {
        // Set before the call, so a refresh started inside Awake does not run it a second time.
        // Awake depends on the object alone; a disabled component gets it too.
        c->awoken_ = true;
        c->Awake();
        if (!cr.get()) continue;
        // Awake may have hidden, moved or removed the object, so the earlier answer no longer
        // counts.
        activeHere = owner->scene_ && owner->scene_->live_ && !owner->pendingDestroy_ &&
                     owner->activeInHierarchy();
      }
      bool shouldLive = activeHere && c->enabled_;
      if (shouldLive && !c->live_) {
        c->live_ = true;
        c->OnEnable();
        // OnEnable may have destroyed the component, hence the second look; the two flags keep
        // Start from being queued twice.
        if (cr.get() && !c->started_ && !c->startQueued_) engine.QueueStart(*c);
      } else if (!shouldLive && c->live_) {
        c->live_ = false;
        c->OnDisable();
      }
    }
  }
}

namespace {

std::unique_ptr<Object> CloneTree(const Object& src, CloneMap& map) {
  auto copy = std::make_unique<Object>(src.name());
  copy->SetTag(src.tag());
  // Set the flag directly: the copy is not live yet, so no callbacks are due.
  if (!src.activeSelf()) copy->SetActive(false);
  copy->SetLocalPosition(src.localPosition());
  copy->SetLocalScale(src.localScale());
  map[&src] = copy.get();
  // The copy has no scene, so adding parts runs no callbacks. Components keep their order, which
  // MapComponent relies on.
  for (auto& c : src.components()) copy->AddComponent(c->CloneComponent());
  for (size_t i = 0; i < src.childCount(); ++i) copy->AddChild(CloneTree(*src.child(i), map));
  return copy;
}

void RemapTree(Object& o, const CloneMap& map) {
  for (auto& c : o.components()) {
    if (const ComponentInfo* info = c->info()) {
      for (auto& f : info->fields)
        if (f.remap) f.remap(*c, map);
    }
  }
  for (size_t i = 0; i < o.childCount(); ++i) RemapTree(*o.child(i), map);
}

}  // namespace

std::unique_ptr<Object> Object::Clone() const {
  CloneMap map;
  auto copy = CloneTree(*this, map);
  // Runs after the whole tree is copied, because a field may point to an object later in the tree,
  // which has no map entry until then.
  RemapTree(*copy, map);
  return copy;
}

// Objects outside the cloned subtree have no entry and come back unchanged.
Object* MapObject(Object* o, const CloneMap& map) {
  if (!o) return o;
  auto it = map.find(o);
  return it == map.end() ? o : it->second;
}

// Finds the copy by position: the third component of the original maps to index 2 on the copied
// object, or to nullptr if that object has fewer components.
Component* MapComponent(Component* c, const CloneMap& map) {
  if (!c) return c;
  auto it = map.find(&c->object());
  if (it == map.end()) return c;
  const auto& from = c->object().components();
  for (size_t i = 0; i < from.size(); ++i)
    if (from[i].get() == c)
      return i < it->second->components().size() ? it->second->components()[i].get() : nullptr;
  return c;
}

}  // namespace pw
