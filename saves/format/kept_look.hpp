#pragma once
// The doll in progress as a file: what the player sees in the dress-up scene (the doll with
// her colours, profile and pose, the tree, the background and the stickers: a look,
// saves/format/look.hpp), as JSON. Read as hostile input, like every encoding of a look.

#include <optional>
#include <string>
#include <string_view>

#include "saves/format/look.hpp"

namespace pw::saves {

/// The file's name in the data folder.
inline constexpr const char* kKeptLookFile = "/doll-in-progress.json";

/// The text of the file (JSON; floats are written so that they read back bit for bit) for
/// the look's main doll, profile, pose, tree, background and stickers. A number that is not
/// finite, which JSON cannot hold, is written as its neutral value: the file always reads.
std::string EncodeKeptLook(const Look& look);

/// Reads the file's text into a look of those parts. Anything that is not a complete,
/// bounded look is refused with the reason in `error`; names are not checked here, only as
/// catalogue keys when the look is put on.
std::optional<Look> DecodeKeptLook(std::string_view text, std::string* error);

}  // namespace pw::saves
