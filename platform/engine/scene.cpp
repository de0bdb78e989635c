/*
 * Owns the root objects of a scene in list order and looks objects up by a slash path or by a walk
 * through the tree.
 */
#include "platform/engine/scene.hpp"

namespace pw {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
  // Children go before parents so that nothing refers upwards while it is destroyed.
  while (!roots_.empty()) roots_.pop_back();
}

Object& Scene::AddRoot(std::unique_ptr<Object> object) {
  // Taken before the move below empties the pointer; the object itself stays at the same address.
  Object& o = *object;
  o.parent_ = nullptr;
  Object::TransformsChanged();
  roots_.push_back(std::move(object));
  o.SetSceneRecursive(this);
  o.RefreshLiveState();
  return o;
}

Object& Scene::CreateObject(std::string name) {
  return AddRoot(std::make_unique<Object>(std::move(name)));
}

Object* Scene::Find(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (auto& r : roots_) {
    // The first root of that name decides: with two roots named A, a B under the second one is not
    // found by "/A/B".
    if (r->name() != first) continue;
    if (slash == std::string_view::npos) return r.get();
    return r->Find(path.substr(slash + 1));
  }
  return nullptr;
}

Object* Scene::FindByName(std::string_view name, bool shownOnly) const {
  Object* found = nullptr;
  auto visit = [&](auto& self, Object& o) -> void {
    if (found || o.pendingDestroy()) return;
    // Leaving here skips the children too, so nothing below a hidden object is found.
    if (shownOnly && !o.activeSelf()) return;
    if (o.name() == name) {
      found = &o;
      return;
    }
    for (size_t i = 0; i < o.childCount(); ++i) self(self, *o.child(i));
  };
  for (auto& r : roots_) visit(visit, *r);
  return found;
}

}  // namespace pw
