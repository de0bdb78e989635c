#pragma once
// A read-only JSON document for scene and catalogue files.
//
// nlohmann::json gives every object a map node per key and every string its own heap
// block; a scene of thousands of objects spends most of its load making and freeing them.
// This document keeps all values in a few flat arrays and strings as views into its own
// copy of the text. It accepts exactly the JSON that nlohmann::json::parse accepts and
// reads the same values from it: object members sorted by key with the last of duplicate
// keys kept (what a std::map-based nlohmann object holds), integers kept apart from
// floating-point numbers. Text that the fast parser does not take is handed to nlohmann,
// so a bad file fails with nlohmann's own message. Field codecs still read
// nlohmann::json: ToJson makes that value for one node.

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace pw {

class JsonDoc {
 public:
  using Json = nlohmann::json;
  /// A node of the document; the root is 0.
  using Id = uint32_t;
  enum class Type : uint8_t {
    Null,
    Boolean,
    Unsigned,
    Integer,
    Float,
    String,
    Array,
    Object,
    Other
  };
  struct Member {
    std::string_view key;
    Id value;
  };

  JsonDoc();
  JsonDoc(JsonDoc&&) noexcept;
  JsonDoc& operator=(JsonDoc&&) noexcept;
  ~JsonDoc();

  /// Parses `text`; throws Json::parse_error where Json::parse(text) throws.
  static JsonDoc Parse(std::string_view text);
  /// The same values as `json`, whose strings it refers to: `json` must outlive it.
  static JsonDoc From(const Json& json);

  static constexpr Id root() { return 0; }
  bool empty() const { return values_.empty(); }

  Type type(Id id) const { return values_[id].type; }
  bool IsNull(Id id) const { return type(id) == Type::Null; }
  bool IsBool(Id id) const { return type(id) == Type::Boolean; }
  bool IsNumber(Id id) const {
    Type t = type(id);
    return t == Type::Unsigned || t == Type::Integer || t == Type::Float;
  }
  bool IsInteger(Id id) const { return type(id) == Type::Unsigned || type(id) == Type::Integer; }
  bool IsString(Id id) const { return type(id) == Type::String; }
  bool IsArray(Id id) const { return type(id) == Type::Array; }
  bool IsObject(Id id) const { return type(id) == Type::Object; }

  bool Bool(Id id) const { return values_[id].boolean; }
  /// A number converted as Json::get<T>() converts it.
  template <class T>
  T Number(Id id) const {
    const Value& v = values_[id];
    switch (v.type) {
      case Type::Unsigned:
        return static_cast<T>(v.u);
      case Type::Integer:
        return static_cast<T>(v.i);
      case Type::Float:
        return static_cast<T>(v.d);
      default:
        return T{};
    }
  }
  std::string_view String(Id id) const { return {values_[id].s, values_[id].size}; }

  /// Elements of an array or members of an object.
  uint32_t Size(Id id) const { return values_[id].size; }
  Id At(Id array, uint32_t i) const { return items_[values_[array].begin + i]; }
  /// Members of an object, sorted by key.
  std::span<const Member> Members(Id object) const {
    const Value& v = values_[object];
    return {members_.data() + v.begin, v.size};
  }
  /// The member's value, or nullptr when the object has no such key.
  const Id* Find(Id object, std::string_view key) const;

  /// The node as nlohmann::json, as Json::parse would have made it.
  Json ToJson(Id id) const;

 private:
  friend class JsonDocParser;
  friend class JsonDocBuilder;
  struct Value {
    Type type = Type::Null;
    bool boolean = false;
    uint32_t size = 0;  // string length, array elements, object members
    union {
      uint64_t u;
      int64_t i;
      double d;
      const char* s;
      uint32_t begin;     // first entry in items_ or members_
      const Json* other;  // binary values of a document made From a Json
    };
    Value() : u(0) {}
  };
  Json Scalar(const Value& v) const;

  std::vector<Value> values_;
  std::vector<Id> items_;
  std::vector<Member> members_;
  // The parsed text and the strings that needed unescaping; views point into these.
  std::unique_ptr<char[]> text_;
  std::unique_ptr<char[]> unescaped_;
  // What nlohmann parsed where the fast parser gave up; strings point into it.
  std::unique_ptr<Json> fallback_;
};

}  // namespace pw
