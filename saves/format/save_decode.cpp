// Reading a saved doll. The stream is read in one pass into flat tables (objects, member
// values, array elements) and checked as a whole before any of it becomes a record, so a
// file is never read in part.
//
// Hostile input: every count and length is checked against the bytes left before anything
// is sized by it; string arrays are kept sparse, so a run of nulls cannot inflate memory;
// objects written inside other objects are tracked on an explicit stack with a fixed
// depth; the record is taken apart along a fixed path (record, list, array, text), so
// references that form cycles are never followed around. Everything the tables hold is
// bounded by a small multiple of the input size.
//
// Beyond the forms the game and other MS-NRBF writers produce for a doll, the reader:
// - accepts objects written in place of a member value (as writers do for structs),
//   BinaryLibrary records before any object, and unknown members of any binary type whose
//   values it can skip;
// - accepts list classes by their element type, whatever library or version their name
//   carries, as long as they have `_items` and an Int32 `_size`;
// - lets a ClassWithId name any earlier object of a class, whose class it then shares;
// - ignores the header's version fields and anything after MessageEnd;
// - turns invalid UTF-8 in texts into U+FFFD, as the runtime's own decoder does;
// - reads a null name as an empty name, which names no item, so the lists stay aligned;
// - rejects a record whose texts would take more than kExpansion times the file's size
//   (one long text referenced over and over, or long runs of null names), variable-size
//   primitives (Char, Decimal), a class declaring one of the members it reads twice, and
//   a class whose LibraryId names no earlier library.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "saves/format/nrbf.hpp"
#include "saves/format/save_file.hpp"

namespace pw::saves {
namespace {

using namespace nrbf;

constexpr std::size_t kMaxDepth = 64;
constexpr std::size_t kExpansion = 8;
constexpr std::uint32_t kNoObject = 0xFFFFFFFF;

const char* RecordName(std::uint8_t type) {
  switch (type) {
    case kSerializedStreamHeader:
      return "SerializationHeaderRecord";
    case kClassWithId:
      return "ClassWithId";
    case kSystemClassWithMembersAndTypes:
      return "SystemClassWithMembersAndTypes";
    case kClassWithMembersAndTypes:
      return "ClassWithMembersAndTypes";
    case kBinaryObjectString:
      return "BinaryObjectString";
    case kMemberReference:
      return "MemberReference";
    case kObjectNull:
      return "ObjectNull";
    case kMessageEnd:
      return "MessageEnd";
    case kBinaryLibrary:
      return "BinaryLibrary";
    case kObjectNullMultiple256:
      return "ObjectNullMultiple256";
    case kObjectNullMultiple:
      return "ObjectNullMultiple";
    case kArraySinglePrimitive:
      return "ArraySinglePrimitive";
    case kArraySingleString:
      return "ArraySingleString";
    default:
      return nullptr;
  }
}

// Size in the stream of a primitive value, or 0 for a type the reader does not take.
std::size_t PrimitiveSize(std::uint8_t type) {
  switch (type) {
    case kBoolean:
    case kByte:
    case kSByte:
      return 1;
    case kInt16:
    case kUInt16:
      return 2;
    case kInt32:
    case kUInt32:
    case kSingle:
      return 4;
    case kDouble:
    case kInt64:
    case kUInt64:
    case kTimeSpan:
    case kDateTime:
      return 8;
    default:
      return 0;
  }
}

std::uint32_t LoadU32(const char* p) {
  auto b = [p](int i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(p[i])); };
  return b(0) | (b(1) << 8) | (b(2) << 16) | (b(3) << 24);
}

// Invalid sequences become U+FFFD, one per maximal ill-formed subpart.
void AppendUtf8(std::string& out, std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) ++i;
  if (i == s.size()) {
    out.append(s);
    return;
  }
  out.append(s.substr(0, i));
  auto at = [&s](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  while (i < s.size()) {
    const unsigned char b = at(i);
    if (b < 0x80) {
      out.push_back(static_cast<char>(b));
      ++i;
      continue;
    }
    std::size_t need = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // range of the first continuation byte
    if (b >= 0xC2 && b <= 0xDF) {
      need = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
      need = 2;
      if (b == 0xE0) lo = 0xA0;
      if (b == 0xED) hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      need = 3;
      if (b == 0xF0) lo = 0x90;
      if (b == 0xF4) hi = 0x8F;
    }
    std::size_t k = 1;
    if (need != 0) {
      for (; k <= need && i + k < s.size(); ++k) {
        const unsigned char c = at(i + k);
        const bool ok = k == 1 ? (c >= lo && c <= hi) : (c >= 0x80 && c <= 0xBF);
        if (!ok) break;
      }
    }
    if (need != 0 && k == need + 1) {
      out.append(s.substr(i, k));
    } else {
      out.append("\xEF\xBF\xBD");
    }
    i += k;
  }
}

// A class's members live in the decoder's member tables, from `first` on.
struct ClassInfo {
  std::string_view name;
  std::uint32_t first = 0;
  std::uint32_t count = 0;
};

// Ids of classes and libraries: a real stream has a handful, so a short list serves, and a
// hash map takes over only when a stream holds many.
template <typename V>
class IdMap {
 public:
  IdMap() { few_.reserve(kFew); }

