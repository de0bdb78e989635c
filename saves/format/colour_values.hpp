#pragma once
// The colour material's four values. Every coloured piece has them: a material holds them
// as "_HueShift", "_Saturation", "_Brightness" and "_Contrast" (platform/engine/material.hpp
// reads and writes them), and every file that keeps a look keeps them per piece.

namespace pw {

struct ColourValues {
  /// Each 0 to 1 as the sliders set them (a file may hold others); these are the neutral
  /// values, which leave every pixel exactly as drawn.
  float hue = 0.f;
  float saturation = 0.5f;
  float brightness = 0.5f;
  float contrast = 0.5f;
  friend bool operator==(const ColourValues&, const ColourValues&) = default;
};

}  // namespace pw
