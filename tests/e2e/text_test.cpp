// Text through SDL2_ttf: UTF-8 decoding, fonts for characters the main font lacks, colour
// emoji, the replacement mark, and a PINWHEEL_FONT that is not a font.

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "platform/engine/log.hpp"
#include "platform/sdl/text_cache.hpp"
#include "tests/e2e/e2e_support.hpp"

namespace pw::sdl {
namespace {

TEST(Utf8, DecodesAndReplacesWhatIsNoCharacter) {
  struct Case {
    std::string in;
    std::u32string out;
  } cases[] = {
      {"Zo\xC3\xAB", U"Zo\u00EB"},
      {"\xF0\x9F\x8C\xB8", U"\U0001F338"},
      {"\xE6\x97\xA5\xE6\x9C\xAC", U"\u65E5\u672C"},
      {"a\xFFz", U"a\uFFFDz"},                            // a byte that starts nothing
      {"\xC0\xAF", U"\uFFFD\uFFFD"},                      // overlong '/'
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},            // a surrogate
      {"\xE6\x97", U"\uFFFD\uFFFD"},                      // cut short
      {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeUtf8(c.in), c.out) << c.in;
    if (c.out.find(U'\uFFFD') == std::u32string::npos) {
      EXPECT_EQ(EncodeUtf8(c.out), c.in);
    }
  }
}

// Lines as BreakLines lays them out when every character is 10 pixels wide and a Han or
// kana one 20, joined by "|".
std::string Lines(std::u32string_view text, int width, bool* forced = nullptr) {
  auto wide = [](char32_t c) { return c >= 0x2E80 ? 20 : 10; };
  LineBreaks laid = BreakLines(text, width, [&](size_t b, size_t e) {
    int w = 0;
    for (size_t i = b; i < e; ++i) w += wide(text[i]);
    return w;
  });
  if (forced) *forced = laid.forced;
  std::u32string out;
  for (const TextLine& l : laid.lines) {
    if (!out.empty()) out += U'|';
    out += text.substr(l.begin, l.end - l.begin);
  }
  return EncodeUtf8(out);
}

TEST(LineBreaks, NoLineStartsWithAClosingMarkOrEndsWithAnOpeningOne) {
  struct Case {
    std::u32string text;
    int width;
    const char* lines;
    bool forced;
  } cases[] = {
      {U"ひらがな、カタカナ。", 100, "ひらがな、|カタカナ。", false},  // "、" stays behind
      {U"ひらがな、カタカナ。", 80, "ひらが|な、カタ|カナ。", false},  // or takes a kana along
      {U"あいう「えお」です。", 80, "あいう|「えお」|です。", false},  // "「" goes down
      {U"かっこいい", 40, "かっ|こい|い", false},                      // no small kana first
      {U"我喜欢它。真好！", 100, "我喜欢它。|真好！", false},
      {U"Prête ? Oui", 80, "Prête ?|Oui", false},                   // a lone "?" would start a line
      {U"Wird geladen\u00a0…", 130, "Wird|geladen\u00a0…", false},  // not at a no-break space
      {U"Pinwheel Styleで遊ぼう", 150, "Pinwheel Style|で遊ぼう", false},
      {U"Überspringen", 60, "Übersp|ringen", true},  // a word wider than the box
      {U"a b\nc", 100, "a b|c", false},
  };
  for (const Case& c : cases) {
    bool forced = false;
    EXPECT_EQ(Lines(c.text, c.width, &forced), c.lines) << EncodeUtf8(c.text);
    EXPECT_EQ(forced, c.forced) << EncodeUtf8(c.text);
  }
}

class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    unsetenv("PINWHEEL_FONT");
    log::SetEcho(false);
    log::Clear();
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    target_ = SDL_CreateRGBSurfaceWithFormat(0, 1200, 300, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(target_);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    cache_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(target_);
    TTF_Quit();
    SDL_Quit();
  }
  TextCache& Open(std::unique_ptr<FontFinder> finder = nullptr) {
    cache_ = std::make_unique<TextCache>(renderer_, std::move(finder));
    std::string error;
    EXPECT_TRUE(cache_->Open(&error)) << error;
    return *cache_;
  }

  struct Look {
    int inked = 0;     ///< pixels with any coverage
    int coloured = 0;  ///< pixels that are not grey
    int w = 0, h = 0;
  };
  // Draws `text` in white on black and counts what shows.
  Look Draw(const std::string& text, float size = 48, int box = 0) {
    DrawCmd cmd;
    cmd.kind = DrawCmd::Kind::Text;
    cmd.text = text;
    cmd.fontSize = size;
    cmd.wrap = box > 0;
    Look look;
    const TextCache::Entry* e = cache_->Get(cmd, box, 1);
    if (!e) return look;
    look.w = e->w;
    look.h = e->h;
    SDL_FillRect(target_, nullptr, SDL_MapRGBA(target_->format, 0, 0, 0, 255));
    SDL_Rect d{0, 0, e->w, e->h};
    if (e->texture) SDL_RenderCopy(renderer_, e->texture, nullptr, &d);
    if (e->colour) SDL_RenderCopy(renderer_, e->colour, nullptr, &d);
    SDL_RenderPresent(renderer_);
    for (int y = 0; y < std::min(e->h, target_->h); ++y) {
      auto* row =
          reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target_->pixels) + y * target_->pitch);
      for (int x = 0; x < std::min(e->w, target_->w); ++x) {
        int r = row[x] >> 16 & 255, g = row[x] >> 8 & 255, b = row[x] & 255;
        if (r + g + b > 60) ++look.inked;
        if (std::abs(r - g) > 40 || std::abs(g - b) > 40) ++look.coloured;
      }
    }
    return look;
  }

  SDL_Surface* target_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<TextCache> cache_;
};

