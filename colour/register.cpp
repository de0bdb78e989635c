/*
 * Lists the colour controls' component types in the registry, pairing a string name with a member
 * pointer for each data member (Field) and each callable method (Op). At run time these components
 * work together through the current colour target: the strip and the switch choose it, and the
 * sliders, swatches and tint picker change its colour. State that they can work out again while
 * running, such as the strip's pieces or the swatches' values, is left out.
 */
#include "colour/register.hpp"
#include "colour/palette.hpp"
#include "colour/sliders.hpp"
#include "colour/swatches.hpp"
#include "colour/target_strip.hpp"
#include "colour/tint.hpp"
#include "platform/engine/registry.hpp"

namespace pw {

// The strings are independent of the C++ names beside them, so renaming a member leaves its
// registered name as it was.
void RegisterColourComponents() {
  Registry& r = Registry::Get();

  // The hue slider names its target field mObj and its operation SetMatColor, where the other
  // three use vObj and SetValue; all four end in the same WriteColour.
  r.Kind<SliderHue>("SliderHue")
      .Field("mObj", &SliderHue::mObj)
      .Field("layer1", &SliderHue::layer1)
      .Field("layer2", &SliderHue::layer2)
      .Field("mPanel", &SliderHue::mPanel)
      .Field("BGPanel", &SliderHue::BGPanel)
      .Field("mat", &SliderHue::mat)
      .Op("SetMatColor", &SliderHue::SetMatColor)
      .Op("DestroyColorPicker", &SliderHue::DestroyColorPicker);
  // WriteColour overwrites vObj, layer1 and layer2 to follow the current target, so what they are
  // set to here does not bind the slider to one piece. It only reads mat, as the source of neutral
  // copies for widgets without a material.
  r.Kind<SliderSaturation>("SliderSaturation")
      .Field("vObj", &SliderSaturation::vObj)
      .Field("mat", &SliderSaturation::mat)
      .Field("mPanel", &SliderSaturation::mPanel)
      .Field("BGPanel", &SliderSaturation::BGPanel)
      .Field("layer1", &SliderSaturation::layer1)
      .Field("layer2", &SliderSaturation::layer2)
      .Op("SetValue", &SliderSaturation::SetValue);
  r.Kind<SliderBrightness>("SliderBrightness")
      .Field("vObj", &SliderBrightness::vObj)
      .Field("mat", &SliderBrightness::mat)
      .Field("mPanel", &SliderBrightness::mPanel)
      .Field("BGPanel", &SliderBrightness::BGPanel)
      .Field("layer1", &SliderBrightness::layer1)
      .Field("layer2", &SliderBrightness::layer2)
      .Op("SetValue", &SliderBrightness::SetValue);
  r.Kind<SliderContrast>("SliderContrast")
      .Field("vObj", &SliderContrast::vObj)
      .Field("mPanel", &SliderContrast::mPanel)
      .Field("BGPanel", &SliderContrast::BGPanel)
      .Field("mat", &SliderContrast::mat)
      .Field("layer1", &SliderContrast::layer1)
      .Field("layer2", &SliderContrast::layer2)
      .Op("SetValue", &SliderContrast::SetValue);

  // PlaceSticker needs stageMax above stageMin on both axes; otherwise a sticker switched on stays
  // where it is.
  r.Kind<SwitchSlider>("SwitchSlider")
      .Field("TintSlider", &SwitchSlider::TintSlider)
      .Field("HueSlider", &SwitchSlider::HueSlider)
      .Field("SatSlider", &SwitchSlider::SatSlider)
      .Field("BritSlider", &SwitchSlider::BritSlider)
      .Field("ContSlider", &SwitchSlider::ContSlider)
      .Field("avoid", &SwitchSlider::avoid)
      .Field("stageMin", &SwitchSlider::stageMin)
      .Field("stageMax", &SwitchSlider::stageMax)
      .Op("SwitchColorSlider", &SwitchSlider::SwitchColorSlider)
      .Op("ShowText", &SwitchSlider::ShowText)
      .Op("ChooseText", &SwitchSlider::ChooseText);
  // tintWidget is a cache found again from tintTarget, so it is not a configured field.
  r.Kind<StickerWords>("StickerWords");

  r.Kind<TintSlider>("TintSlider")
      .Field("tintTarget", &TintSlider::tintTarget)
      .Op("SetToColorCurrent", &TintSlider::SetToColorCurrent);

  // The cells and pieces vectors are not listed because ShowPieces fills them, cloning the
  // registered cell under grid whenever more pieces are worn than there are cells.
  r.Kind<TargetStrip>("TargetStrip")
      .Field("doll", &TargetStrip::doll)
      .Field("tree", &TargetStrip::tree)
      .Field("background", &TargetStrip::background)
      .Field("treePanel", &TargetStrip::treePanel)
      .Field("grid", &TargetStrip::grid)
      .Field("cell", &TargetStrip::cell)
      .Field("scroll", &TargetStrip::scroll)
      .Field("hue", &TargetStrip::hue)
      .Field("saturation", &TargetStrip::saturation)
      .Field("brightness", &TargetStrip::brightness)
      .Field("contrast", &TargetStrip::contrast)
      .Field("switcher", &TargetStrip::switcher)
      .Op("ChoosePiece", &TargetStrip::ChoosePiece);

  r.Kind<ItemTone>("ItemTone").Field("tone", &ItemTone::tone);
  // Unlike the strip, this row never creates cells, so its list is registered. With 6 cells and 8
  // ready colours only the first 6 are offered; with 8 cells and 6 colours the last 2 are hidden.
  r.Kind<SwatchRow>("SwatchRow")
      .Field("row", &SwatchRow::row)
      .Field("sliderRow", &SwatchRow::sliderRow)
      .Field("cells", &SwatchRow::cells)
      .Field("hue", &SwatchRow::hue)
      .Field("saturation", &SwatchRow::saturation)
      .Field("brightness", &SwatchRow::brightness)
      .Field("contrast", &SwatchRow::contrast)
      .Op("PickSwatch", &SwatchRow::PickSwatch);
}

}  // namespace pw
