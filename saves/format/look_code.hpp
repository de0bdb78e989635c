#pragma once
// Looks to share: a short text code of a doll (her pieces with their colours, her pose and
// her profile: the main doll's part of a look, saves/format/look.hpp) that another player
// enters, or opens as a link, to get the same doll. A code is read as hostile input, like a
// save file: bounded, checked, never trusted; the piece names it carries are only ever
// catalogue keys.
//
// The code is "PW2-" followed by base64url (no padding) of a stream of bits, most
// significant first: the pose (1 for "girl2"), the width W of the piece ids that follow
// (4 bits), the piece count plus one (Elias gamma); per piece a bit saying how it is named,
// then its id (W bits, saves/format/piece_ids.hpp; an id past this game's list reads as
// "#" and the number, a name no piece has) or its name (its length in gamma, six
// bits a letter in the code's own alphabet), four bits saying which of hue, saturation,
// brightness and contrast differ from neutral, and those values exactly (see PutValue: a
// value repeated from the piece before takes one bit);
// then the name, the job and the story (their length in bytes plus one, in gamma, then
// UTF-8), and the zodiac sign as a bit and one of the twelve by number (4 bits), or as a
// text like the others. Zero bits fill the last byte, and the low three bytes of the
// CRC-32 of all the bytes follow. Codes of the first version ("PW1-", byte by byte with
// names in full) still read.
//
// A link to the game carries a code in its fragment, after "#look=", so that it never
// reaches a server: such a link reads as the code it carries.

#include <optional>
#include <string>
#include <string_view>

#include "saves/format/look.hpp"

namespace pw::saves {

/// The longest code accepted, in characters.
inline constexpr size_t kMaxLookCodeChars = 4096;

/// What stands before the code in a link's fragment.
inline constexpr std::string_view kLinkMark = "#look=";

/// The code of a look's main doll, profile and pose (no pieces, empty texts and "girl1"
/// where it lacks them). Names a catalogue cannot hold are left out; texts longer than the
/// profile's fields take them (saves/format/look_check.hpp) are cut there.
std::string EncodeLookCode(const Look& look);

/// What a code holds (the main doll, the profile and the pose), or a message for the
/// player saying why it cannot be used (in English, the key to look up in the player's
/// language).
struct LookCodeResult {
  std::optional<Look> look;
  std::string error;
  explicit operator bool() const { return look.has_value(); }
};

/// Reads a code, or a link that carries one; spaces and line breaks inside it (a code
/// pasted from a chat) are skipped.
LookCodeResult DecodeLookCode(std::string_view text);

}  // namespace pw::saves
