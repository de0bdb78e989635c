#pragma once
// Looks to share: a short text code of a doll (her items with their colours, her pose and
// her profile: the main doll's part of a look, saves/format/look.hpp) that another player
// enters to get the same doll. A code is read as
// hostile input, like a save file: bounded, checked, never trusted; the item names it
// carries are only ever catalogue keys.
//
// The code is "PW1-" followed by base64url (no padding) of: version 1, the pose (0 or 1),
// the item count, per item its name (length, then letters, digits, '_' or '-') and a byte
// saying which of the four colour values follow as little-endian float32 (the others are
// neutral), then the four profile texts (16-bit length, then UTF-8), then the CRC-32 of
// all of it.

#include <optional>
#include <string>
#include <string_view>

#include "saves/format/look.hpp"

namespace pw::saves {

/// The longest code accepted, in characters.
inline constexpr size_t kMaxLookCodeChars = 4096;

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

/// Reads a code; spaces and line breaks inside it (a code pasted from a chat) are skipped.
LookCodeResult DecodeLookCode(std::string_view text);

}  // namespace pw::saves
