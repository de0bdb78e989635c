/*
 * Turns JSON scene and catalogue files into object trees, in phases. Build creates objects and
 * components and only queues the field values. Configure then parses the queue, once the objects
 * that a reference may name exist. For a scene, ConfigurePlacements comes last, because it copies
 * configured components to hold the values of a layout. One loader serves one document and carries
 * the queues, the lookup roots and the current object from phase to phase, so the phases must run
 * in this order. A failed check throws ContentError and ends the load at the first problem.
 */
#include "platform/engine/scene_file.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <deque>
#include <unordered_map>
#include <unordered_set>

#include "platform/engine/resources.hpp"
#include "platform/files/files.hpp"

namespace pw {

namespace {
using Id = JsonDoc::Id;

// Appends "/<index>" to a JSON path.
void AppendIndex(std::string& path, size_t i) {
  // The largest 64-bit index has 20 digits, so the conversion cannot run out of room. to_chars
  // writes no terminator, hence the append up to r.ptr: "/objects" with 12 gives "/objects/12".
  char digits[24];
  auto r = std::to_chars(digits, digits + sizeof digits, i);
  path += '/';
  path.append(digits, r.ptr);
}

// Makes a new string and leaves the given path alone, unlike AppendIndex. An empty path works as
// the document root: "" and "scene" give "/scene".
std::string Join(const std::string& path, std::string_view key) {
  std::string p = path;
  p += '/';
  p += key;
  return p;
}
}  // namespace

// Holds plain references and pointers: the document, the resources and the objects it built must
// outlive its last phase. The objects belong to whoever takes the pointer that Build returns.
// After a throw its state is not restored, so a loader that has failed must not be used again.
class SceneFileLoader final : public LoadContext {
 public:
  SceneFileLoader(std::string file, Resources& resources, const JsonDoc& doc)
      : file_(std::move(file)), res_(resources), doc_(doc) {}

  // Does not return, so the code after a failed check may rely on what was checked. An empty path
  // is shown as "/", the whole document.
  [[noreturn]] void Fail(const std::string& jsonPath, const std::string& message) override {
    throw ContentError(file_ + ": " + (jsonPath.empty() ? "/" : jsonPath) + ": " + message);
  }

  // Counts levels below a root: a root with 256 nested levels under it loads, and a 257th level
  // fails.
  static constexpr int kMaxObjectDepth = 256;
  int depth_ = 0;

