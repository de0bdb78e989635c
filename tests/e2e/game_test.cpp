// The real pinwheel-style program, run offscreen: the command line, scripted runs on the
// fixture content, failures, and a short soak.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/engine/texts.hpp"
#include "platform/sdl/image_io.hpp"
#include "saves/format/save_file.hpp"
#include "tests/e2e/e2e_support.hpp"

namespace pw::e2e {
namespace {

const std::string kScripts = PW_E2E_DIR "/scripts/";

struct Rgb {
  int r, g, b;
};
Rgb PixelAt(const Image& img, int x, int y) {
  uint32_t p =
      img.pixels[static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)];
  return {static_cast<int>(p & 0xff), static_cast<int>(p >> 8 & 0xff),
          static_cast<int>(p >> 16 & 0xff)};
}

Image Shot(const std::filesystem::path& p) {
  std::string err;
  auto img = sdl::ReadImage(p.string(), &err);
  EXPECT_TRUE(img) << err;
  return img ? *img : Image{};
}

TEST(Game, HelpVersionAndBadOptions) {
  TempDir dir;
  auto help = RunGame(dir, "--help");
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.output.find("--data-dir DIR"), std::string::npos);
  auto version = RunGame(dir, "--version");
  EXPECT_EQ(version.code, 0);
  EXPECT_NE(version.output.find("pinwheel-style "), std::string::npos);
  // GNU style: what was wrong and where to look, on two lines.
  for (const char* bad : {"--nope", "--window 12", "--data-dir", "extra"}) {
    auto r = RunGame(dir, bad);
    EXPECT_EQ(r.code, 2) << bad;
    EXPECT_EQ(r.output.rfind("pinwheel-style: ", 0), 0u) << r.output;
    EXPECT_NE(r.output.find("\nTry 'pinwheel-style --help' for more information.\n"),
              std::string::npos)
        << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 2) << r.output;
  }
  // Help that cannot be written is an error, not a silent success.
  if (std::filesystem::exists("/dev/full")) {
    for (const char* option : {"--help", "--version"}) {
      int status =
          std::system((Quote(PW_GAME_EXE) + " " + option + " > /dev/full 2>/dev/null").c_str());
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << option;
    }
  }
}

TEST(Game, FixtureMenuDrawsAndReactsToATap) {
  TempDir dir;
  auto r = RunGame(dir, "--data-dir data --script " + Quote(kScripts + "fixture_look.pw"));
  ASSERT_EQ(r.code, 0) << r.output;
  Image before = Shot(dir / "look_before.png");
  Image after = Shot(dir / "look_after.png");
  ASSERT_EQ(before.width, 1920);
  ASSERT_EQ(before.height, 1080);
  // The popup (hidden at first) is a white plate at the canvas centre, a little up.
  Rgb was = PixelAt(before, 715, 295), now = PixelAt(after, 715, 295);
  EXPECT_LT(was.r + was.g + was.b, 3 * 235);
  EXPECT_GT(now.r + now.g + now.b, 3 * 235);
  // The red star is drawn with its colour material: green.
  Rgb star = PixelAt(before, 1460, 540);
  EXPECT_GT(star.g, star.r + 60);
  // The title's dark text.
  bool dark = false;
  for (int x = 700; x < 1220 && !dark; ++x) {
    Rgb p = PixelAt(before, x, 120);
    dark = p.r < 120 && p.g < 100;
  }
  EXPECT_TRUE(dark);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "data"));
}

TEST(Game, TypingAndSlidingOnTheFixture) {
  TempDir dir;
  Spit(dir / "s.pw",
       "tap NameField\n"
       "type Ann Lee\n"
       "key backspace\n"
       "expect-text NameField \"Ann Le\"\n"
       "drag Volume 300 0 0.3\n"
       "wait 0.5\n"
       "pinch 960 540 1.5 0.3\n"
       "double-tap 100 100\n"
       "key back\n"
       "shot typed.png\n");
  auto r = RunGame(dir, "--data-dir data --script s.pw");
  ASSERT_EQ(r.code, 0) << r.output;
  EXPECT_TRUE(std::filesystem::exists(dir / "typed.png"));
}

