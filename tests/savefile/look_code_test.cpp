// Looks to share: a code round-trips a doll exactly, and a hostile code is refused with a
// message for the player.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "saves/format/look_code.hpp"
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
  EXPECT_EQ(code.substr(0, 4), "PW1-");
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

TEST(LookCode, AnUndressedDollIsShort) {
  Save s;
  s.savedItemStr = {"skin1_girl1", "eyes01", "mouth01"};
  s.savedHueFlt = {0, 0, 0};
  s.savedSatFlt = s.savedBrightFlt = s.savedContrastFlt = {0.5f, 0.5f, 0.5f};
  EXPECT_LT(EncodeLookCode(LookOfSave(s)).size(), 80u);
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
      {"only the prefix", "PW1-", "This code is incomplete or mistyped."},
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