  const V* Find(std::int32_t id) const {
    for (const auto& [key, value] : few_) {
      if (key == id) return &value;
    }
    if (many_.empty()) return nullptr;
    auto it = many_.find(id);
    return it == many_.end() ? nullptr : &it->second;
  }

  // False when the id is there already.
  bool Insert(std::int32_t id, V value) {
    if (Find(id) != nullptr) return false;
    if (few_.size() < kFew) {
      few_.emplace_back(id, value);
    } else {
      many_.emplace(id, value);
    }
    return true;
  }

 private:
  static constexpr std::size_t kFew = 16;
  std::vector<std::pair<std::int32_t, V>> few_;
  std::unordered_map<std::int32_t, V> many_;
};

enum class ValueKind : std::uint8_t { kNull, kPrimitive, kReference };

struct Value {
  ValueKind kind = ValueKind::kNull;
  std::uint8_t primitive = 0;
  std::int32_t id = 0;       // kReference
  std::uint32_t offset = 0;  // where the value or its record starts
};

enum class ObjectKind : std::uint8_t { kString, kClass, kStringArray, kPrimitiveArray };

struct Object {
  ObjectKind kind;
  std::uint8_t primitive = 0;  // kPrimitiveArray
  std::int32_t id = 0;
  std::uint32_t offset = 0;      // start of its record
  std::uint32_t data = 0;        // kString: text bytes; kPrimitiveArray: raw values
  std::uint32_t length = 0;      // kString: bytes; arrays: element count
  std::uint32_t classIndex = 0;  // kClass
  std::uint32_t first = 0;       // kClass: first value; kStringArray: first element
  std::uint32_t count = 0;       // kStringArray: non-null elements stored
};

// A non-null entry of a string array; null entries are not stored.
struct Element {
  std::uint32_t index;
  Value value;
};

struct Frame {
  std::uint32_t object;
  std::uint32_t next;
  std::uint32_t end;
};

enum class Context { kTop, kMember, kElement };

class Decoder {
 public:
  explicit Decoder(std::string_view in) : in_(in) {
    // Enough for a well-dressed doll without regrowing.
    objects_.reserve(64);
    values_.reserve(64);
    elements_.reserve(64);
    classes_.reserve(8);
    memberNames_.reserve(32);
    binaryTypes_.reserve(32);
    primitiveTypes_.reserve(32);
    stack_.reserve(8);
  }

  ReadResult Run() {
    ReadResult result;
    Save record;
    if (ReadStream() && Resolve() && Extract(record)) {
      result.record = std::move(record);
    } else {
      result.error = std::move(error_);
    }
    return result;
  }

 private:
  std::size_t Left() const { return in_.size() - pos_; }

  bool Fail(std::string reason, std::size_t offset) {
    error_.reason = std::move(reason);
    error_.offset = offset;
    return false;
  }

  bool Need(std::size_t n, const char* what) {
    if (Left() >= n) return true;
    return Fail(std::string("the file ends inside ") + what, pos_);
  }

  bool ReadU8(std::uint8_t& v, const char* what) {
    if (!Need(1, what)) return false;
    v = static_cast<unsigned char>(in_[pos_++]);
    return true;
  }

