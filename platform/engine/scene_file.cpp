#include "platform/engine/scene_file.hpp"

#include <algorithm>
#include <fstream>
#include <unordered_set>

#include "platform/engine/resources.hpp"
#include "platform/files/files.hpp"

namespace pw {

class SceneFileLoader final : public LoadContext {
 public:
  SceneFileLoader(std::string file, Resources& resources)
      : file_(std::move(file)), res_(resources) {}

  [[noreturn]] void Fail(const std::string& jsonPath, const std::string& message) override {
    throw ContentError(file_ + ": " + (jsonPath.empty() ? "/" : jsonPath) + ": " + message);
  }

  /// Phase 1: objects and components, unconfigured.
  std::unique_ptr<Object> Build(const Json& j, const std::string& path) {
    if (!j.is_object()) Fail(path, "expected an object {name, components, children}");
    // One pass over the keys: scenes have thousands of objects.
    const Json *name = nullptr, *tag = nullptr, *active = nullptr, *position = nullptr,
               *scale = nullptr, *tplName = nullptr, *components = nullptr, *children = nullptr;
    for (auto& [key, v] : j.items()) {
      if (key == "name") {
        name = &v;
      } else if (key == "tag") {
        tag = &v;
      } else if (key == "active") {
        active = &v;
      } else if (key == "position") {
        position = &v;
      } else if (key == "scale") {
        scale = &v;
      } else if (key == "template") {
        tplName = &v;
      } else if (key == "components") {
        components = &v;
      } else if (key == "children") {
        children = &v;
      } else if (key != "comment") {
        Fail(path + "/" + key, "unknown object field '" + key + "'");
      }
    }
    std::unique_ptr<Object> o;
    if (tplName && catalogue_)
      Fail(path + "/template", "a template cannot start from another template");
    if (tplName) {
      if (!tplName->is_string()) Fail(path + "/template", "expected a template name");
      const std::string& tn = tplName->get_ref<const std::string&>();
      Object* tpl = res_.FindTemplate(tn);
      if (!tpl) Fail(path + "/template", "no template named '" + tn + "'");
      o = tpl->Clone();
    } else {
      o = std::make_unique<Object>();
    }
    if (name) {
      if (!name->is_string()) Fail(path + "/name", "expected a text");
      o->SetName(name->get<std::string>());
    } else if (!tplName) {
      Fail(path, "an object needs a \"name\"");
    }
    if (tag) {
      if (!tag->is_string()) Fail(path + "/tag", "expected a text");
      o->SetTag(tag->get<std::string>());
    }
    if (active) {
      if (!active->is_boolean()) Fail(path + "/active", "expected true or false");
      o->SetActive(active->get<bool>());
    }
    if (position) {
      Vec3 p;
      FieldCodec<Vec3>::Parse(*position, *this, path + "/position", p);
      o->SetLocalPosition(p);
    }
    if (scale) {
      Vec3 s{1, 1, 1};
      if (scale->is_number()) {
        float f = scale->get<float>();
        s = {f, f, 1};
      } else {
        FieldCodec<Vec3>::Parse(*scale, *this, path + "/scale", s);
        if (scale->size() == 2) s.z = 1;
      }
      o->SetLocalScale(s);
    }
    if (components) {
      const Json& comps = *components;
      if (!comps.is_array()) Fail(path + "/components", "expected a list");
      // Components made here, by kind: a second entry of a kind configures the first, as
      // an entry of a kind that the template gave the object does.
      std::vector<std::pair<const ComponentInfo*, Component*>> made;
      for (size_t i = 0; i < comps.size(); ++i) {
        std::string cp = path + "/components/" + std::to_string(i);
        const Json& c = comps[i];
        if (!c.is_object()) Fail(cp, "a component needs a \"kind\"");
        auto kindIt = c.find("kind");
        if (kindIt == c.end() || !kindIt->is_string()) Fail(cp, "a component needs a \"kind\"");
        const std::string& kindName = kindIt->get_ref<const std::string&>();
        const ComponentInfo* kind = Registry::Get().Find(kindName);
        if (!kind) Fail(cp + "/kind", "unknown component kind '" + kindName + "'");
        Component* comp = nullptr;
        for (auto& [k, m] : made)
          if (k == kind) comp = m;
        if (!comp && tplName) comp = FindComponentOfKind(*o, *kind);
        if (!comp) {
          comp = &o->AddComponent(kind->create());
          made.emplace_back(kind, comp);
        }
        for (auto& [key, v] : c.items()) {
          if (key == "kind" || key == "comment") continue;
          if (key == "enabled") {
            if (!v.is_boolean()) Fail(cp + "/enabled", "expected true or false");
            comp->SetEnabled(v.get<bool>());
            continue;
          }
          if (!kind->FindField(key))
            Fail(cp + "/" + key, "unknown field '" + key + "' of " + kindName);
        }
        pending_.push_back({o.get(), comp, kind, &c, std::move(cp)});
      }
    }
    if (children) {
      const Json& ch = *children;
      if (!ch.is_array()) Fail(path + "/children", "expected a list");
      for (size_t i = 0; i < ch.size(); ++i)
        o->AddChild(Build(ch[i], path + "/children/" + std::to_string(i)));
    }
    return o;
  }

