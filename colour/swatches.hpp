#pragma once
// The row of ready colours beside the four sliders. It offers the colours that suit the
// current colour target (hair shades for hair, skin tones for a skin, bright colours for
// clothes...), each cell showing what this very piece would look like in it; a tap sets the
// four sliders to that colour, so the piece and the knobs change together.

#include <vector>

#include "colour/colour.hpp"
#include "colour/palette.hpp"
#include "platform/ui/controls.hpp"

namespace pw {

class SwatchRow : public Behaviour<SwatchRow> {
 public:
  // ---- configured fields (authored) ----
  /// The row; shown while the hue slider's row is, so never for a text sticker.
  ObjectRef row;
  /// The hue slider's row, which the tint picker replaces for a text sticker.
  ObjectRef sliderRow;
  /// The cells, in order: buttons whose sprite is tinted with a ready colour.
  std::vector<ObjectRef> cells;
  Ref<Slider> hue;
  Ref<Slider> saturation;
  Ref<Slider> brightness;
  Ref<Slider> contrast;

  /// The four values each cell stands for, for the target they were made for.
  std::vector<ColourValues> values;

  /// Gives the target the colour of the tapped cell through the four sliders.
  void PickSwatch(Object* cell);

 protected:
  void Update() override;

 private:
  void Follow();
  void Make(Object& target, PaletteKind kind, Color tone, float plain);
  ObjectRef madeFor_;
  PaletteKind kind_ = PaletteKind::Clothes;
  Color tone_{};
  float plain_ = 0;
};

/// Sets the four sliders to `v` (hue, saturation, brightness, contrast), each reporting its
/// change, so that they write the values into the target as a drag would.
void SetSliders(const ColourValues& v, Slider* hue, Slider* saturation, Slider* brightness,
                Slider* contrast);

}  // namespace pw
