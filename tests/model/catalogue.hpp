#pragma once
// Outfit test support: item and decor templates written as a catalogue file (with the
// colour material) into the fixture's content folder, each with a picture of its own.

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/registry.hpp"
#include "scene/game_core.hpp"
#include "tests/support/game_fixture.hpp"

namespace pw::test {

struct ItemSpec {
  ItemSpec(std::string n, Json s, int l = 0, std::string t = "", bool d = false, std::string m = "")
      : name(std::move(n)),
        slots(std::move(s)),
        layers(l),
        tag(std::move(t)),
        decor(d),
        material(std::move(m)) {}
  std::string name;
  /// Slot names, or numbers for values outside the enumeration.
  Json slots;
  int layers;
  std::string tag;
  bool decor;
  /// Material of every sprite of the template ("" for none).
  std::string material;
};

inline Json ItemTemplate(const ItemSpec& s) {
  Json sprite = {{"kind", "Sprite"}, {"picture", "art/" + s.name + ".svg"}};
  if (!s.material.empty()) sprite["material"] = s.material;
  Json t = {
      {"name", s.name},
      {"components",
       {sprite,
        {{"kind", s.decor ? "EquippableDecor" : "EquippableItem"}, {"neededslot", s.slots}}}}};
  if (!s.tag.empty()) t["tag"] = s.tag;
  Json children = Json::array();
  for (int i = 0; i < s.layers; ++i) {
    Json layer = {{"kind", "Sprite"}};
    if (!s.material.empty()) layer["material"] = s.material;
    children.push_back({{"name", "layer" + std::to_string(i)}, {"components", {layer}}});
  }
  if (!children.empty()) t["children"] = children;
  return t;
}

/// The game fixture with a catalogue writer.
class OutfitFixture : public GameFixture {
 protected:
  /// Writes the catalogue and the pictures it names; call before the first scene load.
  void WriteCatalogue(const std::vector<ItemSpec>& items,
                      const std::vector<std::string>& extraPictures = {}) {
    Json templates = Json::array();
    for (auto& s : items) {
      templates.push_back(ItemTemplate(s));
      WritePicture("art/" + s.name + ".svg");
    }
    for (auto& p : extraPictures) WritePicture(p);
    Json matcolor = {
        {"name", "_Matcolor"},
        {"floats",
         {{"_HueShift", 0}, {"_Saturation", 0.5}, {"_Brightness", 0.5}, {"_Contrast", 0.5}}}};
    Json shine = {{"name", "_Shine"}, {"floats", {{"_HueShift", 0.25}}}};
    Json doc = {{"templates", templates}, {"materials", {matcolor, shine}}};
    WriteContent("resources/outfit.json", doc.dump(1));
  }
  void WritePicture(const std::string& path) {
    WriteContent(path, "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'/>");
  }

  EquippableItem* Item(const std::string& name) {
    Object* t = engine->resources().FindTemplate(name);
    return t ? t->Get<EquippableItem>() : nullptr;
  }
  EquippableDecor* Decor(const std::string& name) {
    Object* t = engine->resources().FindTemplate(name);
    return t ? t->Get<EquippableDecor>() : nullptr;
  }
  /// Names of an object's children, in order.
  static std::vector<std::string> ChildNames(const Object& o) {
    std::vector<std::string> out;
    for (size_t i = 0; i < o.childCount(); ++i) out.push_back(o.child(i)->name());
    return out;
  }
};

}  // namespace pw::test
