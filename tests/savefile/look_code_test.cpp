// Looks to share: a code round-trips a doll exactly, as short as it can be; a link carries
// one; codes of the first version still read; a hostile code is refused with a message for
// the player.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "saves/format/look_code.hpp"
#include "saves/format/piece_ids.hpp"
#include "tests/support/code_checks.hpp"
#include "tests/support/save_compare.hpp"

namespace {

using pw::saves::DecodeLookCode;
using pw::saves::EncodeLookCode;
using pw::saves::LookOfSave;
using pw::saves::Save;
using pw::saves::SaveOfLook;

Save Doll() {
  Save s;
  s.savedItemStr = {"skin3_girl2", "hair05", "bang02", "eyes04", "top01_girl2", "shoes-2"};
  s.savedHueFlt = {0, 0.123456789f, -0.0f, 1, 0.5f, 0.999999f};
  s.savedSatFlt = {0.5f, 0.7f, 0.5f, 0.25f, 1e-8f, 0.5f};
  s.savedBrightFlt = {0.5f, 0.5f, 0.3f, 0.5f, 0.5f, 0.5f};
  s.savedContrastFlt = {0.5f, 0.5f, 0.5f, 0.75f, 0.5f, 0.0f};
  s.charactername = "Zoë";
  s.characterjob = "Baker of \"cakes\"";
  s.characterbio = std::string(199, 'x') + "\xe2\x9c\xbf";  // the story's 200 characters
  s.characterzodiac = "\xe2\x99\x8c Leo";
  s.posetype = "girl2";
  return s;
}

TEST(LookCode, RoundTripsADollBitForBit) {
  const Save doll = Doll();
  std::string code = EncodeLookCode(LookOfSave(doll));
  EXPECT_EQ(code.substr(0, 4), "PW2-");
  auto back = DecodeLookCode(code);
  ASSERT_TRUE(back) << back.error;
  pwtest::ExpectSameSave(SaveOfLook(*back.look), doll);

  // Pasted from a chat: wrapped and indented.
  std::string wrapped = "  ";
  for (size_t i = 0; i < code.size(); i += 40) wrapped += code.substr(i, 40) + "\n  ";
  back = DecodeLookCode(wrapped);
  ASSERT_TRUE(back) << back.error;
  pwtest::ExpectSameSave(SaveOfLook(*back.look), doll);
}

TEST(LookCode, TextsLongerThanTheirFieldsAreCutThere) {
  Save s = Doll();
  s.charactername = "Annabelle-Rosalind Maria";  // 24 characters, the field takes 18
  s.characterbio = std::string(300, 'x');
  auto back = DecodeLookCode(EncodeLookCode(LookOfSave(s)));
  ASSERT_TRUE(back) << back.error;
  EXPECT_EQ(back.look->profile->name, "Annabelle-Rosalind");
  EXPECT_EQ(back.look->profile->bio, std::string(200, 'x'));
}

// Made by the first version of the game from Doll() with a short job and no story.
constexpr const char* kFirstVersionCode =
    "PW1-AQEGC3NraW4zX2dpcmwyAAZoYWlyMDUD6tb8PTMzMz8GYmFuZzAyBQAAAICamZk-BmV5ZXMwNAsAAIA_AACAPgAA"
    "QD8LdG9wMDFfZ2lybDIDAAAAP3fMKzIHc2hvZXMtMgnv_38_AAAAAAQAWm_DqwUAQmFrZXIAAAcA4pmMIExlb7QHPNs";

TEST(LookCode, CodesOfTheFirstVersionStillRead) {
  Save doll = Doll();
  doll.characterjob = "Baker";
  doll.characterbio.clear();
  auto back = DecodeLookCode(kFirstVersionCode);
  ASSERT_TRUE(back) << back.error;
  pwtest::ExpectSameSave(SaveOfLook(*back.look), doll);
  // Written again, she takes the short form and stays the same doll.
  const std::string now = EncodeLookCode(*back.look);
  EXPECT_EQ(now.substr(0, 4), "PW2-");
  EXPECT_LT(now.size(), std::string(kFirstVersionCode).size() * 2 / 3);
  back = DecodeLookCode(now);
  ASSERT_TRUE(back) << back.error;
  pwtest::ExpectSameSave(SaveOfLook(*back.look), doll);
}

// A link to the game carries her code in its fragment: pasted into the game, alone or in
// a chat's sentence, it reads as the code.
TEST(LookCode, ALinkReadsAsTheCodeItCarries) {
  const std::string code = EncodeLookCode(LookOfSave(Doll()));
  for (const std::string& text :
       {"https://example.org/pinwheel/#look=" + code,
        "http://127.0.0.1:8080/index.html#look=" + code,
        "Look at her! https://example.org/#look=" + code + " see you", "#look=" + code + "\n"}) {
    SCOPED_TRACE(text);
    auto back = DecodeLookCode(text);
    ASSERT_TRUE(back) << back.error;
    pwtest::ExpectSameSave(SaveOfLook(*back.look), Doll());
  }
  EXPECT_EQ(DecodeLookCode("https://example.org/#look=").error, "This is not a look code.");
  EXPECT_EQ(
      DecodeLookCode("https://example.org/#look=" + code.substr(0, 30) + " " + code.substr(30))
          .error,
      "This code is incomplete or mistyped.");  // a link ends at a space
}

// Pieces go by their ids, colours in as few bits as keep them exact: a doll in 30 pieces of
// the catalogue, each with its own hue and all with the same saturation and brightness,
// takes under 300 letters (the first version took about 900).
TEST(LookCode, ADollInThirtyPiecesIsShort) {
  Save s;
  for (uint32_t id = 0; s.savedItemStr.size() < 30; ++id) {
    const std::string name(pw::saves::PieceName(id));
    if (name.ends_with("girl2")) continue;
    const float k = static_cast<float>(s.savedItemStr.size());
    s.savedItemStr.push_back(name);
    s.savedHueFlt.push_back(0.03f * k);
    s.savedSatFlt.push_back(0.6f);
    s.savedBrightFlt.push_back(0.55f);
    s.savedContrastFlt.push_back(0.5f);
  }
  s.charactername = "Rosie";
  s.posetype = "girl1";
  const std::string code = EncodeLookCode(LookOfSave(s));
  EXPECT_LT(code.size(), 300u);
  auto back = DecodeLookCode(code);
  ASSERT_TRUE(back) << back.error;
  pwtest::ExpectSameSave(SaveOfLook(*back.look), s);
}

TEST(LookCode, EveryColourValueComesBackBitForBit) {
  const float values[] = {0.f,
                          -0.f,
                          1.f,
                          0.5f,
                          0.999999f,
                          0x1p-16f,
                          0x1.fffffep-17f,
                          1e-30f,
                          2.5f,
                          -0.25f,
                          std::numeric_limits<float>::infinity(),
                          std::bit_cast<float>(0x7fc00123u)};
  Save s;
  s.posetype = "girl1";
  for (float v : values) {
    s.savedItemStr.push_back("hair01");
    s.savedHueFlt.push_back(v);
    s.savedSatFlt.push_back(v);
    s.savedBrightFlt.push_back(0.5f);
    s.savedContrastFlt.push_back(v);
  }
  auto back = DecodeLookCode(EncodeLookCode(LookOfSave(s)));
  ASSERT_TRUE(back) << back.error;
  pwtest::ExpectSameSave(SaveOfLook(*back.look), s);
}

// A newer game's code may carry a piece whose id this game does not know: she comes all the
// same, that piece under a name no piece has, which is skipped where she is put on.
TEST(LookCode, APieceOfANewerGameIsKeptAsUnknown) {
  std::string bits = "0";                       // the first pose
  bits += "1111";                               // ids of 15 bits
  bits += "011";                                // two pieces (gamma of three)
  bits += "1" + std::string(15, '1') + "0000";  // id 32767, its own colours
  const uint32_t known = *pw::saves::PieceId("hair01");
  std::string id;
  for (int k = 14; k >= 0; --k) id += (known >> k) & 1 ? '1' : '0';
  bits += "1" + id + "0000";  // hair01
  bits += "111";              // no name, job or story
  bits += "01";               // a zodiac text, empty
  while (bits.size() % 8) bits += '0';
  std::string bytes;
  for (size_t i = 0; i < bits.size(); i += 8)
    bytes += static_cast<char>(std::stoi(bits.substr(i, 8), nullptr, 2));
  const uint32_t crc = pw::files::Crc32(bytes);
  for (int k = 0; k < 24; k += 8) bytes += static_cast<char>((crc >> k) & 0xFF);
  auto back = DecodeLookCode("PW2-" + pwtest::code_checks::Base64Url(bytes));
  ASSERT_TRUE(back) << back.error;
  ASSERT_EQ(back.look->doll->size(), 2u);
  EXPECT_EQ(back.look->doll->at(0).name, "#32767");
  EXPECT_EQ(back.look->doll->at(1).name, "hair01");
}

TEST(LookCode, AnUndressedDollIsShort) {
  Save s;
  s.savedItemStr = {"skin1_girl1", "eyes01", "mouth01"};
  s.savedHueFlt = {0, 0, 0};
  s.savedSatFlt = s.savedBrightFlt = s.savedContrastFlt = {0.5f, 0.5f, 0.5f};
  EXPECT_LT(EncodeLookCode(LookOfSave(s)).size(), 20u);
}

TEST(LookCode, MissingColoursReadAsALoadReadsThem) {
  Save s;
  s.savedItemStr = {"hair01", "hair02"};
  s.savedHueFlt = {0.25f};  // the second item has no hue: a load uses 0.5
  auto back = DecodeLookCode(EncodeLookCode(LookOfSave(s)));
  ASSERT_TRUE(back);
  EXPECT_EQ(SaveOfLook(*back.look).savedHueFlt, (std::vector<float>{0.25f, 0.5f}));
  EXPECT_EQ(SaveOfLook(*back.look).savedSatFlt, (std::vector<float>{0.5f, 0.5f}));
}

TEST(LookCode, HostileCodesAreRefusedWithAMessage) {
  const std::string code = EncodeLookCode(LookOfSave(Doll()));
  std::string flipped = code;
  flipped[code.size() / 2] = flipped[code.size() / 2] == 'A' ? 'B' : 'A';
  Save path = Doll();
  path.savedItemStr[1] = "../../etc/passwd";  // never written: not a name
  struct Case {
    const char* what;
    std::string text;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"empty", "", "This is not a look code."},
      {"a sentence", "hello, here is my doll", "This is not a look code."},
      {"truncated", code.substr(0, code.size() - 5), "This code is incomplete or mistyped."},
      {"one letter off", flipped, "This code is incomplete or mistyped."},
      {"a letter outside the alphabet", code.substr(0, 10) + "*" + code.substr(11),
       "This code is incomplete or mistyped."},
      {"only the prefix", "PW2-", "This code is incomplete or mistyped."},
      {"only the first prefix", "PW1-", "This code is incomplete or mistyped."},
      {"huge", "PW1-" + std::string(100000, 'A'), "This code is too long."},
      {"a newer version", "PW7-AAAA", "This code comes from a newer version of the game."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = DecodeLookCode(c.text);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.error, c.message);
  }
  auto r = DecodeLookCode(EncodeLookCode(LookOfSave(path)));
  ASSERT_TRUE(r);
  EXPECT_EQ(r.look->doll->size(), path.savedItemStr.size() - 1);
}

TEST(LookCode, EveryCutAndEveryFlippedBitIsRefused) {
  const std::string code = EncodeLookCode(LookOfSave(Doll()));
  for (size_t n = 4; n < code.size(); ++n) EXPECT_FALSE(DecodeLookCode(code.substr(0, n))) << n;
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  for (size_t i = 4; i < code.size(); ++i) {
    std::string bad = code;
    bad[i] = alphabet[(alphabet.find(bad[i]) + 1) % 64];
    EXPECT_FALSE(DecodeLookCode(bad)) << i;
  }
}

}  // namespace
