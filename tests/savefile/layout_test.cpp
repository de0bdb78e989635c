// The bytes the game writes for a saved doll.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "saves/format/save_file.hpp"
#include "tests/savefile/stream_builder.hpp"

namespace {

using pw::saves::EncodeSave;
using pw::saves::Save;
using pwtest::Stream;

// Checks the writer's output against expected bytes found in two ways. Fixed offsets are compared
// as hex text through Hex, which stops at the end of the input, so a short output gives a shorter
// string and a failed comparison. Whole outputs are compared with a Stream built by hand, often
// through Expected, which numbers the objects: record 1, library 2, lists 3 to 7, texts 8 to 12,
// the name array 13, float arrays from 14 and the names from 18. OneItem and Items supply the
// records.
std::string Hex(const std::string& bytes, std::size_t offset, std::size_t count) {
  std::string out;
  for (std::size_t i = offset; i < offset + count && i < bytes.size(); ++i) {
    char buf[4];
    std::snprintf(buf, sizeof buf, "%02X", static_cast<unsigned char>(bytes[i]));
    if (!out.empty()) out += ' ';
    out += buf;
  }
  return out;
}

Save OneItem() {
  Save r;
  r.savedItemStr = {"a"};
  r.savedHueFlt = {0.0f};
  r.savedSatFlt = {0.5f};
  r.savedBrightFlt = {0.5f};
  r.savedContrastFlt = {0.5f};
  return r;
}

Save Items(std::size_t n) {
  Save r;
  for (std::size_t i = 0; i < n; ++i) {
    r.savedItemStr.push_back("a");
    // The four colours differ, so arrays written in the wrong order show up in the bytes.
    r.savedHueFlt.push_back(0.25f);
    r.savedSatFlt.push_back(0.5f);
    r.savedBrightFlt.push_back(0.75f);
    r.savedContrastFlt.push_back(1.0f);
  }
  return r;
}

// The stream laid out step by step from the record's description, for equal list lengths.
std::string Expected(const Save& r, std::uint32_t capacity) {
  const auto n = static_cast<std::int32_t>(r.savedItemStr.size());
  Stream s;
  s.SaveHead();
  for (int id = 3; id <= 7; ++id) s.Ref(id);
  s.Texts(r.charactername, r.characterjob, r.characterbio, r.characterzodiac, r.posetype);
  s.TextList(3, 13, n).FloatList(4, 14, n);
  // Lists 5 to 7 point to arrays 15 to 17 or, with no items, to array 14, which the first float
  // list already uses.
  for (int k = 0; k < 3; ++k) s.FloatListWithId(5 + k, 4, n == 0 ? 14 : 15 + k, n);
  s.StringArray(13, capacity);
  for (std::int32_t i = 0; i < n; ++i) s.Str(18 + i, r.savedItemStr[i]);
  // The unused slots go out as one null, a short run or a long run by their number: 5 names in 8
  // slots leave 3 and take the short form, 513 in 1024 leave 511 and need the four-byte count.
  const std::uint32_t nulls = capacity - n;
  if (nulls == 1) s.Null();
  if (nulls >= 2 && nulls <= 255) s.Nulls256(static_cast<int>(nulls));
  if (nulls >= 256) s.NullsMany(nulls);
  s.FloatArray(14, r.savedHueFlt, capacity);
  if (n > 0) {
    s.FloatArray(15, r.savedSatFlt, capacity);
    s.FloatArray(16, r.savedBrightFlt, capacity);
    s.FloatArray(17, r.savedContrastFlt, capacity);
  }
  return s.End().b;
}

TEST(SaveLayout, OneItemExampleByteForByte) {
  const std::string bytes = EncodeSave(OneItem());
  ASSERT_EQ(bytes.size(), 1499u);
  EXPECT_EQ(bytes, Stream().OneItemDoll().b);

  // Header, library, and the record's class.
  EXPECT_EQ(Hex(bytes, 0, 17), "00 01 00 00 00 FF FF FF FF 01 00 00 00 00 00 00 00");
  EXPECT_EQ(Hex(bytes, 17, 6), "0C 02 00 00 00 46");
  EXPECT_EQ(bytes.substr(23, 70), pwtest::kLibrary);
  EXPECT_EQ(Hex(bytes, 93, 10), "05 01 00 00 00 04 53 61 76 65");
  EXPECT_EQ(Hex(bytes, 103, 5), "0A 00 00 00 0C");  // ten members, "savedItemStr"
  EXPECT_EQ(Hex(bytes, 241, 11), "03 03 03 03 03 01 01 01 01 01 7F");
  EXPECT_EQ(bytes.substr(252, 127), pwtest::kLS);
  EXPECT_EQ(bytes.substr(380, 127), pwtest::kLF);
  // The library id ends the class record at 895, where the five references of five bytes each
  // begin; the last is at 915 and the texts follow at 920.
  EXPECT_EQ(Hex(bytes, 891, 9), "02 00 00 00 09 03 00 00 00");
  EXPECT_EQ(Hex(bytes, 915, 5), "09 07 00 00 00");
  EXPECT_EQ(Hex(bytes, 920, 6), "06 08 00 00 00 00");
  EXPECT_EQ(Hex(bytes, 944, 11), "06 0C 00 00 00 05 67 69 72 6C 31");  // "girl1"

  // The lists: text list 3, float list 4, then 5 to 7 sharing 4's metadata.
  EXPECT_EQ(Hex(bytes, 955, 6), "04 03 00 00 00 7F");
  EXPECT_EQ(Hex(bytes, 1088, 27),
            "03 00 00 00 06 5F 69 74 65 6D 73 05 5F 73 69 7A 65 08 5F 76 "
            "65 72 73 69 6F 6E 06");
  EXPECT_EQ(Hex(bytes, 1115, 17), "00 00 08 08 09 0D 00 00 00 01 00 00 00 01 00 00 00");
  EXPECT_EQ(Hex(bytes, 1132, 6), "04 04 00 00 00 7F");
  EXPECT_EQ(Hex(bytes, 1291, 19), "07 00 00 0B 08 08 09 0E 00 00 00 01 00 00 00 01 00 00 00");
  EXPECT_EQ(Hex(bytes, 1310, 22),
            "01 05 00 00 00 04 00 00 00 09 0F 00 00 00 01 00 00 00 01 00 00 00");
  EXPECT_EQ(Hex(bytes, 1354, 14), "01 07 00 00 00 04 00 00 00 09 11 00 00 00");

  // Name array of Length 4: "a" as id 18, then three nulls in one record.
  EXPECT_EQ(Hex(bytes, 1376, 18), "11 0D 00 00 00 04 00 00 00 06 12 00 00 00 01 61 0D 03");
  // Four float arrays of four values, the last three 0.
  EXPECT_EQ(Hex(bytes, 1394, 26),
            "0F 0E 00 00 00 04 00 00 00 0B 00 00 00 00 00 00 00 00 00 00 "
            "00 00 00 00 00 00");
  EXPECT_EQ(Hex(bytes, 1420, 26),
            "0F 0F 00 00 00 04 00 00 00 0B 00 00 00 3F 00 00 00 00 00 00 "
            "00 00 00 00 00 00");
  EXPECT_EQ(Hex(bytes, 1472, 10), "0F 11 00 00 00 04 00 00 00 0B");
  EXPECT_EQ(Hex(bytes, 1498, 1), "0B");
}

struct CapacityCase {
  std::size_t n;
  std::uint32_t capacity;
  const char* nullRecord;  // the bytes after the last name, up to the first float array
};

TEST(SaveLayout, CapacityAndNullRecordFollowTheCount) {
  // Capacity starts at 4 and doubles until the names fit, so 25 names get 32 slots. Full arrays
  // have no null record.
  const CapacityCase cases[] = {
      {1, 4, "0D 03"},     {4, 4, ""},          {5, 8, "0D 03"},
      {7, 8, "0A"},        {8, 8, ""},          {25, 32, "0D 07"},
      {257, 512, "0D FF"}, {300, 512, "0D D4"}, {513, 1024, "0E FF 01 00 00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("N = " + std::to_string(c.n));
    const std::string bytes = EncodeSave(Items(c.n));
    EXPECT_EQ(bytes, Expected(Items(c.n), c.capacity));
    // The name array always starts at 1376 when the texts are empty; each name "a" takes 7.
    char length[16];
    std::snprintf(length, sizeof length, "%02X %02X %02X %02X", c.capacity & 0xFF,
                  (c.capacity >> 8) & 0xFF, (c.capacity >> 16) & 0xFF, c.capacity >> 24);
    EXPECT_EQ(Hex(bytes, 1376, 9), std::string("11 0D 00 00 00 ") + length);
    // The array's head takes 9 bytes, so the names begin at 1385.
    const std::size_t afterNames = 1385 + 7 * c.n;
    const std::string nulls = c.nullRecord;
    // Each byte is two digits and a space but for the last: "0D 03" is 5 characters, and (5 + 1) /
    // 3 gives 2.
    const std::size_t nullBytes = nulls.empty() ? 0 : (nulls.size() + 1) / 3;
    EXPECT_EQ(Hex(bytes, afterNames, nullBytes), nulls);
    EXPECT_EQ(Hex(bytes, afterNames + nullBytes, 5), "0F 0E 00 00 00");
    // A float array is 10 bytes of head and 4 per value, and MessageEnd adds 1. For one item that
    // is 1392 + 2 + 4 * 26 + 1 = 1499.
    EXPECT_EQ(bytes.size(), afterNames + nullBytes + 4 * (10 + 4 * c.capacity) + 1);
  }
}

TEST(SaveLayout, EmptyDollSharesOneEmptyFloatArray) {
  const std::string bytes = EncodeSave(Save{});
  EXPECT_EQ(bytes, Expected(Save{}, 0));
  ASSERT_EQ(bytes.size(), 1396u);
  // These are the _items references of lists 5 to 7, all to array 14.
  for (std::size_t at : {1319u, 1341u, 1363u}) EXPECT_EQ(Hex(bytes, at, 5), "09 0E 00 00 00");
  EXPECT_EQ(Hex(bytes, 1376, 20), "11 0D 00 00 00 00 00 00 00 0F 0E 00 00 00 00 00 00 00 0B 0B");
}

TEST(SaveLayout, TextsAreCountedInUtf8Bytes) {
  struct Case {
    std::size_t length;
    const char* prefix;
  };
  // The prefix holds seven bits a byte, lowest first, with the top bit set while more follow: 300
  // is 2 * 128 + 44, giving AC 02.
  for (const Case& c :
       {Case{127, "7F"}, Case{128, "80 01"}, Case{300, "AC 02"}, Case{16384, "80 80 01"}}) {
    Save r = OneItem();
    r.charactername.assign(c.length, 'x');
    const std::string bytes = EncodeSave(r);
    const std::size_t prefixBytes = (std::string(c.prefix).size() + 1) / 3;
    EXPECT_EQ(Hex(bytes, 920, 5 + prefixBytes), std::string("06 08 00 00 00 ") + c.prefix);
    // The 1499 bytes already count one prefix byte for the empty name, so a name of 300 adds 300 +
    // 2 - 1.
    EXPECT_EQ(bytes.size(), 1499 + c.length + prefixBytes - 1);
  }

  Save r = OneItem();
  r.savedItemStr = {"\xE3\x83\x8F\xE3\x83\xBC\xE3\x83\x88"};  // three characters, nine bytes
  r.charactername = "Zo\xC3\xAB";
  const std::string bytes = EncodeSave(r);
  EXPECT_EQ(Hex(bytes, 920, 7), "06 08 00 00 00 04 5A");
  // The character name's four bytes push the first item from 1385 to 1389.
  EXPECT_EQ(Hex(bytes, 1389, 7), "06 12 00 00 00 09 E3");
  EXPECT_EQ(bytes, Expected(r, 4));
}

TEST(SaveLayout, EveryTextIsItsOwnObject) {
  Save r = OneItem();
  // Equal names still get ids of their own, 18 and 19.
  r.savedItemStr = {"same", "same"};
  r.savedHueFlt = r.savedSatFlt = r.savedBrightFlt = r.savedContrastFlt = {0.5f, 0.5f};
  r.charactername = r.characterjob = r.characterbio = r.characterzodiac = "same";
  r.posetype = "girl2";
  EXPECT_EQ(EncodeSave(r), Expected(r, 4));
}

TEST(SaveLayout, ListsOfDifferentLengthsAreWrittenAsTheyAre) {
  // Ids follow first meeting: the two empty float lists share one array.
  Save r;
  r.savedItemStr = {"a", "b"};
  r.savedSatFlt = {0.5f};
  r.savedContrastFlt = {0.25f, 0.75f, 1.0f, 2.0f, 3.0f};
  // Expected assumes equal lengths, so this stream is built by hand. Three float arrays take 14 to
  // 16, and the names therefore start at 17.
  Stream s;
  s.SaveHead();
  for (int id = 3; id <= 7; ++id) s.Ref(id);
  s.Texts().TextList(3, 13, 2).FloatList(4, 14, 0);
  s.FloatListWithId(5, 4, 15, 1).FloatListWithId(6, 4, 14, 0).FloatListWithId(7, 4, 16, 5);
  s.StringArray(13, 4).Str(17, "a").Str(18, "b").Nulls256(2);
  s.FloatArray(14, {}).FloatArray(15, {0.5f}, 4).FloatArray(16, r.savedContrastFlt, 8).End();
  EXPECT_EQ(EncodeSave(r), s.b);
}

}  // namespace
