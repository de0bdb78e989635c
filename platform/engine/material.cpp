/*
 * Stores float parameters by name in a list searched from the front, and gives a material a new
 * revision on creation and on every write. Clone copies the values under a revision of its own.
 * The colour functions move four of the parameters to and from a ColourValues through GetFloat and
 * SetFloat, so one WriteColourValues call uses up four revisions.
 */
#include "platform/engine/material.hpp"

namespace pw {

uint64_t Material::NextRevision() {
  static uint64_t counter = 0;
  return ++counter;
}

Material::Material(std::string name) : name_(std::move(name)), revision_(NextRevision()) {}

std::shared_ptr<Material> Material::Clone() const {
  auto m = std::make_shared<Material>(name_);
  m->floats_ = floats_;
  return m;
}

bool Material::HasFloat(std::string_view key) const {
  for (auto& [k, v] : floats_)
    if (k == key) return true;
  return false;
}

float Material::GetFloat(std::string_view key, float fallback) const {
  for (auto& [k, v] : floats_)
    if (k == key) return v;
  return fallback;
}

void Material::SetFloat(std::string_view key, float value) {
  // The revision moves even when the value written equals the old one.
  revision_ = NextRevision();
  for (auto& [k, v] : floats_)
    if (k == key) {
      v = value;
      return;
    }
  floats_.emplace_back(std::string(key), value);
}

ColourValues ReadColourValues(const Material* m) {
  ColourValues v;
  if (!m) return v;
  v.hue = m->GetFloat(colour_param::kHue, v.hue);
  v.saturation = m->GetFloat(colour_param::kSaturation, v.saturation);
  v.brightness = m->GetFloat(colour_param::kBrightness, v.brightness);
  v.contrast = m->GetFloat(colour_param::kContrast, v.contrast);
  return v;
}

void WriteColourValues(Material& m, const ColourValues& values) {
  m.SetFloat(colour_param::kHue, values.hue);
  m.SetFloat(colour_param::kSaturation, values.saturation);
  m.SetFloat(colour_param::kBrightness, values.brightness);
  m.SetFloat(colour_param::kContrast, values.contrast);
}

}  // namespace pw