  bool ReadI32(std::int32_t& v, const char* what) {
    if (!Need(4, what)) return false;
    v = static_cast<std::int32_t>(LoadU32(in_.data() + pos_));
    pos_ += 4;
    return true;
  }

  bool ReadCount(std::int32_t& v, const char* what) {
    const std::size_t at = pos_;
    if (!ReadI32(v, what)) return false;
    if (v < 0) return Fail(std::string("negative ") + what + " " + std::to_string(v), at);
    return true;
  }

  bool ReadText(std::string_view& s, const char* what) {
    const std::size_t at = pos_;
    std::uint32_t length = 0;
    if (Left() != 0 && static_cast<unsigned char>(in_[pos_]) < 0x80) {
      // Most texts are shorter than 128 bytes: a one-byte prefix.
      length = static_cast<unsigned char>(in_[pos_++]);
    } else {
      for (int i = 0;; ++i) {
        std::uint8_t b;
        if (!ReadU8(b, what)) return false;
        if (i == 4) {
          if (b & 0x80)
            return Fail(std::string("length prefix of ") + what + " is longer than 5 bytes", at);
          if (b > 7) return Fail(std::string("length of ") + what + " is too large", at);
        }
        length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
        if (!(b & 0x80)) break;
      }
    }
    if (length > Left()) {
      return Fail(std::string("length ") + std::to_string(length) + " of " + what +
                      " is more than the " + std::to_string(Left()) + " bytes left",
                  at);
    }
    s = in_.substr(pos_, length);
    pos_ += length;
    return true;
  }

  bool ReadRecordType(std::uint8_t& type) {
    const std::size_t at = pos_;
    if (Left() == 0) return Fail("the file ends before MessageEnd", pos_);
    type = static_cast<unsigned char>(in_[pos_++]);
    if (RecordName(type) == nullptr) {
      return Fail("unknown record type " + std::to_string(type), at);
    }
    return true;
  }

  bool AddObject(const Object& object) {
    if (object.id == 0) return Fail("object id 0", object.offset);
    objects_.push_back(object);
    return true;
  }

  bool Push(std::uint32_t object, std::uint32_t end) {
    if (stack_.size() >= kMaxDepth) {
      return Fail("objects are nested more than " + std::to_string(kMaxDepth) + " deep",
                  objects_[object].offset);
    }
    stack_.push_back({object, 0, end});
    return true;
  }

  bool ReadStream() {
    if (in_.empty()) return Fail("the file is empty", 0);
    if (static_cast<std::uint8_t>(in_[0]) != kSerializedStreamHeader) {
      return Fail("the file does not begin with a stream header", 0);
    }
    if (in_.size() > 0xFFFFFFFFu) return Fail("the file is too large", 0);
    pos_ = 1;
    if (!ReadI32(rootId_, "the stream header") || !Need(12, "the stream header")) return false;
    pos_ += 12;  // header id and version: nothing depends on them

    for (;;) {
      if (stack_.empty()) {
        bool done = false;
        if (!ReadTopLevel(done)) return false;
        if (done) return true;
        continue;
      }
      Frame& frame = stack_.back();
      if (frame.next == frame.end) {
        stack_.pop_back();
        continue;
      }
      const Object& object = objects_[frame.object];
      bool ok = object.kind == ObjectKind::kClass ? ReadMember(frame) : ReadElement(frame);
      if (!ok) return false;
    }
  }

  bool ReadTopLevel(bool& done) {
    for (;;) {
      const std::size_t at = pos_;
      std::uint8_t type;
      if (!ReadRecordType(type)) return false;
      if (type == kBinaryLibrary) {
        if (!ReadLibrary(at)) return false;
        continue;
      }
      if (type == kMessageEnd) {
        done = true;
        return true;
      }
      Value ignored;
      return ReadObject(type, at, Context::kTop, ignored);
    }
  }

