/*
 * Compares the game's JSON reader with nlohmann::json, which serves as the reference.
 * JsonDisagreement parses the text with nlohmann first, then checks both ParseFast and Parse
 * against that outcome. Rejected text must be rejected by both, and accepted text is handed to
 * Difference, which walks the two trees side by side. Results are strings: empty means agreement,
 * anything else describes the mismatch.
 */
#pragma once
// The flat document against nlohmann::json on one text: both accept it or both reject it
// (with the same message), and what they accept reads the same, value for value. The
// differential fuzzer and the corpus test share this check.

#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/json_doc.hpp"

namespace pw::test {

namespace json_agreement {

using Json = nlohmann::json;

inline const char* TypeName(JsonDoc::Type t) {
  switch (t) {
    case JsonDoc::Type::Null:
      return "null";
    case JsonDoc::Type::Boolean:
      return "a boolean";
    case JsonDoc::Type::Unsigned:
      return "an unsigned integer";
    case JsonDoc::Type::Integer:
      return "a signed integer";
    case JsonDoc::Type::Float:
      return "a floating-point number";
    case JsonDoc::Type::String:
      return "a string";
    case JsonDoc::Type::Array:
      return "an array";
    case JsonDoc::Type::Object:
      return "an object";
  }
  // Reached only for a value outside the cases above; with no default in the switch, compilers can
  // warn when a new type is not handled.
  return "?";
}

/// "" when `doc` holds the values of `json`, else the JSON path where they first differ.
/// Walks with a list instead of recursion: fuzz inputs nest thousands deep.
inline std::string Difference(const Json& json, const JsonDoc& doc) {
  using T = JsonDoc::Type;
  using V = Json::value_t;
  // One pair of values still to compare. The pointer leads into the caller's tree, which is not
  // changed during the walk, so it stays valid.
  struct Pair {
    const Json* json;
    JsonDoc::Id id;
    std::string path;
  };
  // The root's path is empty so that children read "/a/1" for the second element of member a; only
  // in messages is the root written as "/".
  std::vector<Pair> todo{{&json, JsonDoc::root(), ""}};
  while (!todo.empty()) {
    // Moved out before the pop: the pushes below can reallocate the list, which would leave a
    // reference to its last entry dangling.
    Pair p = std::move(todo.back());
    todo.pop_back();
    const Json& j = *p.json;
    const JsonDoc::Id id = p.id;
    const std::string at = p.path.empty() ? "/" : p.path;
    auto expect = [&](T type) { return doc.type(id) == type; };
    const std::string wrong = at + ": nlohmann reads " + std::string(j.type_name()) +
                              ", the document " + TypeName(doc.type(id));
    switch (j.type()) {
      case V::null:
        if (!expect(T::Null)) return wrong;
        break;
      case V::boolean:
        if (!expect(T::Boolean)) return wrong;
        if (doc.Bool(id) != j.get<bool>()) return at + ": another boolean";
        break;
      // nlohmann reads 5 as unsigned and -5 as signed. The document must make the same
      // distinction, not just hold an equal number.
      case V::number_unsigned:
        if (!expect(T::Unsigned)) return wrong;
        if (doc.Number<uint64_t>(id) != j.get<uint64_t>()) return at + ": another number";
        break;
      case V::number_integer:
        if (!expect(T::Integer)) return wrong;
        if (doc.Number<int64_t>(id) != j.get<int64_t>()) return at + ": another number";
        break;
      case V::number_float: {
        if (!expect(T::Float)) return wrong;
        // Bit for bit: -0.0 is not 0.0.
        const double a = doc.Number<double>(id), b = j.get<double>();
        if (std::memcmp(&a, &b, sizeof a) != 0) return at + ": another number";
        break;
      }
      case V::string:
        if (!expect(T::String)) return wrong;
        if (doc.String(id) != j.get_ref<const std::string&>()) return at + ": another string";
        break;
      case V::array:
        if (!expect(T::Array)) return wrong;
        if (doc.Size(id) != j.size()) return at + ": another number of elements";
        // The sizes are equal by now, so both lookups stay in range. The list is taken from its
        // end, so later elements are compared first: [1,2] against [3,4] reports "/1".
        for (uint32_t i = 0; i < doc.Size(id); ++i)
          todo.push_back({&j[i], doc.At(id, i), p.path + "/" + std::to_string(i)});
        break;
      case V::object: {
        if (!expect(T::Object)) return wrong;
        // Must come before the loop: equal sizes keep `member` from running past the end.
        if (doc.Size(id) != j.size()) return at + ": another number of members";
        // Both in key order.
        auto member = j.get_ref<const Json::object_t&>().begin();
        // nlohmann's default object is a sorted map, so the two can be stepped through together,
        // provided the document lists its members in the same order.
        for (const JsonDoc::Member& m : doc.Members(id)) {
          if (m.key != member->first) return at + ": member '" + member->first + "' missing";
          todo.push_back({&member->second, m.value, p.path + "/" + member->first});
          ++member;
        }
        break;
      }
      // Leaves the binary and discarded kinds, which a successful parse of JSON text does not
      // produce.
      default:
        return at + ": nlohmann made a " + std::string(j.type_name()) + " from text";
    }
  }
  return "";
}

}  // namespace json_agreement

/// "" when the flat document and nlohmann::json agree on `text`, else how they differ.
inline std::string JsonDisagreement(std::string_view text) {
  using json_agreement::Json;
  // Stays empty when nlohmann throws; `error` then holds its message.
  std::optional<Json> expected;
  std::string error;
  try {
    expected = Json::parse(text);
  } catch (const Json::exception& e) {
    error = e.what();
  }
  const std::optional<JsonDoc> fast = JsonDoc::ParseFast(text);
  if (!expected) {
    // ParseFast reports a refusal only by returning nothing, so there is no message to compare;
    // that is left to Parse.
    if (fast) return "the fast parser accepts what nlohmann rejects: " + error;
    try {
      JsonDoc::Parse(text);
      // Reached only if Parse did not throw.
      return "Parse accepts what nlohmann rejects: " + error;
    } catch (const JsonDoc::ParseError& e) {
      // Compares the text, since `error` is a std::string: the two messages must match word for
      // word.
      if (e.what() != error)
        return "Parse fails with '" + std::string(e.what()) + "', not '" + error + "'";
    }
    return "";
  }
  if (fast) {
    std::string d = json_agreement::Difference(*expected, *fast);
    if (!d.empty()) return "the fast parser reads another value at " + d;
  } else {
    return "the fast parser rejects what nlohmann accepts";
  }
  // Parse is compared on its own as well, so agreement of the fast parser alone is not enough.
  try {
    const JsonDoc doc = JsonDoc::Parse(text);
    std::string d = json_agreement::Difference(*expected, doc);
    if (!d.empty()) return "Parse reads another value at " + d;
  } catch (const JsonDoc::ParseError& e) {
    return std::string("Parse rejects what nlohmann accepts: ") + e.what();
  }
  return "";
}

}  // namespace pw::test