TEST(Game, AFailedLineExitsOneNamingIt) {
  TempDir dir;
  Spit(dir / "s.pw", "frames 1\n# a comment\nexpect-shown Ghost\nquit\n");
  auto r = RunGame(dir, "--data-dir data --script s.pw");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.output.find("line 3: expect-shown Ghost: no shown object named \"Ghost\""),
            std::string::npos)
      << r.output;

  Spit(dir / "bad.pw", "frames 1\nleap 3\n");
  r = RunGame(dir, "--data-dir data --script bad.pw");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.output.find("line 2: leap 3: unknown command 'leap'"), std::string::npos) << r.output;

  r = RunGame(dir, "--data-dir data --script missing.pw");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.output.find("cannot read the script missing.pw"), std::string::npos) << r.output;
}

TEST(Game, ContentProblemsAreOneMessageAndExitOne) {
  TempDir dir;
  std::filesystem::create_directories(dir / "empty");
  auto r = RunGame(dir, "--data-dir data --script none.pw", (dir / "empty").string());
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.output.find("the menu scene is missing"), std::string::npos) << r.output;

  Spit(dir / "broken/scenes/Menu.json",
       R"({"scene": "Menu", "objects": [{"name": "A", "components": [{"kind": "Nonsense"}]}]})");
  Spit(dir / "q.pw", "quit\n");
  r = RunGame(dir, "--data-dir data --script q.pw", (dir / "broken").string());
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.output.find("unknown component kind 'Nonsense'"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Menu.json"), std::string::npos) << r.output;
}

TEST(Game, ShortSoakOnTheFixturePrintsItsSeed) {
  TempDir dir;
  auto r = RunGame(dir, "--data-dir data --soak 300 --seed 77");
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("soak: seed 77"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("soak: 300 events, seed 77"), std::string::npos) << r.output;
}