  bool ReadMember(Frame& frame) {
    const std::uint32_t objectIndex = frame.object;
    const std::uint32_t member = frame.next++;
    --pendingMembers_;
    const Object& object = objects_[objectIndex];
    const std::uint32_t m = classes_[object.classIndex].first + member;
    const std::uint32_t slot = object.first + member;
    // `frame` and `object` may move once a nested object is pushed; use indexes below.
    Value value;
    value.offset = static_cast<std::uint32_t>(pos_);
    if (binaryTypes_[m] == kPrimitive) {
      value.kind = ValueKind::kPrimitive;
      value.primitive = primitiveTypes_[m];
      if (!Need(PrimitiveSize(value.primitive), "a member value")) return false;
      pos_ += PrimitiveSize(value.primitive);
      values_[slot] = value;
      return true;
    }
    for (;;) {
      const std::size_t at = pos_;
      std::uint8_t type;
      if (!ReadRecordType(type)) return false;
      if (type == kBinaryLibrary) {
        if (!ReadLibrary(at)) return false;
        continue;
      }
      if (!ReadObject(type, at, Context::kMember, value)) return false;
      values_[slot] = value;
      return true;
    }
  }

  bool ReadElement(Frame& frame) {
    const std::size_t at = pos_;
    std::uint8_t type;
    if (!ReadRecordType(type)) return false;
    const std::uint32_t left = frame.end - frame.next;
    std::uint32_t nulls = 0;
    if (type == kObjectNull) {
      nulls = 1;
    } else if (type == kObjectNullMultiple256) {
      std::uint8_t n;
      if (!ReadU8(n, "a null run")) return false;
      nulls = n;
    } else if (type == kObjectNullMultiple) {
      std::int32_t n;
      if (!ReadCount(n, "null run")) return false;
      nulls = static_cast<std::uint32_t>(n);
    } else {
      const std::uint32_t arrayIndex = frame.object;
      const std::uint32_t index = frame.next++;
      Value value;
      if (!ReadObject(type, at, Context::kElement, value)) return false;
      elements_.push_back({index, value});
      ++objects_[arrayIndex].count;
      return true;
    }
    if (nulls > left) {
      return Fail("a run of " + std::to_string(nulls) + " nulls overruns its array, which has " +
                      std::to_string(left) + " entries left",
                  at);
    }
    frame.next += nulls;
    return true;
  }

  bool ReadLibrary(std::size_t at) {
    std::int32_t id;
    std::string_view name;
    if (!ReadI32(id, "a BinaryLibrary") || !ReadText(name, "a library name")) return false;
    if (!libraries_.Insert(id, true)) {
      return Fail("library id " + std::to_string(id) + " is used twice", at);
    }
    return true;
  }

  // Reads a record that stands for a value in `context`: an object (registered under its
  // id), or, for members and elements, a reference or a single null.
  bool ReadObject(std::uint8_t type, std::size_t at, Context context, Value& value) {
    value = Value{};
    value.offset = static_cast<std::uint32_t>(at);
    switch (type) {
      case kMemberReference:
        if (context == Context::kTop) break;
        value.kind = ValueKind::kReference;
        return ReadI32(value.id, "a MemberReference");
      case kObjectNull:
        if (context != Context::kMember) break;
        return true;
      case kBinaryObjectString:
        return ReadString(at, value);
      case kClassWithId:
      case kSystemClassWithMembersAndTypes:
      case kClassWithMembersAndTypes:
        if (context == Context::kElement) break;
        return ReadClass(type, at, value);
      case kArraySinglePrimitive:
        if (context == Context::kElement) break;
        return ReadPrimitiveArray(at, value);
      case kArraySingleString:
        if (context == Context::kElement) break;
        return ReadStringArray(at, value);
      default:
        break;
    }
    const char* where = context == Context::kTop      ? "at the top level of the stream"
                        : context == Context::kMember ? "as a member value"
                                                      : "in a string array";
    return Fail(std::string(RecordName(type)) + " cannot stand " + where, at);
  }

  bool ReadString(std::size_t at, Value& value) {
    Object object{ObjectKind::kString};
    object.offset = static_cast<std::uint32_t>(at);
    std::string_view text;
    if (!ReadI32(object.id, "a BinaryObjectString") || !ReadText(text, "a text")) return false;
    object.data = static_cast<std::uint32_t>(text.data() - in_.data());
    object.length = static_cast<std::uint32_t>(text.size());
    value.kind = ValueKind::kReference;
    value.id = object.id;
    return AddObject(object);
  }

