// The one check of a look that comes into the game: what each source may hold, and the
// sentence a refused look is told with.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "saves/format/look_check.hpp"

namespace pw::saves {
namespace {

// The catalogue of these tests: items "skin", "hair" and "top", decor "star".
bool Known(std::string_view name, bool decor) {
  return decor ? name == "star" : name == "skin" || name == "hair" || name == "top";
}

Look Doll() {
  Look look;
  look.doll = {{{"skin", {}}, {"hair", {0.25f, 0.75f, 0.5f, 0.5f}}}};
  look.profile = LookProfile{"Mia", "Baker", "Bakes cakes.", "\u264c Leo"};
  look.pose = "girl1";
  look.tree = {{{"star", {}}}};
  look.background = LookBackground{"art/backgrounds/bg01.svg", ColourValues{}};
  look.stickers = {{{"sticker01", true, {100, -200, 0}, "Hi!", true, {1, 0.5f, 0, 1}}}};
  return look;
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(LookCheck, HoldsEachSourceToWhatItMayHold) {
  const std::string kBadNumbers = "This look has colours or places that the game can't make.";
  const std::string kTooLong = "A text in this look is longer than the game allows.";
  const std::string kTooMany = "This look has more pieces than a doll can wear.";
  const std::string kNothing =
      "Nothing she wears is in this game. Her look may come from a newer version.";
  struct Case {
    const char* what;
    void (*change)(Look&);
    std::string outside;  // the refusal from outside, empty: used
    std::string game;     // the refusal in a file of the game's own
  };
  const Case cases[] = {
      {"as the game makes her", [](Look&) {}, "", ""},
      {"a NaN colour", [](Look& l) { (*l.doll)[1].colour.hue = kNaN; }, kBadNumbers, kBadNumbers},
      {"an infinite colour", [](Look& l) { (*l.doll)[0].colour.contrast = -kInf; }, kBadNumbers,
       kBadNumbers},
      {"3e38", [](Look& l) { (*l.doll)[1].colour.saturation = 3e38f; }, kBadNumbers, kBadNumbers},
      // A slot keeps colours as they are, unclamped: a load puts them on so.
      {"a colour past the slider", [](Look& l) { (*l.doll)[1].colour.brightness = 1.5f; },
       kBadNumbers, ""},
      {"a decor's NaN", [](Look& l) { (*l.tree)[0].colour.hue = kNaN; }, kBadNumbers, kBadNumbers},
      {"the background's", [](Look& l) { l.background->colour->saturation = -0.5f; }, kBadNumbers,
       ""},
      {"a sticker off the stage", [](Look& l) { (*l.stickers)[0].position[0] = 2000; }, kBadNumbers,
       ""},
      {"a sticker dragged to 1e39", [](Look& l) { (*l.stickers)[0].position[1] = kInf; },
       kBadNumbers, kBadNumbers},
      {"a tint of 2", [](Look& l) { (*l.stickers)[0].color[3] = 2; }, kBadNumbers, ""},
      {"a name past its field", [](Look& l) { l.profile->name = std::string(19, 'a'); }, kTooLong,
       ""},
      {"a story of 200 characters",
       [](Look& l) { l.profile->bio = std::string(199, 'x') + "\u273f"; }, "", ""},
      {"a story of 201", [](Look& l) { l.profile->bio = std::string(201, 'x'); }, kTooLong, ""},
      {"a sticker's words past the field",
       [](Look& l) { (*l.stickers)[0].text = std::string(33, 'w'); }, kTooLong, ""},
      {"65 pieces",
       [](Look& l) {
         l.doll->resize(65, {"hair", {}});
       },
       kTooMany, kTooMany},
      {"only pieces this game lacks",
       [](Look& l) {
         l.doll = {{{"crown_from_the_future", {}}, {"", {}}}};
       },
       kNothing, kNothing},
      // A doll saved without children is one the game made; from outside, nothing to draw.
      {"no pieces at all", [](Look& l) { l.doll->clear(); }, kNothing, ""},
      {"a second doll of unknown pieces",
       [](Look& l) {
         l.doll2 = {{{"nope", {}}}};
       },
       "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Look look = Doll();
    c.change(look);
    EXPECT_EQ(CheckLook(look, Known, LookSource::kOutside).refusal, c.outside);
    EXPECT_EQ(CheckLook(look, Known, LookSource::kGame).refusal, c.game);
  }
}

TEST(LookCheck, CountsThePiecesTheGameLacks) {
  Look look = Doll();
  look.doll->push_back({"wings_of_a_newer_game", {}});
  look.doll->push_back({"top", {}});
  look.tree->push_back({"hair", {}});  // an item is no decor
  look.doll2 = {{{"skin", {}}, {"nope", {}}}};
  const LookCheck check = CheckLook(look, Known, LookSource::kOutside);
  EXPECT_TRUE(check) << check.refusal;
  EXPECT_EQ(check.unknownPieces, 3);
}

}  // namespace
}  // namespace pw::saves