  /// Phase 1: objects and components, unconfigured. `path` is the object's JSON path; it
  /// is used as a buffer and holds the same text again on return.
  std::unique_ptr<Object> Build(Id j, std::string& path) {
    if (!doc_.IsObject(j)) Fail(path, "expected an object {name, components, children}");
    // One pass over the keys: scenes have thousands of objects.
    const Id *name = nullptr, *tag = nullptr, *active = nullptr, *position = nullptr,
             *scale = nullptr, *tplName = nullptr, *components = nullptr, *children = nullptr,
             *layouts = nullptr;
    for (const JsonDoc::Member& m : doc_.Members(j)) {
      std::string_view key = m.key;
      if (key == "name") {
        name = &m.value;
      } else if (key == "tag") {
        tag = &m.value;
      } else if (key == "active") {
        active = &m.value;
      } else if (key == "position") {
        position = &m.value;
      } else if (key == "scale") {
        scale = &m.value;
      } else if (key == "template") {
        tplName = &m.value;
      } else if (key == "components") {
        components = &m.value;
      } else if (key == "children") {
        children = &m.value;
      } else if (key == "layouts") {
        layouts = &m.value;
      } else if (key != "comment") {
        Fail(Join(path, key), "unknown object field '" + std::string(key) + "'");
      }
    }
    std::unique_ptr<Object> o;
    // Build clones a template at once, but catalogue templates get their field values only after
    // all files are built. A copy taken here would lack them. The rule holds for nested children
    // of a template as well.
    if (tplName && catalogue_)
      Fail(path + "/template", "a template cannot start from another template");
    if (tplName) {
      if (!doc_.IsString(*tplName)) Fail(path + "/template", "expected a template name");
      std::string tn(doc_.String(*tplName));
      Object* tpl = res_.FindTemplate(tn);
      if (!tpl) Fail(path + "/template", "no template named '" + tn + "'");
      // Scenes copy a finished template, so the fields given below are changes on top of its
      // values.
      o = tpl->Clone();
    } else {
      o = std::make_unique<Object>();
    }
    if (name) {
      if (!doc_.IsString(*name)) Fail(path + "/name", "expected a text");
      o->SetName(std::string(doc_.String(*name)));
    } else if (!tplName) {
      // Only an object made from scratch must be named; one from a template may keep the name its
      // clone came with.
      Fail(path, "an object needs a \"name\"");
    }
    if (tag) {
      if (!doc_.IsString(*tag)) Fail(path + "/tag", "expected a text");
      o->SetTag(std::string(doc_.String(*tag)));
    }
    if (active) {
      if (!doc_.IsBool(*active)) Fail(path + "/active", "expected true or false");
      o->SetActive(doc_.Bool(*active));
    }
    if (position) {
      Vec3 p;
      if (!ReadVec3(*position, p)) Fail(path + "/position", "expected [x, y] or [x, y, z]");
      o->SetLocalPosition(p);
    }
    if (scale) o->SetLocalScale(ReadScale(*scale, path + "/scale"));
    if (layouts) {
      if (catalogue_)
        Fail(path + "/layouts", "layouts place the objects of a scene, not templates");
      if (!doc_.IsObject(*layouts)) Fail(path + "/layouts", "expected {layout name: placement}");
      // Only noted here, since a placement copies component values that do not exist before
      // Configure. The raw pointer stays good when the object's unique_ptr is moved into its
      // parent or the scene.
      placed_.push_back({o.get(), *layouts, path + "/layouts"});
    }
    // The length of this object's own path. Each entry below appends to the shared buffer and cuts
    // it back to this length, which keeps the promise made to the caller.
    const size_t base = path.size();
    if (components) {
      Id comps = *components;
      if (!doc_.IsArray(comps)) Fail(path + "/components", "expected a list");
      // Components made here, by kind: a second entry of a kind configures the first, as
      // an entry of a kind that the template gave the object does.
      made_.clear();
      for (uint32_t i = 0; i < doc_.Size(comps); ++i) {
        path += "/components";
        AppendIndex(path, i);
        const std::string& cp = path;
        Id c = doc_.At(comps, i);
        if (!doc_.IsObject(c)) Fail(cp, "a component needs a \"kind\"");
        const Id* kindId = doc_.Find(c, "kind");
        if (!kindId || !doc_.IsString(*kindId)) Fail(cp, "a component needs a \"kind\"");
        std::string_view kindName = doc_.String(*kindId);
        const ComponentInfo* kind = FindKind(kindName);
        if (!kind) Fail(cp + "/kind", "unknown component kind '" + std::string(kindName) + "'");
        Component* comp = nullptr;
        for (auto& [k, m] : made_)
          if (k == kind) comp = m;
        // Components made from this list are looked for first; the object itself is searched only
        // if it came from a template.
        if (!comp && tplName) comp = FindComponentOfKind(*o, *kind);
        if (!comp) {
          comp = &o->AddComponent(kind->create());
          made_.emplace_back(kind, comp);
        }
        // Positions are stored instead of pointers because both buffers keep growing and may move.
        // With 5 fields queued so far and 3 in this entry, the range becomes 5 to 8, the end not
        // included; the end is filled in after the loop.
        Pending p{o.get(),
                  comp,
                  static_cast<uint32_t>(fields_.size()),
                  0,
                  static_cast<uint32_t>(paths_.size()),
                  static_cast<uint32_t>(cp.size())};
        for (const JsonDoc::Member& m : doc_.Members(c)) {
          if (m.key == "kind" || m.key == "comment") continue;
          if (m.key == "enabled") {
            if (!doc_.IsBool(m.value)) Fail(cp + "/enabled", "expected true or false");
            // Applied at once, as it needs no reference, so it is already set when the component's
            // fields are parsed.
            comp->SetEnabled(doc_.Bool(m.value));
            continue;
          }
          // Names are checked while building, so an unknown field fails before any queued value is
          // parsed.
          const FieldInfo* field = kind->FindField(m.key);
          if (!field)
            Fail(Join(cp, m.key),
                 "unknown field '" + std::string(m.key) + "' of " + std::string(kindName));
          fields_.push_back({field, m.key, m.value});
        }
        p.fieldsEnd = static_cast<uint32_t>(fields_.size());
        // Must follow the making of p, whose pathBegin is the old length of paths_. For
        // "/objects/0/components/1" the stored size is 23.
        paths_ += cp;
        pending_.push_back(p);
        path.resize(base);
      }
    }
    // Children wait until the component list is done, because a nested Build clears and reuses
    // made_.
    if (children) {
      Id ch = *children;
      if (!doc_.IsArray(ch)) Fail(path + "/children", "expected a list");
      for (uint32_t i = 0; i < doc_.Size(ch); ++i) {
        path += "/children";
        AppendIndex(path, i);
        // The object tree is built, walked and freed recursively: its depth is bounded.
        if (++depth_ > kMaxObjectDepth)
          Fail(path, "objects nested more than " + std::to_string(kMaxObjectDepth) + " deep");
        // Added to the children that a cloned template may already have; none of those is replaced
        // or matched by name.
        o->AddChild(Build(doc_.At(ch, i), path));
        --depth_;
        path.resize(base);
      }
    }
    return o;
  }

