#include "platform/engine/settings.hpp"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/engine/log.hpp"
#include "platform/files/files.hpp"

namespace pw {

Settings::Settings(std::string path) : path_(std::move(path)) {
  auto text = files::ReadAll(path_);
  if (!text) return;  // first run: nothing stored yet
  bool ok = false;
  try {
    auto doc = nlohmann::json::parse(*text);
    if (doc.is_object() && doc.contains("values") && doc["values"].is_object()) {
      ok = true;
      for (auto& [k, v] : doc["values"].items()) {
        if (v.is_number_integer()) {
          values_[k] = v.get<int>();
        } else if (v.is_string()) {
          values_[k] = v.get<std::string>();
        } else {
          ok = false;
          break;
        }
      }
    }
  } catch (const std::exception&) {
    ok = false;
  }
  if (!ok) {
    values_.clear();
    std::string aside = path_ + ".corrupt";
    std::rename(path_.c_str(), aside.c_str());
    log::Error("stored settings were unreadable; starting empty, the old file is kept as " + aside);
  }
}

bool Settings::HasKey(const std::string& key) const {
  return values_.count(key) > 0;
}

int Settings::GetInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  auto* v = std::get_if<int>(&it->second);
  return v ? *v : fallback;
}

std::string Settings::GetString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  auto* v = std::get_if<std::string>(&it->second);
  return v ? *v : fallback;
}

void Settings::SetInt(const std::string& key, int value) {
  values_[key] = value;
}
void Settings::SetString(const std::string& key, std::string value) {
  values_[key] = std::move(value);
}
void Settings::DeleteKey(const std::string& key) {
  values_.erase(key);
}

std::string Settings::Save() {
  if (path_.empty()) return {};
  nlohmann::json values = nlohmann::json::object();
  for (auto& [k, v] : values_) {
    if (auto* i = std::get_if<int>(&v)) {
      values[k] = *i;
    } else {
      values[k] = std::get<std::string>(v);
    }
  }
  nlohmann::json doc = {{"version", 1}, {"values", values}};
  // Invalid UTF-8 in a text (from a typed name) must not make the whole store unsavable.
  std::string err = files::WriteAtomic(
      path_, doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
  if (!err.empty()) log::Error("cannot save settings: " + err);
  return err;
}

}  // namespace pw
