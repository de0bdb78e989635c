#pragma once
// A small dress-up scene for the save tests (data/saves_scene.json): the controller with
// the fields that saving and loading use, the main doll and the second doll, the save/load
// page with its slot grid and page buttons, and the second doll's popup list. Items come
// from a catalogue written into the fixture's content folder.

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
  /// Writes the catalogue (defined in saves_scene.cpp, compiled once).
  void SetUp() override;

  /// The scene of data/saves_scene.json, with these default items on the two dolls.
  Json Scene(Json dollDefaults = Json::array(), Json doll2Defaults = Json::array());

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
