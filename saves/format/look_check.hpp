#pragma once
// What the game's own controls can make of a look, as bounds that every look from outside
// is held to.

#include <cstddef>

namespace pw::saves {

/// The profile's fields, in characters (code points), as the profile page takes them.
inline constexpr int kNameChars = 18;
inline constexpr int kJobChars = 32;
inline constexpr int kBioChars = 200;

}  // namespace pw::saves