// The installed layout, as this build folder was configured (the Debian build puts the
// game in games/ and its data in share/games): the game finds its content from its own
// folder, without being told.
TEST(Install, TheInstalledGameFindsItsContent) {
  TempDir dir;
  std::string cmd = Quote(PW_CMAKE) + " --install " + Quote(PW_BUILD_DIR) + " --prefix " +
                    Quote((dir / "prefix").string()) + " > " +
                    Quote((dir / "install.txt").string()) + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << Slurp(dir / "install.txt");
  const auto prefix = dir / "prefix";
  const auto game = prefix / PW_INSTALL_GAMEDIR / "pinwheel-style";
  const auto content = prefix / PW_INSTALL_DATADIR / "pinwheel-style/content";
  EXPECT_TRUE(std::filesystem::exists(game));
  EXPECT_TRUE(std::filesystem::exists(prefix / PW_INSTALL_BINDIR / "pinwheel-save"));
  const std::string id = "org.pinwheelstyle.PinwheelStyle";
  for (const std::string& file :
       {"share/applications/" + id + ".desktop", "share/metainfo/" + id + ".metainfo.xml",
        "share/icons/hicolor/scalable/apps/" + id + ".svg",
        "share/icons/hicolor/48x48/apps/" + id + ".png",
        "share/icons/hicolor/256x256/apps/" + id + ".png",
        std::string(PW_INSTALL_MANDIR "/man6/pinwheel-style.6"),
        std::string(PW_INSTALL_MANDIR "/man1/pinwheel-save.1")})
    EXPECT_TRUE(std::filesystem::exists(prefix / file)) << file;
  // The desktop entry and the metainfo speak every language the game does.
  const std::string desktop = Slurp(prefix / ("share/applications/" + id + ".desktop"));
  const std::string metainfo = Slurp(prefix / ("share/metainfo/" + id + ".metainfo.xml"));
  std::istringstream linguas(
      Slurp(std::filesystem::path(PW_SOURCE_CONTENT_DIR) / "locale/LINGUAS"));
  int languages = 0;
  for (std::string code; std::getline(linguas, code);) {
    if (code.empty() || code[0] == '#') continue;
    ++languages;
    EXPECT_NE(desktop.find("\nComment[" + code + "]="), std::string::npos) << code;
    EXPECT_NE(desktop.find("\nKeywords[" + code + "]="), std::string::npos) << code;
    EXPECT_NE(metainfo.find("<summary xml:lang=\"" + code + "\">"), std::string::npos) << code;
  }
  EXPECT_GT(languages, 0);
  EXPECT_EQ(desktop.find("\nName["), std::string::npos) << "the game's name is the same everywhere";
  Image icon = sdl::ReadImage((prefix / ("share/icons/hicolor/64x64/apps/" + id + ".png")).string())
                   .value_or(Image{});
  EXPECT_EQ(icon.width, 64);
  EXPECT_EQ(icon.height, 64);
  EXPECT_FALSE(std::filesystem::exists(game.parent_path() / "pinwheel-style.content"))
      << "the build folder's content path is not installed";
  EXPECT_TRUE(std::filesystem::is_directory(content / "art"));
  // Only what the game reads: no generator, manifest or screenshot, and neither the
  // translators' files nor the tests' pseudo-language.
  EXPECT_TRUE(std::filesystem::exists(content / "locale/de.po"));
  for (const char* left_out :
       {"art/manifest.json", "art/make_art.py", "screenshots", "locale/qps.po",
        "locale/pinwheel-style.pot", "locale/LINGUAS", "locale/glossary"})
    EXPECT_FALSE(std::filesystem::exists(content / left_out)) << left_out;
  ASSERT_TRUE(std::filesystem::exists(PW_SOURCE_CONTENT_DIR "/scenes/Menu.json"))
      << "the authored scenes are missing from the checkout";
  Spit(dir / "q.pw", "frames 2\nexpect-scene Menu\nquit\n");
  std::string run =
      "cd " + Quote(dir.path().string()) +
      " && env -u PINWHEEL_CONTENT_DIR SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "
      "SDL_RENDER_DRIVER=software " +
      Quote(game.string()) + " --data-dir data --script q.pw > run.txt 2>&1";
  EXPECT_EQ(std::system(run.c_str()), 0) << Slurp(dir / "run.txt");

  // A copy of the program without its share/ folder does not quietly play the builder's
  // source tree.
  std::filesystem::create_directories(dir / "alone");
  std::filesystem::copy_file(game, dir / "alone/pinwheel-style");
  std::string alone =
      "cd " + Quote(dir.path().string()) +
      " && env -u PINWHEEL_CONTENT_DIR SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "
      "SDL_RENDER_DRIVER=software alone/pinwheel-style --data-dir data --script q.pw > alone.txt "
      "2>&1";
  EXPECT_NE(std::system(alone.c_str()), 0) << Slurp(dir / "alone.txt");
  EXPECT_EQ(Slurp(dir / "alone.txt").find(PW_SOURCE_CONTENT_DIR), std::string::npos)
      << Slurp(dir / "alone.txt");
}

// ---- the authored game -------------------------------------------------------------------

class RealGame : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(PW_SOURCE_CONTENT_DIR "/scenes/Menu.json"))
        << "the authored scenes are missing from the checkout";
  }
  RunResult Run(const std::string& script) {
    return RunGame(dir, "--data-dir data --script " + Quote(kScripts + script),
                   PW_SOURCE_CONTENT_DIR);
  }
  TempDir dir;
};

// Pixels that differ clearly between two shots inside a canvas rectangle.
size_t Differing(const Image& a, const Image& b, int x0, int y0, int x1, int y1) {
  size_t n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      Rgb p = PixelAt(a, x, y), q = PixelAt(b, x, y);
      n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30;
    }
  return n;
}

TEST_F(RealGame, StartsToTheMenu) {
  auto r = Run("real_menu.pw");
  ASSERT_EQ(r.code, 0) << r.output;
  Image menu = Shot(dir / "menu.png");
  ASSERT_EQ(menu.width, 1920);
  // Not one flat colour: the menu has been drawn.
  EXPECT_GT(Differing(menu, Image{1920, 1080, std::vector<uint32_t>(1920 * 1080, menu.pixels[0])},
                      0, 0, 1920, 1080),
            100000u);
}

