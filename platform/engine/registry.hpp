/*
 * Wraps C++ members and member functions in type-erased functions that work on a plain Component.
 * KindBuilder::Field builds closures to parse, remap, copy or shift a member, depending on what
 * its type and FieldCodec offer; Op stores one ArgCodec parser per parameter and an invoker.
 * Arguments are parsed once into ArgValue at load time and only unpacked at each call. The
 * closures cast to the registered type without checking, so a ComponentInfo must be used only with
 * components of its own type. Registration fills the shared Registry and has to precede loading.
 */
#pragma once
// The registry maps component kinds, their configured fields and their bindable
// operations to C++, so that scene files can create, configure and bind components by
// name. Each kind is registered with one table:
//
//   registry.Kind<Doll>("Doll")
//       .Field("defaultDollItems", &Doll::defaultDollItems)
//       .Op("SwitchPose", &Doll::SwitchPose);
//
// Field values are parsed by FieldCodec<T>; operation arguments by ArgCodec<T>. Both read
// the loaded file's document directly (JsonValue).

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/engine/event.hpp"
#include "platform/engine/json_doc.hpp"
#include "platform/engine/object.hpp"

namespace pw {

/// A scene or template file that cannot be used. The message names the file and the
/// JSON path.
struct ContentError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// What a value in a scene file can refer to, resolved while the file is loaded.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  /// "/Root/Child" (from the roots of the file), "." (the configured object), "./A/B"
  /// (below it), "../A" (from its parent), or a template name from the catalogue.
  virtual Object* ResolveObject(const std::string& ref, const std::string& jsonPath) = 0;
  virtual MaterialRef ResolveMaterial(const std::string& name, const std::string& jsonPath) = 0;
  virtual PictureRef ResolvePicture(const std::string& path, const std::string& jsonPath) = 0;
  virtual AudioClipRef ResolveClip(const std::string& path, const std::string& jsonPath) = 0;
  // An override must throw or otherwise not come back: the codecs call this and then use the value
  // they have just rejected, with no return in between.
  [[noreturn]] virtual void Fail(const std::string& jsonPath, const std::string& message) = 0;
};

/// Redirects references into a cloned subtree to the copies.
Object* MapObject(Object* o, const CloneMap& map);
Component* MapComponent(Component* c, const CloneMap& map);

// Only declared, so registering a field of an unsupported type fails to compile. Enable lets the
// partial specialisations below select whole families of types, such as numbers or enumerations.
template <class T, class Enable = void>
struct FieldCodec;  // specialised below for every supported field type

/// Names of an enumeration's values, as scene files and save files write them.
template <class E>
struct EnumNames {
  // One table per enumeration, created on first use and filled by Registry::Enum. Until then it is
  // empty, so NameOf gives "" and Parse gives false.
  static std::vector<std::pair<std::string, E>>& table() {
    static std::vector<std::pair<std::string, E>> t;
    return t;
  }
  // The returned text belongs to the table and lasts until the names are registered again. If two
  // names share a value, the first one listed is returned.
  static const char* NameOf(E v) {
    for (auto& [n, e] : table())
      if (e == v) return n.c_str();
    return "";
  }
  // Leaves `out` untouched when the name is unknown.
  static bool Parse(std::string_view name, E& out) {
    for (auto& [n, e] : table())
      if (n == name) return out = e, true;
    return false;
  }
};

// Only `parse` is set for every field. The other functions stay empty when the member's type does
// not support them, so test them before calling.
struct FieldInfo {
  std::string name;
  std::function<void(Component&, JsonValue, LoadContext&, const std::string&)> parse;
  std::function<void(Component&, const CloneMap&)> remap;
  /// For fields that refer to one object or component: the object referred to.
  std::function<Object*(const Component&)> refTarget;
  /// For event fields: the handler list.
  std::function<const Event*(const Component&)> event;
  /// Copies the field's value from another component of the same kind (a layout's values).
  std::function<void(Component& to, const Component& from)> copy;
  /// For point fields (2D and 3D vectors): moves the point by an offset in x and y.
  std::function<void(Component&, Vec2)> shift;
};

