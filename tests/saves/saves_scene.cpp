/*
 * Builds what a save test starts from: SetUp writes a catalogue of 38 items into the content
 * folder, and Scene hands out a copy of the authored JSON with the default items of the two dolls
 * filled in.
 */
#include "tests/saves/saves_scene.hpp"

#include <stdexcept>

#include "platform/files/files.hpp"

namespace pw::test {

void SavesTest::SetUp() {
  OutfitFixture::SetUp();
  std::vector<ItemSpec> items = {
      {"Top1", {"Top"}},
      {"Top2", {"Top"}},
      {"Skirt1", {"Skirt"}},
      {"Hair1", {"Hair"}, 1, "hair"},
      {"Layered", {"Dress"}, 2, "3layers"},
      {"Eyes2", {"Eyes"}, 2, "eyes"},
      {"Eyes1", {"EyeBow"}, 1, "eyes"},
      {"Bauble", {"Tree"}, 0, "", true},
  };
  for (int i = 0; i < 30; ++i) items.push_back({"Acc" + std::to_string(i), Json::array()});
  WriteCatalogue(items);
}

Json SavesTest::Scene(Json dollDefaults, Json doll2Defaults) {
  // Read once: every test starts from the same text.
  static const Json authored = [] {
    const std::string path = PW_TEST_DATA_DIR "/saves_scene.json";
    auto text = files::ReadAll(path);
    // A throw here leaves the static unset, so the next call tries the read again instead of using
    // an empty scene.
    if (!text) throw std::runtime_error("cannot read " + path);
    return Json::parse(*text);
  }();
  Json scene = authored;
  for (Json& o : scene["objects"]) {
    if (o["name"] == "Doll") o["components"][0]["defaultDollItems"] = std::move(dollDefaults);
    if (o["name"] == "Doll2") o["components"][0]["defaultDollItems"] = std::move(doll2Defaults);
  }
  return scene;
}

}  // namespace pw::test
