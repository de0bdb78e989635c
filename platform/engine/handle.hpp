#pragma once
// References to scene objects and components that read as nothing once the object is
// gone. Objects belong to a world, the handle table of the engine they were made under:
// every object owns a slot in its world's table, and a reference holds the world, the slot
// index and the slot's generation, which changes when the object is destroyed. So a stale
// reference can never reach freed memory, and one from an engine that is gone reads as
// nothing, even in a later engine that reuses its world number.

#include <cstdint>
#include <vector>

namespace pw {

class Object;
class Component;

namespace detail {
struct HandleSlot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

/// One engine's handle table. A reference packs the world into the top bits of its index.
class HandleWorld {
 public:
  static constexpr int kSlotBits = 22;  // four million objects alive in one world
  static constexpr uint32_t kSlotMask = (1u << kSlotBits) - 1;
  static constexpr uint32_t kWorlds = 1u << (32 - kSlotBits);

  /// Claims a free world number; the next generations follow on from the last holder's.
  HandleWorld();
  ~HandleWorld();
  HandleWorld(const HandleWorld&) = delete;
  HandleWorld& operator=(const HandleWorld&) = delete;

  /// The world that objects are made in now (the current engine's), or nullptr.
  static HandleWorld* Current();
  /// A packed index for `object`, and its generation.
  uint32_t Claim(Object* object);
  /// The object of a packed index has gone: its references read as nothing from now on.
  void Release(uint32_t packed);
  uint32_t generation(uint32_t packed) const { return slots_[packed & kSlotMask].generation; }

  /// The live world of a packed index, or nullptr once that world has gone.
  static HandleWorld* Of(uint32_t packed) { return Live()[packed >> kSlotBits]; }
  Object* Resolve(uint32_t packed, uint32_t generation) const {
    const HandleSlot& slot = slots_[packed & kSlotMask];
    return slot.generation == generation ? slot.object : nullptr;
  }

 private:
  // Inline: every reference read goes through it, many thousand times per frame.
  static HandleWorld** Live() {
    static HandleWorld* live[kWorlds] = {};
    return live;
  }
  std::vector<HandleSlot> slots_;
  std::vector<uint32_t> free_;
  uint32_t number_ = 0;
  uint32_t firstGeneration_ = 1;
};
}  // namespace detail

class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(const Object* object);  // NOLINT: a pointer converts, nullptr gives the empty ref
  ObjectRef(std::nullptr_t) {}      // NOLINT

  /// The object, or nullptr once it has been destroyed (or for an empty reference).
  Object* get() const {
    if (index_ == 0) return nullptr;
    const detail::HandleWorld* world = detail::HandleWorld::Of(index_);
    return world ? world->Resolve(index_, generation_) : nullptr;
  }
  Object* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  /// Same object (two empty or dead references compare by identity of what they held).
  friend bool operator==(const ObjectRef& a, const ObjectRef& b) {
    return a.index_ == b.index_ && a.generation_ == b.generation_;
  }
  bool IsSet() const { return index_ != 0; }

 private:
  friend class Object;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

/// A reference to a component of type T; reads as nullptr once its object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  Ref(T* component);      // NOLINT (defined in object.hpp)
  template <class U>
  Ref(const Ref<U>& other) : owner_(other.owner()), ptr_(other.raw()) {}  // NOLINT

  T* get() const { return owner_.get() ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  friend bool operator==(const Ref& a, const Ref& b) {
    return a.owner_ == b.owner_ && a.ptr_ == b.ptr_;
  }

  const ObjectRef& owner() const { return owner_; }
  T* raw() const { return ptr_; }

 private:
  ObjectRef owner_;
  T* ptr_ = nullptr;
};

}  // namespace pw