TEST_F(RealGame, DressUpSaveLoadAndPhoto) {
  auto r = Run("real_dress_up.pw");
  ASSERT_EQ(r.code, 0) << r.output;
  // The doll stands left of the middle.
  const int x0 = 300, y0 = 180, x1 = 700, y1 = 1050;
  Image game = Shot(dir / "game.png"), itemOn = Shot(dir / "item_on.png"),
        recoloured = Shot(dir / "recoloured.png"), undressed = Shot(dir / "undressed.png"),
        loaded = Shot(dir / "loaded.png");
  ASSERT_EQ(loaded.width, 1920);
  EXPECT_GT(Differing(game, itemOn, x0, y0, x1, y1), 2000u) << "the hairstyle did not change";
  EXPECT_GT(Differing(itemOn, recoloured, x0, y0, x1, y1), 2000u) << "the hue did not change";
  EXPECT_GT(Differing(recoloured, undressed, x0, y0, x1, y1), 2000u) << "nothing came off";
  EXPECT_LT(Differing(recoloured, loaded, x0, y0, x1, y1), 200u) << "the loaded doll differs";

  // The save file is there and readable, with the doll's pieces in it.
  auto save = saves::ReadSaveFile((dir / "data/slotsave1").string());
  ASSERT_TRUE(save.record) << save.error.Message();
  EXPECT_FALSE(save.record->savedItemStr.empty());

  // The photo went to the gallery as a JPG of the whole canvas.
  std::vector<std::filesystem::path> photos;
  for (auto& e : std::filesystem::directory_iterator(dir / "data/gallery"))
    if (e.path().extension() == ".jpg") photos.push_back(e.path());
  ASSERT_EQ(photos.size(), 1u);
  Image photo = Shot(photos[0]);
  EXPECT_EQ(photo.width, 1920);
  EXPECT_EQ(photo.height, 1080);
}

TEST_F(RealGame, HerFriendStaysThroughTheSavePageAPhotoAndTheLoadPage) {
  auto r = Run("real_friend_stays.pw");
  ASSERT_EQ(r.code, 0) << r.output;
  // The stage left of the panels: both dolls and the tree.
  const int x0 = 130, y0 = 150, x1 = 1250, y1 = 1080;
  Image before = Shot(dir / "before.png");
  ASSERT_EQ(before.width, 1920);
  for (const char* after : {"after_save.png", "after_photo.png", "after_load.png"}) {
    SCOPED_TRACE(after);
    EXPECT_LT(Differing(before, Shot(dir / after), x0, y0, x1, y1), 200u)
        << "the stage is not as she left it";
  }
}

TEST_F(RealGame, AWhiteDressTakesTheReadyColoursAsTheyAre) {
  auto r = Run("real_white_to_red.pw");
  ASSERT_EQ(r.code, 0) << r.output;
  // A point on the skirt of the dress, as drawn and as each ready colour shows it.
  struct Case {
    const char* shot;
    Rgb expected;
  };
  const Case cases[] = {{"white.png", {247, 242, 246}},
                        {"red.png", {0xe2, 0x3b, 0x4b}},
                        {"blue.png", {0x3c, 0x78, 0xd8}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shot);
    const Rgb p = PixelAt(Shot(dir / c.shot), 550, 650);
    EXPECT_NEAR(p.r, c.expected.r, 6);
    EXPECT_NEAR(p.g, c.expected.g, 6);
    EXPECT_NEAR(p.b, c.expected.b, 6);
  }
  // Saved as the four values she chose, in the slot file's own form.
  auto save = saves::ReadSaveFile((dir / "data/slotsave1").string());
  ASSERT_TRUE(save.record) << save.error.Message();
  ASSERT_EQ(save.record->savedItemStr.back(), "dress03_girl1");
  EXPECT_GT(save.record->savedSatFlt.back(), 0.5f);
}

TEST_F(RealGame, StickersFindFreeSpotsFitTheirWordsAndATapChoosesOne) {
  auto r = Run("real_stickers.pw");
  ASSERT_EQ(r.code, 0) << r.output;
  // Choosing the cloud moved nothing on the stage.
  EXPECT_LT(Differing(Shot(dir / "stickers.png"), Shot(dir / "chosen.png"), 130, 150, 1250, 1080),
            50u);
}

