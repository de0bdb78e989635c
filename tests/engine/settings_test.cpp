/*
 * Checks the settings store against real files: what survives a save and a fresh read, what a
 * damaged file costs, and when a write happens at all. The usual pattern is to prepare the file,
 * either directly or by saving through one store, and then to open another store on the same path.
 * Tests that count log lines clear the log just before they open the store, so that the lines they
 * see come from that read. The engine has a store of its own, which the tests reach through
 * engine->settings().
 */
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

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
    // The inner scope ends this store before the next one opens, so the values below can only have
    // come through the file.
    Settings s(Path());
    s.SetInt("music", 1);
    s.SetInt("negative", -42);
    s.SetString("/slotsave3", "Élodie 🌸 مريم");
    s.SetString("empty", "");
    // The key is looked up whole, slashes included.
    s.SetString("a/b/c", "slashes");
    s.SetInt("TutorialVer18", 0);
    // Save returns an empty text on success and a message on failure.
    ASSERT_EQ(s.Save(), "");
  }
  Settings again(Path());
  EXPECT_EQ(again.GetInt("music"), 1);
  EXPECT_EQ(again.GetInt("negative"), -42);
  EXPECT_EQ(again.GetString("/slotsave3"), "Élodie 🌸 مريم");
  // GetString gives the same empty text for a stored empty value and for a missing key, so HasKey
  // is what tells them apart.
  EXPECT_TRUE(again.HasKey("empty"));
  EXPECT_EQ(again.GetString("empty"), "");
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
  // Opened while s still holds 0 and "late" in memory, so reading 1 here shows that the setters
  // alone leave the file as it was.
  Settings again(Path());
  EXPECT_EQ(again.GetInt("music"), 1);
  EXPECT_FALSE(again.HasKey("late"));
}

TEST_F(SettingsTest, EngineReloadsTheStoreAtStart) {
  engine->settings().SetString("/slotsave1", "Mia");
  ASSERT_EQ(engine->settings().Save(), "");
  // Building a second engine on the same data folder plays the part of a restart.
  MakeEngine();
  EXPECT_EQ(engine->settings().GetString("/slotsave1"), "Mia");
}

TEST_F(SettingsTest, AFileThatIsNotASettingsFileIsKeptAsideWithoutReplacingAnEarlierCopy) {
  // A complete store, so that the truncated case cuts a real file.
  std::string good = R"({"version": 1, "values": {"music": 1, "/slotsave1": "Mia"}})";
  // Each text is unusable as a whole for its own reason: cut short, empty, not JSON, or JSON of
  // the wrong shape. The 100000 nested brackets would exhaust the stack of a parser that recursed
  // without a limit.
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"truncated", good.substr(0, good.size() / 2)},
      {"empty", ""},
      {"garbage", "\x89PNG\r\n\x1a\n\x00\x01"},
      {"not an object", "[1, 2, 3]"},
      {"no values", R"({"version": 1})"},
      {"values not an object", R"({"version": 1, "values": [1]})"},
      {"too deep to be ours", std::string(100000, '[') + std::string(100000, ']')},
  };
  // Each damaged file in turn: every one stays kept, none over another.
  std::vector<std::string> kept;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(files::WriteAtomic(Path(), c.text), "");
    log::Clear();
    Settings s(Path());
    EXPECT_FALSE(s.HasKey("music"));
    EXPECT_FALSE(s.HasKey("/slotsave1"));
    EXPECT_FALSE(files::Exists(Path()));
    // The first copy takes the bare suffix and later ones are numbered from 2: with nothing kept
    // yet the name ends in .corrupt, with one kept it ends in .corrupt-2.
    std::string aside =
        Path() + ".corrupt" + (kept.empty() ? "" : "-" + std::to_string(kept.size() + 1));
    kept.push_back(c.text);
    ASSERT_EQ(log::Lines().size(), 1u);
    EXPECT_NE(log::Lines()[0].find(aside), std::string::npos) << log::Lines()[0];
    // The store works normally afterwards.
    s.SetInt("music", 0);
    ASSERT_EQ(s.Save(), "");
    // The fallback 5 differs from the stored 0, so a result of 0 must come from the file.
    EXPECT_EQ(Settings(Path()).GetInt("music", 5), 0);
  }
  // Compared only after all cases have run, so that a later copy written over an earlier one would
  // show.
  for (size_t i = 0; i < kept.size(); ++i) {
    std::string aside = Path() + ".corrupt" + (i == 0 ? "" : "-" + std::to_string(i + 1));
    EXPECT_EQ(files::ReadAll(aside), kept[i]) << aside << " is kept byte for byte";
  }
}

