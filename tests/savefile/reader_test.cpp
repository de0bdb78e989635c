// Reading saved dolls: the forms other writers produce, the pitfalls of hostile files,
// round trips, and the file and slot helpers.

#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/files/files.hpp"
#include "saves/format/save_file.hpp"
#include "tests/savefile/save_forms.hpp"
#include "tests/savefile/stream_builder.hpp"
#include "tests/savefile/temp_dir.hpp"

namespace {

using namespace pwtest::forms;

// Feeds hand-built and altered streams to DecodeSave and checks both outcomes: a record with the
// right values, or an error with a reason and an offset no greater than the input's size. ReadCase
// carries a stream through the tables: accepted forms bring a check function, while
// UnreadableStreams gives part of the expected reason and sometimes an exact offset. Further tests
// cut, alter and re-encode streams, so they lean on EncodeSave as well. The last tests write files
// in a temporary folder and turn slot numbers into names and back.
TEST(SaveReader, AcceptsTheFormsWritersProduce) {
  for (const ReadCase& c : AcceptedForms()) {
    SCOPED_TRACE(c.name);
    const auto result = DecodeSave(c.bytes);
    ASSERT_TRUE(result) << result.error.Message();
    c.check(*result.record);
  }
}

// Builds the refused streams. Many cases change one thing in a stream that would otherwise be the
// one-item doll, so the reason must come from that change. The offsets follow from that doll's
// layout: the library ends at 93, member values begin at 895 and texts at 920.
std::vector<ReadCase> UnreadableStreams() {
  std::vector<ReadCase> cases;
  // An offset of -1 means the exact place is not checked.
  auto add = [&](std::string name, const Stream& s, std::string error, long offset = -1) {
    cases.push_back({std::move(name), s.b, std::move(error), offset, nullptr});
  };
  // A doll stream up to and including the record's values.
  auto valued = [] {
    Stream s = Doll();
    Values(s);
    return s;
  };
  // The lists of the one-item doll with list `bad` replaced.
  auto lists = [](Stream& s, const std::function<void(Stream&)>& textList,
                  const std::function<void(Stream&)>& floatList) {
    if (textList) {
      textList(s);
    } else {
      s.TextList(3, 13, 1);
    }
    if (floatList) {
      floatList(s);
    } else {
      s.FloatList(4, 14, 1);
    }
    // Lists 4 to 7 normally share float array 14, so one array is enough for the whole doll.
    for (int id = 5; id <= 7; ++id) s.FloatListWithId(id, 4, 14, 1);
  };
  // Fills the four name slots with "a" and three nulls. A case that breaks an array writes its own
  // instead.
  auto arrays = [](Stream& s) {
    s.StringArray(13, 4).Str(18, "a").Nulls256(3).FloatArray(14, {0.5f}, 4).End();
  };

  add("an empty file", Stream(), "empty", 0);
  add("no header", Stream().U8(1).I32(1).I32(1), "does not begin with a stream header", 0);
  for (int type : {2, 3, 7, 8, 16, 18, 19, 21, 255}) {
    add("record type " + std::to_string(type) + " at the top level",
        Stream().Header().Library().U8(type).I32(1), "unknown record type " + std::to_string(type),
        93);
  }
  add("unknown record type as a member value", Doll().U8(8).I32(3).OneItemTail(),
      "unknown record type 8", 895);
  {
    Stream s = valued();
    lists(s, nullptr, nullptr);
    // The array's head is 9 bytes: type, id and length. The error must point to the element after
    // it.
    const long at = static_cast<long>(s.b.size()) + 9;
    s.StringArray(13, 4).U8(16);
    add("unknown record type as an array element", s, "unknown record type 16", at);
  }
  {
    Stream s = valued();
    lists(s, nullptr, nullptr);
    // After the 9-byte head comes "a" in 7 bytes, which leaves three slots for a run of four.
    const long at = static_cast<long>(s.b.size()) + 16;
    s.StringArray(13, 4).Str(18, "a").Nulls256(4);
    add("a null run longer than the slots left", s, "overruns", at);
  }
  {
    Stream s = valued();
    lists(s, nullptr, nullptr);
    s.StringArray(13, 4).NullsMany(0x7FFFFFFF);
    add("a huge null run", s, "overruns");
  }
  {
    Stream s = valued();
    lists(s, nullptr, nullptr);
    s.StringArray(13, 4).NullsMany(-1);
    add("a negative null run", s, "negative null run");
  }
  {
    Stream s = valued();
    lists(
        s, [](Stream& t) { t.TextList(3, 13, 5); }, nullptr);
    arrays(s);
    add("_size beyond the name array", s, "_size 5 of savedItemStr is beyond its array's length 4");
  }
  {
    Stream s = valued();
    lists(s, nullptr, [](Stream& t) { t.FloatList(4, 14, 5); });
    arrays(s);
    add("_size beyond a float array", s, "_size 5 of savedHueFlt is beyond");
  }
  {
    Stream s = valued();
    lists(
        s, [](Stream& t) { t.TextList(3, 13, -1); }, nullptr);
    arrays(s);
    add("a negative _size", s, "_size -1");
  }
  {
    Stream s = Doll();
    for (int id = 3; id <= 7; ++id) s.Ref(id);
    s.Ref(3).Str(9, "").Str(10, "").Str(11, "").Str(12, "girl1").OneItemTail();
    add("a text member referring to a list", s, "charactername is not a text");
  }
  {
    Stream s = Doll();
    // Id 8 exists, but it is charactername's text: finding the object is not enough, its kind must
    // fit too.
    s.Ref(8).Ref(4).Ref(5).Ref(6).Ref(7).Texts().OneItemTail();
    add("the name list referring to a text", s, "savedItemStr is not a list of texts");
  }
  {
    Stream s = Doll();
    s.Ref(1).Ref(4).Ref(5).Ref(6).Ref(7).Texts().OneItemTail();
    add("the name list referring to the record itself", s, "savedItemStr is not a list");
  }
  {
    Stream s = Doll();
    s.Ref(3).Ref(3).Ref(5).Ref(6).Ref(7).Texts().OneItemTail();
    add("a float list referring to the name list", s, "savedHueFlt is not a list of numbers");
  }
  {
    Stream s = valued();
    lists(s, nullptr, [](Stream& t) { t.FloatList(4, 13, 1); });
    arrays(s);
    add("float values in a text array", s, "_items of savedHueFlt is not an array of Single");
  }
  {
    Stream s = valued();
    lists(s, nullptr, [](Stream& t) { t.FloatList(4, 4, 1); });
    arrays(s);
    add("a list that is its own backing array", s, "_items of savedHueFlt is not an array");
  }
  {
    Stream s = valued();
    lists(s, nullptr, nullptr);
    s.StringArray(13, 4).Str(18, "a").Nulls256(3);
    // An Int32 array (type 8) of one value. Its values are four bytes wide like a Single's, so
    // only the declared type tells them apart.
    s.U8(15).I32(14).I32(1).U8(8).I32(5).End();
    add("float list over an Int32 array", s, "_items of savedHueFlt is not an array of Single");
  }
  {
    Stream s = valued();
    lists(s, nullptr, nullptr);
    s.StringArray(13, 4).Ref(3).Nulls256(3).FloatArray(14, {0.5f}, 4).End();
    add("a name referring to a list", s, "an entry of savedItemStr is not a text");
  }
  {
    std::vector<Member> members = pwtest::SaveMembers();
    members[5] = pwtest::PrimitiveMember("charactername", 8);
    Stream s = Doll(members);
    for (int id = 3; id <= 7; ++id) s.Ref(id);
    // Now that charactername is declared as an Int32, its value stands bare, with no record type
    // or id before it.
    s.I32(42).Str(9, "").Str(10, "").Str(11, "").Str(12, "girl1").OneItemTail();
    add("a text member holding a number", s, "charactername holds a plain number");
  }
  {
    Stream s = Doll();
    for (int id = 3; id <= 7; ++id) s.Ref(id);
    // A reference may point ahead, as those to the lists do, so a missing target can be known only
    // after later records are read. The error must still point to the reference.
    const long at = static_cast<long>(s.b.size());
    s.Ref(99).Str(9, "").Str(10, "").Str(11, "").Str(12, "girl1").OneItemTail();
    add("a reference to a missing object", s, "reference to object 99", at);
  }
  {
    std::vector<Member> members = pwtest::SaveMembers();
    members.push_back(pwtest::TextMember("unused"));
    Stream s = Doll(members);
    Values(s).Ref(99).OneItemTail();
    add("a missing object in a member the game ignores", s, "reference to object 99");
  }
  {
    Stream s = Doll();
    for (int id = 3; id <= 7; ++id) s.Ref(id);
    // An empty text takes 6 bytes, so the second text starts at 920 + 6 = 926.
    s.Str(8, "").Str(8, "").Str(10, "").Str(11, "").Str(12, "girl1").OneItemTail();
    add("a duplicate text id", s, "object id 8 is used twice", 926);
  }
  {
    Stream s = valued();
    s.TextList(3, 13, 1).FloatList(4, 14, 1).FloatListWithId(4, 4, 14, 1);
    s.FloatListWithId(6, 4, 14, 1).FloatListWithId(7, 4, 14, 1);
    arrays(s);
    add("a duplicate class id", s, "object id 4 is used twice");
  }
  {
    Stream s = valued();
    lists(s, nullptr, nullptr);
    s.StringArray(13, 4).Str(3, "a").Nulls256(3).FloatArray(14, {0.5f}, 4).End();
    add("a text reusing a list's id", s, "object id 3 is used twice");
  }
  {
    Stream s = Doll();
    for (int id = 3; id <= 7; ++id) s.Ref(id);
    s.Str(0, "").Str(9, "").Str(10, "").Str(11, "").Str(12, "girl1").OneItemTail();
    add("object id 0", s, "object id 0", 920);
  }
  {
    Stream s = valued();
    s.TextList(3, 13, 1).FloatList(4, 14, 1);
    // The metadata id follows the type byte and the four-byte object id.
    const long at = static_cast<long>(s.b.size()) + 5;
    s.FloatListWithId(5, 8, 14, 1);
    add("ClassWithId over a text", s, "metadata id 8 names no earlier class record", at);
  }
  {
    Stream s = valued();
    // List 7 does come later, but unlike a reference, a metadata id can't point ahead: the class's
    // members must be known to read the values that follow.
    s.TextList(3, 13, 1).FloatList(4, 14, 1).FloatListWithId(5, 7, 14, 1);
    s.FloatListWithId(6, 4, 14, 1).FloatList(7, 14, 1);
    arrays(s);
    add("ClassWithId over a later class", s, "metadata id 7 names no earlier class record");
  }
  {
    Stream s = valued();
    s.TextList(3, 13, 1).FloatList(4, 14, 1).FloatListWithId(5, 99, 14, 1);
    add("ClassWithId over nothing", s, "metadata id 99 names no earlier class record");
  }
  // In both prefixes the fifth byte still has its top bit set and so asks for a sixth. The prefix
  // begins at 925, after the type byte and id of the record at 920.
  for (const char* prefix : {"\x80\x80\x80\x80\x80\x01", "\x80\x80\x80\x80\x88"}) {
    Stream s = Doll();
    for (int id = 3; id <= 7; ++id) s.Ref(id);
    s.U8(6).I32(8).Raw(prefix).OneItemTail();
    add("a length prefix longer than 5 bytes", s, "longer than 5 bytes", 925);
  }
  {
    Stream s = Doll();
    for (int id = 3; id <= 7; ++id) s.Ref(id);
    // Five bytes are allowed, but these give 32 set bits, 4294967295.
    s.U8(6).I32(8).Raw("\xFF\xFF\xFF\xFF\x0F").OneItemTail();
    add("a length beyond 2^31 - 1", s, "too large", 925);
  }
  {
    Stream s = Doll();
    for (int id = 3; id <= 7; ++id) s.Ref(id);
    // The prefix is well formed, 127 + 127 * 128 + 16384 = 32767, but far fewer bytes follow it.
    s.U8(6).I32(8).Raw("\xFF\xFF\x01").OneItemTail();
    add("a length larger than the bytes left", s, "length 32767 of a text", 925);
  }
  {
    Stream s;
    s.Header().Library().Class(1, "Saved", pwtest::SaveMembers(), 2);
    Values(s).OneItemTail();
    add("a root of another class", s, "the root object is not a Save", 93);
  }
  {
    Stream s;
    s.Header(8).Library().Class(1, "Save", pwtest::SaveMembers(), 2);
    Values(s).OneItemTail();
    add("a text as the root", s, "the root object is not a Save", 920);
  }
  {
    Stream s;
    // The error points to byte 1, the root id right after the header's type byte.
    s.Header(99).Library().Class(1, "Save", pwtest::SaveMembers(), 2);
    Values(s).OneItemTail();
    add("a root that is not in the file", s, "the root object 99 is not in the file", 1);
  }
  {
    std::vector<Member> members = pwtest::SaveMembers();
    members.push_back({"deep", 2, ""});
    Stream s = Doll(members);
    Values(s).Class(100, "Node", {{"next", 2, ""}}, 2);
    // Each node is the value of the one before, so none is finished until the Null: 1 + 99 nodes
    // would be open at once, past the limit of 64.
    for (int i = 1; i < 100; ++i) s.ClassWithId(100 + i, 100);
    s.Null().OneItemTail();
    add("objects nested 100 deep", s, "nested more than 64 deep");
  }
  {
    std::vector<Member> list = pwtest::ListMembers(true);
    list[1] = pwtest::PrimitiveMember("_size", 11);
    Stream s = valued();
    // The Single takes the same four bytes as an Int32, so the stream stays in step and only the
    // declared type is wrong.
    lists(
        s, [&](Stream& t) { t.Class(3, pwtest::kLS, list).Ref(13).F32(1).I32(1); }, nullptr);
    arrays(s);
    add("a _size that is not an Int32", s, "_size of savedItemStr is not an Int32");
  }
  {
    std::vector<Member> list = {pwtest::ListMembers(true)[0], pwtest::ListMembers(true)[2]};
    Stream s = valued();
    lists(
        s, [&](Stream& t) { t.Class(3, pwtest::kLS, list).Ref(13).I32(1); }, nullptr);
    arrays(s);
    add("a list without _size", s, "lacks _items or _size");
  }
  {
    std::vector<Member> members = pwtest::SaveMembers();
    members.push_back({"odd", 8, ""});
    add("an unknown binary type", Doll(members), "unknown binary type 8");
  }
  for (int primitive : {0, 3, 4, 5, 17, 18, 19}) {
    std::vector<Member> members = pwtest::SaveMembers();
    members.push_back(pwtest::PrimitiveMember("odd", static_cast<std::uint8_t>(primitive)));
    add("primitive type " + std::to_string(primitive), Doll(members),
        "unsupported primitive type " + std::to_string(primitive));
  }
  add("MessageEnd inside the record", Doll().End().OneItemTail(),
      "MessageEnd cannot stand as a member value", 895);
  add("a second header", Stream().Header().Library().Header(),
      "SerializationHeaderRecord cannot stand at the top level", 93);
  add("ObjectNull at the top level", Stream().Header().Library().Null(),
      "ObjectNull cannot stand at the top level", 93);
  add("MemberReference at the top level", Stream().Header().Library().Ref(1),
      "MemberReference cannot stand at the top level", 93);
  // A member takes exactly one value, so a run is refused even though the next member could take
  // its second null.
  add("a null run as a member value", Doll().Nulls256(2).OneItemTail(),
      "ObjectNullMultiple256 cannot stand as a member value", 895);
  {
    Stream s = valued();
    lists(s, nullptr, nullptr);
    s.StringArray(13, 4).TextList(40, 13, 0);
    add("a class inside a string array", s, "cannot stand in a string array");
  }
  add("a class of an unknown library",
      Stream().Header().Library().Class(1, "Save", pwtest::SaveMembers(), 7),
      "library id 7 names no earlier library", 891);
  add("a library id used twice", Stream().Header().Library().Library(),
      "library id 2 is used twice", 93);
  // The count is at 93 + 1 + 4 + 5 = 103, after the type, the id and "Save" with its length byte.
  add("a negative member count", Stream().Header().Library().U8(5).I32(1).Text("Save").I32(-1),
      "negative member count", 103);
  add("a member count beyond the bytes left",
      Stream().Header().Library().U8(5).I32(1).Text("Save").I32(0x7FFFFFFF).Raw("xyz"),
      "member count 2147483647");
  {
    std::vector<Member> members = pwtest::SaveMembers();
    members.push_back(pwtest::TextMember("posetype"));
    Stream s = Doll(members);
    Values(s).Str(30, "girl2").OneItemTail();
    add("a member declared twice", s, "Save declares posetype twice");
  }
  {
    Stream s = valued();
    lists(s, nullptr, nullptr);
    s.StringArray(13, -1);
    add("a negative array length", s, "negative array length");
  }
  {
    Stream s = valued();
    lists(s, nullptr, nullptr);
    // At four bytes a value this claims 8589934588 bytes, a size that no longer fits in 32 bits.
    s.StringArray(13, 4).Str(18, "a").Nulls256(3).U8(15).I32(14).I32(0x7FFFFFFF).U8(11);
    add("a float array longer than the file", s, "array of 2147483647 values is longer");
  }
  {
    Stream s = valued();
    lists(
        s, [](Stream& t) { t.TextList(3, 13, 0x7FFFFFFF); }, nullptr);
    // The size, the array's length and the null run agree, so none of them is wrong by itself. The
    // limit on the texts' total is what stops a file of under two thousand bytes from becoming two
    // billion names.
    s.StringArray(13, 0x7FFFFFFF).NullsMany(0x7FFFFFFF).FloatArray(14, {0.5f}, 4).End();
    add("two billion null names", s, "texts would take over 8 times the file's size");
  }
  {
    Stream s = Doll();
    for (int id = 3; id <= 7; ++id) s.Ref(id);
    s.Str(8, std::string(2000, 'x')).Str(9, "").Str(10, "").Str(11, "").Str(12, "girl1");
    s.TextList(3, 13, 100).FloatList(4, 14, 0);
    for (int id = 5; id <= 7; ++id) s.FloatListWithId(id, 4, 14, 0);
    s.StringArray(13, 100);
    // A hundred references to one text of 2000 bytes make 200000 bytes of names from a file of
    // under 4000, whose eightfold is under 32000.
    for (int i = 0; i < 100; ++i) s.Ref(8);
    s.FloatArray(14, {}).End();
    add("one long text as a hundred names", s, "texts would take over 8 times the file's size");
  }
  {
    std::vector<Member> wide;
    for (int i = 0; i < 300; ++i) wide.push_back({"m" + std::to_string(i), 2, ""});
    std::vector<Member> members = pwtest::SaveMembers();
    members.push_back({"wide", 2, ""});
    Stream s = Doll(members);
    // Each object owes 300 values of at least one byte. Either alone would fit in the 450 bytes
    // left, but on opening 101 the two owe 300 + 299 together. Plain reading would run out in
    // object 100 instead, so the object named in the error shows that the debt is added up
    // beforehand.
    Values(s).Class(100, "Wide", wide, 2).ClassWithId(101, 100).Raw(std::string(450, '\x0A'));
    add("nested objects owing more members than bytes left", s,
        "the file ends inside the members of object 101");
  }
  {
    Stream s = Stream().OneItemDoll();
    s.b.pop_back();
    // The values are complete, but a stream without its final byte is still refused; the offset is
    // its length.
    add("no MessageEnd", s, "the file ends before MessageEnd", 1498);
  }
  return cases;
}

TEST(SaveReader, ReportsHostileStreamsUnreadable) {
  for (const ReadCase& c : UnreadableStreams()) {
    SCOPED_TRACE(c.name);
    const auto result = DecodeSave(c.bytes);
    ASSERT_FALSE(result) << "read a stream that should be unreadable";
    EXPECT_NE(result.error.reason.find(c.error), std::string::npos) << result.error.Message();
    if (c.offset >= 0) {
      EXPECT_EQ(result.error.offset, static_cast<std::size_t>(c.offset)) << result.error.reason;
    }
    EXPECT_LE(result.error.offset, c.bytes.size());
  }
}

TEST(SaveReader, EveryTruncatedPrefixIsUnreadable) {
  std::vector<std::string> streams = {Stream().OneItemDoll().b, EncodeSave(Save{})};
  for (const ReadCase& c : AcceptedForms()) streams.push_back(c.bytes);
  for (const std::string& full : streams) {
    // Forms that read past MessageEnd are cut only up to it.
    const std::size_t end = full.rfind('\x0B') + 1;
    // The last 0x0B byte is taken for MessageEnd. An accepted form with a 0x0B after its real end
    // would therefore fail here, because a cut between the two still reads.
    for (std::size_t n = 0; n < end; ++n) {
      const auto result = DecodeSave(std::string_view(full).substr(0, n));
      ASSERT_FALSE(result) << "a prefix of " << n << " of " << full.size() << " bytes read";
      ASSERT_LE(result.error.offset, n);
    }
  }
}

TEST(SaveReader, RoundTripsRecordsAndRewritesTheSameBytes) {
  // The seed may differ on each run; the trace prints it so that a failure can be repeated.
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::vector<Save> records;
  // The counts lie around the step from 4 slots to 8. 600 items need 1024 slots, and the 424 left
  // over take the long null run.
  for (std::size_t n : {0, 1, 3, 4, 5, 30, 600}) records.push_back(RandomRecord(rng, n));

  Save odd = RandomRecord(rng, 3);
  // A NaN with its own payload, a negative zero and the smallest subnormal. With ==, a NaN differs
  // from itself and -0 equals 0, so the bytes are compared below as well.
  odd.savedHueFlt = {std::bit_cast<float>(0x7FC00001u), -0.0f, 1e-45f};
  odd.savedSatFlt.clear();
  // Contrast grows to 9 with negative infinity while saturation is empty, so unequal lengths must
  // survive as well.
  odd.savedContrastFlt.resize(9, std::bit_cast<float>(0xFF800000u));
  records.push_back(odd);

  for (const Save& r : records) {
    const std::string bytes = EncodeSave(r);
    const auto back = DecodeSave(bytes);
    ASSERT_TRUE(back) << back.error.Message();
    ExpectSameSave(*back.record, r);
    EXPECT_EQ(EncodeSave(*back.record), bytes);
  }
}

TEST(SaveReader, SurvivesEverySingleByteChange) {
  // Each result must be either an error or a record that writes and reads back as itself.
  const std::string good = Stream().OneItemDoll().b;
  for (std::size_t i = 0; i < good.size(); ++i) {
    // Modulo 256 these add one, flip the top bit and take one away.
    for (int delta : {1, 0x80, 0xFF}) {
      std::string bad = good;
      bad[i] = static_cast<char>(bad[i] + delta);
      const auto result = DecodeSave(bad);
      if (!result) continue;
      const auto again = DecodeSave(EncodeSave(*result.record));
      ASSERT_TRUE(again) << "byte " << i;
      ExpectSameSave(*again.record, *result.record);
    }
  }
}

TEST(SaveFile, WritesAtomicallyAndReadsBack) {
  pwtest::TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  // SlotName's result begins with a slash, so the folder is given without one at its end.
  const std::string path = pw::saves::SlotFilePath(dir.path(), pw::saves::SlotName(5));
  EXPECT_EQ(path, dir.path() + "/slotsave5");

  std::mt19937 rng(5);
  const Save first = RandomRecord(rng, 4);
  const Save second = RandomRecord(rng, 7);
  ASSERT_EQ(pw::saves::WriteSaveFile(path, first), "");
  ASSERT_EQ(pw::saves::WriteSaveFile(path, second), "");
  EXPECT_EQ(pw::files::ReadAll(path), EncodeSave(second));
  const auto back = pw::saves::ReadSaveFile(path);
  ASSERT_TRUE(back) << back.error.Message();
  ExpectSameSave(*back.record, second);

  // A write that cannot happen leaves the old file and no stray files behind.
  const std::string missingFolder = dir.File("no-such-folder") + "/slotsave1";
  EXPECT_NE(pw::saves::WriteSaveFile(missingFolder, first), "");
  EXPECT_FALSE(pw::files::Exists(missingFolder));
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    ++files;
  }
  // Folders are counted too, so this also shows that the missing folder was not created. The one
  // entry is slotsave5.
  EXPECT_EQ(files, 1u);

