#pragma once
// The one check of a look that comes into the game (saves/format/look.hpp): a look code, a
// photo's note, a dropped save, a backup's dolls, a slot's doll, the doll in progress. It
// holds the look to what the game's own controls can make, before anything of it is
// written or put on; the decoders only bound what they read.

#include <functional>
#include <string>
#include <string_view>

#include "saves/format/look.hpp"

namespace pw::saves {

/// The profile's fields, in characters (code points), as the profile page takes them.
inline constexpr int kNameChars = 18;
inline constexpr int kJobChars = 32;
inline constexpr int kBioChars = 200;
/// The zodiac sign's label: a sign's symbol and name, in any language.
inline constexpr int kZodiacChars = 32;
/// A sticker's words, as its field takes them.
inline constexpr int kStickerChars = 32;
/// The most pieces a doll or the tree wears, and stickers a scene holds.
inline constexpr size_t kMaxLookPieces = 64;
/// The stage of either layout (sideways 1920 x 1080, upright its twin), in canvas pixels
/// from its centre: a position beyond it is one no finger could have dragged to.
inline constexpr float kStageHalfSide = 960;

/// Whether the game can draw a piece of this name: a doll's item, or a tree's decor.
using KnownPiece = std::function<bool(std::string_view name, bool decor)>;

/// The largest number a file of the game's own may hold for a colour or a place: slot
/// files keep colours as they are, unclamped, and a load puts them on as they are.
inline constexpr float kMaxGameValue = 1e6f;

enum class LookSource {
  /// A slot file, a backup's slot, the doll in progress: files the game itself wrote (or
  /// an older one did). Their numbers need only be finite and within kMaxGameValue, their
  /// texts are kept however long, and a doll without pieces is one the game saved.
  kGame,
  /// A code, a photo's note, a save file from anywhere: held to what the game's controls
  /// make (colours and tints 0 to 1, stickers on the stage, texts no longer than their
  /// fields), with at least one piece to draw.
  kOutside,
};

struct LookCheck {
  /// Why the look cannot be used, for the player (English, the key to look up), or empty.
  std::string refusal;
  /// Pieces of the dolls and the tree that name nothing this game has: they are skipped
  /// when she is drawn, and the player is told.
  int unknownPieces = 0;
  explicit operator bool() const { return refusal.empty(); }
};

/// Checks `look` whole, as its source asks (see LookSource): no more pieces than
/// kMaxLookPieces, and a main doll whose pieces, if she has any, are not all unknown to
/// `known`.
LookCheck CheckLook(const Look& look, const KnownPiece& known, LookSource source);

}  // namespace pw::saves