  // Call it for each root before Configure. The order of calls matters: of two roots with the same
  // name, ResolveObject uses the one added first.
  void AddRootForLookup(Object* o) { roots_.push_back(o); }
  // Must be set before Build, which reads it to refuse "template" and "layouts" entries.
  void SetCatalogue(bool on) { catalogue_ = on; }

  /// Phase 2: configured fields, with every reference resolved.
  void Configure() {
    std::string fieldPath;  // one buffer for every field's JSON path
    // The queue is in build order, parents before children. When two entries configure one
    // component, the later entry is parsed later.
    for (const Pending& p : pending_) {
      // Relative references such as "../A" start from this object while its fields are parsed.
      self_ = p.object;
      for (uint32_t f = p.fieldsBegin; f < p.fieldsEnd; ++f) {
        const PendingField& field = fields_[f];
        // Rebuilds the path from the shared text, as the loader keeps no separate string for each
        // component.
        fieldPath.assign(paths_, p.pathBegin, p.pathSize);
        fieldPath += '/';
        fieldPath += field.key;
        field.info->parse(*p.component, JsonValue(doc_, field.value), *this, fieldPath);
      }
    }
    // From here on a relative reference fails until ReadComponentPlacement sets an object again.
    // With the queues emptied, a second call has nothing to do.
    self_ = nullptr;
    pending_.clear();
    fields_.clear();
    paths_.clear();
  }