struct OpInfo {
  std::string name;
  // One parser per parameter, in order; its size is the argument count that a binding must supply.
  std::vector<std::function<ArgValue(JsonValue, LoadContext&, const std::string&)>> params;
  std::function<void(Component&, const std::vector<ArgValue>&)> invoke;
};

struct ComponentInfo {
  std::string kind;
  // A placeholder, because type_index has no default constructor; Registry::Slot sets the real
  // type.
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  // Deques: bindings keep pointers to operations, which must survive later registrations.
  std::deque<FieldInfo> fields;
  std::deque<OpInfo> ops;

  const FieldInfo* FindField(std::string_view name) const {
    for (auto& f : fields)
      if (f.name == name) return &f;
    return nullptr;
  }
  // Bindings keep the returned pointer. It stays valid while more operations are added, and
  // registering the same name through the same builder overwrites the entry in place.
  const OpInfo* FindOp(std::string_view name) const {
    for (auto& o : ops)
      if (o.name == name) return &o;
    return nullptr;
  }
};

// ---- argument codecs ----------------------------------------------------------------

template <class T, class Enable = void>
struct ArgCodec;

// Numbers and booleans all travel as a double and become T only at the call. JSON true reaches an
// int parameter as 1, and 2.7 reaches it as 2.
template <class T>
struct ArgCodec<T, std::enable_if_t<std::is_arithmetic_v<T>>> {
  static ArgValue Parse(JsonValue j, LoadContext& ctx, const std::string& path) {
    if (j.IsBool()) return j.Bool() ? 1.0 : 0.0;
    if (!j.IsNumber()) ctx.Fail(path, "expected a number");
    return j.Number<double>();
  }
  // A value of another alternative gives zero instead of an error.
  static T From(const ArgValue& v) {
    auto* d = std::get_if<double>(&v);
    return d ? static_cast<T>(*d) : T{};
  }
};

template <>
struct ArgCodec<std::string> {
  static ArgValue Parse(JsonValue j, LoadContext& ctx, const std::string& path) {
    if (!j.IsString()) ctx.Fail(path, "expected a text");
    return std::string(j.String());
  }
  static std::string From(const ArgValue& v) {
    auto* s = std::get_if<std::string>(&v);
    return s ? *s : std::string{};
  }
};

template <>
struct ArgCodec<Object*> {
  // JSON null is refused here, whereas an ObjectRef field accepts it.
  static ArgValue Parse(JsonValue j, LoadContext& ctx, const std::string& path) {
    if (!j.IsString()) ctx.Fail(path, "expected an object reference");
    return ObjectRef(ctx.ResolveObject(std::string(j.String()), path));
  }
  static Object* From(const ArgValue& v) {
    auto* r = std::get_if<ObjectRef>(&v);
    return r ? r->get() : nullptr;
  }
};

template <>
struct ArgCodec<ObjectRef> {
  // Shares the stored form with Object*, so both parameter types unpack the same alternative.
  static ArgValue Parse(JsonValue j, LoadContext& ctx, const std::string& path) {
    return ArgCodec<Object*>::Parse(j, ctx, path);
  }
  static ObjectRef From(const ArgValue& v) { return ArgCodec<Object*>::From(v); }
};

// Every component type is stored as Ref<Component>, so ArgValue needs a single alternative for all
// of them, and Event's Remap can redirect them without knowing T. From casts back to T and gives
// nullptr if the component is of another type.
template <class T>
struct ArgCodec<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static ArgValue Parse(JsonValue j, LoadContext& ctx, const std::string& path) {
    if (!j.IsString()) ctx.Fail(path, "expected a component reference");
    const std::string ref(j.String());
    Object* o = ctx.ResolveObject(ref, path);
    // An object without a T is a load error, so a bad reference shows up when the file is read and
    // not when the operation runs.
    T* c = o ? o->Get<T>() : nullptr;
    if (!c) ctx.Fail(path, "object '" + ref + "' has no component of the needed kind");
    return Ref<Component>(c);
  }
  static T* From(const ArgValue& v) {
    auto* r = std::get_if<Ref<Component>>(&v);
    return r ? dynamic_cast<T*>(r->get()) : nullptr;
  }
};