bool SystemHasFontFor(char32_t c) {
  return !MakeSystemFontFinder()->FontsFor(c).empty();
}

TEST_F(TextTest, CharactersTheMainFontLacksComeFromFontsThatHaveThem) {
  Open();
  Look plain = Draw("Zo\xC3\xAB");
  EXPECT_GT(plain.inked, 100);
  EXPECT_EQ(plain.coloured, 0);

  if (SystemHasFontFor(U'\U0001F338')) {
    Look flower = Draw("\xF0\x9F\x8C\xB8");  // a colour emoji, at the size of the text
    EXPECT_GT(flower.coloured, 200);
    EXPECT_LE(flower.h, plain.h + 2);
    Look both = Draw("Zo\xC3\xAB \xF0\x9F\x8C\xB8");
    EXPECT_GT(both.coloured, 200);
    EXPECT_GT(both.w, plain.w + flower.w / 2);
  }
  if (SystemHasFontFor(U'\u65E5')) {
    Look nihon = Draw("\xE6\x97\xA5\xE6\x9C\xAC");
    EXPECT_GT(nihon.inked, 300);
    EXPECT_GT(nihon.w, 60);
  }
}

TEST_F(TextTest, ACharacterNoFontHasShowsAMark) {
  // Only DejaVu Sans is on offer, and it has no Han characters.
  Open(MakeFontList(MakeSystemFontFinder()->MainFonts()));
  Look none = Draw("\xE6\x97\xA5");
  Look mark = Draw("\xEF\xBF\xBD");
  EXPECT_GT(none.inked, 100);
  EXPECT_EQ(none.inked, mark.inked);
  // A noncharacter and a control byte too.
  EXPECT_GT(Draw("\xF4\x8F\xBF\xBF").inked, 100);
  EXPECT_GT(Draw(std::string("a\x01z")).w, Draw("az").w);
}

TEST_F(TextTest, MixedTextWrapsInsideItsBox) {
  if (!SystemHasFontFor(U'\u65E5')) GTEST_SKIP() << "no CJK font on this machine";
  Open();
  std::string text;
  for (int i = 0; i < 8; ++i) text += "Zo\xC3\xAB \xE6\x97\xA5\xE6\x9C\xAC ";
  Look one = Draw(text);
  Look wrapped = Draw(text, 48, 300);
  EXPECT_LE(wrapped.w, 300);
  EXPECT_GT(wrapped.h, one.h * 3);
  // Han text breaks between characters, where there are no spaces.
  std::string han;
  for (int i = 0; i < 20; ++i) han += "\xE6\x97\xA5";
  Look hanWrapped = Draw(han, 48, 300);
  EXPECT_LE(hanWrapped.w, 300);
  EXPECT_GT(hanWrapped.h, one.h * 3);
}

// The web build's fonts: a folder whose font named for a language leads while that
// language is in use, and is found when it arrives later (downloaded by the page).
TEST_F(TextTest, AFontForTheLanguageArrivingLaterIsTakenUp) {
  const std::string cjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
  const auto dejavu = MakeSystemFontFinder()->MainFonts();
  if (!std::filesystem::exists(cjk) || dejavu.empty()) GTEST_SKIP() << "no fonts-noto-cjk";
  e2e::TempDir dir;
  std::filesystem::copy_file(dejavu.front().path, dir / "DejaVuSans.ttf");
  setenv("PINWHEEL_FONT_DIR", dir.path().c_str(), 1);
  TextCache& cache = Open(MakeFontFolder(dir.path().string()));
  cache.SetLanguage("ja");
  DrawCmd cmd;
  cmd.kind = DrawCmd::Kind::Text;
  cmd.text = "\xE3\x81\x82\xE3\x81\x9D\xE3\x81\xB6";  // "asobu" in hiragana
  cmd.fontSize = 40;
  const TextCache::Entry* before = cache.Get(cmd, 0, 1);
  ASSERT_NE(before, nullptr);
  EXPECT_TRUE(before->missing) << "DejaVu Sans has no kana";
  std::filesystem::copy_file(cjk, dir / "NotoSansCJK.ja.ttc");
  cache.SetLanguage("ja");
  const TextCache::Entry* after = cache.Get(cmd, 0, 2);
  ASSERT_NE(after, nullptr);
  EXPECT_FALSE(after->missing);
  EXPECT_EQ(cache.fontPath(), (dir / "NotoSansCJK.ja.ttc").string()) << "it leads in Japanese";
  cache.SetLanguage("de");
  EXPECT_EQ(cache.fontPath(), (dir / "DejaVuSans.ttf").string());
  unsetenv("PINWHEEL_FONT_DIR");
}

TEST_F(TextTest, AFontFileThatIsNoFontFallsBackToTheDefaultWithALogLine) {
  e2e::TempDir dir;
  e2e::Spit(dir / "not-a-font.ttf", "hello, I am text");
  ASSERT_EQ(::mkfifo((dir / "pipe.ttf").c_str(), 0600), 0);  // opening it would wait for ever
  for (std::string font : {"not-a-font.ttf", "pipe.ttf", "/dev/zero"}) {
    SCOPED_TRACE(font);
    if (font[0] != '/') font = (dir / font).string();
    log::Clear();
    setenv("PINWHEEL_FONT", font.c_str(), 1);
    cache_.reset();
    TextCache& cache = Open();
    unsetenv("PINWHEEL_FONT");
    EXPECT_NE(cache.fontPath(), font);
    EXPECT_GT(Draw("Play").inked, 100);
    bool logged = false;
    for (auto& line : log::Lines()) logged = logged || line.find(font) != std::string::npos;
    EXPECT_TRUE(logged);
  }
}

}  // namespace
}  // namespace pw::sdl