TEST_F(SettingsTest, AnUnreadableOrWronglyKindedValueIsDroppedAloneAndLoggedOnce) {
  // Kinds are declared before the store opens, because the check happens while the file is read.
  // The number under /slotsave2 and the text under EUChecked contradict their declarations and are
  // dropped, while /slotsave3 is kept.
  Settings::DeclareKind("EUChecked", Settings::Kind::kInt);
  Settings::DeclareKind("music", Settings::Kind::kInt);
  Settings::DeclareKind("/slotsave1", Settings::Kind::kText);
  Settings::DeclareKind("/slotsave2", Settings::Kind::kText);
  // One file mixes good and bad values, so a bad one must not take its neighbours along. The
  // integer range is 32 bits: -2147483648 is the lowest value that fits and stays, while
  // 4294967296 is 2 to the 32nd and is dropped instead of wrapping to 0.
  const std::string text =
      "{\"version\": 1, \"values\": {"
      "\"/slotsave1\": \"Mia\", \"/slotsave2\": 5, \"/slotsave3\": \"Zoe\","
      "\"x\": 1.5, \"n\": null, \"t\": true, \"o\": {\"a\": [[1]]},"
      "\"bad\": \"\xff\xfe name\", \"\xc3\": \"key\","
      "\"EUChecked\": \"x\", \"music\": 4294967296, \"TutorialVer18\": 1,"
      "\"negative\": -2147483648,"
      // What a JSON parser refuses outright, each in one value only.
      "\"big\": 1e400, \"small\": -1e400, \"nan\": NaN, \"lone\": \"\\ud800\","
      "\"low\": \"x\\udc00\", \"unpaired\": \"\\ud800\\u0041\", \"tab\": \"a\tb\","
      "\"esc\": \"\\x41\", \"pair\": \"\\ud83c\\udf38\", \"/slotsave4\": \"Ana\"}}";
  ASSERT_EQ(files::WriteAtomic(Path(), text), "");
  log::Clear();
  Settings s(Path());
  EXPECT_EQ(s.GetString("/slotsave1"), "Mia");
  EXPECT_EQ(s.GetString("/slotsave3"), "Zoe");
  EXPECT_EQ(s.GetInt("TutorialVer18"), 1);
  EXPECT_EQ(s.GetInt("negative"), -2147483648);
  // The two escapes are a surrogate pair for one character: 0x10000 + 0x3C * 0x400 + 0x338 =
  // 0x1F338. Half a pair, as in "lone" and "low", is dropped.
  EXPECT_EQ(s.GetString("pair"), "\U0001F338");
  EXPECT_EQ(s.GetString("/slotsave4"), "Ana");
  for (const char* dropped : {"/slotsave2", "x", "n", "t", "o", "bad", "EUChecked", "music", "big",
                              "small", "nan", "lone", "low", "unpaired", "tab", "esc"})
    EXPECT_FALSE(s.HasKey(dropped)) << dropped;
  // The 16 keys listed above plus the entry whose key is itself not valid UTF-8 make 17.
  EXPECT_EQ(log::Lines().size(), 17u) << "one line per dropped value";
  EXPECT_FALSE(files::Exists(Path() + ".corrupt")) << "the file was a settings file";
  EXPECT_EQ(s.Save(), "");
  EXPECT_EQ(files::ReadAll(Path()), text) << "nothing changed, so nothing was written";
  // A real change makes the next Save rewrite the file from the values that were read, which
  // leaves the dropped ones behind.
  s.SetInt("music", 1);
  ASSERT_EQ(s.Save(), "");
  log::Clear();
  Settings again(Path());
  EXPECT_TRUE(log::Lines().empty()) << "the dropped values are gone from the file";
  EXPECT_EQ(again.GetString("/slotsave1"), "Mia");
  EXPECT_EQ(again.GetInt("music"), 1);
}

