#pragma once
// A scene: a named tree of root objects. One scene is live at a time; its components run.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/layout.hpp"
#include "platform/engine/object.hpp"

namespace pw {

class Scene {
 public:
  explicit Scene(std::string name = {});
  ~Scene();

  const std::string& name() const { return name_; }
  bool live() const { return live_; }
  /// The layouts its file places it for, most roomy first; none: the fixed 1920 x 1080.
  std::vector<LayoutSpec> layouts;

  size_t rootCount() const { return roots_.size(); }
  Object* root(size_t i) const { return i < roots_.size() ? roots_[i].get() : nullptr; }
  /// Appends a root object.
  Object& AddRoot(std::unique_ptr<Object> object);
  /// New empty root object.
  Object& CreateObject(std::string name);
  /// "/A/B" or "A/B": the first root named A, then its first child named B.
  Object* Find(std::string_view path) const;
  /// The first object in hierarchy order with that name, among shown objects when
  /// `shownOnly`.
  Object* FindByName(std::string_view name, bool shownOnly) const;

  /// Calls `fn` for every object in hierarchy order (parents before children).
  template <class Fn>
  void ForEach(Fn&& fn) const {
    for (auto& r : roots_) ForEachIn(*r, fn);
  }

 private:
  friend class Engine;
  friend class Object;
  template <class Fn>
  static void ForEachIn(Object& o, Fn& fn) {
    fn(o);
    for (size_t i = 0; i < o.childCount(); ++i) ForEachIn(*o.child(i), fn);
  }
  std::string name_;
  bool live_ = false;
  std::vector<std::unique_ptr<Object>> roots_;
};

}  // namespace pw
