/*
 * Prepares the controller tests: SetUp writes a catalogue of named items, 40 numbered accessories
 * and 12 numbered decorations, then parses the authored scene into a member that a test may change
 * before it calls Load.
 */
#include "tests/scene/game_scene.hpp"

#include <cstdio>

#include "platform/files/files.hpp"

namespace pw::test {

// Numbers start at 0 and are padded to two digits, so a count of 40 gives 00 to 39; a count of 0
// gives an empty list.
std::vector<std::string> Numbered(const std::string& prefix, int count) {
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", i);
    out.push_back(prefix + buf);
  }
  return out;
}

void GameSceneTest::SetUp() {
  OutfitFixture::SetUp();
  std::vector<ItemSpec> items = {
      {"Top1", {"Top"}, 1},
      {"Top2", {"Top"}},
      {"Skirt", {"Bottom"}},
      {"Dress", {"Top", "Bottom"}},
      {"Body1", {"Skin"}},
      {"Body2", {"Skin"}},
      {"Eyes1", {"Eyes"}},
      {"Pose2Top", {"Top"}},
      {"Star1", {"Star"}, 0, "", true},
      {"Star2", {"Star"}, 0, "", true},
      {"Garland", {"Line1", "Line2"}, 0, "", true},
      {"Line1Only", {"Line1"}, 0, "", true},
      {"TreeBase", {"Tree"}, 0, "", true},
      {"Bauble", Json::array(), 0, "", true},
  };
  for (auto& n : Numbered("Acc", 40)) items.push_back({n, {"Necklace"}});
  for (auto& n : Numbered("Dec", 12)) items.push_back({n, {"Flower1"}, 0, "", true});
  WriteCatalogue(
      items, {"art/treeon.svg", "art/treeoff.svg", "art/other.svg", "art/bg.svg", "art/group0.svg",
              "art/group1.svg", "art/group2.svg", "art/group3.svg", "art/tap.ogg"});
  // Stays null when the kind is not registered, and Zoom then returns null for any doll.
  zoomKind = Registry::Get().Find("PinchZoom");
  const std::string path = PW_TEST_DATA_DIR "/game_scene.json";
  auto text = files::ReadAll(path);
  // A failed assertion returns from SetUp here, before the empty result would be dereferenced.
  ASSERT_TRUE(text) << "cannot read " << path;
  scene = Json::parse(*text);
}

}  // namespace pw::test
