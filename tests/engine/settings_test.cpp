#include <filesystem>
#include <string>

#include "platform/engine/log.hpp"
#include "platform/engine/settings.hpp"
#include "platform/files/files.hpp"
#include "tests/engine/test_support.hpp"

namespace pw {
namespace {

class SettingsTest : public test::EngineFixture {
 protected:
  std::string Path() const { return (dataDir / "settings.json").string(); }
};

TEST_F(SettingsTest, SavedValuesReadBackInANewStore) {
  {
    Settings s(Path());
    s.SetInt("music", 1);
    s.SetInt("negative", -42);
    s.SetString("/slotsave3", "Élodie 🌸 مريم");
    s.SetString("EUChecked", "");
    s.SetString("a/b/c", "slashes");
    s.SetInt("TutorialVer18", 0);
    ASSERT_EQ(s.Save(), "");
  }
  Settings again(Path());
  EXPECT_EQ(again.GetInt("music"), 1);
  EXPECT_EQ(again.GetInt("negative"), -42);
  EXPECT_EQ(again.GetString("/slotsave3"), "Élodie 🌸 مريم");
  EXPECT_TRUE(again.HasKey("EUChecked"));
  EXPECT_EQ(again.GetString("EUChecked"), "");
  EXPECT_EQ(again.GetString("a/b/c"), "slashes");
  EXPECT_TRUE(again.HasKey("TutorialVer18"));
  EXPECT_FALSE(again.HasKey("/slotsave4"));
  EXPECT_EQ(again.GetString("/slotsave4"), "");  // a missing text reads as empty
  EXPECT_EQ(again.GetInt("/slotsave3", 7), 7);   // a text is not an integer
  EXPECT_FALSE(files::Exists(Path() + ".corrupt"));
}

TEST_F(SettingsTest, UnsavedWritesAreNotStored) {
  Settings s(Path());
  s.SetInt("music", 1);
  ASSERT_EQ(s.Save(), "");
  s.SetInt("music", 0);
  s.SetString("late", "x");
  Settings again(Path());
  EXPECT_EQ(again.GetInt("music"), 1);
  EXPECT_FALSE(again.HasKey("late"));
}

TEST_F(SettingsTest, EngineReloadsTheStoreAtStart) {
  engine->settings().SetString("/slotsave1", "Mia");
  ASSERT_EQ(engine->settings().Save(), "");
  MakeEngine();
  EXPECT_EQ(engine->settings().GetString("/slotsave1"), "Mia");
}

TEST_F(SettingsTest, UnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
  // A complete store, so that the truncated case cuts a real file.
  std::string good = R"({"version": 1, "values": {"music": 1, "/slotsave1": "Mia"}})";
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"truncated", good.substr(0, good.size() / 2)},
      {"empty", ""},
      {"garbage", "\x89PNG\r\n\x1a\n\x00\x01"},
      {"not an object", "[1, 2, 3]"},
      {"no values", R"({"version": 1})"},
      {"value of another type", R"({"version": 1, "values": {"music": [1]}})"},
      {"invalid UTF-8", "{\"values\": {\"a\": \"\xff\xfe\"}}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(Path() + ".corrupt");
    ASSERT_EQ(files::WriteAtomic(Path(), c.text), "");
    log::Clear();
    Settings s(Path());
    EXPECT_FALSE(s.HasKey("music"));
    EXPECT_FALSE(s.HasKey("/slotsave1"));
    EXPECT_FALSE(files::Exists(Path()));
    auto aside = files::ReadAll(Path() + ".corrupt");
    ASSERT_TRUE(aside);
    EXPECT_EQ(*aside, c.text);  // kept byte for byte
    ASSERT_EQ(log::Lines().size(), 1u);
    EXPECT_NE(log::Lines()[0].find(".corrupt"), std::string::npos) << log::Lines()[0];
    // The store works normally afterwards.
    s.SetInt("music", 0);
    ASSERT_EQ(s.Save(), "");
    EXPECT_EQ(Settings(Path()).GetInt("music", 5), 0);
  }
}

TEST_F(SettingsTest, MissingFileIsAFirstRunNotAnError) {
  log::Clear();
  Settings s(Path());
  EXPECT_FALSE(s.HasKey("music"));
  EXPECT_TRUE(log::Lines().empty());
  EXPECT_FALSE(files::Exists(Path() + ".corrupt"));
}

TEST_F(SettingsTest, SaveIntoAMissingFolderReportsTheError) {
  Settings s((dataDir / "no-such-folder" / "settings.json").string());
  s.SetInt("music", 1);
  EXPECT_NE(s.Save(), "");
}

}  // namespace
}  // namespace pw
