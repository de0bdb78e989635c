/*
 * Maps piece ids to names and back from one compiled-in list in which a piece's id is its
 * position; lookups by name search a sorted copy built on first use.
 */
#include "saves/format/piece_ids.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace pw::saves {

namespace {

constexpr std::string_view kPieces[] = {
#include "saves/format/piece_ids.inc"
};

}  // namespace

uint32_t PieceIdCount() {
  return static_cast<uint32_t>(std::size(kPieces));
}

std::string_view PieceName(uint32_t id) {
  return id < std::size(kPieces) ? kPieces[id] : std::string_view();
}

std::optional<uint32_t> PieceId(std::string_view name) {
  // By name, sorted once: a code of 64 pieces looks up each.
  static const auto byName = [] {
    std::array<std::pair<std::string_view, uint32_t>, std::size(kPieces)> sorted{};
    for (uint32_t i = 0; i < std::size(kPieces); ++i) sorted[i] = {kPieces[i], i};
    std::sort(sorted.begin(), sorted.end());
    return sorted;
  }();
  // Pairing the name with 0, the lowest id, lands on the first entry of that name, so a repeated
  // name would give its smallest id.
  auto it = std::lower_bound(byName.begin(), byName.end(), std::pair{name, uint32_t{0}});
  if (it == byName.end() || it->first != name) return std::nullopt;
  return it->second;
}

}  // namespace pw::saves
