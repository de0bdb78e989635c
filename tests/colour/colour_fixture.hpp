#pragma once
// A dress-up scene cut down to what the colour controls touch: the four sliders bound to
// their colour operations, two panels, a doll to hang item copies on, a background, a
// text object, the tint picker and the slider switch. Item copies are built in code so
// that each case states its tag, its children and which sprites hold a material.

#include <memory>
#include <string>

#include "colour/sliders.hpp"
#include "colour/tint.hpp"
#include "platform/ui/controls.hpp"
#include "scene/game_core.hpp"
#include "tests/support/game_fixture.hpp"

namespace pw::test {

/// The catalogue's colour material, with authored values that differ from the neutral ones.
inline constexpr float kAuthoredHue = 0.1f, kAuthoredSat = 0.6f, kAuthoredBright = 0.7f,
                       kAuthoredContrast = 0.4f;

class ColourFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    WriteContent("resources/colour.json", R"({"materials": [{"name": "_Matcolor", "floats": {
        "_HueShift": 0.1, "_Saturation": 0.6, "_Brightness": 0.7, "_Contrast": 0.4,
        "_Glow": 3}}]})");
    LoadSceneJson(kScene);
    engine->Frame();
    mat = engine->resources().FindMaterial("_Matcolor");
  }

  /// An item copy under the doll: `children` children, each with a sprite. The main sprite
  /// and the children get their own copy of the colour material unless told otherwise.
  Object& AddItem(const std::string& tag, size_t children, bool mainMaterial = true,
                  bool childMaterials = true) {
    auto item = std::make_unique<Object>("Item" + std::to_string(++items_));
    item->SetTag(tag);
    item->Add<Sprite>().material = mainMaterial ? mat->Clone() : nullptr;
    for (size_t i = 0; i < children; ++i) {
      auto c = std::make_unique<Object>("Layer" + std::to_string(i));
      c->Add<Sprite>().material = childMaterials ? mat->Clone() : nullptr;
      item->AddChild(std::move(c));
    }
    return Find("Doll")->AddChild(std::move(item));
  }

  Slider& SliderAt(const std::string& path) { return *Find(path)->Get<Slider>(); }
  Panel& MainPanel() { return *Find("Panels")->Get<Panel>(); }
  Panel& BackgroundPanel() { return *Find("Panels/BG")->Get<Panel>(); }

  MaterialRef mat;

 private:
  int items_ = 0;
  static constexpr const char* kScene = R"({"scene": "Game", "objects": [
    {"name": "Panels", "components": [{"kind": "Panel"}],
     "children": [{"name": "BG", "components": [{"kind": "Panel"}]}]},
    {"name": "Sliders", "children": [
      {"name": "Hue", "components": [
        {"kind": "SliderHue", "mat": "_Matcolor", "mPanel": "/Panels", "BGPanel": "/Panels/BG"},
        {"kind": "Slider", "onValueChanged": [
          {"target": "/Sliders/Hue", "kind": "SliderHue", "op": "SetMatColor"}]}]},
      {"name": "Sat", "components": [
        {"kind": "SliderSaturation", "mat": "_Matcolor", "mPanel": "/Panels",
         "BGPanel": "/Panels/BG"},
        {"kind": "Slider", "onValueChanged": [
          {"target": "/Sliders/Sat", "kind": "SliderSaturation", "op": "SetValue"}]}]},
      {"name": "Bright", "components": [
        {"kind": "SliderBrightness", "mat": "_Matcolor", "mPanel": "/Panels",
         "BGPanel": "/Panels/BG"},
        {"kind": "Slider", "onValueChanged": [
          {"target": "/Sliders/Bright", "kind": "SliderBrightness", "op": "SetValue"}]}]},
      {"name": "Cont", "active": false, "components": [
        {"kind": "SliderContrast", "mat": "_Matcolor", "mPanel": "/Panels",
         "BGPanel": "/Panels/BG"},
        {"kind": "Slider", "onValueChanged": [
          {"target": "/Sliders/Cont", "kind": "SliderContrast", "op": "SetValue"}]}]},
      {"name": "Tint", "components": [
        {"kind": "TintSlider"},
        {"kind": "ColorPicker", "onColorChanged": [
          {"target": "/Sliders/Tint", "kind": "TintSlider", "op": "SetToColorCurrent"}]}]}]},
    {"name": "Switch", "components": [{"kind": "SwitchSlider", "TintSlider": "/Sliders/Tint",
      "HueSlider": "/Sliders/Hue", "SatSlider": "/Sliders/Sat",
      "BritSlider": "/Sliders/Bright", "ContSlider": "/Sliders/Cont"}]},
    {"name": "Doll"},
    {"name": "Background", "components": [{"kind": "TextureWidget"}]},
    {"name": "Texts", "children": [
      {"name": "Hello", "active": false, "components": [{"kind": "Label", "text": "Hello"}]},
      {"name": "Bye", "active": false, "components": [{"kind": "Label", "text": "Bye"}]}]}
  ]})";
};

}  // namespace pw::test