template <>
struct ArgCodec<MaterialRef> {
  // The name is resolved while loading, so invoking the operation needs no lookup. Null is an
  // error for an argument, though a material field accepts it.
  static ArgValue Parse(JsonValue j, LoadContext& ctx, const std::string& path) {
    if (!j.IsString()) ctx.Fail(path, "expected a material name");
    return ctx.ResolveMaterial(std::string(j.String()), path);
  }
  static MaterialRef From(const ArgValue& v) {
    auto* r = std::get_if<MaterialRef>(&v);
    return r ? *r : nullptr;
  }
};

template <>
struct ArgCodec<PictureRef> {
  // As for materials: resolved at load, and null is refused.
  static ArgValue Parse(JsonValue j, LoadContext& ctx, const std::string& path) {
    if (!j.IsString()) ctx.Fail(path, "expected a picture path");
    return ctx.ResolvePicture(std::string(j.String()), path);
  }
  static PictureRef From(const ArgValue& v) {
    auto* r = std::get_if<PictureRef>(&v);
    return r ? *r : nullptr;
  }
};

template <>
struct ArgCodec<AudioClipRef> {
  // The resolved clip is kept in the binding's arguments, so the operation receives the handle and
  // never sees the path.
  static ArgValue Parse(JsonValue j, LoadContext& ctx, const std::string& path) {
    if (!j.IsString()) ctx.Fail(path, "expected a sound path");
    return ctx.ResolveClip(std::string(j.String()), path);
  }
  static AudioClipRef From(const ArgValue& v) {
    auto* r = std::get_if<AudioClipRef>(&v);
    return r ? *r : nullptr;
  }
};

// ---- field codecs -------------------------------------------------------------------

template <>
struct FieldCodec<bool> {
  // Stricter than the argument codec, which also takes numbers for a bool parameter: a field
  // written as 0 or 1 fails.
  static void Parse(JsonValue j, LoadContext& ctx, const std::string& p, bool& out) {
    if (!j.IsBool()) ctx.Fail(p, "expected true or false");
    out = j.Bool();
  }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static void Parse(JsonValue j, LoadContext& ctx, const std::string& p, T& out) {
    if (!j.IsNumber()) ctx.Fail(p, "expected a number");
    // For an int field 2.5 is an error; for a float field it is kept.
    if constexpr (std::is_integral_v<T>) {
      if (!j.IsInteger()) ctx.Fail(p, "expected a whole number");
    }
    out = j.Number<T>();
  }
};

// Names need Registry::Enum to have run for E first. An integer is cast directly, without
// consulting the table.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void Parse(JsonValue j, LoadContext& ctx, const std::string& p, E& out) {
    if (j.IsString()) {
      if (!EnumNames<E>::Parse(j.String(), out))
        ctx.Fail(p, "unknown value '" + std::string(j.String()) + "'");
      return;
    }
    if (j.IsInteger()) {
      out = static_cast<E>(j.Number<int>());
      return;
    }
    ctx.Fail(p, "expected a value name");
  }
};

template <>
struct FieldCodec<std::string> {
  static void Parse(JsonValue j, LoadContext& ctx, const std::string& p, std::string& out) {
    if (!j.IsString()) ctx.Fail(p, "expected a text");
    out = j.String();
  }
};

template <>
struct FieldCodec<Vec2> {
  static void Parse(JsonValue j, LoadContext& ctx, const std::string& p, Vec2& out);
};
template <>
struct FieldCodec<Vec3> {
  static void Parse(JsonValue j, LoadContext& ctx, const std::string& p, Vec3& out);
};
template <>
struct FieldCodec<Color> {
  static void Parse(JsonValue j, LoadContext& ctx, const std::string& p, Color& out);
};

template <>
struct FieldCodec<ObjectRef> {
  static void Parse(JsonValue j, LoadContext& ctx, const std::string& p, ObjectRef& out) {
    // Null clears the reference; any other non-string is an error.
    if (j.IsNull()) return void(out = nullptr);
    if (!j.IsString()) ctx.Fail(p, "expected an object reference");
    out = ctx.ResolveObject(std::string(j.String()), p);
  }
  // KindBuilder::Field detects Remap and Target by their presence in the codec, so adding or
  // removing one changes which FieldInfo functions are set.
  static void Remap(ObjectRef& r, const CloneMap& m) { r = MapObject(r.get(), m); }
  static Object* Target(const ObjectRef& r) { return r.get(); }
};

