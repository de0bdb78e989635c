#pragma once
// A look: what the player made of her dolls and the scene around them, as plain data. It is
// the one description of a look in the game. Every file and code that keeps one is an
// encoding of it, and the dress-up scene takes one and puts one back in one place
// (saves/scene_look.hpp):
//
//   encoding                                holds                                  where
//   a slot file (the MS-NRBF `Save` record)  the main doll, the profile, the pose    LookOfSave,
//                                                                                    SaveOfLook
//   a look code, and the note in a photo    the main doll, the profile, the pose    look_code.hpp
//   the doll in progress (JSON)             the main doll, the profile, the pose,   kept_look.hpp
//                                           the tree, the background, the stickers
//   a step of undo                          everything but the profile, with what   model/
//                                           only the live scene knows               look_state.hpp
//   a backup                                slot files, byte for byte               backup.hpp
//
// A part that a look does not hold is std::nullopt, and putting the look on leaves that part
// of the scene as it is: a slot's doll changes the main doll, her profile and her pose, and
// leaves the second doll, the tree, the background and the stickers alone.
//
// A look read from outside the game (a slot file, a code, a photo, a dropped file, the doll
// in progress) is hostile input. Its decoders bound what they read; look_check.hpp holds it
// to what the game's own controls can make before anything of it is written or put on, and
// its names are only ever catalogue keys.
//
// No engine type appears here, so that the readers and writers of every encoding, their
// fuzzers and the save inspector need no engine.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "saves/format/colour_values.hpp"
#include "saves/format/save_file.hpp"

namespace pw::saves {

/// One piece a doll or the tree wears: an item (a skin is one) or a decor.
struct LookPiece {
  /// The name of the piece's template, which its copy carries: a catalogue key.
  std::string name;
  /// Its colours, as a save reads them (from the sprite the tag rule saves; neutral where
  /// that sprite has no material).
  ColourValues colour;
  friend bool operator==(const LookPiece&, const LookPiece&) = default;
};

/// The doll's profile, as the player typed it. An empty name is a doll without one.
struct LookProfile {
  std::string name;
  std::string job;
  std::string bio;
  /// The zodiac sign as the profile's label holds it (the English name, or what a file
  /// written in another language or by another game held).
  std::string zodiac;
  friend bool operator==(const LookProfile&, const LookProfile&) = default;
};

struct LookBackground {
  /// The picture's path in the content folder ("art/backgrounds/bg03.svg"); empty for none.
  std::string picture;
  /// Its colours, once the sliders gave it a material; none while it has never had one.
  std::optional<ColourValues> colour;
  friend bool operator==(const LookBackground&, const LookBackground&) = default;
};

/// A text sticker: one of the scene's sticker objects, found by its name.
struct LookSticker {
  std::string name;
  bool shown = false;
  /// Where it stands under the stickers' parent, in canvas pixels (x, y, z).
  std::array<float, 3> position{};
  /// Its words: a text of the game's, shown translated, or the player's own (literal).
  std::string text;
  bool literal = false;
  /// Its tint: red, green, blue and alpha, 0 to 1.
  std::array<float, 4> color{1, 1, 1, 1};
  friend bool operator==(const LookSticker&, const LookSticker&) = default;
};

struct Look {
  /// The main doll's pieces, in the order she wears them (her children's order).
  std::optional<std::vector<LookPiece>> doll;
  /// The second doll's pieces.
  std::optional<std::vector<LookPiece>> doll2;
  /// "girl1" or "girl2"; a name that names neither reads as "girl1" when put on.
  std::optional<std::string> pose;
  std::optional<LookProfile> profile;
  /// The tree's decor, in the order it wears them.
  std::optional<std::vector<LookPiece>> tree;
  std::optional<LookBackground> background;
  std::optional<std::vector<LookSticker>> stickers;
  friend bool operator==(const Look&, const Look&) = default;
};

/// The look a slot record holds: the main doll, the profile and the pose. A colour list
/// that is missing or shorter than the names reads 0.5 there, the hue too (as a load has
/// always read it); a record without a pose reads as "girl1".
Look LookOfSave(const Save& record);

/// The slot record of a look's main doll, profile and pose: five lists of one length, and
/// empty texts and "girl1" where the look lacks a part.
Save SaveOfLook(const Look& look);

}  // namespace pw::saves
