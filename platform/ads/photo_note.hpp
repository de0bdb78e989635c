#pragma once
// A line of text carried inside a photo's file: a PNG "tEXt" chunk, a JPEG comment
// segment. The photos carry the code of the doll on them this way, so that a photo dropped
// on the game brings her back. Reading treats the file as hostile: every length is
// checked against the bytes left, and nothing is decoded but the segments' headers.

#include <optional>
#include <string>
#include <string_view>

namespace pw::ads {

/// The keyword of the note (PNG) and the start of the comment (JPEG).
inline constexpr std::string_view kPhotoNoteKeyword = "PinwheelStyleLook";

enum class PhotoKind { kNone, kPng, kJpg };

/// What the bytes start like.
PhotoKind PhotoKindOf(std::string_view file);

/// The file with `note` added (after the PNG header chunk, or right after the JPEG start
/// marker). Nothing when the bytes are not a PNG or JPEG, or the note is too long.
std::optional<std::string> WithPhotoNote(std::string_view file, std::string_view note);

/// The note the file carries, or nothing.
std::optional<std::string> ReadPhotoNote(std::string_view file);

}  // namespace pw::ads