  /// The scene's layouts, from the file's "layouts" list.
  std::vector<LayoutSpec> ReadLayouts(Id list) {
    // The position in this list is the layout's number in the placements, so the order of the file
    // is kept.
    std::vector<LayoutSpec> out;
    if (!doc_.IsArray(list)) Fail("/layouts", "expected a list");
    for (uint32_t i = 0; i < doc_.Size(list); ++i) {
      std::string lp = "/layouts";
      AppendIndex(lp, i);
      Id l = doc_.At(list, i);
      if (!doc_.IsObject(l)) Fail(lp, "expected {name, height, aspect, finger}");
      LayoutSpec layout;
      bool named = false;
      for (const JsonDoc::Member& m : doc_.Members(l)) {
        std::string mp = Join(lp, m.key);
        if (m.key == "name") {
          if (!doc_.IsString(m.value)) Fail(mp, "expected a text");
          layout.name = doc_.String(m.value);
          named = true;
        } else if (m.key == "height" || m.key == "finger") {
          // The type is tested first, so a text never reaches Number. Zero is refused along with
          // negative values.
          if (!doc_.IsNumber(m.value) || doc_.Number<float>(m.value) <= 0)
            Fail(mp, "expected a number above 0");
          (m.key == "height" ? layout.height : layout.finger) = doc_.Number<float>(m.value);
        } else if (m.key == "aspect") {
          Vec3 a;
          // ReadVec3 also takes three numbers, so the size is checked apart. [1.3, 1.8] is a range
          // and [1.5, 1.5] a single ratio; [1.8, 1.3] fails.
          if (!ReadVec3(m.value, a) || doc_.Size(m.value) != 2 || a.x <= 0 || a.y < a.x)
            Fail(mp, "expected [least, most] width / height");
          layout.minAspect = a.x;
          layout.maxAspect = a.y;
        } else if (m.key != "comment") {
          Fail(mp, "unknown field '" + std::string(m.key) + "'");
        }
      }
      if (!named || layout.name.empty()) Fail(lp, "a layout needs a \"name\"");
      // Placements find their layout by name and stop at the first match, so a second one of the
      // same name could not be reached.
      for (const LayoutSpec& other : out)
        if (other.name == layout.name) Fail(lp + "/name", "a second layout '" + layout.name + "'");
      out.push_back(layout);
    }
    return out;
  }

  /// Phase 3, once every component is configured: the objects' placements per layout.
  void ConfigurePlacements(const std::vector<LayoutSpec>& layouts) {
    for (const PendingPlacement& p : placed_) {
      auto& placement = p.object->Add<Placement>();
      // Set before the loop, which asks the placement for values by layout number.
      placement.SetLayoutCount(layouts.size());
      for (const JsonDoc::Member& m : doc_.Members(p.layouts)) {
        const std::string lp = Join(p.path, m.key);
        size_t index = 0;
        while (index < layouts.size() && layouts[index].name != m.key) ++index;
        // The search ran off the end, so no layout has that name. In a scene without layouts this
        // refuses every name.
        if (index == layouts.size())
          Fail(lp, "the scene has no layout '" + std::string(m.key) + "'");
        ReadPlacement(*p.object, placement, index, m.value, lp);
      }
      // Comes after all layouts of the object have been read, and once for each object.
      placement.NoteObjectValues();
    }
    placed_.clear();
  }

  Object* ResolveObject(const std::string& ref, const std::string& jsonPath) override {
    // Also keeps ref[0] below within the text.
    if (ref.empty()) Fail(jsonPath, "empty reference");
    Object* found = nullptr;
    if (ref[0] == '/') {
      std::string_view rest(ref);
      rest.remove_prefix(1);
      size_t slash = rest.find('/');
      std::string_view first = rest.substr(0, slash);
      // The first root of that name settles it, even if the rest of the path leads nowhere; then
      // found stays null and the check at the end reports it. In a catalogue the roots are the
      // templates of this file, so "/Panel/Icon" is Icon inside its template Panel.
      for (Object* r : roots_) {
        if (r->name() != first) continue;
        found = slash == std::string_view::npos ? r : r->Find(rest.substr(slash + 1));
        break;
      }
    } else if (ref == "." || ref.rfind("./", 0) == 0 || ref.rfind("..", 0) == 0) {
      // self_ is set only while the fields of a component are parsed, and a relative path has no
      // starting point otherwise.
      if (!self_) Fail(jsonPath, "relative reference outside a component");
      found = self_->Find(ref);
    } else {
      // The result is the stored template itself, not a copy. Templates of other catalogue files
      // are found too, because all of them are registered before the first Configure.
      found = res_.FindTemplate(ref);
      if (!found) Fail(jsonPath, "no template named '" + ref + "'");
    }
    if (!found) Fail(jsonPath, "no object at '" + ref + "'");
    return found;
  }

