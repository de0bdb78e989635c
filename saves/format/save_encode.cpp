#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "saves/format/nrbf.hpp"
#include "saves/format/save_file.hpp"

namespace pw::saves {
namespace {

using namespace nrbf;

// The list's growth rule: 4 on the first append, doubling after that, capped at the
// largest array the runtime allows.
std::uint32_t Capacity(std::size_t count) {
  constexpr std::uint32_t kMaxArray = 0x7FFFFFC7;
  if (count == 0) return 0;
  std::uint64_t capacity = 4;
  while (capacity < count) capacity *= 2;
  if (capacity > kMaxArray) capacity = count > kMaxArray ? count : kMaxArray;
  return static_cast<std::uint32_t>(capacity);
}

class Writer {
 public:
  explicit Writer(std::size_t reserve) { out_.reserve(reserve); }

  void U8(std::uint8_t v) { out_.push_back(static_cast<char>(v)); }

  void I32(std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    char b[4] = {static_cast<char>(u), static_cast<char>(u >> 8), static_cast<char>(u >> 16),
                 static_cast<char>(u >> 24)};
    out_.append(b, 4);
  }

  void U32(std::uint32_t v) { I32(static_cast<std::int32_t>(v)); }

  void F32(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, 4);
    U32(bits);
  }

  void Text(std::string_view s) {
    std::size_t n = s.size();
    do {
      std::uint8_t b = n & 0x7F;
      n >>= 7;
      if (n != 0) b |= 0x80;
      U8(b);
    } while (n != 0);
    out_.append(s);
  }

  void Reference(std::uint32_t id) {
    U8(kMemberReference);
    U32(id);
  }

  void String(std::uint32_t id, std::string_view s) {
    U8(kBinaryObjectString);
    U32(id);
    Text(s);
  }

  void ListMembers(std::uint8_t itemsType) {
    U32(3);
    Text(kListItems);
    Text(kListSize);
    Text(kListVersion);
    U8(itemsType);
    U8(kPrimitive);
    U8(kPrimitive);
  }

  void ListValues(std::uint32_t arrayId, std::size_t count) {
    Reference(arrayId);
    U32(static_cast<std::uint32_t>(count));  // _size
    U32(static_cast<std::uint32_t>(count));  // _version: one per append
  }

  std::string Take() { return std::move(out_); }

 private:
  std::string out_;
};

}  // namespace

std::string EncodeSave(const Save& record) {
  const std::vector<float>* floats[4] = {&record.savedHueFlt, &record.savedSatFlt,
                                         &record.savedBrightFlt, &record.savedContrastFlt};
  const std::string* texts[5] = {&record.charactername, &record.characterjob, &record.characterbio,
                                 &record.characterzodiac, &record.posetype};

  // Ids follow the order in which a writer meets objects: the record, the library, the
  // five lists and five texts as the record's members are written, each list's backing
  // array as that list is written, the names as the name array is written. Every empty
  // float list shares the runtime's one empty float array, so it gets a single id.
  constexpr std::uint32_t kNameArrayId = 13;
  std::uint32_t nextId = kNameArrayId + 1;
  std::uint32_t floatArrayId[4];
  std::uint32_t emptyFloatArrayId = 0;
  for (int i = 0; i < 4; ++i) {
    if (!floats[i]->empty()) {
      floatArrayId[i] = nextId++;
    } else {
      if (emptyFloatArrayId == 0) emptyFloatArrayId = nextId++;
      floatArrayId[i] = emptyFloatArrayId;
    }
  }
  const std::uint32_t firstNameId = nextId;

  std::size_t size = 1600;
  for (const auto& name : record.savedItemStr) size += name.size() + 10;
  for (const auto* list : floats) size += list->size() * 8;
  for (const auto* text : texts) size += text->size();
  Writer w(size);

  // Header: root 1, header id -1, version 1.0.
  w.U8(kSerializedStreamHeader);
  w.I32(1);
  w.I32(-1);
  w.I32(1);
  w.I32(0);

  w.U8(kBinaryLibrary);
  w.U32(2);
  w.Text(kLibraryName);

  w.U8(kClassWithMembersAndTypes);
  w.U32(1);
  w.Text(kSaveClassName);
  w.U32(static_cast<std::uint32_t>(kSaveMembers.size()));
  for (auto name : kSaveMembers) w.Text(name);
  for (int i = 0; i < 5; ++i) w.U8(kSystemClass);
  for (int i = 0; i < 5; ++i) w.U8(kString);
  w.Text(kTextListClassName);
  for (int i = 0; i < 4; ++i) w.Text(kFloatListClassName);
  w.U32(2);  // library
  for (std::uint32_t id = 3; id <= 7; ++id) w.Reference(id);
  for (std::uint32_t i = 0; i < 5; ++i) w.String(8 + i, *texts[i]);

  w.U8(kSystemClassWithMembersAndTypes);
  w.U32(3);
  w.Text(kTextListClassName);
  w.ListMembers(kStringArray);
  // The StringArray member has no additional info; the two Int32 members have one each.
  w.U8(kInt32);
  w.U8(kInt32);
  w.ListValues(kNameArrayId, record.savedItemStr.size());

  w.U8(kSystemClassWithMembersAndTypes);
  w.U32(4);
  w.Text(kFloatListClassName);
  w.ListMembers(kPrimitiveArray);
  w.U8(kSingle);
  w.U8(kInt32);
  w.U8(kInt32);
  w.ListValues(floatArrayId[0], floats[0]->size());

  for (int i = 1; i < 4; ++i) {
    w.U8(kClassWithId);
    w.U32(static_cast<std::uint32_t>(4 + i));
    w.U32(4);  // metadata: the first float list
    w.ListValues(floatArrayId[i], floats[i]->size());
  }

  const std::size_t names = record.savedItemStr.size();
  const std::uint32_t nameCapacity = Capacity(names);
  w.U8(kArraySingleString);
  w.U32(kNameArrayId);
  w.U32(nameCapacity);
  for (std::size_t i = 0; i < names; ++i) {
    w.String(firstNameId + static_cast<std::uint32_t>(i), record.savedItemStr[i]);
  }
  const std::uint32_t nulls = nameCapacity - static_cast<std::uint32_t>(names);
  if (nulls == 1) {
    w.U8(kObjectNull);
  } else if (nulls >= 2 && nulls <= 255) {
    w.U8(kObjectNullMultiple256);
    w.U8(static_cast<std::uint8_t>(nulls));
  } else if (nulls >= 256) {
    w.U8(kObjectNullMultiple);
    w.U32(nulls);
  }

  // Backing arrays in id order, which is the order of their first reference.
  std::uint32_t written = 0;
  for (int i = 0; i < 4; ++i) {
    if (floatArrayId[i] <= written) continue;
    written = floatArrayId[i];
    const std::vector<float>& values = *floats[i];
    const std::uint32_t capacity = Capacity(values.size());
    w.U8(kArraySinglePrimitive);
    w.U32(floatArrayId[i]);
    w.U32(capacity);
    w.U8(kSingle);
    for (float v : values) w.F32(v);
    for (std::size_t k = values.size(); k < capacity; ++k) w.F32(0.0f);
  }

  w.U8(kMessageEnd);
  return w.Take();
}

}  // namespace pw::saves
