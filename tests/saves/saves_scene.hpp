#pragma once
// A small dress-up scene for the save tests: the controller with the fields that saving
// and loading use, the main doll and the second doll, the save/load page with its slot
// grid and page buttons, and the second doll's popup list. Items come from a catalogue
// written into the fixture's content folder.

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "colour/colour.hpp"
#include "platform/engine/log.hpp"
#include "platform/ui/controls.hpp"
#include "saves/format/save_file.hpp"
#include "saves/load_new_doll.hpp"
#include "saves/page_save.hpp"
#include "scene/game_core.hpp"
#include "tests/model/catalogue.hpp"

namespace pw::test {

inline Json Bind(const std::string& target, const std::string& kind, const std::string& op,
                 Json arg = nullptr) {
  Json b = {{"target", target}, {"kind", kind}, {"op", op}};
  if (!arg.is_null()) b["arg"] = std::move(arg);
  return b;
}

inline Json Obj(const std::string& name, Json components = Json::array(),
                Json children = Json::array(), bool active = true) {
  if (!components.is_array()) components = Json::array();
  Json o = {{"name", name}, {"components", std::move(components)}, {"active", active}};
  if (children.is_array() && !children.empty()) o["children"] = std::move(children);
  return o;
}

inline Json LabelKind(const std::string& text = "") {
  return {{"kind", "Label"}, {"text", text}};
}

/// A slot button as authored: label, button bound to SaveOrLoad with itself, and the
/// label filler.
inline Json SlotObject(const std::string& name) {
  return Obj(name,
             {LabelKind("Slot"),
              {{"kind", "Button"}, {"onClick", {Bind("/Game", "GameCore", "SaveOrLoad", ".")}}},
              {{"kind", "ShowSlotName"}}});
}

/// The four colour values of a material.
struct Values {
  float h, s, b, c;
  friend bool operator==(const Values&, const Values&) = default;
};

inline void PrintTo(const Values& v, std::ostream* os) {
  *os << "{" << v.h << ", " << v.s << ", " << v.b << ", " << v.c << "}";
}

class SavesTest : public OutfitFixture {
 protected:
  void SetUp() override {
    OutfitFixture::SetUp();
    std::vector<ItemSpec> items = {
        {"Top1", {"Top"}},
        {"Top2", {"Top"}},
        {"Skirt1", {"Skirt"}},
        {"Hair1", {"Hair"}, 1, "hair"},
        {"Layered", {"Dress"}, 2, "3layers"},
        {"Eyes2", {"Eyes"}, 2, "eyes"},
        {"Eyes1", {"EyeBow"}, 1, "eyes"},
        {"Bauble", {"Tree"}, 0, "", true},
    };
    for (int i = 0; i < 30; ++i) items.push_back({"Acc" + std::to_string(i), Json::array()});
    WriteCatalogue(items);
  }

