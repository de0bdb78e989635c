#pragma once
// A read-only JSON document for scene and catalogue files, and what their field and
// argument readers read.
//
// nlohmann::json gives every object a map node per key and every string its own heap
// block; a scene of thousands of objects spends most of its load making and freeing them.
// This document keeps all values in a few flat arrays and strings as views into its own
// copy of the text. It accepts exactly the JSON that nlohmann::json::parse accepts and
// reads the same values from it: object members sorted by key with the last of duplicate
// keys kept (what a std::map-based nlohmann object holds), integers kept apart from
// floating-point numbers, numbers beyond a double's range read with strtod as nlohmann
// reads them, text after a NUL byte ignored. Text that the fast parser does not take is
// handed to nlohmann, so a bad file fails with nlohmann's own message. The differential
// fuzzer (fuzz/fuzz_json.cpp) holds the two parsers to that promise.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace pw {

class JsonDoc {
 public:
  /// Text that is not JSON; the message is nlohmann::json's, with line and column.
  struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
  };
  /// A node of the document; the root is 0.
  using Id = uint32_t;
  enum class Type : uint8_t { Null, Boolean, Unsigned, Integer, Float, String, Array, Object };
  struct Member {
    std::string_view key;
    Id value;
  };

  JsonDoc();
  JsonDoc(JsonDoc&&) noexcept;
  JsonDoc& operator=(JsonDoc&&) noexcept;
  ~JsonDoc();

  /// Parses `text`; throws ParseError where nlohmann::json::parse(text) throws.
  static JsonDoc Parse(std::string_view text);
  /// The fast parser alone: nothing where Parse asks nlohmann. For the tests.
  static std::optional<JsonDoc> ParseFast(std::string_view text);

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
  /// A number converted as nlohmann::json::get<T>() converts it (0 for other types).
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
      uint32_t begin;  // first entry in items_ or members_
    };
    Value() : u(0) {}
  };

  std::vector<Value> values_;
  std::vector<Id> items_;
  std::vector<Member> members_;
  // The parsed text and the strings that needed unescaping; views point into these.
  std::unique_ptr<char[]> text_;
  std::unique_ptr<char[]> unescaped_;
  // What nlohmann parsed where the fast parser gave up; strings point into it.
  std::shared_ptr<const void> fallback_;
};

/// One value of a JsonDoc, as field and argument readers see it. The document must outlive
/// it.
class JsonValue {
 public:
  using Id = JsonDoc::Id;
  using Type = JsonDoc::Type;
  JsonValue(const JsonDoc& doc, Id id) : doc_(&doc), id_(id) {}

  Type type() const { return doc_->type(id_); }
  bool IsNull() const { return doc_->IsNull(id_); }
  bool IsBool() const { return doc_->IsBool(id_); }
  bool IsNumber() const { return doc_->IsNumber(id_); }
  bool IsInteger() const { return doc_->IsInteger(id_); }
  bool IsString() const { return doc_->IsString(id_); }
  bool IsArray() const { return doc_->IsArray(id_); }
  bool IsObject() const { return doc_->IsObject(id_); }

  bool Bool() const { return doc_->Bool(id_); }
  template <class T>
  T Number() const {
    return doc_->Number<T>(id_);
  }
  std::string_view String() const { return doc_->String(id_); }

  /// Elements of an array or members of an object.
  uint32_t Size() const { return doc_->Size(id_); }
  JsonValue operator[](uint32_t i) const { return {*doc_, doc_->At(id_, i)}; }
  /// Members of an object, sorted by key.
  std::span<const JsonDoc::Member> Members() const { return doc_->Members(id_); }
  /// The member's value, or nothing when the object has no such key.
  std::optional<JsonValue> Find(std::string_view key) const {
    const Id* v = doc_->Find(id_, key);
    return v ? std::optional<JsonValue>(JsonValue(*doc_, *v)) : std::nullopt;
  }

 private:
  const JsonDoc* doc_;
  Id id_;
};

}  // namespace pw