TEST_F(RealGame, AnEarlierPieceIsRecolouredAndUndressedItemsComeBackInOneTap) {
  auto r = Run("real_colour_target.pw");
  ASSERT_EQ(r.code, 0) << r.output;
  const int x0 = 370, y0 = 180, x1 = 770, y1 = 1050;  // the doll
  Image start = Shot(dir / "start.png"), coloured = Shot(dir / "hair_coloured.png"),
        bangs = Shot(dir / "bangs_on.png"), grey = Shot(dir / "hair_grey.png"),
        undressed = Shot(dir / "undressed.png"), back = Shot(dir / "bangs_back.png");
  ASSERT_EQ(back.width, 1920);
  EXPECT_GT(Differing(start, coloured, x0, y0, x1, y1), 2000u) << "no hairstyle or no colour";
  EXPECT_GT(Differing(bangs, grey, x0, y0, x1, y1), 2000u) << "the hair was not recoloured";
  EXPECT_GT(Differing(undressed, back, x0, y0, x1, y1), 500u) << "the first tap did nothing";

  // Her hair is one colour: the bangs put on after the hairstyle took its colour and
  // followed the drag on the hairstyle.
  auto save = saves::ReadSaveFile((dir / "data/slotsave1").string());
  ASSERT_TRUE(save.record) << save.error.Message();
  const saves::Save& rec = *save.record;
  ASSERT_GE(rec.savedItemStr.size(), 2u);
  const size_t hair = rec.savedItemStr.size() - 2, fringe = hair + 1;
  EXPECT_EQ(rec.savedItemStr[hair].rfind("hair", 0), 0u) << rec.savedItemStr[hair];
  EXPECT_EQ(rec.savedItemStr[fringe].rfind("bang", 0), 0u) << rec.savedItemStr[fringe];
  EXPECT_GT(rec.savedHueFlt[hair], 0.4f);
  EXPECT_LT(rec.savedSatFlt[hair], 0.2f);
  EXPECT_EQ(rec.savedHueFlt[fringe], rec.savedHueFlt[hair]);
  EXPECT_EQ(rec.savedSatFlt[fringe], rec.savedSatFlt[hair]);

  // After undressing, the one tap put the bangs on again.
  auto after = saves::ReadSaveFile((dir / "data/slotsave2").string());
  ASSERT_TRUE(after.record) << after.error.Message();
  EXPECT_EQ(after.record->savedItemStr.back(), rec.savedItemStr[fringe]);
}

TEST_F(RealGame, UndoAndRedoTakeHerBackAndForth) {
  auto r = Run("real_undo.pw");
  ASSERT_EQ(r.code, 0) << r.output;
  const int x0 = 300, y0 = 180, x1 = 650, y1 = 1050;  // the doll, left of the first hint
  Image start = Shot(dir / "start.png"), coloured = Shot(dir / "coloured.png"),
        undone = Shot(dir / "undone.png"), redone = Shot(dir / "redone.png"),
        undressed = Shot(dir / "undressed.png"), again = Shot(dir / "dressed_again.png");
  ASSERT_EQ(again.width, 1920);
  EXPECT_GT(Differing(start, coloured, x0, y0, x1, y1), 2000u) << "no hairstyle or no colour";
  EXPECT_EQ(Differing(start, undone, x0, y0, x1, y1), 0u) << "two undos are not the start";
  EXPECT_EQ(Differing(coloured, redone, x0, y0, x1, y1), 0u) << "two redos are not the colour";
  EXPECT_GT(Differing(redone, undressed, x0, y0, x1, y1), 2000u) << "nothing was undressed";
  EXPECT_EQ(Differing(redone, again, x0, y0, x1, y1), 0u) << "undressing was not undone";
}