  Json Scene(Json dollDefaults = Json::array(), Json doll2Defaults = Json::array()) {
    Json core = {{"kind", "GameCore"},
                 {"ShowNotifSaveLoad", "/SaveLoadPage/Notif"},
                 {"SaveLoadLabel", "/SaveLoadPage/Title"},
                 {"SelectionScreen", "/SelectionScreen"},
                 {"GUI", "/GUI"},
                 {"ProfilePage", "/ProfilePage"},
                 {"SaveLoadPage", "/SaveLoadPage"},
                 {"CharacterName", "/ProfilePage/CharacterName"},
                 {"CharacterJob", "/ProfilePage/CharacterJob"},
                 {"CharacterBio", "/ProfilePage/CharacterBio"},
                 {"CharacterZodiac", "/ProfilePage/CharacterZodiac"},
                 {"myname", "/GUI/myname"},
                 {"myjob", "/GUI/myjob"},
                 {"doll", "/Doll"},
                 {"doll2", "/Doll2"},
                 {"Matcolor", "_Matcolor"}};
    auto doll = [](const std::string& name, Json defaults) {
      return Obj(name, {{{"kind", "Doll"},
                         {"mat", "_Matcolor"},
                         {"defaultDollItems", std::move(defaults)},
                         {"defaultGroupItems2", Json::array()}},
                        {{"kind", "Sprite"}}});
    };
    Json pageButtons = Json::array();
    for (const char* b : {"1", "2", "3", "4"})
      pageButtons.push_back(
          Obj(b, {{{"kind", "Button"},
                   {"onClick", {Bind("/SaveLoadPage", "PageSave", "ShowSavePage", ".")}}}}));
    Json objects = {
        Obj("Game", {core}),
        Obj("GUI", {}, {Obj("myname", {LabelKind()}), Obj("myjob", {LabelKind()})}),
        Obj("SelectionScreen"),
        Obj("ProfilePage", {},
            {Obj("CharacterName", {{{"kind", "TextInput"}}}),
             Obj("CharacterJob", {{{"kind", "TextInput"}}}),
             Obj("CharacterBio", {{{"kind", "TextInput"}, {"multiline", true}}}),
             Obj("CharacterZodiac", {LabelKind("Aries")})},
            false),
        Obj("SaveLoadPage",
            {{{"kind", "PageSave"},
              {"theSlot", "/Prefabs/Slot"},
              {"Page", "/SaveLoadPage/Slots"},
              {"FirstSlotNum", 1}}},
            {Obj("Title", {LabelKind()}), Obj("Notif", {LabelKind()}, {}, false),
             Obj("Slots", {{{"kind", "Grid"}, {"columns", 4}}}, {SlotObject("/slotsave1")}),
             Obj("PageButtons", {}, pageButtons)},
            false),
        doll("Doll", std::move(dollDefaults)),
        doll("Doll2", std::move(doll2Defaults)),
        Obj("SecondDoll",
            {{{"kind", "LoadNewDoll"}, {"doll2", "/Doll2"}, {"popuplist", "/SecondDoll/List"}}},
            {Obj("List", {{{"kind", "PopupList"},
                           {"onChange", {Bind("/SecondDoll", "LoadNewDoll", "AddDoll")}}}})}),
        Obj("Prefabs", {}, {SlotObject("Slot")}, false),
    };
    return {{"scene", "Game"}, {"objects", objects}};
  }

  void Load(const Json& scene) {
    LoadSceneJson(scene.dump());
    engine->Frame();
  }
  void Load() { Load(Scene()); }

  GameCore& core() { return *Find("Game")->Get<GameCore>(); }
  Doll& doll() { return *Find("Doll")->Get<Doll>(); }
  Doll& doll2() { return *Find("Doll2")->Get<Doll>(); }
  TextInput& Input(const std::string& name) {
    return *Find("ProfilePage/" + name)->Get<TextInput>();
  }
  Label& Notif() { return *Find("SaveLoadPage/Notif")->Get<Label>(); }
  Object& Slots() { return *Find("SaveLoadPage/Slots"); }

  /// A detached slot object with this name, as a tap on a slot button passes it.
  Object& SlotArg(const std::string& name) {
    slotArgs_.push_back(std::make_unique<Object>(name));
    return *slotArgs_.back();
  }

  std::string SlotPath(int n) const {
    return saves::SlotFilePath(dataDir.string(), saves::SlotName(n));
  }
  void WriteRaw(int slot, const std::string& bytes) {
    std::ofstream(SlotPath(slot), std::ios::binary) << bytes;
  }
  saves::Save ReadSlot(int slot) {
    saves::ReadResult r = saves::ReadSaveFile(SlotPath(slot));
    EXPECT_TRUE(r) << r.error.Message();
    return r ? *r.record : saves::Save{};
  }

  /// Writes the four values into every sprite the sliders write for `item`.
  static void Colour(Object& item, float h, float s, float b, float c) {
    for (Sprite* sprite : SliderLayers(item).sprites) {
      ASSERT_TRUE(sprite->material);
      sprite->material->SetFloat(colour_param::kHue, h);
      sprite->material->SetFloat(colour_param::kSaturation, s);
      sprite->material->SetFloat(colour_param::kBrightness, b);
      sprite->material->SetFloat(colour_param::kContrast, c);
    }
  }
  static Values Read(const Material& m) {
    return {m.GetFloat(colour_param::kHue, -1), m.GetFloat(colour_param::kSaturation, -1),
            m.GetFloat(colour_param::kBrightness, -1), m.GetFloat(colour_param::kContrast, -1)};
  }

  static bool Logged(const std::string& line) {
    for (auto& l : log::Lines())
      if (l == line) return true;
    return false;
  }

 private:
  std::vector<std::unique_ptr<Object>> slotArgs_;
};

}  // namespace pw::test