  bool ReadPrimitiveArray(std::size_t at, Value& value) {
    Object object{ObjectKind::kPrimitiveArray};
    object.offset = static_cast<std::uint32_t>(at);
    std::int32_t length;
    if (!ReadI32(object.id, "an ArraySinglePrimitive") || !ReadCount(length, "array length") ||
        !ReadU8(object.primitive, "an ArraySinglePrimitive")) {
      return false;
    }
    const std::size_t size = PrimitiveSize(object.primitive);
    if (size == 0) {
      return Fail("unsupported primitive type " + std::to_string(object.primitive), pos_ - 1);
    }
    const std::size_t bytes = static_cast<std::size_t>(length) * size;
    if (bytes > Left()) {
      return Fail("array of " + std::to_string(length) + " values is longer than the " +
                      std::to_string(Left()) + " bytes left",
                  at);
    }
    object.data = static_cast<std::uint32_t>(pos_);
    object.length = static_cast<std::uint32_t>(length);
    pos_ += bytes;
    value.kind = ValueKind::kReference;
    value.id = object.id;
    return AddObject(object);
  }

  bool ReadStringArray(std::size_t at, Value& value) {
    Object object{ObjectKind::kStringArray};
    object.offset = static_cast<std::uint32_t>(at);
    std::int32_t length;
    if (!ReadI32(object.id, "an ArraySingleString") || !ReadCount(length, "array length")) {
      return false;
    }
    // Null runs let a short stream declare a long array, so the length is not checked
    // against the bytes left; entries are stored sparsely instead.
    object.length = static_cast<std::uint32_t>(length);
    object.first = static_cast<std::uint32_t>(elements_.size());
    value.kind = ValueKind::kReference;
    value.id = object.id;
    if (!AddObject(object)) return false;
    return Push(static_cast<std::uint32_t>(objects_.size() - 1), object.length);
  }

  bool ReadClass(std::uint8_t type, std::size_t at, Value& value) {
    Object object{ObjectKind::kClass};
    object.offset = static_cast<std::uint32_t>(at);
    if (!ReadI32(object.id, RecordName(type))) return false;
    if (type == kClassWithId) {
      const std::size_t metaAt = pos_;
      std::int32_t metadataId;
      if (!ReadI32(metadataId, "a ClassWithId")) return false;
      const std::uint32_t* metadata = classById_.Find(metadataId);
      if (metadata == nullptr) {
        return Fail("metadata id " + std::to_string(metadataId) + " names no earlier class record",
                    metaAt);
      }
      object.classIndex = *metadata;
    } else {
      if (!ReadClassInfo(type == kClassWithMembersAndTypes)) return false;
      object.classIndex = static_cast<std::uint32_t>(classes_.size() - 1);
    }

    const std::size_t members = classes_[object.classIndex].count;
    // Every member value takes at least one byte, also those still owed to the objects
    // this one is nested in, so nesting cannot multiply what a short stream reserves.
    if (members + pendingMembers_ > Left()) {
      return Fail("the file ends inside the members of object " + std::to_string(object.id),
                  in_.size());
    }
    object.first = static_cast<std::uint32_t>(values_.size());
    values_.resize(values_.size() + members);
    pendingMembers_ += members;
    value.kind = ValueKind::kReference;
    value.id = object.id;
    if (!classById_.Insert(object.id, object.classIndex)) {
      return Fail("object id " + std::to_string(object.id) + " is used twice", at);
    }
    if (!AddObject(object)) return false;
    return Push(static_cast<std::uint32_t>(objects_.size() - 1),
                static_cast<std::uint32_t>(members));
  }