  MaterialRef ResolveMaterial(const std::string& name, const std::string& jsonPath) override {
    // Looked up in the resources, where LoadCatalogueFiles puts the materials of all its files
    // before it configures any template.
    MaterialRef m = res_.FindMaterial(name);
    if (!m) Fail(jsonPath, "no material named '" + name + "'");
    return m;
  }

  PictureRef ResolvePicture(const std::string& path, const std::string& jsonPath) override {
    // The path is checked before the resources are asked, so a bad one fails with its JSON path.
    CheckContentPath(path, jsonPath);
    return res_.Picture(path);
  }

  AudioClipRef ResolveClip(const std::string& path, const std::string& jsonPath) override {
    CheckContentPath(path, jsonPath);
    return res_.Clip(path);
  }

 private:
  Vec3 ReadScale(Id j, const std::string& path) {
    Vec3 s{1, 1, 1};
    if (doc_.IsNumber(j)) {
      float f = doc_.Number<float>(j);
      // A single number scales the plane and leaves depth alone: 2 gives {2, 2, 1}.
      return {f, f, 1};
    }
    if (!ReadVec3(j, s)) Fail(path, "expected a number, [x, y] or [x, y, z]");
    // ReadVec3 fills a missing z with 0, which would flatten the object: [2, 3] must become {2, 3,
    // 1}. A z given in the file is kept, even if it is 0.
    if (doc_.Size(j) == 2) s.z = 1;
    return s;
  }

  Vec2 ReadAnchor(Id j, const std::string& path) {
    Vec3 a;
    // The limits themselves are allowed: [1, -1] is the right bottom corner. A third number is
    // refused although ReadVec3 takes it.
    if (!ReadVec3(j, a) || doc_.Size(j) != 2 || std::abs(a.x) > 1 || std::abs(a.y) > 1)
      Fail(path, "expected [x, y], each from -1 (left, bottom) to 1 (right, top)");
    return {a.x, a.y};
  }

  // One layout's placement of an object: {position, anchor, scale, active, components}.
  void ReadPlacement(Object& o, Placement& placement, size_t layout, Id j,
                     const std::string& path) {
    if (!doc_.IsObject(j)) Fail(path, "expected {position, anchor, scale, active, components}");
    // Writes go straight into the values of this layout; what the file leaves out is not touched
    // here.
    Placement::ObjectValues& v = placement.ValuesFor(layout);
    for (const JsonDoc::Member& m : doc_.Members(j)) {
      const std::string mp = Join(path, m.key);
      if (m.key == "position") {
        Vec3 at;
        if (!ReadVec3(m.value, at)) Fail(mp, "expected [x, y] or [x, y, z]");
        v.position = at;
      } else if (m.key == "anchor") {
        v.anchor = ReadAnchor(m.value, mp);
      } else if (m.key == "scale") {
        v.scale = ReadScale(m.value, mp);
      } else if (m.key == "active") {
        if (!doc_.IsBool(m.value)) Fail(mp, "expected true or false");
        v.active = doc_.Bool(m.value);
      } else if (m.key == "components") {
        if (!doc_.IsArray(m.value)) Fail(mp, "expected a list");
        for (uint32_t i = 0; i < doc_.Size(m.value); ++i) {
          std::string cp = mp;
          AppendIndex(cp, i);
          ReadComponentPlacement(o, placement, layout, doc_.At(m.value, i), cp);
        }
      } else if (m.key != "comment") {
        Fail(mp, "unknown field '" + std::string(m.key) + "' of a placement");
      }
    }
  }