  const auto missing = pw::saves::ReadSaveFile(dir.File("slotsave6"));
  EXPECT_FALSE(missing);
  EXPECT_EQ(missing.error.reason, "there is no such file");

  ASSERT_EQ(pw::files::WriteAtomic(path, "not a doll"), "");
  const auto garbage = pw::saves::ReadSaveFile(path);
  ASSERT_FALSE(garbage);
  EXPECT_EQ(garbage.error.Message(), "the file does not begin with a stream header (at byte 0)");
}

TEST(SaveFile, SlotNames) {
  EXPECT_EQ(pw::saves::SlotName(5), "/slotsave5");
  EXPECT_EQ(pw::saves::SlotName(1), "/slotsave1");
  EXPECT_EQ(pw::saves::SlotName(24), "/slotsave24");
  // Numbers outside 1 to 24 have no name; the empty string says so.
  EXPECT_EQ(pw::saves::SlotName(0), "");
  EXPECT_EQ(pw::saves::SlotName(25), "");
  for (int slot = 1; slot <= pw::saves::kSlotCount; ++slot) {
    EXPECT_EQ(pw::saves::SlotNumber(pw::saves::SlotName(slot)), slot);
  }
  // Reading is strict, so a slot has one name only: taking "/slotsave05" would give slot 5 a
  // second one.
  for (const char* name : {"/slotsave", "/slotsave0", "/slotsave05", "/slotsave25", "slotsave5",
                           "/slotsave5x", "/slotsave+5", "/slotsave 5", "/slotsave123"}) {
    EXPECT_EQ(pw::saves::SlotNumber(name), std::nullopt) << name;
  }
  EXPECT_EQ(pw::saves::SlotFilePath("/home/p/.local/share/pinwheel-style", "/slotsave12"),
            "/home/p/.local/share/pinwheel-style/slotsave12");
}

}  // namespace