TEST_F(SettingsTest, APipeAFolderOrAHugeFileIsNeverReadAsTheStore) {
  // A plain open of a pipe for reading blocks until somebody opens it for writing, and nobody does
  // here, so such a read would hang the test.
  ASSERT_EQ(::mkfifo(Path().c_str(), 0600), 0);
  {
    Settings s(Path());  // must not wait for a writer
    EXPECT_FALSE(s.HasKey("music"));
  }
  EXPECT_FALSE(std::filesystem::exists(Path() + ".corrupt")) << "a pipe stays where it is";
  std::filesystem::remove(Path());
  std::filesystem::create_directory(Path());
  {
    Settings s(Path());
    EXPECT_FALSE(s.HasKey("music"));
    s.SetInt("music", 1);
    EXPECT_NE(s.Save(), "") << "a folder is not replaced";
    EXPECT_TRUE(std::filesystem::is_directory(Path()));
  }
  EXPECT_FALSE(std::filesystem::exists(Path() + ".corrupt")) << "a folder stays where it is";
  std::filesystem::remove(Path());
  // The padding alone is as long as the limit, so the JSON around it takes the file over. It is a
  // well-formed store otherwise, which leaves its size as the only reason to refuse it.
  std::string huge = R"({"version": 1, "values": {"music": 1, "pad": ")" +
                     std::string(files::kSettingsLimit, 'x') + "\"}}";
  ASSERT_EQ(files::WriteAtomic(Path(), huge), "");
  Settings s(Path());
  EXPECT_FALSE(s.HasKey("music"));
  EXPECT_EQ(files::ReadAll(Path() + ".corrupt", huge.size()), huge) << "kept aside";
}

TEST_F(SettingsTest, ChangesAskedToBeSavedSoonCostOneWriteAtTheEndOfTheFrame) {
  for (int n = 1; n <= 24; ++n) {
    engine->settings().SetString("/slotsave" + std::to_string(n), "Empty Slot");
    engine->settings().SaveSoon();
  }
  EXPECT_FALSE(files::Exists(engine->settings().path())) << "not before the frame ends";
  engine->Frame();
  EXPECT_EQ(Settings(engine->settings().path()).GetString("/slotsave24"), "Empty Slot");
  // Every write is a new file renamed into place: an unchanged inode means no write.
  struct stat before {
  }, after{};
  ASSERT_EQ(::stat(engine->settings().path().c_str(), &before), 0);
  // The slot already holds this text, so SaveSoon has nothing new to write.
  engine->settings().SetString("/slotsave1", "Empty Slot");
  engine->settings().SaveSoon();
  engine->Frames(3);
  ASSERT_EQ(::stat(engine->settings().path().c_str(), &after), 0);
  EXPECT_EQ(before.st_ino, after.st_ino) << "nothing changed, nothing written";
}

TEST_F(SettingsTest, MissingFileIsAFirstRunNotAnError) {
  log::Clear();
  Settings s(Path());
  EXPECT_FALSE(s.HasKey("music"));
  EXPECT_TRUE(log::Lines().empty());
  EXPECT_FALSE(files::Exists(Path() + ".corrupt"));
}

TEST_F(SettingsTest, SaveIntoAMissingFolderReportsTheError) {
  // The parent folder is never created, so Save must report the failure and not make the folder by
  // itself.
  Settings s((dataDir / "no-such-folder" / "settings.json").string());
  s.SetInt("music", 1);
  EXPECT_NE(s.Save(), "");
}

}  // namespace
}  // namespace pw
