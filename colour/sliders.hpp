#pragma once
// The four colour sliders. Each writes its slider's value into one parameter of the colour
// material of the current target (RunState::lastItem), on the sprites the tag rule names.
// They run one algorithm (ColourSlider::WriteColour); what differs between them is one row
// each of a table in sliders.cpp: the parameter, the value shared by every slider of the
// class (in RunState::sliders, for the whole run) and the target field.

#include "colour/colour.hpp"
#include "platform/engine/handle.hpp"
#include "platform/engine/material.hpp"
#include "platform/engine/object.hpp"
#include "platform/ui/widgets.hpp"

namespace pw {

template <class Self>
class ColourSlider : public Behaviour<Self> {
 protected:
  /// Brings the target up to date from lastItem, gives a target without a material its
  /// neutral copies, takes the reporting slider's value (clamped to 0..1) into the
  /// class-wide value, writes that value into the parameter on every widget the tag rule
  /// names, and asks both panels to redraw. Does nothing without a live target, or for a
  /// target with neither a sprite nor a texture widget.
  void WriteColour();
};

class SliderHue : public ColourSlider<SliderHue> {
 public:
  ObjectRef mObj;
  ObjectRef layer1;
  ObjectRef layer2;
  Ref<Panel> mPanel;
  Ref<Panel> BGPanel;
  MaterialRef mat;

  void SetMatColor() { WriteColour(); }
  /// Removes the object this component sits on.
  void DestroyColorPicker();
};

class SliderSaturation : public ColourSlider<SliderSaturation> {
 public:
  ObjectRef vObj;
  MaterialRef mat;
  Ref<Panel> mPanel;
  Ref<Panel> BGPanel;
  ObjectRef layer1;
  ObjectRef layer2;

  void SetValue() { WriteColour(); }
};

class SliderBrightness : public ColourSlider<SliderBrightness> {
 public:
  ObjectRef vObj;
  MaterialRef mat;
  Ref<Panel> mPanel;
  Ref<Panel> BGPanel;
  ObjectRef layer1;
  ObjectRef layer2;

  void SetValue() { WriteColour(); }
};

class SliderContrast : public ColourSlider<SliderContrast> {
 public:
  ObjectRef vObj;
  Ref<Panel> mPanel;
  Ref<Panel> BGPanel;
  MaterialRef mat;
  ObjectRef layer1;
  ObjectRef layer2;

  void SetValue() { WriteColour(); }
};

}  // namespace pw
