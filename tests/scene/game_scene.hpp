#pragma once
// A small dress-up scene for controller tests: the controller with every configured field,
// two dolls, the tree, the item and tree browsers, and a catalogue of items and decor.
// Tests change the scene JSON before loading it when a case needs something else.

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/engine/registry.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/layout.hpp"
#include "scene/game_core.hpp"
#include "scene/tree_manage.hpp"
#include "tests/model/catalogue.hpp"

namespace pw::test {

inline Json Call(const std::string& target, const std::string& kind, const std::string& op,
                 Json arg = nullptr) {
  Json b = {{"target", target}, {"kind", kind}, {"op", op}};
  if (!arg.is_null()) b["arg"] = std::move(arg);
  return b;
}

inline Json Node(const std::string& name, Json components = Json::array(),
                 Json children = Json::array()) {
  // `{}` reads as null: no components.
  if (!components.is_array()) components = Json::array();
  Json o = {{"name", name}, {"components", std::move(components)}};
  if (children.is_array() && !children.empty()) o["children"] = std::move(children);
  return o;
}

inline Json Hidden(Json o) {
  o["active"] = false;
  return o;
}

/// `prefix` + two-digit numbers: "Acc00", "Acc01", ...
inline std::vector<std::string> Numbered(const std::string& prefix, int count) {
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", i);
    out.push_back(prefix + buf);
  }
  return out;
}

class GameSceneTest : public OutfitFixture {
 protected:
  static constexpr float kDollX = -300, kDollY = -20;
  static constexpr float kTreeX = 450, kTreeY = 10;

  void SetUp() override {
    OutfitFixture::SetUp();
    std::vector<ItemSpec> items = {
        {"Top1", {"Top"}, 1},
        {"Top2", {"Top"}},
        {"Skirt", {"Bottom"}},
        {"Dress", {"Top", "Bottom"}},
        {"Body1", {"Skin"}},
        {"Body2", {"Skin"}},
        {"Eyes1", {"Eyes"}},
        {"Pose2Top", {"Top"}},
        {"Star1", {"Star"}, 0, "", true},
        {"Star2", {"Star"}, 0, "", true},
        {"Garland", {"Line1", "Line2"}, 0, "", true},
        {"Line1Only", {"Line1"}, 0, "", true},
        {"TreeBase", {"Tree"}, 0, "", true},
        {"Bauble", Json::array(), 0, "", true},
    };
    for (auto& n : Numbered("Acc", 40)) items.push_back({n, {"Necklace"}});
    for (auto& n : Numbered("Dec", 12)) items.push_back({n, {"Flower1"}, 0, "", true});
    WriteCatalogue(items, {"art/treeon.svg", "art/treeoff.svg", "art/other.svg", "art/bg.svg",
                           "art/group0.svg", "art/group1.svg", "art/group2.svg", "art/group3.svg",
                           "art/tap.ogg"});
    zoomKind = Registry::Get().Find("PinchZoom");
    scene = GameScene();
  }

  // ---- the scene ----
  Json DollNode(const std::string& name, float x, float y, Json defaults) {
    Json comps = {{{"kind", "Doll"},
                   {"mat", "_Matcolor"},
                   {"defaultDollItems", defaults},
                   {"defaultGroupItems2", Json::array()}},
                  {{"kind", "Sprite"}, {"size", {300, 800}}},
                  {{"kind", "Drag"}}};
    if (zoomKind) comps.push_back({{"kind", "PinchZoom"}});
    Json o = Node(name, comps);
    o["position"] = {x, y};
    return o;
  }

  static Json ItemGroupNode(const std::string& name, bool shared, std::vector<std::string> items,
                            std::vector<std::string> items2 = {}) {
    return Node(name, {{{"kind", "ItemGroup"},
                        {"CanBeShareGroup", shared},
                        {"items", items},
                        {"itemsGirl2", items2}}});
  }

  static Json DecorGroupNode(const std::string& name, const std::string& picture,
                             std::vector<std::string> decors) {
    return Node(name, {{{"kind", "Sprite"}, {"picture", picture}},
                       {{"kind", "DecorGroup"}, {"decors", decors}}});
  }

  /// A button whose authored handler shows /Authored: wiring must drop it.
  static Json AuthoredButton(const std::string& name) {
    return Node(name, {{{"kind", "Button"},
                        {"onClick", {Call("/Tools", "UiActions", "Show", "/Authored")}}}});
  }

