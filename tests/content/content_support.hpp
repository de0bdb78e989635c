#pragma once
// The real content folder on the headless engine: the catalogue and scenes as shipped,
// the art manifest they were built from, and helpers that press buttons the way a finger
// would (the button must be shown and be what a tap at its centre reaches).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/registry.hpp"
#include "platform/files/files.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/ui_system.hpp"
#include "tests/support/game_fixture.hpp"

namespace pw::test {

/// Where the shipped dress-up scene keeps the panels the tests press and read.
namespace shipped {
inline const std::string kRight = "/GUI/SelectionScreen/RightPanel";
inline const std::string kDress = kRight + "/Browse/DressPanel";
inline const std::string kGroups = kDress + "/GroupScroll/Groups/";
inline const std::string kGrids = kDress + "/ItemScroll/Grids/";
inline const std::string kTree = kRight + "/Browse/TreePanel";
inline const std::string kColour = kRight + "/ColourPanel";
inline const std::string kTop = "/GUI/TopBar/";
inline const std::string kLeft = "/GUI/LeftPanel/";
}  // namespace shipped

inline const Json& Manifest() {
  static const Json manifest = [] {
    auto text = files::ReadAll(std::string(PW_SOURCE_CONTENT_DIR) + "/art/manifest.json");
    return text ? Json::parse(*text) : Json::object();
  }();
  return manifest;
}

/// The handlers of an event that call `kind`.`op`, in order.
inline std::vector<const Binding*> CallsOf(const Event& e, std::string_view kind,
                                           std::string_view op) {
  std::vector<const Binding*> out;
  for (const Binding& b : e.handlers())
    if (b.kind && b.op && b.kind->kind == kind && b.op->name == op) out.push_back(&b);
  return out;
}

/// "Kind.Op" for every handler of an event, in order (for readable failures).
inline std::vector<std::string> Describe(const Event& e) {
  std::vector<std::string> out;
  for (const Binding& b : e.handlers())
    out.push_back(b.kind && b.op ? b.kind->kind + "." + b.op->name : std::string("callback"));
  return out;
}

inline Object* ArgObject(const Binding& b, size_t i = 0) {
  if (i >= b.args.size()) return nullptr;
  if (auto* r = std::get_if<ObjectRef>(&b.args[i])) return r->get();
  if (auto* c = std::get_if<Ref<Component>>(&b.args[i])) return *c ? &(*c)->object() : nullptr;
  return nullptr;
}

inline std::string ArgText(const Binding& b, size_t i = 0) {
  if (i < b.args.size())
    if (auto* s = std::get_if<std::string>(&b.args[i])) return *s;
  return {};
}

inline std::string ArgPicture(const Binding& b, size_t i = 0) {
  if (i < b.args.size())
    if (auto* p = std::get_if<PictureRef>(&b.args[i])) return *p ? (*p)->path() : "";
  return {};
}

/// The slash-separated path of an object from its root, for messages.
inline std::string PathOf(const Object& o) {
  std::string p = "/" + o.name();
  for (const Object* a = o.parent(); a; a = a->parent()) p = "/" + a->name() + p;
  return p;
}

class ContentTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    MakeEngine(PW_SOURCE_CONTENT_DIR);
  }

  /// Loads a shipped scene and lets its start calls run.
  void Load(const std::string& name) {
    engine->LoadSceneNow(name);
    engine->Frames(3);
  }

  Object* Must(const std::string& path) {
    Object* o = Find(path);
    EXPECT_NE(o, nullptr) << "no object " << path << " in " << engine->scene().name();
    return o;
  }

  bool Shown(const std::string& path) {
    Object* o = Find(path);
    return o && o->activeInHierarchy();
  }

  template <class T>
  T& Comp(const std::string& path) {
    Object* o = Find(path);
    if (!o) throw std::runtime_error("no object " + path);
    T* c = o->Get<T>();
    if (!c) throw std::runtime_error("no component of the needed kind on " + path);
    return *c;
  }

  /// Every component of type T in the live scene, shown or not.
  template <class T>
  std::vector<T*> All() {
    std::vector<T*> out;
    engine->scene().ForEach([&](Object& o) {
      for (auto& c : o.components())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    });
    return out;
  }

  /// A finger tap on the centre of a shown control; fails when something covers it. A
  /// control in a scroll view is scrolled into view first, as a finger would.
  void Press(Object& o) {
    ASSERT_TRUE(o.activeInHierarchy()) << PathOf(o) << " is not shown";
    if (ScrollView* around = ScrollView::Around(o)) around->ScrollToShow(o);
    auto* ui = engine->GetSystem<UiSystem>();
    Interactive* reached = ui->HitTest(*engine, o.position().xy());
    Interactive* own = nullptr;
    for (auto& c : o.components())
      if (auto* i = dynamic_cast<Interactive*>(c.get()); i && c->isActiveAndEnabled()) own = i;
    ASSERT_NE(own, nullptr) << PathOf(o) << " has no enabled control";
    Object* top = ui->TopObjectAt(*engine, o.position().xy());
    ASSERT_EQ(reached, own) << "a tap on " << PathOf(o) << " reaches "
                            << (top ? PathOf(*top) : std::string("nothing"));
    Tap(o);
  }
  void Press(const std::string& path) {
    Object* o = Must(path);
    ASSERT_NE(o, nullptr);
    Press(*o);
  }

  /// The first shown object of that name (for objects whose names hold a slash).
  Object* Named(const std::string& name) { return engine->scene().FindByName(name, true); }
};

}  // namespace pw::test
