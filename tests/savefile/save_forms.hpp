/*
 * Builds save streams that a reader has to accept, each paired with a check on the decoded record,
 * and generates filled records from a random engine. A stream grows in file order: Doll writes the
 * header, library and class record, the member values follow in the order of the member list, then
 * come the records those values refer to, and MessageEnd closes it. Nothing here validates that
 * order or the ids, so a case that departs from it simply yields different bytes. AcceptedForms
 * collects the finished bytes, while RandomRecord works on the record itself and touches no
 * stream.
 */
#pragma once
// Save streams in every form that writers produce, and random records: shared by the
// reader's tests and the fuzzer's corpus writer (write_save_corpus.cpp).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "saves/format/save_file.hpp"
#include "tests/savefile/stream_builder.hpp"
#include "tests/support/save_compare.hpp"

namespace pwtest::forms {

using pw::saves::DecodeSave;
using pw::saves::EncodeSave;
using pw::saves::Save;
using pwtest::ExpectSameSave;
using pwtest::FloatBits;
using pwtest::Member;
using pwtest::Stream;

// Copies the object bytes, so NaN payloads and the sign of zero survive; a numeric cast would lose
// both.
inline std::uint32_t Bits(float f) {
  std::uint32_t b;
  std::memcpy(&b, &f, 4);
  return b;
}

// The game's record values: references to lists 3 to 7, then texts 8 to 12.
inline Stream& Values(Stream& s) {
  // These values fit only a class record with the ten default members in their usual order,
  // because values carry no names and are matched by position.
  for (int id = 3; id <= 7; ++id) s.Ref(id);
  return s.Texts();
}

// Stops right after the class record, so the caller must append exactly one value per entry of
// `members`, in the same order.
inline Stream Doll(const std::vector<Member>& members = pwtest::SaveMembers()) {
  Stream s;
  s.SaveHead(members);
  return s;
}

// AcceptedForms leaves `error` empty and `offset` at -1 in every case; the two serve cases whose
// stream must be refused.
struct ReadCase {
  std::string name;
  std::string bytes;
  std::string error;  // part of the reason; empty when the stream must read
  long offset = -1;   // where reading fails, when the case pins it
  std::function<void(const Save&)> check;
};

// Ids follow one scheme unless a case departs from it: 1 is the record, 2 the library, 3 to 7 the
// lists, 8 to 12 the texts, 13 the name array, 14 to 17 the float arrays and 18 the first item
// name.
inline std::vector<ReadCase> AcceptedForms() {
  std::vector<ReadCase> cases;
  // Copies the bytes at the time of the call, so a stream has to be complete, MessageEnd included,
  // before it is added.
  auto add = [&](std::string name, const Stream& s, std::function<void(const Save&)> check) {
    cases.push_back({std::move(name), s.b, "", -1, std::move(check)});
  };

  // The backing arrays hold four entries while _size is 1, so the single-element expectations also
  // show that the count, not the array length, sets the result.
  add("the game's own one-item doll", Stream().OneItemDoll(), [](const Save& r) {
    EXPECT_EQ(r.savedItemStr, std::vector<std::string>{"a"});
    EXPECT_EQ(r.savedHueFlt, std::vector<float>{0.0f});
    EXPECT_EQ(r.savedContrastFlt, std::vector<float>{0.5f});
    EXPECT_EQ(r.posetype, "girl1");
    const auto& p = r.present;
    EXPECT_TRUE(p.savedItemStr && p.savedHueFlt && p.savedSatFlt && p.savedBrightFlt &&
                p.savedContrastFlt && p.posetype);
  });

  {
    auto members = pwtest::SaveMembers();
    // The higher index goes first: erasing 2 before 9 would leave nine members, and begin() + 9
    // would then be the end iterator, which must not be erased.
    members.erase(members.begin() + 9);  // posetype
    members.erase(members.begin() + 2);  // savedSatFlt
    Stream s = Doll(members);
    s.Ref(3).Ref(4).Ref(6).Ref(7).Str(8, "Ann").Str(9, "").Str(10, "").Str(11, "");
    s.TextList(3, 13, 1).FloatList(4, 14, 1);
    // Lists 6 and 7 borrow the class layout of record 4, so the full record 4 has to come before
    // them.
    s.FloatListWithId(6, 4, 16, 1).FloatListWithId(7, 4, 17, 1);
    s.StringArray(13, 4).Str(18, "a").Nulls256(3);
    s.FloatArray(14, {0.0f}, 4).FloatArray(16, {0.5f}, 4).FloatArray(17, {0.5f}, 4).End();
    add("eight members, without savedSatFlt and posetype", s, [](const Save& r) {
      EXPECT_FALSE(r.present.savedSatFlt);
      EXPECT_FALSE(r.present.posetype);
      EXPECT_TRUE(r.present.savedHueFlt && r.present.savedBrightFlt && r.present.savedItemStr);
      EXPECT_TRUE(r.savedSatFlt.empty());
      EXPECT_EQ(r.posetype, "girl1");  // the new record's value
      EXPECT_EQ(r.charactername, "Ann");
      EXPECT_EQ(r.savedBrightFlt, std::vector<float>{0.5f});
    });
  }
  {
    Stream s = Doll();
    for (int id = 3; id <= 7; ++id) s.Ref(id);
    // Records 10 and 11 do not exist here; both members point back at text 9.
    s.Str(8, "Ann").Str(9, "Chef").Ref(9).Ref(9).Str(12, "girl2").OneItemTail();
    add("bio and zodiac refer to the job's text", s, [](const Save& r) {
      EXPECT_EQ(r.characterjob, "Chef");
      EXPECT_EQ(r.characterbio, "Chef");
      EXPECT_EQ(r.characterzodiac, "Chef");
      EXPECT_EQ(r.posetype, "girl2");
    });
  }
  {
    Stream s = Doll();
    for (int id = 3; id <= 7; ++id) s.Ref(id);
    // OneItemTail(false) holds back MessageEnd so that records 40 and 41, referred to before they
    // are defined, can still follow the arrays.
    s.Ref(40).Str(9, "").Str(10, "").Str(11, "").Ref(41).OneItemTail(false);
    s.Str(40, "Late").Str(41, "girl2").End();
    add("texts written after the arrays", s, [](const Save& r) {
      EXPECT_EQ(r.charactername, "Late");
      EXPECT_EQ(r.posetype, "girl2");
    });
  }
  {
    Stream s = Doll();
    for (int id = 3; id <= 7; ++id) s.Ref(id);
    s.Str(8, "Ann").Str(9, "").Str(10, "").Str(11, "").Str(12, "girl1");
    s.TextList(3, 13, 4).FloatList(4, 14, 4);
    for (int id = 5; id <= 7; ++id) s.FloatListWithId(id, 4, 14, 4);
    // The entries add up to the declared 8: "a", a reference back to "Ann", one null, a reference
    // ahead to 41, two nulls, one null and one null. With a count of 4 only the first four are
    // read, and the null among them becomes an empty name.
    s.StringArray(13, 8).Str(18, "a").Ref(8).Null().Ref(41).Nulls256(2).Null().NullsMany(1);
    s.FloatArray(14, {1, 2, 3, 4}).Str(41, "z").End();
    add("names as references before and after, nulls of every form", s, [](const Save& r) {
      EXPECT_EQ(r.savedItemStr, (std::vector<std::string>{"a", "Ann", "", "z"}));
      EXPECT_EQ(r.savedContrastFlt, (std::vector<float>{1, 2, 3, 4}));
    });
  }
  {
    Stream s = Doll();
    Values(s).TextList(3, 13, 1).FloatList(4, 14, 1);
    for (int id = 5; id <= 7; ++id) s.FloatListWithId(id, 4, 14, 1);
    s.StringArray(13, 2).Str(18, "a").Str(19, "beyond the count");
    s.FloatArray(14, {0.25f, 9, 9, 9}).End();
    add("four float lists share one array; entries beyond _size", s, [](const Save& r) {
      EXPECT_EQ(r.savedItemStr, std::vector<std::string>{"a"});
      for (const auto* list :
           {&r.savedHueFlt, &r.savedSatFlt, &r.savedBrightFlt, &r.savedContrastFlt}) {
        EXPECT_EQ(*list, std::vector<float>{0.25f});
      }
    });
  }
  {
    const std::string ls =
        "System.Collections.Generic.List`1[[System.String, mscorlib, Version=2.0.0.0, "
        "Culture=neutral, PublicKeyToken=b77a5c561934e089]]";
    const std::string lf =
        "System.Collections.Generic.List`1[[System.Single, System.Private.CoreLib, "
        "Version=8.0.0.0, Culture=neutral, PublicKeyToken=7cec85d7bea7798e]]";
    std::vector<Member> members = pwtest::SaveMembers();
    members[0] = pwtest::TextListMember("savedItemStr", ls);
    // The class name in the member's type info is changed together with the one in the list
    // records below, so the two agree.
    for (int i = 1; i <= 4; ++i) members[i] = pwtest::FloatListMember(members[i].name, lf);
    Stream s = Doll(members);
    Values(s).TextList(3, 13, 1, ls).FloatList(4, 14, 1, lf);
    for (int id = 5; id <= 7; ++id) s.FloatListWithId(id, 4, 14, 1);
    s.StringArray(13, 1).Str(18, "a").FloatArray(14, {0.5f}).End();
    add("list classes of other library versions", s, [](const Save& r) {
      EXPECT_EQ(r.savedItemStr, std::vector<std::string>{"a"});
      EXPECT_EQ(r.savedSatFlt, std::vector<float>{0.5f});
    });
  }
  {
    // Members found by name in any order, among members the game never wrote, one of them
    // a struct written in place.
    const std::vector<Member> defaults = pwtest::SaveMembers();
    std::vector<Member> members = {
        pwtest::TextMember("posetype"),
        pwtest::PrimitiveMember("extra", 8),
        pwtest::PrimitiveMember("ratio", 6),
        pwtest::TextMember("note"),
        {"pos", 4, pwtest::Prefix(3) + "Vec" + std::string("\x02\0\0\0", 4)},
        {"counts", 7, "\x08"},
    };
    // Leaves out the last default member, posetype, since it already stands first; the record ends
    // up with 15 members.
    members.insert(members.end(), defaults.begin(), defaults.end() - 1);
    Stream s = Doll(members);
    // Primitive members are bare bytes without a record type: 7 fills `extra`, and the next two
    // words, low one first, form the eight bytes of `ratio`, the double 1.0.
    s.Str(12, "girl2").I32(7).I32(0).I32(0x3FF00000).Str(20, "hello");
    s.Class(21, "Vec", {pwtest::PrimitiveMember("x", 11), pwtest::PrimitiveMember("y", 11)}, 2)
        .F32(1)
        .F32(2);
    s.Ref(22);
    for (int id = 3; id <= 7; ++id) s.Ref(id);
    s.Str(8, "Ann").Str(9, "").Str(10, "").Str(11, "").OneItemTail(false);
    // The array that `counts` refers to as 22: two 32-bit integers, 5 and 6, written by hand
    // because FloatArray emits only floats.
    s.U8(15).I32(22).I32(2).U8(8).I32(5).I32(6).End();
    add("members in another order among unknown ones", s, [](const Save& r) {
      EXPECT_EQ(r.posetype, "girl2");
      EXPECT_EQ(r.charactername, "Ann");
      EXPECT_EQ(r.savedItemStr, std::vector<std::string>{"a"});
    });
  }
  {
    Stream s = Doll();
    s.Ref(3).Null().Ref(5).Ref(6).Ref(7).Null().Str(9, "job").Str(10, "").Str(11, "").Null();
    // List 4 is null and never written, so list 5 has to carry the full class layout that 6 and 7
    // then borrow.
    s.TextList(3, 13, 1).FloatList(5, 15, 1);
    s.FloatListWithId(6, 5, 16, 1).FloatListWithId(7, 5, 17, 1);
    s.StringArray(13, 4).Str(18, "a").Nulls256(3);
    s.FloatArray(15, {0.5f}, 4).FloatArray(16, {0.5f}, 4).FloatArray(17, {0.5f}, 4).End();
    add("null members: a list, a profile text, the pose", s, [](const Save& r) {
      EXPECT_FALSE(r.present.savedHueFlt);
      EXPECT_FALSE(r.present.posetype);
      EXPECT_TRUE(r.present.savedSatFlt);
      EXPECT_EQ(r.posetype, "girl1");
      EXPECT_EQ(r.charactername, "");
      EXPECT_EQ(r.characterjob, "job");
    });
  }
  {
    Stream s = Doll();
    // The list record stands where a reference to it would, and the library record ahead of it
    // does not use up a member value.
    s.Library(30, "Other, Version=1.0.0.0").TextList(3, 13, 1);
    for (int id = 4; id <= 7; ++id) s.Ref(id);
    s.Texts().FloatList(4, 14, 1);
    for (int id = 5; id <= 7; ++id) s.FloatListWithId(id, 4, 14, 1);
    s.Library(31, "More").StringArray(13, 1).Str(18, "a").FloatArray(14, {0.5f}).End();
    add("a list written in place; libraries between records", s,
        [](const Save& r) { EXPECT_EQ(r.savedItemStr, std::vector<std::string>{"a"}); });
  }
  {
    Stream s = Doll();
    Values(s).TextList(3, 13, 1);
    // Spelled out with Class because FloatList always writes a reference for _items. The member
    // counts as present although the list is empty, unlike a null member.
    s.Class(4, pwtest::kLF, pwtest::ListMembers(false)).Null().I32(0).I32(0);
    s.FloatListWithId(5, 4, 15, 1).FloatListWithId(6, 4, 15, 1).FloatListWithId(7, 4, 15, 1);
    s.StringArray(13, 1).Str(18, "a").FloatArray(15, {0.5f}).End();
    add("a null backing array with count 0", s, [](const Save& r) {
      EXPECT_TRUE(r.present.savedHueFlt);
      EXPECT_TRUE(r.savedHueFlt.empty());
      EXPECT_EQ(r.savedSatFlt, std::vector<float>{0.5f});
    });
  }
  {
    Stream s = Stream().OneItemDoll();
    s.Raw("trailing bytes");
    add("bytes after MessageEnd", s, [](const Save& r) { EXPECT_EQ(r.savedItemStr.size(), 1u); });
  }
  {
    Stream s = Doll();
    for (int id = 3; id <= 7; ++id) s.Ref(id);
    // A cut-off but so far valid sequence (E3 83) gives one replacement character, while ED A0 80
    // gives three, because A0 cannot follow ED and each byte then fails by itself.
    s.Texts("A\xFF", "\xE3\x83", "ok\xC3\xA9", "\xED\xA0\x80").OneItemTail();
    add("invalid UTF-8 becomes U+FFFD", s, [](const Save& r) {
      EXPECT_EQ(r.charactername, "A\xEF\xBF\xBD");
      EXPECT_EQ(r.characterjob, "\xEF\xBF\xBD");
      EXPECT_EQ(r.characterbio, "ok\xC3\xA9");
      EXPECT_EQ(r.characterzodiac, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");  // a surrogate
    });
  }
  {
    Stream s;
    // The root id in the header and the id of the class record must match; Doll cannot be used
    // because it fixes both at 1.
    s.Header(50).Library().Class(50, "Save", pwtest::SaveMembers(), 2);
    Values(s).OneItemTail();
    add("a root id other than 1", s, [](const Save& r) { EXPECT_EQ(r.savedItemStr.size(), 1u); });
  }
  {
    Stream s = Doll();
    Values(s).TextList(3, 13, 5).FloatList(4, 14, 5);
    for (int id = 5; id <= 7; ++id) s.FloatListWithId(id, 4, 14, 5);
    s.StringArray(13, 5).Str(18, "a").Str(19, "b").Str(20, "c").Str(21, "d").Str(22, "e");
    // Writes the float array's head by hand so that the values can go in as raw bit patterns
    // instead of C++ floats.
    s.U8(15).I32(14).I32(5).U8(11);
    s.Bits(0x7FC00001).Bits(0xFFC00000).Bits(0x80000000).Bits(0x7F800000).Bits(0x00000001);
    s.End();
    add("floats bit for bit: NaN payloads, -0, infinity, subnormal", s, [](const Save& r) {
      const std::vector<std::uint32_t> bits = {0x7FC00001, 0xFFC00000, 0x80000000, 0x7F800000,
                                               0x00000001};
      // Compares bits because NaN never equals itself and -0 equals 0, so a comparison of floats
      // would be wrong both ways.
      EXPECT_EQ(FloatBits(r.savedHueFlt), bits);
      EXPECT_EQ(FloatBits(r.savedContrastFlt), bits);
    });
  }
  {
    Stream s = Doll();
    Values(s).TextList(3, 13, 0).FloatList(4, 14, 0);
    for (int id = 5; id <= 7; ++id) s.FloatListWithId(id, 4, 14, 0);
    // One five-byte record stands for all 2147483647 nulls, so a tiny stream declares an array far
    // too large to allocate by its stated length.
    s.StringArray(13, 0x7FFFFFFF).NullsMany(0x7FFFFFFF).FloatArray(14, {}).End();
    add("a huge name array of nulls with count 0", s,
        [](const Save& r) { EXPECT_TRUE(r.savedItemStr.empty()); });
  }
  return cases;
}

// Fills all five lists to the same length `n`, advancing `rng`. The same seed and `n` repeat the
// record with one standard library, but the float distribution may give other values with another.
inline Save RandomRecord(std::mt19937& rng, std::size_t n) {
  std::uniform_real_distribution<float> value(-2.0f, 2.0f);
  const char* names[] = {"hair_long", "dress \xE2\x98\x85", "", "eyes2", "a"};
  Save r;
  for (std::size_t i = 0; i < n; ++i) {
    // The index keeps names distinct even when the same stem is drawn twice; the empty stem leaves
    // just the number, such as "3".
    r.savedItemStr.push_back(names[rng() % 5] + std::to_string(i));
    r.savedHueFlt.push_back(value(rng));
    r.savedSatFlt.push_back(value(rng));
    r.savedBrightFlt.push_back(value(rng));
    r.savedContrastFlt.push_back(value(rng));
  }
  r.charactername = "Mira \xC3\x9F";
  // A length of 300 no longer fits one prefix byte: seven bits at a time it becomes AC 02.
  r.characterjob = std::string(300, 'j');
  r.characterbio = "line one\nline two";
  r.characterzodiac = "\xE2\x99\x8C Leo";
  // Both poses occur across sizes: odd `n` gives "girl2", even `n`, including 0, gives "girl1".
  r.posetype = n % 2 ? "girl2" : "girl1";
  return r;
}

}  // namespace pwtest::forms
