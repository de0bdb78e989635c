#pragma once
// A small dress-up scene for controller tests (data/game_scene.json): the controller with
// every configured field, two dolls, the tree, the item and tree browsers, and a catalogue
// of items and decor. Tests change the scene JSON before loading it when a case needs
// something else.

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/registry.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/layout.hpp"
#include "scene/game_core.hpp"
#include "scene/tree_manage.hpp"
#include "tests/model/catalogue.hpp"

namespace pw::test {

inline Json Node(const std::string& name, Json components = Json::array(),
                 Json children = Json::array()) {
  // `{}` reads as null: no components.
  if (!components.is_array()) components = Json::array();
  Json o = {{"name", name}, {"components", std::move(components)}};
  if (children.is_array() && !children.empty()) o["children"] = std::move(children);
  return o;
}

/// `prefix` + two-digit numbers: "Acc00", "Acc01", ...
std::vector<std::string> Numbered(const std::string& prefix, int count);

class GameSceneTest : public OutfitFixture {
 protected:
  // Where data/game_scene.json places the main doll and the tree.
  static constexpr float kDollX = -300, kDollY = -20;
  static constexpr float kTreeX = 450, kTreeY = 10;

  /// Writes the catalogue and reads the scene (defined in game_scene.cpp, compiled once).
  void SetUp() override;

  static Json DecorGroupNode(const std::string& name, const std::string& picture,
                             std::vector<std::string> decors) {
    return Node(name, {{{"kind", "Sprite"}, {"picture", picture}},
                       {{"kind", "DecorGroup"}, {"decors", decors}}});
  }

  /// The controller's configuration in the scene JSON, to change before Load().
  Json& CoreFields() { return scene["objects"][0]["components"][0]; }
  /// A root object of the scene JSON by name.
  Json& SceneObject(const std::string& name) {
    for (auto& o : scene["objects"])
      if (o["name"] == name) return o;
    ADD_FAILURE() << "no object " << name;
    static Json none;
    return none;
  }

  void Load() {
    LoadSceneJson(scene.dump());
    engine->Frame();
  }

  /// Runs frames of the scene's 20 frames per second for about `seconds`.
  void Advance(double seconds) {
    int frames = static_cast<int>(std::lround(seconds * 20));
    engine->Frames(frames, 0.05);
  }

  GameCore& core() { return *Find("Game")->Get<GameCore>(); }
  pw::Doll& doll() { return *Find("Doll")->Get<pw::Doll>(); }
  MyTree& tree() { return *Find("Tree")->Get<MyTree>(); }
  TreeManage& browser() { return *Find("TreeBrowser")->Get<TreeManage>(); }
  bool Shown(const std::string& path) {
    Object* o = Find(path);
    EXPECT_NE(o, nullptr) << path;
    return o && o->activeSelf();
  }
  /// The pinch zoom of a doll's object.
  Component* Zoom(const std::string& path) {
    return zoomKind ? FindComponentOfKind(*Find(path), *zoomKind) : nullptr;
  }
  Sprite* ButtonFace(Object* button) {
    return button && button->childCount() ? button->child(0)->Get<Sprite>() : nullptr;
  }
  PictureRef PictureOf(const std::string& tpl) {
    return engine->resources().FindTemplate(tpl)->Get<Sprite>()->picture;
  }

  const ComponentInfo* zoomKind = nullptr;
  Json scene;
};

}  // namespace pw::test
