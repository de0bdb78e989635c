#include "platform/engine/registry.hpp"

#include <stdexcept>

namespace pw {

Registry& Registry::Get() {
  static Registry r;
  return r;
}

ComponentInfo& Registry::Slot(const std::string& kind, std::type_index type) {
  auto it = byName_.find(kind);
  if (it == byName_.end()) {
    auto info = std::make_unique<ComponentInfo>();
    info->kind = kind;
    info->type = type;
    it = byName_.emplace(kind, std::move(info)).first;
  } else {
    // A kind is described in one place: registering it again describes it afresh, so a
    // second, partial registration elsewhere would lose the first and fail its tests.
    if (it->second->type != type)
      throw std::logic_error("component kind \"" + kind + "\" registered for two C++ types");
    auto info = std::make_unique<ComponentInfo>();
    info->kind = kind;
    info->type = type;
    it->second = std::move(info);
  }
  byType_[type] = it->second.get();
  return *it->second;
}

const ComponentInfo* Registry::Find(std::string_view kind) const {
  auto it = byName_.find(kind);
  return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentInfo* Registry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<const ComponentInfo*> Registry::All() const {
  std::vector<const ComponentInfo*> out;
  for (auto& [k, v] : byName_) out.push_back(v.get());
  return out;
}

Component* FindComponentOfKind(const Object& object, const ComponentInfo& kind) {
  for (auto& c : object.components()) {
    const Component& component = *c;
    if (std::type_index(typeid(component)) == kind.type) return c.get();
  }
  return nullptr;
}

namespace {
bool ReadFloats(const Json& j, float* out, size_t min, size_t max) {
  if (!j.is_array() || j.size() < min || j.size() > max) return false;
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}
}  // namespace

void FieldCodec<Vec2>::Parse(const Json& j, LoadContext& ctx, const std::string& p, Vec2& out) {
  float v[2] = {0, 0};
  if (!ReadFloats(j, v, 2, 2)) ctx.Fail(p, "expected [x, y]");
  out = {v[0], v[1]};
}

void FieldCodec<Vec3>::Parse(const Json& j, LoadContext& ctx, const std::string& p, Vec3& out) {
  float v[3] = {0, 0, 0};
  if (!ReadFloats(j, v, 2, 3)) ctx.Fail(p, "expected [x, y] or [x, y, z]");
  out = {v[0], v[1], v[2]};
}

void FieldCodec<Color>::Parse(const Json& j, LoadContext& ctx, const std::string& p, Color& out) {
  if (j.is_string()) {
    // "#rrggbb" or "#rrggbbaa"
    std::string s = j.get<std::string>();
    auto hex = [&](size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16) / 255.f; };
    bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
              s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!ok) ctx.Fail(p, "expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]");
    out = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.f};
    return;
  }
  float v[4] = {1, 1, 1, 1};
  if (!ReadFloats(j, v, 3, 4))
    ctx.Fail(p, "expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]");
  out = {v[0], v[1], v[2], v[3]};
}

void FieldCodec<Event>::Parse(const Json& j, LoadContext& ctx, const std::string& p, Event& out) {
  if (!j.is_array()) ctx.Fail(p, "expected a list of bindings");
  out.Clear();
  for (size_t i = 0; i < j.size(); ++i) {
    const Json& b = j[i];
    std::string bp = p + "/" + std::to_string(i);
    if (!b.is_object()) ctx.Fail(bp, "expected a binding {target, kind, op}");
    for (auto& [key, val] : b.items())
      if (key != "target" && key != "kind" && key != "op" && key != "arg" && key != "args")
        ctx.Fail(bp + "/" + key, "unknown binding field '" + key + "'");
    if (!b.contains("target") || !b["target"].is_string())
      ctx.Fail(bp, "binding needs a \"target\"");
    if (!b.contains("kind") || !b["kind"].is_string()) ctx.Fail(bp, "binding needs a \"kind\"");
    if (!b.contains("op") || !b["op"].is_string()) ctx.Fail(bp, "binding needs an \"op\"");
    const std::string kindName = b["kind"].get<std::string>();
    const ComponentInfo* kind = Registry::Get().Find(kindName);
    if (!kind) ctx.Fail(bp + "/kind", "unknown component kind '" + kindName + "'");
    const std::string opName = b["op"].get<std::string>();
    const OpInfo* op = kind->FindOp(opName);
    if (!op) ctx.Fail(bp + "/op", "unknown operation '" + opName + "' of " + kindName);
    Object* target = ctx.ResolveObject(b["target"].get<std::string>(), bp + "/target");
    Component* comp = target ? FindComponentOfKind(*target, *kind) : nullptr;
    if (!comp) ctx.Fail(bp + "/target", "object has no " + kindName + " component");
    Json args = Json::array();
    if (b.contains("args")) {
      if (!b["args"].is_array()) ctx.Fail(bp + "/args", "expected a list");
      args = b["args"];
    } else if (b.contains("arg")) {
      args.push_back(b["arg"]);
    }
    if (args.size() != op->params.size())
      ctx.Fail(bp, opName + " takes " + std::to_string(op->params.size()) + " argument(s), not " +
                       std::to_string(args.size()));
    Binding binding;
    binding.target = comp;
    binding.kind = kind;
    binding.op = op;
    for (size_t a = 0; a < args.size(); ++a)
      binding.args.push_back(op->params[a](
          args[a], ctx, bp + (b.contains("args") ? "/args/" + std::to_string(a) : "/arg")));
    out.Add(std::move(binding));
  }
}

void FieldCodec<Event>::Remap(Event& e, const CloneMap& m) {
  Event copy;
  for (const Binding& h : e.handlers()) {
    Binding b = h;
    if (b.target.raw()) b.target = MapComponent(b.target.get(), m);
    for (auto& a : b.args) {
      if (auto* o = std::get_if<ObjectRef>(&a)) *o = MapObject(o->get(), m);
      if (auto* c = std::get_if<Ref<Component>>(&a)) *c = MapComponent(c->get(), m);
    }
    copy.Add(std::move(b));
  }
  e = std::move(copy);
}

}  // namespace pw
