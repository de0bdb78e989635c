#include "platform/engine/resources.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/engine/registry.hpp"
#include "platform/engine/scene_file.hpp"

namespace pw {

Resources::Resources() = default;
Resources::~Resources() = default;

void Resources::SetContentDir(std::string dir) {
  contentDir_ = std::move(dir);
}

void Resources::LoadCatalogue() {
  namespace fs = std::filesystem;
  std::vector<std::string> files;
  std::error_code ec;
  fs::path dir = fs::path(contentDir_) / "resources";
  if (fs::is_directory(dir, ec)) {
    for (auto& e : fs::directory_iterator(dir, ec))
      if (e.is_regular_file() && e.path().extension() == ".json")
        files.push_back(e.path().string());
  }
  std::sort(files.begin(), files.end());
  // Load into a scratch store first, so that a bad file leaves nothing half-loaded.
  Resources scratch;
  scratch.contentDir_ = contentDir_;
  scratch.pictures_ = pictures_;
  scratch.clips_ = clips_;
  for (auto& [name, m] : materials_) scratch.materials_[name] = m;
  LoadCatalogueFiles(files, scratch);
  for (auto& [name, t] : scratch.templates_) templates_[name] = std::move(t);
  for (auto& [name, f] : scratch.templateFiles_) templateFiles_[name] = f;
  for (auto& [name, m] : scratch.materials_) materials_[name] = m;
  pictures_ = std::move(scratch.pictures_);
  clips_ = std::move(scratch.clips_);
  catalogueLoaded_ = true;
}

Object* Resources::FindTemplate(const std::string& name) const {
  auto it = templates_.find(name);
  return it == templates_.end() ? nullptr : it->second.get();
}

MaterialRef Resources::FindMaterial(const std::string& name) const {
  auto it = materials_.find(name);
  return it == materials_.end() ? nullptr : it->second;
}

std::vector<std::string> Resources::TemplateNames() const {
  std::vector<std::string> out;
  for (auto& [n, t] : templates_) out.push_back(n);
  return out;
}

PictureRef Resources::Picture(const std::string& path) {
  auto& slot = pictures_[path];
  if (!slot) slot = std::make_shared<const pw::Picture>(path);
  return slot;
}

AudioClipRef Resources::Clip(const std::string& path) {
  auto& slot = clips_[path];
  if (!slot) slot = std::make_shared<const AudioClip>(path);
  return slot;
}

void Resources::UnloadUnused() {
  std::erase_if(pictures_, [](auto& kv) { return kv.second.use_count() == 1; });
  std::erase_if(clips_, [](auto& kv) { return kv.second.use_count() == 1; });
}

void Resources::AddTemplate(std::unique_ptr<Object> tpl) {
  std::string name = tpl->name();
  templates_[name] = std::move(tpl);
}

void Resources::AddMaterial(MaterialRef material) {
  materials_[material->name()] = std::move(material);
}

void Resources::Clear() {
  templates_.clear();
  templateFiles_.clear();
  materials_.clear();
  pictures_.clear();
  clips_.clear();
  catalogueLoaded_ = false;
}

std::string DefaultContentDir() {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (const char* env = std::getenv("PINWHEEL_CONTENT_DIR"); env && *env) return env;
  // Installed layout: <prefix>/bin/pinwheel-style and <prefix>/share/pinwheel-style/content.
  char exe[4096];
  ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n > 0) {
    exe[n] = 0;
    fs::path installed =
        fs::path(exe).parent_path().parent_path() / "share" / "pinwheel-style" / "content";
    if (fs::is_directory(installed / "scenes", ec)) return installed.string();
  }
#ifdef PW_INSTALL_CONTENT_DIR
  if (fs::is_directory(fs::path(PW_INSTALL_CONTENT_DIR) / "scenes", ec))
    return PW_INSTALL_CONTENT_DIR;
#endif
#ifdef PW_SOURCE_CONTENT_DIR
  return PW_SOURCE_CONTENT_DIR;
#else
  return "content";
#endif
}

}  // namespace pw
