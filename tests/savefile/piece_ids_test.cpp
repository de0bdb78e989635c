// Pieces' ids are for ever: a look code written today carries them, so an id that changed
// meaning would bring another piece into a friend's game. The list may only grow at its
// end; data/piece_ids_frozen.txt holds it as it was when codes began to carry ids.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "saves/format/piece_ids.hpp"

namespace {

using pw::saves::PieceId;
using pw::saves::PieceIdCount;
using pw::saves::PieceName;

TEST(PieceIds, NoIdChangesMeaning) {
  std::ifstream in(std::string(PW_TEST_DATA_DIR) + "/piece_ids_frozen.txt");
  std::vector<std::string> frozen;
  for (std::string line; std::getline(in, line);) frozen.push_back(line);
  ASSERT_GT(frozen.size(), 200u);
  ASSERT_GE(PieceIdCount(), frozen.size()) << "ids were removed: a piece keeps its id for ever";
  for (uint32_t id = 0; id < frozen.size(); ++id)
    EXPECT_EQ(PieceName(id), frozen[id]) << "id " << id << " changed meaning";
}

TEST(PieceIds, EachNameHasOneIdAndBack) {
  std::set<std::string_view> names;
  for (uint32_t id = 0; id < PieceIdCount(); ++id) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(names.insert(PieceName(id)).second) << PieceName(id) << " twice";
    EXPECT_EQ(PieceId(PieceName(id)), id);
  }
  EXPECT_EQ(PieceName(PieceIdCount()), "");
  EXPECT_EQ(PieceId("no_such_piece"), std::nullopt);
  EXPECT_EQ(PieceId(""), std::nullopt);
}

}  // namespace