  Json GameScene() {
    Json core = {
        {"kind", "GameCore"},
        {"ItemScrollView", "/SelectionScreen/Scroll"},
        {"SkinGrid", "/SelectionScreen/Scroll/Content/SkinGrid"},
        {"SceneGrid", "/SelectionScreen/Scroll/Content/SceneGrid"},
        {"TextGrid", "/SelectionScreen/Scroll/Content/TextGrid"},
        {"ItemGrid", "/SelectionScreen/Scroll/Content/ItemGrid"},
        {"myitem", "/Prefabs/ItemButton"},
        {"ShowNotifSaveLoad", "/SaveLoadPage/Notif"},
        {"SaveLoadLabel", "/SaveLoadPage/Title"},
        {"sliderhue", "/Sliders/hue"},
        {"sliderSat", "/Sliders/sat"},
        {"sliderBright", "/Sliders/bright"},
        {"sliderCont", "/Sliders/cont"},
        {"SelectionScreen", "/SelectionScreen"},
        {"GUI", "/GUI"},
        {"ProfilePage", "/ProfilePage"},
        {"SaveLoadPage", "/SaveLoadPage"},
        {"ReadyScreen", "/ReadyScreen"},
        {"SettingPanel", "/SettingPanel"},
        {"SharingNotif", "/SharingNotif"},
        {"AskToExitNotif", "/AskToExitNotif"},
        {"currentTree", "/Tree"},
        {"gameTitle", "/gameTitle"},
        {"smallPos", "/Markers/smallPos"},
        {"smalltreePos", "/Markers/smalltreePos"},
        {"Background", "/Background"},
        {"CaptureSound", "art/tap.ogg"},
        {"rate_btn", "/GUI/rate"},
        {"moregame_btn", "/GUI/moregame"},
        {"camera_btn", "/GUI/camera"},
        {"accept_btn", "/ReadyScreen/accept"},
        {"save_btn", "/GUI/save"},
        {"save1_btn", "/GUI/save1"},
        {"load_btn", "/GUI/load"},
        {"profile_btn", "/GUI/profile"},
        {"quitprofile_btn", "/ProfilePage/quitprofile"},
        {"undress_btn", "/GUI/undress"},
        {"treecontrol_btn", "/GUI/treecontrol"},
        {"treeon", "art/treeon.svg"},
        {"treeoff", "art/treeoff.svg"},
        {"CharacterName", "/ProfilePage/CharacterName"},
        {"CharacterJob", "/ProfilePage/CharacterJob"},
        {"CharacterBio", "/ProfilePage/CharacterBio"},
        {"CharacterZodiac", "/ProfilePage/CharacterZodiac"},
        {"myname", "/GUI/myname"},
        {"myjob", "/GUI/myjob"},
        {"doll", "/Doll"},
        {"doll2", "/Doll2"},
        {"Matcolor", "_Matcolor"},
        {"slotNotEmpty", {"Skin", "Eyes"}},
    };
    Json grid = {{"kind", "Grid"}, {"cellSize", {100, 100}}, {"columns", 4}};
    Json browser = {
        {"kind", "TreeManage"},
        {"ItemScrollView", "/TreeBrowser/Scroll"},
        {"itemGrid", "/TreeBrowser/Scroll/Content/ItemGrid"},
        {"groupGrid", "/TreeBrowser/GroupGrid"},
        {"sampleItem", "/Prefabs/DecorButton"},
        {"sampleGroup", "/Prefabs/GroupButton"},
        {"decorgroups",
         {"/DecorGroups/Stars", "/DecorGroups/Lines", "/DecorGroups/Base", "/DecorGroups/Empty"}},
        {"slotNotEmpty", Json::array({"Tree"})},
        {"tree", "/Tree"}};
    Json face = Node("Face", {{{"kind", "Sprite"}}});
    Json objects = {
        Node("Game", {core, {{"kind", "AudioSource"}}}),
        Node("Tools", {{{"kind", "UiActions"}}}),
        Hidden(Node("Authored")),
        Node("GUI", {},
             {AuthoredButton("rate"), AuthoredButton("moregame"), AuthoredButton("camera"),
              AuthoredButton("save"), AuthoredButton("save1"), AuthoredButton("load"),
              AuthoredButton("profile"), AuthoredButton("undress"),
              Node("treecontrol",
                   {{{"kind", "Sprite"}, {"picture", "art/other.svg"}}, {{"kind", "Button"}}}),
              Node("myname", {{{"kind", "Label"}, {"text", "old name"}}}),
              Node("myjob", {{{"kind", "Label"}, {"text", "old job"}}})}),
        Hidden(Node("SelectionScreen", {},
                    {Node("Scroll", {{{"kind", "ScrollView"}}},
                          {Node("Content", {},
                                {Node("ItemGrid", {grid}), Hidden(Node("SkinGrid")),
                                 Hidden(Node("SceneGrid")), Hidden(Node("TextGrid"))})})})),
        Hidden(
            Node("ProfilePage", {},
                 {Node("CharacterName", {{{"kind", "TextInput"}}}),
                  Node("CharacterJob", {{{"kind", "TextInput"}}}),
                  Node("CharacterBio", {{{"kind", "TextInput"}}}),
                  Node("CharacterZodiac", {{{"kind", "Label"}}}), AuthoredButton("quitprofile")})),
        Hidden(Node("SaveLoadPage", {},
                    {Node("Notif", {{{"kind", "Label"}}}), Node("Title", {{{"kind", "Label"}}})})),
        Hidden(Node("ReadyScreen", {}, {AuthoredButton("accept")})),
        Node("SettingPanel", {{{"kind", "PositionTween"}, {"from", {0, 0}}, {"to", {300, 0}}}}),
        Hidden(Node("SharingNotif")),
        Hidden(Node("AskToExitNotif")),
        Hidden(Node("gameTitle")),
        Node("Sliders", {},
             {Node("hue", {{{"kind", "Slider"}}}), Node("sat", {{{"kind", "Slider"}}}),
              Node("bright", {{{"kind", "Slider"}}}), Node("cont", {{{"kind", "Slider"}}})}),
        Node("Markers", {},
             {[] {
                Json m = Node("smallPos");
                m["position"] = {100, 50};
                m["scale"] = 0.6;
                return m;
              }(),
              [] {
                Json m = Node("smalltreePos");
                m["position"] = {600, -100};
                m["scale"] = 0.5;
                return m;
              }()}),
        Node("Background", {{{"kind", "TextureWidget"}}}),
        DollNode("Doll", kDollX, kDollY, Json::array()),
        DollNode("Doll2", 300, 0, Json::array()),
        [&] {
          Json t = Node("Tree", {{{"kind", "MyTree"}, {"defaultTreeDecor", Json::array()}}});
          t["position"] = {kTreeX, kTreeY};
          return t;
        }(),
        Hidden(Node(
            "Prefabs", {},
            {Node("ItemButton",
                  {{{"kind", "Button"},
                    {"onClick", {Call("/Game", "GameCore", "ButtonItemPressed", ".")}}}},
                  {face}),
             Node("DecorButton",
                  {{{"kind", "Button"},
                    {"onClick", {Call("/TreeBrowser", "TreeManage", "ButtonItemPressed", ".")}}}},
                  {face}),
             Node("GroupButton",
                  {{{"kind", "Sprite"}},
                   {{"kind", "Button"},
                    {"onClick",
                     {Call("/TreeBrowser", "TreeManage", "OnGroupBtnPressed", ".")}}}})})),
        Node("Groups", {},
             {ItemGroupNode("Tops", false, {"Top1", "Top2", "Dress"}, {"Pose2Top"}),
              ItemGroupNode("Shared", true, {"Skirt", "Eyes1", "Top1"}, {"Top2"}),
              ItemGroupNode("Big20", false, Numbered("Acc", 20)),
              ItemGroupNode("Mid12", false, Numbered("Acc", 12)),
              ItemGroupNode("Big25", false, Numbered("Acc", 25))}),
        Node("TreeBrowser", {browser},
             {Node("Scroll", {{{"kind", "ScrollView"}}},
                   {Node("Content", {}, {Node("ItemGrid", {grid})})}),
              Node("GroupGrid", {grid})}),
        Node("DecorGroups", {},
             {DecorGroupNode("Stars", "art/group0.svg", {"Star1", "Star2", "Bauble"}),
              DecorGroupNode("Lines", "art/group1.svg", {"Garland", "Line1Only"}),
              DecorGroupNode("Base", "art/group2.svg", {"TreeBase"}),
              DecorGroupNode("Empty", "art/group3.svg", {})}),
    };
    return {{"scene", "Game"}, {"objects", objects}};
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
  /// The pinch zoom of a doll's object: nullptr when the viewing code is not there.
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