template <class T>
struct FieldCodec<Ref<T>> {
  static void Parse(JsonValue j, LoadContext& ctx, const std::string& p, Ref<T>& out) {
    if (j.IsNull()) return void(out = nullptr);
    if (!j.IsString()) ctx.Fail(p, "expected a component reference");
    const std::string ref(j.String());
    Object* o = ctx.ResolveObject(ref, p);
    // Get<T> picks the component, so the file names just the object that carries it.
    T* c = o ? o->Get<T>() : nullptr;
    if (!c) ctx.Fail(p, "object '" + ref + "' has no component of the needed kind");
    out = c;
  }
  static void Remap(Ref<T>& r, const CloneMap& m) {
    // An unset reference is skipped. MapComponent returns a plain Component, hence the cast back
    // to T.
    if (r.raw()) r = dynamic_cast<T*>(MapComponent(r.get(), m));
  }
  // Returns the object that owns the component, since refTarget reports objects for both kinds of
  // reference.
  static Object* Target(const Ref<T>& r) { return r ? &r->object() : nullptr; }
};

// With no Remap here, a material field gets no remap function and cloning does not redirect it.
// The same holds for pictures and clips below.
template <>
struct FieldCodec<MaterialRef> {
  static void Parse(JsonValue j, LoadContext& ctx, const std::string& p, MaterialRef& out) {
    if (j.IsNull()) return void(out = nullptr);
    if (!j.IsString()) ctx.Fail(p, "expected a material name");
    out = ctx.ResolveMaterial(std::string(j.String()), p);
  }
};

template <>
struct FieldCodec<PictureRef> {
  // Null leaves the field without a picture.
  static void Parse(JsonValue j, LoadContext& ctx, const std::string& p, PictureRef& out) {
    if (j.IsNull()) return void(out = nullptr);
    if (!j.IsString()) ctx.Fail(p, "expected a picture path");
    out = ctx.ResolvePicture(std::string(j.String()), p);
  }
};

template <>
struct FieldCodec<AudioClipRef> {
  static void Parse(JsonValue j, LoadContext& ctx, const std::string& p, AudioClipRef& out) {
    if (j.IsNull()) return void(out = nullptr);
    if (!j.IsString()) ctx.Fail(p, "expected a sound path");
    out = ctx.ResolveClip(std::string(j.String()), p);
  }
};

// There is no Target, so refTarget stays empty for event fields; their bindings are reached
// through FieldInfo::event.
template <>
struct FieldCodec<Event> {
  static void Parse(JsonValue j, LoadContext& ctx, const std::string& p, Event& out);
  static void Remap(Event& e, const CloneMap& m);
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void Parse(JsonValue j, LoadContext& ctx, const std::string& p, std::vector<T>& out) {
    if (!j.IsArray()) ctx.Fail(p, "expected a list");
    // Clearing before the resize makes every element start from its default value, so nothing of
    // the old list shows through. Element paths add the index, such as "/2" for the third.
    out.clear();
    out.resize(j.Size());
    for (uint32_t i = 0; i < j.Size(); ++i)
      FieldCodec<T>::Parse(j[i], ctx, p + "/" + std::to_string(i), out[i]);
  }
  // Exists only if the element codec has a Remap, so a list of numbers gets no remap function
  // while a list of references does. Nested lists work the same way.
  static void Remap(std::vector<T>& v, const CloneMap& m) requires requires(T& t) {
    FieldCodec<T>::Remap(t, m);
  }
  {
    for (auto& e : v) FieldCodec<T>::Remap(e, m);
  }
};

// ---- registration -------------------------------------------------------------------

template <class T>
class KindBuilder {
 public:
  // Keeps a reference to a description owned by the registry, so finish with a builder before
  // registering the same kind again.
  explicit KindBuilder(ComponentInfo& info) : info_(info) {}