  bool ReadClassInfo(bool hasLibrary) {
    ClassInfo info;
    std::int32_t count;
    if (!ReadText(info.name, "a class name") || !ReadCount(count, "member count")) return false;
    // Each member takes at least a name length and a binary type byte.
    if (static_cast<std::size_t>(count) * 2 > Left()) {
      return Fail("member count " + std::to_string(count) + " is more than the bytes left allow",
                  pos_ - 4);
    }
    const auto n = static_cast<std::size_t>(count);
    const std::size_t first = memberNames_.size();
    info.first = static_cast<std::uint32_t>(first);
    info.count = static_cast<std::uint32_t>(n);
    memberNames_.resize(first + n);
    binaryTypes_.resize(first + n);
    primitiveTypes_.resize(first + n, 0);
    for (std::size_t i = first; i < first + n; ++i) {
      if (!ReadText(memberNames_[i], "a member name")) return false;
    }
    for (std::size_t i = first; i < first + n; ++i) {
      const std::size_t at = pos_;
      std::uint8_t& type = binaryTypes_[i];
      if (!ReadU8(type, "the binary types")) return false;
      if (type > kPrimitiveArray) return Fail("unknown binary type " + std::to_string(type), at);
    }
    for (std::size_t i = first; i < first + n; ++i) {
      const std::size_t at = pos_;
      std::string_view ignored;
      std::int32_t library;
      switch (binaryTypes_[i]) {
        case kPrimitive:
        case kPrimitiveArray: {
          std::uint8_t primitive;
          if (!ReadU8(primitive, "the additional infos")) return false;
          if (PrimitiveSize(primitive) == 0) {
            return Fail("unsupported primitive type " + std::to_string(primitive), at);
          }
          if (binaryTypes_[i] == kPrimitive) primitiveTypes_[i] = primitive;
          break;
        }
        case kSystemClass:
          if (!ReadText(ignored, "a member class name")) return false;
          break;
        case kClass:
          if (!ReadText(ignored, "a member class name") || !ReadI32(library, "a member class"))
            return false;
          break;
        default:
          break;
      }
    }
    if (hasLibrary) {
      const std::size_t at = pos_;
      std::int32_t library;
      if (!ReadI32(library, "a class record")) return false;
      if (libraries_.Find(library) == nullptr) {
        return Fail("library id " + std::to_string(library) + " names no earlier library", at);
      }
    }
    classes_.push_back(info);
    return true;
  }

  // --- after MessageEnd ---------------------------------------------------------------

  const Object* Find(std::int32_t id) const {
    if (id > 0 && static_cast<std::size_t>(id) < dense_.size()) {
      const std::uint32_t index = dense_[static_cast<std::size_t>(id)];
      return index == kNoObject ? nullptr : &objects_[index];
    }
    auto it =
        std::lower_bound(sparse_.begin(), sparse_.end(), std::make_pair(id, std::uint32_t{0}));
    if (it == sparse_.end() || it->first != id) return nullptr;
    return &objects_[it->second];
  }

  bool CheckReference(const Value& value) {
    if (value.kind != ValueKind::kReference || Find(value.id) != nullptr) return true;
    return Fail("reference to object " + std::to_string(value.id) + ", which is not in the file",
                value.offset);
  }

  // Writers number objects from 1 up, so most ids index a table directly; the table is
  // at most a few times the number of objects, and the rest are sorted for lookup.
  bool Resolve() {
    dense_.assign(2 * objects_.size() + 64, kNoObject);
    for (std::uint32_t i = 0; i < objects_.size(); ++i) {
      const std::int32_t id = objects_[i].id;
      if (id > 0 && static_cast<std::size_t>(id) < dense_.size()) {
        std::uint32_t& slot = dense_[static_cast<std::size_t>(id)];
        if (slot != kNoObject) {
          return Fail("object id " + std::to_string(id) + " is used twice", objects_[i].offset);
        }
        slot = i;
      } else {
        sparse_.emplace_back(id, i);
      }
    }
    std::sort(sparse_.begin(), sparse_.end());
    for (std::size_t i = 1; i < sparse_.size(); ++i) {
      if (sparse_[i].first == sparse_[i - 1].first) {
        const Object& later = objects_[std::max(sparse_[i].second, sparse_[i - 1].second)];
        return Fail("object id " + std::to_string(later.id) + " is used twice", later.offset);
      }
    }
    for (const Value& value : values_) {
      if (!CheckReference(value)) return false;
    }
    for (const Element& element : elements_) {
      if (!CheckReference(element.value)) return false;
    }
    return true;
  }

  // The object a member value refers to, or nullptr for a null; fails on a primitive.
  bool Target(const Value& value, const char* member, const Object*& out) {
    out = nullptr;
    if (value.kind == ValueKind::kNull) return true;
    if (value.kind == ValueKind::kReference) {
      out = Find(value.id);
      return true;
    }
    return Fail(std::string(member) + " holds a plain number", value.offset);
  }

  // References let one long text stand for many names, and null runs many empty names:
  // the record may take at most a fixed multiple of the file's size.
  bool Charge(std::size_t bytes, std::size_t offset) {
    if (bytes <= budget_) {
      budget_ -= bytes;
      return true;
    }
    return Fail("the record's texts would take over " + std::to_string(kExpansion) +
                    " times the file's size",
                offset);
  }

