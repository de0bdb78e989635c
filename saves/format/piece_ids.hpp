#pragma once
// Pieces by number: every piece the game has ever had (items, skins, decor), each with a
// small id that look codes carry instead of its name. The list is piece_ids.inc, made by
// content/make_content.py, and it only ever grows at its end: an id never changes meaning,
// whatever order the catalogue lists its pieces in, so that a code written today brings
// the same doll tomorrow. A piece without an id (one of a newer game, or a name read from a
// file) travels by its name.

#include <cstdint>
#include <optional>
#include <string_view>

namespace pw::saves {

/// How many pieces have an id (ids are 0 to this minus one).
uint32_t PieceIdCount();
/// The name of piece `id`; empty past the end of the list (an id of a newer game).
std::string_view PieceName(uint32_t id);
/// The id of the piece of that name, if it has one.
std::optional<uint32_t> PieceId(std::string_view name);

}  // namespace pw::saves