  // B may be a base of T, which lets a kind register members it inherits. The member pointer is
  // captured by value and applied to whichever component is passed in.
  template <class M, class B>
  requires std::is_base_of_v<B, T> KindBuilder& Field(std::string name, M B::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.parse = [member](Component& c, JsonValue j, LoadContext& ctx, const std::string& p) {
      FieldCodec<M>::Parse(j, ctx, p, static_cast<T&>(c).*member);
    };
    if constexpr (requires(M & m, const CloneMap& map) { FieldCodec<M>::Remap(m, map); }) {
      f.remap = [member](Component& c, const CloneMap& m) {
        FieldCodec<M>::Remap(static_cast<T&>(c).*member, m);
      };
    }
    if constexpr (requires(const M& m) { FieldCodec<M>::Target(m); }) {
      f.refTarget = [member](const Component& c) {
        return FieldCodec<M>::Target(static_cast<const T&>(c).*member);
      };
    }
    if constexpr (std::is_same_v<M, Event>) {
      // The pointer leads into the component itself and is valid only as long as that component
      // lives.
      f.event = [member](const Component& c) { return &(static_cast<const T&>(c).*member); };
    }
    // Types that cannot be assigned leave `copy` empty.
    if constexpr (std::is_copy_assignable_v<M>) {
      f.copy = [member](Component& to, const Component& from) {
        static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
      };
    }
    // z of a 3D point is left alone.
    if constexpr (std::is_same_v<M, Vec2> || std::is_same_v<M, Vec3>) {
      f.shift = [member](Component& c, Vec2 d) {
        M& v = static_cast<T&>(c).*member;
        v.x += d.x;
        v.y += d.y;
      };
    }
    // A repeated name replaces the earlier entry in its place, keeping field order and avoiding
    // duplicates.
    for (auto& old : info_.fields)
      if (old.name == f.name) return old = std::move(f), *this;
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // Accepts non-const member functions returning void, including inherited ones. Decaying each
  // parameter type makes `const std::string&` use ArgCodec<std::string>.
  template <class B, class... P>
  requires std::is_base_of_v<B, T> KindBuilder& Op(std::string name, void (B::*fn)(P...)) {
    OpInfo op;
    op.name = std::move(name);
    (op.params.push_back(&ArgCodec<std::decay_t<P>>::Parse), ...);
    op.invoke = [fn](Component& c, const std::vector<ArgValue>& args) {
      Call(static_cast<T&>(c), fn, args, std::index_sequence_for<P...>{});
    };
    for (auto& old : info_.ops)
      if (old.name == op.name) return old = std::move(op), *this;
    info_.ops.push_back(std::move(op));
    return *this;
  }

 private:
  template <class B, class... P, size_t... I>
  static void Call(T& self, void (B::*fn)(P...), const std::vector<ArgValue>& args,
                   std::index_sequence<I...>) {
    // Stands in for arguments that were not given: calling f(int, const std::string&) with just
    // {2.0} runs f(2, "").
    static const ArgValue none;
    (self.*fn)(ArgCodec<std::decay_t<P>>::From(I < args.size() ? args[I] : none)...);
  }
  ComponentInfo& info_;
};

class Registry {
 public:
  static Registry& Get();

  /// Registers the kind `kind` for the C++ type T; registering it again starts its
  /// description afresh. A kind name stands for one C++ type.
  template <class T>
  KindBuilder<T> Kind(std::string kind) {
    ComponentInfo& info = Slot(kind, typeid(T));
    // Needs T to be default constructible; configured values are parsed into the component
    // afterwards.
    info.create = [] { return std::make_unique<T>(); };
    return KindBuilder<T>(info);
  }

  /// Registers the names of an enumeration's values.
  template <class E>
  void Enum(std::vector<std::pair<std::string, E>> names) {
    // Replaces the whole table, so pass all the names in one call.
    EnumNames<E>::table() = std::move(names);
  }

  const ComponentInfo* Find(std::string_view kind) const;
  const ComponentInfo* Find(std::type_index type) const;
  std::vector<const ComponentInfo*> All() const;

 private:
  ComponentInfo& Slot(const std::string& kind, std::type_index type);
  // Owns the descriptions. std::less<> allows lookup by string_view without building a string.
  std::map<std::string, std::unique_ptr<ComponentInfo>, std::less<>> byName_;
  // Points into byName_ and owns nothing.
  std::map<std::type_index, ComponentInfo*> byType_;
};

/// The first component of the registered kind `kind` on `object`, or nullptr.
Component* FindComponentOfKind(const Object& object, const ComponentInfo& kind);

}  // namespace pw
