/*
 * Holds templates, materials, pictures and sounds by name, and works out which folder content is
 * read from. SetContentDir must come before LoadCatalogue, which fills a scratch store from the
 * JSON files and merges it only once all of them have loaded. Picture and Clip create shared
 * handles on first request, and UnloadUnused drops those held only by the maps.
 */
#include "platform/engine/resources.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/engine/registry.hpp"
#include "platform/engine/scene_file.hpp"
#include "platform/files/files.hpp"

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
  // Directory order is unspecified; sorting makes the load order the same on every machine.
  std::sort(files.begin(), files.end());
  // Load into a scratch store first, so that a bad file leaves nothing half-loaded.
  Resources scratch;
  scratch.contentDir_ = contentDir_;
  // Existing handles go along, so moving the maps back at the end loses none and paths already in
  // use keep their handle.
  scratch.pictures_ = pictures_;
  scratch.clips_ = clips_;
  for (auto& [name, m] : materials_) scratch.materials_[name] = m;
  LoadCatalogueFiles(files, scratch);
  // Templates of the same name are replaced, which ends any pointer FindTemplate gave out for
  // them; others stay.
  for (auto& [name, t] : scratch.templates_) templates_[name] = std::move(t);
  for (auto& [name, f] : scratch.templateFiles_) templateFiles_[name] = f;
  for (auto& [name, m] : scratch.materials_) materials_[name] = m;
  pictures_ = std::move(scratch.pictures_);
  clips_ = std::move(scratch.clips_);
  catalogueLoaded_ = true;
}

// The store keeps ownership; the pointer ends when the template is replaced or the store cleared.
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
  // The lookup inserts an empty slot for a new path, filled on the next line. The handle records
  // the path only and reads no file.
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
  // A count of 1 means the map holds the last reference.
  std::erase_if(pictures_, [](auto& kv) { return kv.second.use_count() == 1; });
  std::erase_if(clips_, [](auto& kv) { return kv.second.use_count() == 1; });
}

void Resources::AddTemplate(std::unique_ptr<Object> tpl) {
  // Copied before the move, since the name belongs to the template.
  std::string name = tpl->name();
  templates_[name] = std::move(tpl);
}

void Resources::AddMaterial(MaterialRef material) {
  materials_[material->name()] = std::move(material);
}

// The content folder setting is kept.
void Resources::Clear() {
  templates_.clear();
  templateFiles_.clear();
  materials_.clear();
  pictures_.clear();
  clips_.clear();
  catalogueLoaded_ = false;
}

std::string ContentDirFrom(const std::string& executable) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // Taken as given, without the scenes/ check applied to the later candidates.
  if (const char* env = std::getenv("PINWHEEL_CONTENT_DIR"); env && *env) return env;
  auto usable = [&](const fs::path& dir) { return fs::is_directory(dir / "scenes", ec); };
  if (!executable.empty()) {
    const fs::path bin = fs::path(executable).parent_path();
    // A build folder names the source tree's content in a file beside the program; an
    // installed game has none.
    if (auto named = files::ReadAll((bin / "pinwheel-style.content").string())) {
      // Strips line ends, so "data\r\n" names the folder "data".
      std::string dir = *named;
      while (!dir.empty() && (dir.back() == '\n' || dir.back() == '\r')) dir.pop_back();
      if (!dir.empty() && usable(dir)) return dir;
    }
#ifdef PW_CONTENT_FROM_BINDIR
    // Installed: the same way from the program to its data as under the prefix, so a
    // moved or packaged tree still finds its own content.
    const fs::path installed = (bin / PW_CONTENT_FROM_BINDIR).lexically_normal();
    if (usable(installed)) return installed.string();
#endif
  }
#ifdef PW_INSTALL_CONTENT_DIR
  if (usable(PW_INSTALL_CONTENT_DIR)) return PW_INSTALL_CONTENT_DIR;
#endif
  // Relative to the working directory, and not checked.
  return "content";
}

std::string DefaultContentDir() {
  char exe[4096];
  // readlink adds no terminating zero, so the length is passed on. On failure the empty path skips
  // the lookups beside the program.
  ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  return ContentDirFrom(n > 0 ? std::string(exe, static_cast<size_t>(n)) : std::string());
}

}  // namespace pw
