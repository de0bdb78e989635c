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
  revision_ = NextRevision();
  for (auto& [k, v] : floats_)
    if (k == key) {
      v = value;
      return;
    }
  floats_.emplace_back(std::string(key), value);
}

}  // namespace pw
