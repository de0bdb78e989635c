#pragma once
// Scene objects and components.
//
// An object has a name, a tag, its own active flag, ordered children, a local position
// and scale, and components. Objects own their children; the scene owns its root
// objects; templates are objects that belong to no scene and never run.
//
// Lifecycle of a component, once its object is active in a live scene:
//   Awake     once, the first time its object is active in a live scene
//   OnEnable  every time it becomes enabled and active (right after Awake the first time)
//   Start     once, before its first Update (at the beginning of the next frame)
//   Update    once per frame while enabled and active
//   OnDisable every time it stops being enabled and active, and before it is destroyed
// For a freshly loaded scene every component gets Awake and OnEnable, in hierarchy order,
// before any Start.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/handle.hpp"
#include "platform/engine/math.hpp"

namespace pw {

class Scene;
class Engine;
struct ComponentInfo;
class Drawable;
class Clipper;
class ListBuilder;

namespace detail {
/// Hands out the slots of Component's interface cache, one per interface, first come.
int ClaimInterfaceSlot();
/// Changes with every change of a local position, scale or parent anywhere.
inline uint64_t transformEpoch = 1;  // cached transforms start out of date (epoch 0)
}  // namespace detail

class Component {
 public:
  Component() = default;
  virtual ~Component();
  Component& operator=(const Component&) = delete;

  Object& object() const { return *owner_; }
  bool enabled() const { return enabled_; }
  /// Switches the component on or off; OnEnable/OnDisable follow when it is live.
  void SetEnabled(bool on);
  /// Enabled, and its object active in a live scene.
  bool isActiveAndEnabled() const { return live_; }

  /// The registered kind (name, fields, operations), or nullptr for unregistered kinds.
  const ComponentInfo* info() const;

  virtual std::unique_ptr<Component> CloneComponent() const = 0;

  /// What the engine already knows about the component: whether it draws or clips.
  const Drawable* drawable() const { return drawable_; }
  const Clipper* clipper() const { return clipper_; }

 protected:
  // A copy starts fresh: same configuration, no lifecycle history, no owner yet.
  Component(const Component& other) : enabled_(other.enabled_) {}

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}

 private:
  friend class Object;
  friend class Engine;
  friend class Scene;
  friend class ListBuilder;
  template <class I>
  friend I* InterfaceOf(const Component& c);
  static constexpr int kInterfaceSlots = 4;
  // What every frame and every tap reads comes first, next to the vtable pointer.
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;
  bool startQueued_ = false;
  mutable uint8_t interfacesKnown_ = 0;
  const Drawable* drawable_ = nullptr;
  const Clipper* clipper_ = nullptr;
  Object* owner_ = nullptr;
  // Results of InterfaceOf, one slot per interface; a copy starts with an empty cache.
  mutable void* interfaces_[kInterfaceSlots] = {};
};

/// The component as interface `I`, or nullptr: a dynamic_cast done once per component
/// and kept with it, for code that asks many components the same question on every tap
/// or frame (the UI toolkit's hit testing). A few interfaces get a slot; later ones are
/// cast on every call.
template <class I>
I* InterfaceOf(const Component& c) {
  static const int slot = detail::ClaimInterfaceSlot();
  auto* self = const_cast<Component*>(&c);
  if (slot >= Component::kInterfaceSlots) return dynamic_cast<I*>(self);
  const uint8_t bit = static_cast<uint8_t>(1u << slot);
  if (!(c.interfacesKnown_ & bit)) {
    c.interfaces_[slot] = dynamic_cast<I*>(self);
    c.interfacesKnown_ |= bit;
  }
  return static_cast<I*>(c.interfaces_[slot]);
}

/// Base for concrete components: gives them value-copy cloning.
template <class Derived>
class Behaviour : public Component {
 public:
  std::unique_ptr<Component> CloneComponent() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

class Object {
 public:
  explicit Object(std::string name = {});
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }

  /// The object's own flag ("shown" / "hidden").
  bool activeSelf() const { return active_; }
  /// Own flag and every parent's flag set.
  bool activeInHierarchy() const;
  void SetActive(bool active);

  Object* parent() const { return parent_; }
  size_t childCount() const { return children_.size(); }
  /// Child at `index`, or nullptr when out of range.
  Object* child(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
  }
  /// Index among the parent's children (or among the scene's roots), -1 if detached.
  int siblingIndex() const;