  bool ReadTextMember(const Value& value, const char* member, std::string& out, bool& present) {
    const Object* object;
    if (!Target(value, member, object)) return false;
    present = object != nullptr;
    if (object == nullptr) return true;
    if (object->kind != ObjectKind::kString) {
      return Fail(std::string(member) + " is not a text", value.offset);
    }
    out.clear();
    AppendUtf8(out, in_.substr(object->data, object->length));
    return Charge(out.size(), value.offset);
  }

  // "System.Collections.Generic.List`1[[ELEMENT, library...]]", any library or version.
  static bool IsListOf(std::string_view name, std::string_view element) {
    constexpr std::string_view kPrefix = "System.Collections.Generic.List`1[[";
    if (name.substr(0, kPrefix.size()) != kPrefix || name.size() < kPrefix.size() + 2 ||
        name.substr(name.size() - 2) != "]]") {
      return false;
    }
    std::string_view inner = name.substr(kPrefix.size(), name.size() - kPrefix.size() - 2);
    inner = inner.substr(0, inner.find(','));
    while (!inner.empty() && inner.back() == ' ') inner.remove_suffix(1);
    return inner == element;
  }

  // Finds the backing array and count of a list; `array` is nullptr for a null `_items`.
  bool ReadList(const Value& value, const char* member, bool texts, const Object*& array,
                std::uint32_t& size, bool& present) {
    const Object* list;
    if (!Target(value, member, list)) return false;
    present = list != nullptr;
    array = nullptr;
    size = 0;
    if (list == nullptr) return true;
    const char* element = texts ? "System.String" : "System.Single";
    if (list->kind != ObjectKind::kClass || !IsListOf(classes_[list->classIndex].name, element)) {
      return Fail(std::string(member) + " is not a list of " + (texts ? "texts" : "numbers"),
                  value.offset);
    }
    const ClassInfo& info = classes_[list->classIndex];
    const Value* items = nullptr;
    const Value* count = nullptr;
    for (std::size_t i = 0; i < info.count; ++i) {
      const Value* v = &values_[list->first + i];
      const std::string_view name = memberNames_[info.first + i];
      const Value** slot = name == kListItems ? &items : name == kListSize ? &count : nullptr;
      if (slot == nullptr) continue;
      if (*slot != nullptr) {
        return Fail(
            std::string("the list of ") + member + " declares " + std::string(name) + " twice",
            list->offset);
      }
      *slot = v;
    }
    if (items == nullptr || count == nullptr) {
      return Fail(std::string("the list of ") + member + " lacks _items or _size", list->offset);
    }
    if (count->kind != ValueKind::kPrimitive || count->primitive != kInt32) {
      return Fail(std::string("_size of ") + member + " is not an Int32", count->offset);
    }
    const auto signedSize = static_cast<std::int32_t>(LoadU32(in_.data() + count->offset));
    if (!Target(*items, "_items", array)) return false;
    const std::uint32_t length = array == nullptr ? 0 : array->length;
    if (array != nullptr) {
      const bool right =
          texts ? array->kind == ObjectKind::kStringArray
                : array->kind == ObjectKind::kPrimitiveArray && array->primitive == kSingle;
      if (!right) {
        return Fail(std::string("_items of ") + member + " is not an array of " +
                        (texts ? "texts" : "Single values"),
                    items->offset);
      }
    }
    if (signedSize < 0 || static_cast<std::uint32_t>(signedSize) > length) {
      return Fail(std::string("_size ") + std::to_string(signedSize) + " of " + member +
                      " is beyond its array's length " + std::to_string(length),
                  count->offset);
    }
    size = static_cast<std::uint32_t>(signedSize);
    return true;
  }

  bool ReadFloats(const Value& value, const char* member, std::vector<float>& out, bool& present) {
    const Object* array;
    std::uint32_t size;
    if (!ReadList(value, member, false, array, size, present)) return false;
    out.resize(size);
    if (size != 0) std::memcpy(out.data(), in_.data() + array->data, size * sizeof(float));
    if constexpr (std::endian::native == std::endian::big) {
      for (std::uint32_t i = 0; i < size; ++i) {
        const std::uint32_t bits = LoadU32(in_.data() + array->data + 4 * i);
        std::memcpy(&out[i], &bits, 4);
      }
    }
    return true;
  }