TEST_F(RealGame, SurpriseMeKeepsTheLockedHairAndAReadyColourRecolours) {
  auto r = Run("real_surprise.pw");
  ASSERT_EQ(r.code, 0) << r.output;
  const int x0 = 370, y0 = 180, x1 = 770, y1 = 1050;  // the doll
  Image start = Shot(dir / "start.png"), first = Shot(dir / "surprise1.png"),
        second = Shot(dir / "surprise2.png"), swatch = Shot(dir / "swatch.png");
  ASSERT_EQ(swatch.width, 1920);
  EXPECT_GT(Differing(start, first, x0, y0, x1, y1), 5000u) << "no new outfit";
  EXPECT_GT(Differing(first, second, x0, y0, x1, y1), 5000u) << "the same outfit twice";
  EXPECT_GT(Differing(second, swatch, x0, y0, x1, y1), 200u) << "the ready colour did nothing";

  auto read = [&](const char* slot) {
    auto f = saves::ReadSaveFile((dir / "data" / slot).string());
    EXPECT_TRUE(f.record) << slot << ": " << f.error.Message();
    return f.record ? *f.record : saves::Save{};
  };
  const saves::Save a = read("slotsave1"), b = read("slotsave2"), c = read("slotsave3");
  auto hair = [](const saves::Save& s) {
    for (size_t i = 0; i < s.savedItemStr.size(); ++i)
      if (s.savedItemStr[i].rfind("hair0", 0) == 0 || s.savedItemStr[i].rfind("hair1", 0) == 0)
        return std::make_tuple(s.savedItemStr[i], s.savedHueFlt[i], s.savedSatFlt[i],
                               s.savedBrightFlt[i]);
    return std::make_tuple(std::string("none"), 0.f, 0.f, 0.f);
  };
  EXPECT_NE(std::get<0>(hair(a)), "none");
  EXPECT_EQ(hair(a), hair(b)) << "the locked hair and its colour stay";
  EXPECT_NE(a.savedItemStr, b.savedItemStr) << "the rest is new";
  // The ready colour went onto the piece the sliders act on, the one put on last.
  ASSERT_EQ(b.savedItemStr, c.savedItemStr);
  ASSERT_FALSE(c.savedItemStr.empty());
  const size_t last = c.savedItemStr.size() - 1;
  EXPECT_TRUE(b.savedHueFlt[last] != c.savedHueFlt[last] ||
              b.savedSatFlt[last] != c.savedSatFlt[last] ||
              b.savedBrightFlt[last] != c.savedBrightFlt[last]);
  for (size_t i = 0; i < last; ++i) EXPECT_EQ(b.savedHueFlt[i], c.savedHueFlt[i]) << i;
}

TEST_F(RealGame, LongTextsStayInTheirBoxesAndNothingIsSavedBySurprise) {
  auto r = Run("real_texts_and_back.pw");
  ASSERT_EQ(r.code, 0) << r.output;
  Image before = Shot(dir / "profile_before.png"), after = Shot(dir / "profile_after.png");
  // The story's box on the profile page: y 744 to 900; above and below it nothing moves.
  EXPECT_GT(Differing(before, after, 1180, 750, 1820, 895), 2000u) << "no story was typed";
  EXPECT_LT(Differing(before, after, 1170, 728, 1830, 740), 20u) << "the story spills above";
  EXPECT_LT(Differing(before, after, 1170, 906, 1830, 925), 20u) << "the story spills below";
  // The job stays on the name plate (x 60 to 415 on the canvas).
  Image plate = Shot(dir / "plate_before.png"), named = Shot(dir / "plate_after.png");
  EXPECT_GT(Differing(plate, named, 100, 30, 400, 120), 500u) << "the plate did not change";
  EXPECT_LT(Differing(plate, named, 432, 30, 470, 120), 20u) << "the text runs past the plate";

  // The first save kept the doll without a name; the replace question kept it; the
  // second slot holds the named doll.
  auto first = saves::ReadSaveFile((dir / "data/slotsave1").string());
  ASSERT_TRUE(first.record) << first.error.Message();
  EXPECT_EQ(first.record->charactername, "");
  auto second = saves::ReadSaveFile((dir / "data/slotsave2").string());
  ASSERT_TRUE(second.record) << second.error.Message();
  EXPECT_EQ(second.record->charactername, "Rosie");
  EXPECT_EQ(second.record->characterjob, "Professional underwater basket w");
  EXPECT_EQ(
      std::count(second.record->characterbio.begin(), second.record->characterbio.end(), '\n'), 5);
}

// Every screen in each language and in the pseudo-language: no text shows untranslated or
// runs out of its box. The pseudo-language finds texts never looked up; the real ones find
// the words that run longer than it allows ("Skip", "Überspringen").
class EveryScreen : public RealGame, public ::testing::WithParamInterface<std::string> {};

