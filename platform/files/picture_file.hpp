#pragma once
// What a PNG or JPEG file says about itself, read from its headers alone: its size, so
// that a picture from anywhere (a slot's picture, a backup, the album) is measured before
// a single pixel is allocated (a few hundred bytes can claim 20000 x 20000); and a line of
// text carried inside it, a PNG "tEXt" chunk or a JPEG comment segment (the photos carry
// the code of the doll on them, so that a photo dropped on the game brings her back).
// Reading treats the file as hostile: every length is checked against the bytes left, and
// nothing is decoded but the headers.

#include <optional>
#include <string>
#include <string_view>

namespace pw::files {

enum class PictureFormat { kPng, kJpg };

/// What the bytes start like: a PNG, a JPEG, or neither.
std::optional<PictureFormat> PictureFormatOf(std::string_view file);

struct PictureSize {
  PictureFormat format;
  int width = 0;
  int height = 0;
};

/// The format, width and height the bytes declare (the PNG header chunk, the first JPEG
/// frame header). Nothing for other bytes, headers cut short or a side of 0.
std::optional<PictureSize> MeasurePicture(std::string_view file);

/// The largest side of a picture the game reads from a file: photos are 1920 x 1080, slot
/// pictures far smaller.
inline constexpr int kMaxPictureSide = 4096;

/// The keyword of a photo's note (PNG) and the start of its comment (JPEG): the note is the
/// code of the doll on it.
inline constexpr std::string_view kPhotoNoteKeyword = "PinwheelStyleLook";
/// The keyword of the note the platform writes into a picture of the game's own (a slot's
/// picture says which save it shows), so that none is taken for a photo.
inline constexpr std::string_view kPictureNoteKeyword = "PinwheelStyleNote";

/// The file with `note` added under `keyword` (after the PNG header chunk, or right after
/// the JPEG start marker). Nothing when the bytes are not a PNG or JPEG, or the note is too
/// long.
std::optional<std::string> WithPictureNote(std::string_view file, std::string_view note,
                                           std::string_view keyword = kPhotoNoteKeyword);

/// The note the file carries under `keyword`, or nothing.
std::optional<std::string> ReadPictureNote(std::string_view file,
                                           std::string_view keyword = kPhotoNoteKeyword);

}  // namespace pw::files