  void AddRootForLookup(Object* o) { roots_.push_back(o); }
  void SetCatalogue(bool on) { catalogue_ = on; }

  /// Phase 2: configured fields, with every reference resolved.
  void Configure() {
    std::string fieldPath;  // one buffer for every field's JSON path
    for (auto& p : pending_) {
      self_ = p.object;
      for (auto& [key, v] : p.json->items()) {
        if (key == "kind" || key == "enabled" || key == "comment") continue;
        fieldPath.assign(p.path);
        fieldPath += '/';
        fieldPath += key;
        p.kind->FindField(key)->parse(*p.component, v, *this, fieldPath);
      }
    }
    self_ = nullptr;
    pending_.clear();
  }

  Object* ResolveObject(const std::string& ref, const std::string& jsonPath) override {
    if (ref.empty()) Fail(jsonPath, "empty reference");
    Object* found = nullptr;
    if (ref[0] == '/') {
      std::string_view rest(ref);
      rest.remove_prefix(1);
      size_t slash = rest.find('/');
      std::string_view first = rest.substr(0, slash);
      for (Object* r : roots_) {
        if (r->name() != first) continue;
        found = slash == std::string_view::npos ? r : r->Find(rest.substr(slash + 1));
        break;
      }
    } else if (ref == "." || ref.rfind("./", 0) == 0 || ref.rfind("..", 0) == 0) {
      if (!self_) Fail(jsonPath, "relative reference outside a component");
      found = self_->Find(ref);
    } else {
      found = res_.FindTemplate(ref);
      if (!found) Fail(jsonPath, "no template named '" + ref + "'");
    }
    if (!found) Fail(jsonPath, "no object at '" + ref + "'");
    return found;
  }

  MaterialRef ResolveMaterial(const std::string& name, const std::string& jsonPath) override {
    MaterialRef m = res_.FindMaterial(name);
    if (!m) Fail(jsonPath, "no material named '" + name + "'");
    return m;
  }

  PictureRef ResolvePicture(const std::string& path, const std::string& jsonPath) override {
    CheckContentPath(path, jsonPath);
    return res_.Picture(path);
  }

  AudioClipRef ResolveClip(const std::string& path, const std::string& jsonPath) override {
    CheckContentPath(path, jsonPath);
    return res_.Clip(path);
  }

 private:
  // Pictures and sounds are content files: a path must stay inside the content folder
  // and the file must be there, so a typo fails at load instead of drawing nothing.
  void CheckContentPath(const std::string& path, const std::string& jsonPath) {
    if (path.empty() || path[0] == '/' || path.find("..") != std::string::npos)
      Fail(jsonPath, "'" + path + "' is not a path inside the content folder");
    if (res_.contentDir().empty() || present_.count(path)) return;
    if (!files::Exists(res_.contentDir() + "/" + path))
      Fail(jsonPath, "no file '" + path + "' in " + res_.contentDir());
    present_.insert(path);  // many widgets share a picture: look for each file once
  }