std::vector<std::string> EveryLanguage() {
  std::vector<std::string> codes = {"qps"};
  for (const auto& l : Texts::Offered()) codes.push_back(l.code);
  return codes;
}

TEST_P(EveryScreen, ShowsEachTextTranslatedAndInsideItsBox) {
  const std::string& language = GetParam();
  Spit(dir / "walk.pw", "language " + language + "\n" + Slurp(kScripts + "every_screen.pw"));
  Spit(dir / "notes.txt", "a shopping list, no doll\n");
  auto r = RunGame(dir, "--in-eea --data-dir data --script walk.pw", PW_SOURCE_CONTENT_DIR);
  ASSERT_EQ(r.code, 0) << r.output;
  EXPECT_TRUE(std::filesystem::exists(dir / "photo.png")) << "the walk ran to its end";
  // A later start: the menu's other buttons and the banner of our other games.
  Spit(dir / "again.pw", "language " + language +
                             "\nframes 3\nexpect-shown PlayBtn\nexpect-shown Promo\n"
                             "expect-translated\nexpect-texts-fit\nquit\n");
  r = RunGame(dir, "--data-dir data --script again.pw", PW_SOURCE_CONTENT_DIR);
  EXPECT_EQ(r.code, 0) << r.output;
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryScreen, ::testing::ValuesIn(EveryLanguage()),
                         [](const auto& info) { return info.param; });

TEST_F(RealGame, ADollSavedInGermanLoadsInPolish) {
  auto r = Run("real_languages.pw");
  ASSERT_EQ(r.code, 0) << r.output;
  // The slot keeps the player's data as she wrote it and the sign in English.
  auto save = saves::ReadSaveFile((dir / "data/slotsave2").string());
  ASSERT_TRUE(save.record) << save.error.Message();
  EXPECT_EQ(save.record->charactername, "Rosie");
  EXPECT_EQ(save.record->characterzodiac, "\u2648 Aries");
  EXPECT_TRUE(std::filesystem::exists(dir / "pl_profile.png"));
}

TEST_F(RealGame, ThePhotoAlbumShowsSharesAndDeletesThePhotosTaken) {
  auto r = Run("real_photo_album.pw");
  ASSERT_EQ(r.code, 0) << r.output;
  std::vector<std::filesystem::path> left;
  for (auto& e : std::filesystem::directory_iterator(dir / "data/gallery"))
    left.push_back(e.path());
  // The newer photo was the first in the album, shared and then deleted; the first stays.
  ASSERT_EQ(left.size(), 1u) << r.output;
  const std::string deleted = "Deleted the photo ";
  size_t at = r.output.find(deleted);
  ASSERT_NE(at, std::string::npos) << r.output;
  std::string gone =
      r.output.substr(at + deleted.size(), r.output.find('\n', at) - at - deleted.size());
  EXPECT_NE(std::filesystem::path(gone).filename(), left[0].filename());
  EXPECT_EQ(std::filesystem::path(gone).parent_path(), "data/gallery");
  // Shared as a fresh photo is: its file opened, the message put on the clipboard.
  size_t link = r.output.find("Link (not opened in a scripted run): file://");
  ASSERT_NE(link, std::string::npos) << r.output;
  std::string url = r.output.substr(link, r.output.find('\n', link) - link);
  EXPECT_TRUE(url.ends_with("/data/gallery/" + std::filesystem::path(gone).filename().string()))
      << url;
  EXPECT_NE(r.output.find("Clipboard"), std::string::npos) << r.output;
  EXPECT_TRUE(std::filesystem::exists(dir / "album_photo.png"));
}

TEST_F(RealGame, TutorialAndBack) {
  auto r = Run("real_tutorial.pw");
  ASSERT_EQ(r.code, 0) << r.output;
  EXPECT_TRUE(std::filesystem::exists(dir / "tutorial.png"));
}

TEST_F(RealGame, ShortSoakAcrossTheScenes) {
  auto r = RunGame(dir, "--data-dir data --soak 400 --seed 2024", PW_SOURCE_CONTENT_DIR);
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("soak: 400 events, seed 2024, scenes Menu"), std::string::npos)
      << r.output;
}

}  // namespace
}  // namespace pw::e2e
