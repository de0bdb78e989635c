#pragma once
// Slot pictures: a small picture of the doll saved in a slot, in a file of our own beside
// the slot's file (the slot name followed by ".png"). Written when a doll is saved, and made
// from the slot's file when it is missing or unreadable. The picture carries a stamp of the
// save bytes it was drawn from, so that it never shows another doll than its slot holds:
// a slot written without its picture (a full disk, a kill in between, a file put there by
// hand or by an older game) has a stale picture, which is drawn again.

#include <string>
#include <string_view>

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

/// Writes the picture of the doll the slot's file holds now, stamped with its bytes; an
/// error text, empty on success.
std::string WriteSlotPicture(const std::string& slotName);

/// The note a slot's picture carries: a stamp of the save bytes it was drawn from.
std::string SavePictureNote(std::string_view saveBytes);

/// Whether the PNG bytes of a slot's picture were drawn from these save bytes (a backup
/// carries both).
bool PictureShowsSave(std::string_view pictureBytes, std::string_view saveBytes);

/// The picture of `record` as a slot shows it, without writing it anywhere; nothing when
/// pictures cannot be drawn here.
PictureRef DollPicture(const Save& record);

/// The slot's picture: its file when it shows what the slot holds, or else one made from
/// the slot's save file (and written, so that it is made once). Nothing when the slot holds
/// no readable doll.
PictureRef SlotPicture(const std::string& slotName);

}  // namespace pw::saves
