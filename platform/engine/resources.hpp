#pragma once
// Authored resources found by exact name: the catalogue of templates (content/resources/
// *.json), materials such as "_Matcolor", pictures and sounds. A name looked up here is
// only ever a key of the catalogue; it never becomes a file path.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/material.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/picture.hpp"

namespace pw {

class Resources {
 public:
  Resources();
  ~Resources();

  /// The folder that holds scenes/, resources/, art/ and sound/.
  void SetContentDir(std::string dir);
  const std::string& contentDir() const { return contentDir_; }

  /// Reads every catalogue file under resources/. Throws ContentError on a bad file or a
  /// duplicate name; nothing is half-loaded then.
  void LoadCatalogue();
  bool catalogueLoaded() const { return catalogueLoaded_; }

  /// The template of that name, or nullptr. Templates belong to no scene and never run.
  Object* FindTemplate(const std::string& name) const;
  /// The material of that name (the catalogue's own instance), or nullptr.
  MaterialRef FindMaterial(const std::string& name) const;
  std::vector<std::string> TemplateNames() const;

  /// A picture by content-relative path, shared while in use.
  PictureRef Picture(const std::string& path);
  AudioClipRef Clip(const std::string& path);
  /// Forgets pictures and sounds that nothing refers to.
  void UnloadUnused();

  /// Adds a template made in code (tests); replaces one of the same name.
  void AddTemplate(std::unique_ptr<Object> tpl);
  void AddMaterial(MaterialRef material);
  void Clear();

 private:
  friend class SceneFileLoader;
  friend void LoadCatalogueFiles(const std::vector<std::string>& paths, Resources& resources);
  std::string contentDir_;
  bool catalogueLoaded_ = false;
  std::map<std::string, std::unique_ptr<Object>, std::less<>> templates_;
  std::map<std::string, std::string, std::less<>> templateFiles_;  // for error messages
  std::map<std::string, MaterialRef, std::less<>> materials_;
  std::map<std::string, std::shared_ptr<const pw::Picture>, std::less<>> pictures_;
  std::map<std::string, AudioClipRef, std::less<>> clips_;
};

/// Finds the content folder: $PINWHEEL_CONTENT_DIR; then the folder named in
/// "pinwheel-style.content" beside the program (a build folder writes it); then the
/// installed content found from the program's folder as it lies from the install
/// prefix's bin to its data; then the install prefix's; else "content".
std::string DefaultContentDir();
/// The same, for the program at `executable`.
std::string ContentDirFrom(const std::string& executable);

}  // namespace pw