  /// Takes ownership of `child` and appends it as the last child; local values are kept.
  Object& AddChild(std::unique_ptr<Object> child);
  /// Moves this object under `newParent` (or to the scene's roots when nullptr) as the
  /// last child, keeping its local position and scale.
  void SetParent(Object* newParent);
  /// The first descendant at a path of child names, "A/B/C"; nullptr if none.
  Object* Find(std::string_view path) const;

  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p);
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);
  /// World position: the parents' positions and scales applied to the local position.
  Vec3 position() const {
    if (worldEpoch_ != detail::transformEpoch) RefreshWorldTransform();
    return worldPosition_;
  }
  void SetPosition(Vec3 world);
  /// Product of the local scales from the root down to this object.
  Vec3 worldScale() const {
    if (worldEpoch_ != detail::transformEpoch) RefreshWorldTransform();
    return worldScale_;
  }

  template <class T, class... Args>
  T& Add(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    AddComponent(std::move(c));
    return ref;
  }
  Component& AddComponent(std::unique_ptr<Component> c);

  /// First component of type T (or derived from it) on this object, or nullptr.
  template <class T>
  T* Get() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// Components of type T on this object and its descendants, in hierarchy order,
  /// skipping descendants whose own active flag is off (and their subtrees).
  /// The search starts at this object whatever its own flag and its parents' flags.
  template <class T>
  std::vector<T*> GetInChildren() const {
    std::vector<T*> out;
    CollectInChildren<T>(*this, out);
    return out;
  }

  ObjectRef ref() const { return ObjectRef(this); }
  Scene* scene() const { return scene_; }
  /// True once a removal has been asked for (it takes effect at the end of the frame).
  bool pendingDestroy() const { return pendingDestroy_; }

  /// Deep copy of the object, its components and children, not attached anywhere.
  /// References inside the copied subtree that point into the original subtree are
  /// redirected to the copies, so a copied button still passes itself.
  std::unique_ptr<Object> Clone() const;

  /// Called for every object once its components may run; used by the engine.
  void RefreshLiveState();

 private:
  friend class Scene;
  friend class Engine;
  friend class ObjectRef;
  friend class detail::HandleWorld;

  template <class T>
  static void CollectInChildren(const Object& o, std::vector<T*>& out) {
    for (auto& c : o.components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& ch : o.children_)
      if (ch->active_ && !ch->pendingDestroy_) CollectInChildren(*ch, out);
  }
  void SetSceneRecursive(Scene* scene);
  std::unique_ptr<Object> DetachFromParent();
  void MarkTransformDirty();
  /// Any change of a local position, scale or parent anywhere: every cached world
  /// transform is out of date (it is worked out again when next asked for).
  static void TransformsChanged();
  void RefreshWorldTransform() const;

  // What walks of the tree read comes first; the name and tag after it.
  bool active_ = true;
  bool pendingDestroy_ = false;
  uint32_t handleIndex_ = 0;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<Object>> children_;
  // World transform as of `worldEpoch_`: hit tests and the draw list ask for it many
  // times per frame, while it changes far less often.
  mutable uint64_t worldEpoch_ = 0;
  mutable Vec3 worldPosition_{};
  mutable Vec3 worldScale_{1, 1, 1};
  Object* parent_ = nullptr;
  Scene* scene_ = nullptr;
  Vec3 localPosition_{};
  Vec3 localScale_{1, 1, 1};
  std::string name_;
  std::string tag_;
};

inline ObjectRef::ObjectRef(const Object* object) {
  if (object && object->handleIndex_ != 0) {
    index_ = object->handleIndex_;
    generation_ = detail::HandleWorld::Of(index_)->generation(index_);
  }
}

template <class T>
Ref<T>::Ref(T* component) {
  if (component) {
    owner_ = ObjectRef(&static_cast<const Component*>(component)->object());
    ptr_ = component;
  }
}

/// Shows or hides the object `o` names; a reference to an object already gone does nothing.
inline void SetShown(const ObjectRef& o, bool shown) {
  if (Object* obj = o.get()) obj->SetActive(shown);
}

/// Whether the object `o` names is switched on itself (its parents aside).
inline bool IsShown(const ObjectRef& o) {
  return o && o->activeSelf();
}

/// Mapping from original objects to their copies, used while cloning.
using CloneMap = std::unordered_map<const Object*, Object*>;

}  // namespace pw
