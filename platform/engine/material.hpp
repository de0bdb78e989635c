#pragma once
// Materials: named float parameters, copied by value. Every write bumps a revision that is
// unique across all materials, so a renderer can cache what a material produced and know
// for certain when it must redo it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "saves/format/colour_values.hpp"

namespace pw {

class Material {
 public:
  explicit Material(std::string name = {});
  const std::string& name() const { return name_; }

  /// A new material with the same name and parameter values (and a new revision).
  std::shared_ptr<Material> Clone() const;

  bool HasFloat(std::string_view key) const;
  /// The parameter's value, or `fallback` when the material has no such parameter.
  float GetFloat(std::string_view key, float fallback = 0.f) const;
  void SetFloat(std::string_view key, float value);
  const std::vector<std::pair<std::string, float>>& floats() const { return floats_; }

  uint64_t revision() const { return revision_; }

 private:
  static uint64_t NextRevision();
  std::string name_;
  std::vector<std::pair<std::string, float>> floats_;
  uint64_t revision_;
};

using MaterialRef = std::shared_ptr<Material>;

/// The colour material's parameters and their neutral values.
namespace colour_param {
inline constexpr std::string_view kHue = "_HueShift";
inline constexpr std::string_view kSaturation = "_Saturation";
inline constexpr std::string_view kBrightness = "_Brightness";
inline constexpr std::string_view kContrast = "_Contrast";
inline constexpr float kNeutralHue = 0.f;
inline constexpr float kNeutralOther = 0.5f;
}  // namespace colour_param

/// The colour values `m` holds: the neutral value for each it lacks, all four without a
/// material.
ColourValues ReadColourValues(const Material* m);
/// Writes the four colour values into `m`, in the order hue, saturation, brightness,
/// contrast (a parameter it lacks is added).
void WriteColourValues(Material& m, const ColourValues& values);

}  // namespace pw