  bool ReadNames(const Value& value, std::vector<std::string>& out, bool& present) {
    const Object* array;
    std::uint32_t size;
    if (!ReadList(value, "savedItemStr", true, array, size, present)) return false;
    out.clear();
    if (size == 0) return true;
    // Null names take no bytes in the file but a string each here.
    if (!Charge(std::size_t{size} * sizeof(std::string), array->offset)) return false;
    out.resize(size);
    for (std::uint32_t i = 0; i < array->count; ++i) {
      const Element& element = elements_[array->first + i];
      if (element.index >= size) break;
      const Object* text = Find(element.value.id);
      if (text->kind != ObjectKind::kString) {
        return Fail("an entry of savedItemStr is not a text", element.value.offset);
      }
      AppendUtf8(out[element.index], in_.substr(text->data, text->length));
      if (!Charge(out[element.index].size(), element.value.offset)) return false;
    }
    return true;
  }

  bool Extract(Save& record) {
    budget_ = kExpansion * in_.size() + 65536;
    const Object* root = Find(rootId_);
    if (root == nullptr) {
      return Fail("the root object " + std::to_string(rootId_) + " is not in the file", 1);
    }
    if (root->kind != ObjectKind::kClass || classes_[root->classIndex].name != kSaveClassName) {
      return Fail("the root object is not a Save", root->offset);
    }
    const ClassInfo& info = classes_[root->classIndex];

    const Value* members[kSaveMembers.size()] = {};
    for (std::size_t i = 0; i < info.count; ++i) {
      const std::string_view name = memberNames_[info.first + i];
      for (std::size_t k = 0; k < kSaveMembers.size(); ++k) {
        if (name != kSaveMembers[k]) continue;
        if (members[k] != nullptr) {
          return Fail("Save declares " + std::string(kSaveMembers[k]) + " twice", root->offset);
        }
        members[k] = &values_[root->first + i];
      }
    }

    // An undeclared member reads like a null one: absent.
    const Value null;
    auto member = [&](std::size_t k) -> const Value& {
      return members[k] != nullptr ? *members[k] : null;
    };
    SavePresence& present = record.present;
    bool ignored;
    return ReadNames(member(0), record.savedItemStr, present.savedItemStr) &&
           ReadFloats(member(1), "savedHueFlt", record.savedHueFlt, present.savedHueFlt) &&
           ReadFloats(member(2), "savedSatFlt", record.savedSatFlt, present.savedSatFlt) &&
           ReadFloats(member(3), "savedBrightFlt", record.savedBrightFlt, present.savedBrightFlt) &&
           ReadFloats(member(4), "savedContrastFlt", record.savedContrastFlt,
                      present.savedContrastFlt) &&
           ReadTextMember(member(5), "charactername", record.charactername, ignored) &&
           ReadTextMember(member(6), "characterjob", record.characterjob, ignored) &&
           ReadTextMember(member(7), "characterbio", record.characterbio, ignored) &&
           ReadTextMember(member(8), "characterzodiac", record.characterzodiac, ignored) &&
           ReadTextMember(member(9), "posetype", record.posetype, present.posetype);
  }

  std::string_view in_;
  std::size_t pos_ = 0;
  std::size_t pendingMembers_ = 0;
  std::size_t budget_ = 0;
  std::int32_t rootId_ = 0;
  ReadError error_;

  std::vector<ClassInfo> classes_;
  std::vector<Object> objects_;
  std::vector<Value> values_;
  std::vector<Element> elements_;
  std::vector<Frame> stack_;
  std::vector<std::string_view> memberNames_;
  std::vector<std::uint8_t> binaryTypes_;
  std::vector<std::uint8_t> primitiveTypes_;  // of Primitive members; 0 for the others
  std::vector<std::uint32_t> dense_;          // object index by id, for small ids
  std::vector<std::pair<std::int32_t, std::uint32_t>> sparse_;  // the other ids, sorted
  IdMap<std::uint32_t> classById_;
  IdMap<bool> libraries_;
};

}  // namespace

ReadResult DecodeSave(std::string_view bytes) {
  return Decoder(bytes).Run();
}

}  // namespace pw::saves