  void ReadComponentPlacement(Object& o, Placement& placement, size_t layout, Id c,
                              const std::string& path) {
    const Id* kindId = doc_.IsObject(c) ? doc_.Find(c, "kind") : nullptr;
    if (!kindId || !doc_.IsString(*kindId)) Fail(path, "a component needs a \"kind\"");
    std::string_view kindName = doc_.String(*kindId);
    const ComponentInfo* kind = FindKind(kindName);
    if (!kind) Fail(path + "/kind", "unknown component kind '" + std::string(kindName) + "'");
    // A layout can only change a component that the object has, from its own list or its template;
    // it never adds one.
    Component* live = FindComponentOfKind(o, *kind);
    if (!live) Fail(path + "/kind", "the object has no " + std::string(kindName) + " to place");
    // The values are parsed into a copy, so the live component keeps its configured state. The
    // copy starts from that state, which is why Configure must have run.
    std::unique_ptr<Component> values = live->CloneComponent();
    std::vector<Placement::FieldValue> fields;
    const Id* anchors = nullptr;
    for (const JsonDoc::Member& m : doc_.Members(c)) {
      if (m.key == "kind" || m.key == "comment") continue;
      const std::string fp = Join(path, m.key);
      if (m.key == "anchors") {
        if (!doc_.IsObject(m.value)) Fail(fp, "expected {field: [x, y]}");
        // Kept for after the loop, since "anchors" may stand before the fields it names.
        anchors = &m.value;
        continue;
      }
      const FieldInfo* field = kind->FindField(m.key);
      if (!field)
        Fail(fp, "unknown field '" + std::string(m.key) + "' of " + std::string(kindName));
      // A layout places things: what a field refers to or calls is the same in all.
      if (field->event || field->remap || field->refTarget || !field->copy)
        Fail(fp, "a layout cannot change what '" + std::string(m.key) + "' refers to");
      self_ = &o;
      field->parse(*values, JsonValue(doc_, m.value), *this, fp);
      self_ = nullptr;
      // Lists which fields of the copy this layout sets; no anchor until "anchors" names the
      // field.
      fields.push_back({field, std::nullopt});
    }
    if (anchors)
      for (const JsonDoc::Member& m : doc_.Members(*anchors)) {
        const std::string ap = Join(path + "/anchors", m.key);
        auto it = std::find_if(fields.begin(), fields.end(),
                               [&](const auto& f) { return f.field->name == m.key; });
        // An anchor needs a value to go with it: the field must be given in this same entry, not
        // just in the object's component list.
        if (it == fields.end()) Fail(ap, "no field '" + std::string(m.key) + "' placed here");
        if (!it->field->shift) Fail(ap, "only a point can be measured from an edge");
        it->anchor = ReadAnchor(m.value, ap);
      }
    // The placement takes over the copy and the list, and is told which live component they are
    // for.
    placement.SetFields(layout, *live, std::move(values), std::move(fields));
  }

  // As FieldCodec<Vec3> reads it: two or three numbers.
  bool ReadVec3(Id j, Vec3& out) const {
    // Returns false instead of failing, so that each caller can say what it expected. On false,
    // out is unchanged.
    if (!doc_.IsArray(j) || doc_.Size(j) < 2 || doc_.Size(j) > 3) return false;
    // The zeros supply a missing z: [4, 5] gives {4, 5, 0}.
    float v[3] = {0, 0, 0};
    for (uint32_t i = 0; i < doc_.Size(j); ++i) {
      Id e = doc_.At(j, i);
      if (!doc_.IsNumber(e)) return false;
      v[i] = doc_.Number<float>(e);
    }
    out = {v[0], v[1], v[2]};
    return true;
  }

  const ComponentInfo* FindKind(std::string_view name) {
    // Each kind is asked of the registry once per loader. The key is a view, so the text it points
    // to must live as long as the loader.
    auto it = kinds_.find(name);
    if (it == kinds_.end()) it = kinds_.emplace(name, Registry::Get().Find(name)).first;
    return it->second;
  }

