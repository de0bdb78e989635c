/*
 * Stores the descriptions of component kinds and turns the JSON for vectors, colours and event
 * bindings into C++ values. Each ComponentInfo is owned by the by-name map, and the by-type map
 * points at the same object, so Slot updates both together. Parsing an event looks up kind and
 * operation in the registry, finds the target through the LoadContext and converts each argument
 * with the operation's own parser, so kinds must be registered before content that binds to them
 * is parsed. After cloning, Remap redirects targets and arguments to the copies.
 */
#include "platform/engine/registry.hpp"

#include <optional>
#include <stdexcept>

namespace pw {

Registry& Registry::Get() {
  static Registry r;
  return r;
}

// Hands back a blank description for the caller to fill. Registering a kind again destroys its
// earlier ComponentInfo, so pointers to that description, its fields or its operations must not be
// held across the call.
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
  // A replaced description has a new address, so this entry is refreshed each time. If two kind
  // names share a C++ type, the one registered last is found by type.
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

// The result is sorted by kind name, the order of the map.
std::vector<const ComponentInfo*> Registry::All() const {
  std::vector<const ComponentInfo*> out;
  for (auto& [k, v] : byName_) out.push_back(v.get());
  return out;
}

// Compares the exact dynamic type, so a component of a class derived from the kind's type does not
// match.
Component* FindComponentOfKind(const Object& object, const ComponentInfo& kind) {
  for (auto& c : object.components()) {
    const Component& component = *c;
    if (std::type_index(typeid(component)) == kind.type) return c.get();
  }
  return nullptr;
}

namespace {
// Writes only as many entries as the array holds, so the caller's initial values serve as defaults
// for the rest. On false, some entries may already have been written.
bool ReadFloats(JsonValue j, float* out, size_t min, size_t max) {
  if (!j.IsArray() || j.Size() < min || j.Size() > max) return false;
  for (uint32_t i = 0; i < j.Size(); ++i) {
    if (!j[i].IsNumber()) return false;
    out[i] = j[i].Number<float>();
  }
  return true;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

void FieldCodec<Vec2>::Parse(JsonValue j, LoadContext& ctx, const std::string& p, Vec2& out) {
  float v[2] = {0, 0};
  if (!ReadFloats(j, v, 2, 2)) ctx.Fail(p, "expected [x, y]");
  out = {v[0], v[1]};
}

void FieldCodec<Vec3>::Parse(JsonValue j, LoadContext& ctx, const std::string& p, Vec3& out) {
  // With two numbers z keeps this 0, so [3, 4] becomes (3, 4, 0).
  float v[3] = {0, 0, 0};
  if (!ReadFloats(j, v, 2, 3)) ctx.Fail(p, "expected [x, y] or [x, y, z]");
  out = {v[0], v[1], v[2]};
}

void FieldCodec<Color>::Parse(JsonValue j, LoadContext& ctx, const std::string& p, Color& out) {
  constexpr const char* kExpected = "expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]";
  if (j.IsString()) {
    // "#rrggbb" or "#rrggbbaa"
    std::string_view s = j.String();
    // The size test comes first, so an empty text never reaches s[0].
    bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#';
    for (size_t i = 1; ok && i < s.size(); ++i) ok = HexValue(s[i]) >= 0;
    if (!ok) ctx.Fail(p, kExpected);
    // Relies on the digit check above, since HexValue gives -1 for other characters. "#ff8000"
    // gives 255/255 = 1, 128/255 = about 0.5, 0, and alpha 1.
    auto hex = [&](size_t i) { return (HexValue(s[i]) * 16 + HexValue(s[i + 1])) / 255.f; };
    out = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.f};
    return;
  }
  // Alpha stays 1 when only three numbers are given. List values are used as written, not divided
  // by 255 as hex pairs are.
  float v[4] = {1, 1, 1, 1};
  if (!ReadFloats(j, v, 3, 4)) ctx.Fail(p, kExpected);
  out = {v[0], v[1], v[2], v[3]};
}

void FieldCodec<Event>::Parse(JsonValue j, LoadContext& ctx, const std::string& p, Event& out) {
  if (!j.IsArray()) ctx.Fail(p, "expected a list of bindings");
  out.Clear();
  for (uint32_t i = 0; i < j.Size(); ++i) {
    JsonValue b = j[i];
    std::string bp = p + "/" + std::to_string(i);
    if (!b.IsObject()) ctx.Fail(bp, "expected a binding {target, kind, op}");
    for (const JsonDoc::Member& m : b.Members())
      if (m.key != "target" && m.key != "kind" && m.key != "op" && m.key != "arg" &&
          m.key != "args")
        ctx.Fail(bp + "/" + std::string(m.key),
                 "unknown binding field '" + std::string(m.key) + "'");
    // A value that is not a string counts as absent, so "op": 5 is reported as a missing op.
    auto text = [&](std::string_view key) -> std::optional<std::string> {
      auto v = b.Find(key);
      if (!v || !v->IsString()) return std::nullopt;
      return std::string(v->String());
    };
    const auto targetRef = text("target");
    if (!targetRef) ctx.Fail(bp, "binding needs a \"target\"");
    const auto kindName = text("kind");
    if (!kindName) ctx.Fail(bp, "binding needs a \"kind\"");
    const auto opName = text("op");
    if (!opName) ctx.Fail(bp, "binding needs an \"op\"");
    const ComponentInfo* kind = Registry::Get().Find(*kindName);
    if (!kind) ctx.Fail(bp + "/kind", "unknown component kind '" + *kindName + "'");
    const OpInfo* op = kind->FindOp(*opName);
    if (!op) ctx.Fail(bp + "/op", "unknown operation '" + *opName + "' of " + *kindName);
    Object* target = ctx.ResolveObject(*targetRef, bp + "/target");
    Component* comp = target ? FindComponentOfKind(*target, *kind) : nullptr;
    if (!comp) ctx.Fail(bp + "/target", "object has no " + *kindName + " component");
    std::vector<JsonValue> args;
    // "args" wins when both keys are present; with neither, the operation must take no parameters.
    const auto argList = b.Find("args");
    if (argList) {
      if (!argList->IsArray()) ctx.Fail(bp + "/args", "expected a list");
      for (uint32_t a = 0; a < argList->Size(); ++a) args.push_back((*argList)[a]);
    } else if (auto arg = b.Find("arg")) {
      args.push_back(*arg);
    }
    // The equal count keeps op->params[a] in range in the loop below.
    if (args.size() != op->params.size())
      ctx.Fail(bp, *opName + " takes " + std::to_string(op->params.size()) + " argument(s), not " +
                       std::to_string(args.size()));
    Binding binding;
    binding.target = comp;
    binding.kind = kind;
    binding.op = op;
    for (size_t a = 0; a < args.size(); ++a)
      binding.args.push_back(
          op->params[a](args[a], ctx, bp + (argList ? "/args/" + std::to_string(a) : "/arg")));
    out.Add(std::move(binding));
  }
}

void FieldCodec<Event>::Remap(Event& e, const CloneMap& m) {
  Event copy;
  for (const Binding& h : e.handlers()) {
    Binding b = h;
    if (b.target.raw()) b.target = MapComponent(b.target.get(), m);
    // Numbers, texts and shared resources among the arguments pass through unchanged; only object
    // and component references are mapped.
    for (auto& a : b.args) {
      if (auto* o = std::get_if<ObjectRef>(&a)) *o = MapObject(o->get(), m);
      if (auto* c = std::get_if<Ref<Component>>(&a)) *c = MapComponent(c->get(), m);
    }
    copy.Add(std::move(b));
  }
  e = std::move(copy);
}

}  // namespace pw
