#pragma once
// Slot pictures: a small picture of the doll saved in a slot, in a file of our own beside
// the slot's file (the slot name followed by ".png"). Written when a doll is saved, and made
// from the saved record when it is missing.

#include <string>

#include "platform/engine/draw.hpp"
#include "platform/engine/picture.hpp"
#include "saves/format/save_file.hpp"

namespace pw::saves {

/// The picture's size in pixels, and the part of the doll it shows (world units of the
/// doll's own frame: her head and shoulders down to the waist).
inline constexpr int kSlotPictureWidth = 120;
inline constexpr int kSlotPictureHeight = 150;
inline constexpr Rect kSlotPictureArea{-176, 0, 352, 440};

/// The file of a slot's picture.
std::string SlotPicturePath(const std::string& slotName);

/// What the doll of `record` draws, in her own frame: each item found by name in the
/// catalogue, with its saved colours, in draw order.
DrawList DollPictureList(const Save& record);

/// Writes the picture of `record` for the slot; an error text, empty on success.
std::string WriteSlotPicture(const Save& record, const std::string& slotName);

/// The picture of `record` as a slot shows it, without writing it anywhere; nothing when
/// pictures cannot be drawn here.
PictureRef DollPicture(const Save& record);

/// The slot's picture: its file, or one made from the slot's save file (and written, so
/// that it is made once). Nothing when the slot holds no readable doll.
PictureRef SlotPicture(const std::string& slotName);

}  // namespace pw::saves