  // Pictures and sounds are content files: a path must stay inside the content folder
  // and the file must be there, so a typo fails at load instead of drawing nothing.
  void CheckContentPath(const std::string& path, const std::string& jsonPath) {
    // Two dots are refused anywhere in the path, so a name like "a..b.png" fails too.
    if (path.empty() || path[0] == '/' || path.find("..") != std::string::npos)
      Fail(jsonPath, "'" + path + "' is not a path inside the content folder");
    // Without a content folder the form of the path is still checked, but not whether the file
    // exists.
    if (res_.contentDir().empty() || present_.count(path)) return;
    if (!files::Exists(res_.contentDir() + "/" + path))
      Fail(jsonPath, "no file '" + path + "' in " + res_.contentDir());
    present_.insert(path);  // many widgets share a picture: look for each file once
  }

  struct Pending {
    Object* object;
    Component* component;
    uint32_t fieldsBegin, fieldsEnd;  // in fields_
    uint32_t pathBegin, pathSize;     // the component's JSON path, in paths_
  };
  // The key is a view, used again for error paths in Configure, so its text must last until then.
  struct PendingField {
    const FieldInfo* info;
    std::string_view key;
    Id value;
  };
  struct PendingPlacement {
    Object* object;
    Id layouts;
    std::string path;
  };
  std::vector<PendingPlacement> placed_;
  std::string file_;
  Resources& res_;
  const JsonDoc& doc_;
  // Not owned; filled by AddRootForLookup.
  std::vector<Object*> roots_;
  std::vector<Pending> pending_;
  std::vector<PendingField> fields_;
  std::string paths_;
  // Belongs to the object whose component list is being read and is cleared for the next.
  std::vector<std::pair<const ComponentInfo*, Component*>> made_;
  std::unordered_map<std::string_view, const ComponentInfo*> kinds_;
  std::unordered_set<std::string> present_;
  Object* self_ = nullptr;
  bool catalogue_ = false;
};

JsonDoc ReadJsonFile(const std::string& path) {
  std::string why;
  // Reads at most what the limit for scenes allows; the reason for a failure lands in why.
  auto text = files::ReadFile(path, files::kSceneLimit, &why);
  if (!text) throw ContentError(path + ": cannot read the file (" + why + ")");
  try {
    return JsonDoc::Parse(*text);
  } catch (const JsonDoc::ParseError& e) {
    // The parser does not know the file, so its error is thrown again with the path in front.
    throw ContentError(path + ": not valid JSON: " + e.what());
  }
}

std::unique_ptr<Scene> BuildScene(const JsonDoc& doc, const std::string& file,
                                  Resources& resources) {
  SceneFileLoader loader(file, resources, doc);
  const Id root = JsonDoc::root();
  if (!doc.IsObject(root)) loader.Fail("", "expected {\"scene\": name, \"objects\": [...]}");
  // Unknown keys are refused before anything is built, so a misspelt "objects" is an error and not
  // an empty scene.
  for (const JsonDoc::Member& m : doc.Members(root))
    if (m.key != "scene" && m.key != "objects" && m.key != "layouts" && m.key != "comment")
      loader.Fail(Join("", m.key), "unknown field '" + std::string(m.key) + "'");
  // Stays empty when the file gives no "scene"; a missing "objects" likewise gives a scene without
  // roots.
  std::string name;
  if (const Id* s = doc.Find(root, "scene")) {
    if (!doc.IsString(*s)) loader.Fail("/scene", "expected a text");
    name = doc.String(*s);
  }
  auto scene = std::make_unique<Scene>(name);
  if (const Id* layouts = doc.Find(root, "layouts")) scene->layouts = loader.ReadLayouts(*layouts);
  if (const Id* objs = doc.Find(root, "objects")) {
    if (!doc.IsArray(*objs)) loader.Fail("/objects", "expected a list");
    std::string path;
    for (uint32_t i = 0; i < doc.Size(*objs); ++i) {
      path = "/objects";
      AppendIndex(path, i);
      // The scene owns each root from here on, so a later failure frees what was built so far.
      Object& root = scene->AddRoot(loader.Build(doc.At(*objs, i), path));
      loader.AddRootForLookup(&root);
    }
  }
  // Waits for the last root, because the first object may refer to it.
  loader.Configure();
  loader.ConfigurePlacements(scene->layouts);
  return scene;
}

std::unique_ptr<Scene> LoadSceneFile(const std::string& path, Resources& resources) {
  // The parsed document is a temporary that lives until BuildScene returns, which covers the
  // loader's use of it.
  return BuildScene(ReadJsonFile(path), path, resources);
}

void LoadCatalogueFiles(const std::vector<std::string>& paths, Resources& resources) {
  // Every file is built before any is configured, so templates may refer to templates of
  // any other file.
  std::deque<JsonDoc> docs;
  // Kept until all files are built, as each loader holds the queue that the last loop configures.
  std::vector<std::unique_ptr<SceneFileLoader>> loaders;
  const Id root = JsonDoc::root();
  for (const std::string& path : paths) {
    // The loader keeps a reference to this document. A deque does not move its elements when it
    // grows at the end; a vector would leave earlier loaders with dangling references.
    const JsonDoc& doc = docs.emplace_back(ReadJsonFile(path));
    loaders.push_back(std::make_unique<SceneFileLoader>(path, resources, doc));
    SceneFileLoader& loader = *loaders.back();
    loader.SetCatalogue(true);
    if (!doc.IsObject(root))
      loader.Fail("", "expected {\"templates\": [...], \"materials\": [...]}");
    for (const JsonDoc::Member& m : doc.Members(root))
      if (m.key != "templates" && m.key != "materials" && m.key != "comment")
        loader.Fail(Join("", m.key), "unknown field '" + std::string(m.key) + "'");
    if (const Id* mats = doc.Find(root, "materials")) {
      if (!doc.IsArray(*mats)) loader.Fail("/materials", "expected a list");
      for (uint32_t i = 0; i < doc.Size(*mats); ++i) {
        std::string mp = "/materials";
        AppendIndex(mp, i);
        Id m = doc.At(*mats, i);
        const Id* name = doc.IsObject(m) ? doc.Find(m, "name") : nullptr;
        if (!name || !doc.IsString(*name)) loader.Fail(mp, "a material needs a \"name\"");
        auto mat = std::make_shared<Material>(std::string(doc.String(*name)));
        // Looks at everything registered so far, so a name used by an earlier file is a duplicate
        // too.
        if (resources.FindMaterial(mat->name()))
          loader.Fail(mp + "/name", "duplicate material '" + mat->name() + "'");
        if (const Id* floats = doc.Find(m, "floats")) {
          if (!doc.IsObject(*floats)) loader.Fail(mp + "/floats", "expected {name: number}");
          for (const JsonDoc::Member& f : doc.Members(*floats)) {
            if (!doc.IsNumber(f.value))
              loader.Fail(Join(mp + "/floats", f.key), "expected a number");
            mat->SetFloat(f.key, doc.Number<float>(f.value));
          }
        }
        resources.AddMaterial(mat);
      }
    }
    if (const Id* tpls = doc.Find(root, "templates")) {
      if (!doc.IsArray(*tpls)) loader.Fail("/templates", "expected a list");
      for (uint32_t i = 0; i < doc.Size(*tpls); ++i) {
        std::string tp = "/templates";
        AppendIndex(tp, i);
        auto tpl = loader.Build(doc.At(*tpls, i), tp);
        auto prev = resources.templateFiles_.find(tpl->name());
        // Names are shared by all catalogue files; templateFiles_ remembers where each came from,
        // so the error can name the other file.
        if (prev != resources.templateFiles_.end())
          loader.Fail(tp + "/name", "duplicate template name '" + tpl->name() + "' (also in " +
                                        prev->second + ")");
        resources.templateFiles_[tpl->name()] = path;
        // Must come before the move below, which leaves tpl empty.
        loader.AddRootForLookup(tpl.get());
        resources.AddTemplate(std::move(tpl));
      }
    }
  }
  // No placements follow: Build refuses layouts in a catalogue, so there are none to read.
  for (auto& loader : loaders) loader->Configure();
}

}  // namespace pw