  struct Pending {
    Object* object;
    Component* component;
    const ComponentInfo* kind;
    const Json* json;
    std::string path;
  };
  std::string file_;
  Resources& res_;
  std::vector<Object*> roots_;
  std::vector<Pending> pending_;
  std::unordered_set<std::string> present_;
  Object* self_ = nullptr;
  bool catalogue_ = false;
};

namespace {
Json ParseFile(const std::string& path) {
  auto text = files::ReadAll(path);
  if (!text) throw ContentError(path + ": cannot read the file");
  try {
    return Json::parse(*text);
  } catch (const Json::parse_error& e) {
    throw ContentError(path + ": not valid JSON: " + e.what());
  }
}
}  // namespace

std::unique_ptr<Scene> BuildScene(const Json& doc, const std::string& file, Resources& resources) {
  SceneFileLoader loader(file, resources);
  if (!doc.is_object()) loader.Fail("", "expected {\"scene\": name, \"objects\": [...]}");
  for (auto& [key, v] : doc.items())
    if (key != "scene" && key != "objects" && key != "comment")
      loader.Fail("/" + key, "unknown field '" + key + "'");
  std::string name;
  if (doc.contains("scene")) {
    if (!doc["scene"].is_string()) loader.Fail("/scene", "expected a text");
    name = doc["scene"].get<std::string>();
  }
  auto scene = std::make_unique<Scene>(name);
  if (doc.contains("objects")) {
    const Json& objs = doc["objects"];
    if (!objs.is_array()) loader.Fail("/objects", "expected a list");
    for (size_t i = 0; i < objs.size(); ++i) {
      Object& root = scene->AddRoot(loader.Build(objs[i], "/objects/" + std::to_string(i)));
      loader.AddRootForLookup(&root);
    }
  }
  loader.Configure();
  return scene;
}

std::unique_ptr<Scene> LoadSceneFile(const std::string& path, Resources& resources) {
  return BuildScene(ParseFile(path), path, resources);
}

void LoadCatalogueFiles(const std::vector<std::string>& paths, Resources& resources) {
  // Every file is built before any is configured, so templates may refer to templates of
  // any other file.
  std::vector<Json> docs;
  std::vector<std::unique_ptr<SceneFileLoader>> loaders;
  docs.reserve(paths.size());
  for (const std::string& path : paths) {
    docs.push_back(ParseFile(path));
    const Json& doc = docs.back();
    loaders.push_back(std::make_unique<SceneFileLoader>(path, resources));
    SceneFileLoader& loader = *loaders.back();
    loader.SetCatalogue(true);
    if (!doc.is_object()) loader.Fail("", "expected {\"templates\": [...], \"materials\": [...]}");
    for (auto& [key, v] : doc.items())
      if (key != "templates" && key != "materials" && key != "comment")
        loader.Fail("/" + key, "unknown field '" + key + "'");
    if (doc.contains("materials")) {
      const Json& mats = doc["materials"];
      if (!mats.is_array()) loader.Fail("/materials", "expected a list");
      for (size_t i = 0; i < mats.size(); ++i) {
        std::string mp = "/materials/" + std::to_string(i);
        const Json& m = mats[i];
        if (!m.is_object() || !m.contains("name") || !m["name"].is_string())
          loader.Fail(mp, "a material needs a \"name\"");
        auto mat = std::make_shared<Material>(m["name"].get<std::string>());
        if (resources.FindMaterial(mat->name()))
          loader.Fail(mp + "/name", "duplicate material '" + mat->name() + "'");
        if (m.contains("floats")) {
          if (!m["floats"].is_object()) loader.Fail(mp + "/floats", "expected {name: number}");
          for (auto& [k, v] : m["floats"].items()) {
            if (!v.is_number()) loader.Fail(mp + "/floats/" + k, "expected a number");
            mat->SetFloat(k, v.get<float>());
          }
        }
        resources.AddMaterial(mat);
      }
    }
    if (doc.contains("templates")) {
      const Json& tpls = doc["templates"];
      if (!tpls.is_array()) loader.Fail("/templates", "expected a list");
      for (size_t i = 0; i < tpls.size(); ++i) {
        std::string tp = "/templates/" + std::to_string(i);
        auto tpl = loader.Build(tpls[i], tp);
        auto prev = resources.templateFiles_.find(tpl->name());
        if (prev != resources.templateFiles_.end())
          loader.Fail(tp + "/name", "duplicate template name '" + tpl->name() + "' (also in " +
                                        prev->second + ")");
        resources.templateFiles_[tpl->name()] = path;
        loader.AddRootForLookup(tpl.get());
        resources.AddTemplate(std::move(tpl));
      }
    }
  }
  for (auto& loader : loaders) loader->Configure();
}

}  // namespace pw
