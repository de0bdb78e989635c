#pragma once
// References to scene objects and components that read as nothing once the object is
// gone. Every object owns a slot in one table; a reference holds the slot index and the
// slot's generation, which changes when the object is destroyed, so a stale reference
// can never reach freed memory.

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
// Inline: every reference read goes through it, many thousand times per frame.
inline std::vector<HandleSlot>& HandleSlots() {
  static std::vector<HandleSlot> slots(1);  // slot 0 is the empty reference
  return slots;
}
}  // namespace detail

class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(const Object* object);  // NOLINT: a pointer converts, nullptr gives the empty ref
  ObjectRef(std::nullptr_t) {}      // NOLINT

  /// The object, or nullptr once it has been destroyed (or for an empty reference).
  Object* get() const {
    if (index_ == 0) return nullptr;
    const auto& slot = detail::HandleSlots()[index_];
    return slot.generation == generation_ ? slot.object : nullptr;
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
