#include "saves/format/look_check.hpp"

#include <cmath>

#include "platform/files/text_key.hpp"

namespace pw::saves {

namespace {

// TRANSLATORS: Why a look (from a code, a photo or a file) cannot be used: a number in it
// is one that the game's sliders and fingers could never make.
constexpr const char* kBadNumbers = N_("This look has colours or places that the game can't make.");
// TRANSLATORS: Why a look cannot be used: its name, job, story or a sticker's words are
// longer than the game's fields take.
constexpr const char* kTooLong = N_("A text in this look is longer than the game allows.");
constexpr const char* kTooMany = N_("This look has more pieces than a doll can wear.");
// TRANSLATORS: Why a look cannot be used: none of its pieces exists in this game (a
// friend's newer game may have pieces this one has not).
constexpr const char* kNothingKnown =
    N_("Nothing she wears is in this game. Her look may come from a newer version.");

// A number of a colour or a tint: from outside, what a slider makes; in the game's own
// files, anything finite within bounds.
bool Usable(float v, LookSource source) {
  return source == LookSource::kOutside ? v >= 0.f && v <= 1.f
                                        : std::isfinite(v) && std::fabs(v) <= kMaxGameValue;
}

bool Usable(const ColourValues& c, LookSource source) {
  return Usable(c.hue, source) && Usable(c.saturation, source) && Usable(c.brightness, source) &&
         Usable(c.contrast, source);
}

int Chars(std::string_view utf8) {
  int n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

// The pieces' numbers and count; counts the unknown ones into `unknown`, the known ones
// into `known`.
const char* CheckPieces(const std::vector<LookPiece>& pieces, bool decor, const KnownPiece& is,
                        LookSource source, int& unknown, int& known) {
  if (pieces.size() > kMaxLookPieces) return kTooMany;
  for (const LookPiece& p : pieces) {
    if (!Usable(p.colour, source)) return kBadNumbers;
    if (is && is(p.name, decor))
      ++known;
    else
      ++unknown;
  }
  return nullptr;
}

const char* CheckStickers(const std::vector<LookSticker>& stickers, LookSource source) {
  if (stickers.size() > kMaxLookPieces) return kTooMany;
  const float reach = source == LookSource::kOutside ? kStageHalfSide : kMaxGameValue;
  for (const LookSticker& s : stickers) {
    for (float v : s.position)
      if (!std::isfinite(v) || std::fabs(v) > kMaxGameValue) return kBadNumbers;
    if (std::fabs(s.position[0]) > reach || std::fabs(s.position[1]) > reach) return kBadNumbers;
    for (float v : s.color)
      if (!Usable(v, source)) return kBadNumbers;
    if (source == LookSource::kOutside && Chars(s.text) > kStickerChars) return kTooLong;
  }
  return nullptr;
}

}  // namespace

LookCheck CheckLook(const Look& look, const KnownPiece& known, LookSource source) {
  LookCheck out;
  auto refuse = [&out](const char* why) {
    out.refusal = why;
    return out;
  };
  int dollKnown = 0, otherKnown = 0;
  if (look.doll)
    if (const char* why =
            CheckPieces(*look.doll, false, known, source, out.unknownPieces, dollKnown))
      return refuse(why);
  if (look.doll2)
    if (const char* why =
            CheckPieces(*look.doll2, false, known, source, out.unknownPieces, otherKnown))
      return refuse(why);
  if (look.tree)
    if (const char* why =
            CheckPieces(*look.tree, true, known, source, out.unknownPieces, otherKnown))
      return refuse(why);
  if (look.background && look.background->colour && !Usable(*look.background->colour, source))
    return refuse(kBadNumbers);
  if (look.stickers)
    if (const char* why = CheckStickers(*look.stickers, source)) return refuse(why);
  if (source == LookSource::kOutside && look.profile) {
    const LookProfile& p = *look.profile;
    if (Chars(p.name) > kNameChars || Chars(p.job) > kJobChars || Chars(p.bio) > kBioChars ||
        Chars(p.zodiac) > kZodiacChars)
      return refuse(kTooLong);
  }
  // Her look is all pieces this game does not have: putting it on would leave her bare.
  if (look.doll && dollKnown == 0 && (source == LookSource::kOutside || !look.doll->empty()))
    return refuse(kNothingKnown);
  return out;
}

}  // namespace pw::saves
