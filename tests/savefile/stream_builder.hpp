#pragma once
// A small hand builder for save streams, written from the record layout independently of
// the game's writer, so that tests can state expected bytes and craft odd or broken files.

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pwtest {

inline constexpr std::string_view kLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view kLS =
    "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, "
    "Culture=neutral, PublicKeyToken=b77a5c561934e089]]";
inline constexpr std::string_view kLF =
    "System.Collections.Generic.List`1[[System.Single, mscorlib, Version=4.0.0.0, "
    "Culture=neutral, PublicKeyToken=b77a5c561934e089]]";

/// One member of a class record: its name, binary type and the raw bytes of its
/// additional info.
struct Member {
  std::string name;
  std::uint8_t type;
  std::string info;
};

inline std::string Prefix(std::size_t n) {
  std::string out;
  do {
    std::uint8_t b = n & 0x7F;
    n >>= 7;
    if (n) b |= 0x80;
    out.push_back(static_cast<char>(b));
  } while (n);
  return out;
}

inline Member TextListMember(std::string name, std::string_view cls = kLS) {
  return {std::move(name), 3, Prefix(cls.size()) + std::string(cls)};
}
inline Member FloatListMember(std::string name, std::string_view cls = kLF) {
  return {std::move(name), 3, Prefix(cls.size()) + std::string(cls)};
}
inline Member TextMember(std::string name) {
  return {std::move(name), 1, ""};
}
inline Member PrimitiveMember(std::string name, std::uint8_t primitive) {
  return {std::move(name), 0, std::string(1, static_cast<char>(primitive))};
}

/// The ten members of a doll record in declaration order.
inline std::vector<Member> SaveMembers() {
  return {TextListMember("savedItemStr"),      FloatListMember("savedHueFlt"),
          FloatListMember("savedSatFlt"),      FloatListMember("savedBrightFlt"),
          FloatListMember("savedContrastFlt"), TextMember("charactername"),
          TextMember("characterjob"),          TextMember("characterbio"),
          TextMember("characterzodiac"),       TextMember("posetype")};
}

/// The three members of a list; `items` is 6 (texts) or 7 (floats).
inline std::vector<Member> ListMembers(bool texts) {
  return {{"_items", static_cast<std::uint8_t>(texts ? 6 : 7), texts ? "" : "\x0B"},
          PrimitiveMember("_size", 8),
          PrimitiveMember("_version", 8)};
}

struct Stream {
  std::string b;

  Stream& U8(int v) {
    b.push_back(static_cast<char>(v));
    return *this;
  }
  Stream& I32(std::int64_t v) {
    auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) U8((u >> (8 * i)) & 0xFF);
    return *this;
  }
  Stream& Bits(std::uint32_t bits) { return I32(bits); }
  Stream& F32(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, 4);
    return Bits(bits);
  }
  Stream& Raw(std::string_view s) {
    b.append(s);
    return *this;
  }
  Stream& Text(std::string_view s) { return Raw(Prefix(s.size())).Raw(s); }

  Stream& Header(std::int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
  Stream& Library(std::int32_t id = 2, std::string_view name = kLibrary) {
    return U8(12).I32(id).Text(name);
  }
  Stream& Str(std::int32_t id, std::string_view s) { return U8(6).I32(id).Text(s); }
  Stream& Ref(std::int32_t id) { return U8(9).I32(id); }
  Stream& Null() { return U8(10); }
  Stream& Nulls256(int n) { return U8(13).U8(n); }
  Stream& NullsMany(std::int64_t n) { return U8(14).I32(n); }
  Stream& End() { return U8(11); }

  /// ClassWithMembersAndTypes when `library` is given, SystemClassWithMembersAndTypes
  /// otherwise. Member values follow separately.
  Stream& Class(std::int32_t id, std::string_view name, const std::vector<Member>& members,
                std::optional<std::int32_t> library = std::nullopt) {
    U8(library ? 5 : 4).I32(id).Text(name).I32(static_cast<std::int32_t>(members.size()));
    for (const auto& m : members) Text(m.name);
    for (const auto& m : members) U8(m.type);
    for (const auto& m : members) Raw(m.info);
    if (library) I32(*library);
    return *this;
  }
  Stream& ClassWithId(std::int32_t id, std::int32_t metadata) {
    return U8(1).I32(id).I32(metadata);
  }

  /// A list record with its values: reference to the backing array, _size, _version.
  Stream& TextList(std::int32_t id, std::int32_t items, std::int32_t size,
                   std::string_view cls = kLS) {
    return Class(id, cls, ListMembers(true)).Ref(items).I32(size).I32(size);
  }
  Stream& FloatList(std::int32_t id, std::int32_t items, std::int32_t size,
                    std::string_view cls = kLF) {
    return Class(id, cls, ListMembers(false)).Ref(items).I32(size).I32(size);
  }
  Stream& FloatListWithId(std::int32_t id, std::int32_t metadata, std::int32_t items,
                          std::int32_t size) {
    return ClassWithId(id, metadata).Ref(items).I32(size).I32(size);
  }

  Stream& StringArray(std::int32_t id, std::int64_t length) { return U8(17).I32(id).I32(length); }
  /// An ArraySinglePrimitive of Single values, padded with zeros to `capacity`.
  Stream& FloatArray(std::int32_t id, const std::vector<float>& values, std::size_t capacity = 0) {
    if (capacity < values.size()) capacity = values.size();
    U8(15).I32(id).I32(static_cast<std::int64_t>(capacity)).U8(11);
    for (float v : values) F32(v);
    for (std::size_t i = values.size(); i < capacity; ++i) F32(0.0f);
    return *this;
  }

  /// Header, library and the `Save` class record (id 1) without its values.
  Stream& SaveHead(const std::vector<Member>& members = SaveMembers()) {
    return Header().Library().Class(1, "Save", members, 2);
  }
  /// The five texts as the game writes them, ids 8 to 12.
  Stream& Texts(std::string_view name = "", std::string_view job = "", std::string_view bio = "",
                std::string_view zodiac = "", std::string_view pose = "girl1") {
    return Str(8, name).Str(9, job).Str(10, bio).Str(11, zodiac).Str(12, pose);
  }
  /// Lists 3 to 7 and their arrays for the single name "a" with colours (0, .5, .5, .5),
  /// then MessageEnd unless `end` is false: everything after the record's values.
  Stream& OneItemTail(bool end = true) {
    TextList(3, 13, 1).FloatList(4, 14, 1);
    FloatListWithId(5, 4, 15, 1).FloatListWithId(6, 4, 16, 1).FloatListWithId(7, 4, 17, 1);
    StringArray(13, 4).Str(18, "a").Nulls256(3);
    FloatArray(14, {0.0f}, 4).FloatArray(15, {0.5f}, 4).FloatArray(16, {0.5f}, 4);
    FloatArray(17, {0.5f}, 4);
    return end ? End() : *this;
  }
  /// The whole one-item stream the game writes.
  Stream& OneItemDoll() {
    SaveHead();
    for (int id = 3; id <= 7; ++id) Ref(id);
    return Texts().OneItemTail();
  }
};

}  // namespace pwtest
