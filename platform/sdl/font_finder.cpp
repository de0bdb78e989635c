/*
 * Answers which font files to try, best first, for a language or for one character. Three sources
 * stand behind one interface: a fixed list, a folder whose file names carry language tags, and
 * fontconfig. The last two keep the language given to SetLanguage and build their lists from it at
 * each call, so lists fetched before a change of language are out of date. Both end their main
 * fonts with the known places, which can still supply a font when their own source has none.
 */
#include "platform/sdl/font_finder.hpp"

#if PW_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/files/files.hpp"

namespace pw::sdl {

namespace {

[[maybe_unused]] constexpr const char* kMainFamily = "DejaVu Sans";  // fontconfig only

class FontList final : public FontFinder {
 public:
  explicit FontList(std::vector<FontFile> files) : files_(std::move(files)) {}
  std::vector<FontFile> MainFonts() override { return files_; }
  std::vector<FontFile> FontsFor(char32_t) override { return files_; }

 private:
  std::vector<FontFile> files_;
};

std::vector<FontFile> KnownPlaces();

// The language part of a code: "zh_CN" -> "zh".
std::string LanguageOf(const std::string& code) {
  return code.substr(0, code.find_first_of("_-"));
}

// A folder of font files, some named for a language (see MakeFontFolder).
class FontFolder final : public FontFinder {
 public:
  explicit FontFolder(std::string folder) : folder_(std::move(folder)) { Scan(); }
  std::vector<FontFile> MainFonts() override {
    std::vector<FontFile> out;
    // The passes make the order: with "ja" in use, A.ttf and B.ja.otf come out as B.ja.otf, then
    // A.ttf. Files tagged for another language are left to FontsFor.
    for (const auto& [path, tag] : files_)
      if (Fits(tag)) out.push_back({path, 0});
    for (const auto& [path, tag] : files_)
      if (tag.empty()) out.push_back({path, 0});
    for (auto& f : KnownPlaces())
      if (std::find(out.begin(), out.end(), f) == out.end()) out.push_back(f);
    return out;
  }
  std::vector<FontFile> FontsFor(char32_t) override {
    std::vector<FontFile> out = MainFonts();
    // The condition is the exact complement of the two passes in MainFonts, so no folder file is
    // listed twice. Files tagged "extra" are offered only here.
    for (const auto& [path, tag] : files_)
      if (!tag.empty() && !Fits(tag)) out.push_back({path, 0});
    return out;
  }
  void SetLanguage(const std::string& code) override {
    language_ = code;
    Scan();
  }

 private:
  // A font for this language: tagged with it ("zh_CN") or with its language alone ("zh").
  bool Fits(const std::string& tag) const {
    // The match is exact and one-way: the language "zh_CN" accepts the tags "zh_CN" and "zh", but
    // the language "zh" does not accept the tag "zh_CN".
    return !tag.empty() && tag != "extra" && (tag == language_ || tag == LanguageOf(language_));
  }
  void Scan() {
    files_.clear();
    std::error_code ec;
    if (folder_.empty() || !std::filesystem::is_directory(folder_, ec)) return;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
      const std::string ext = entry.path().extension().string();
      if (ext != ".ttf" && ext != ".otf" && ext != ".ttc") continue;
      // "NotoSansCJK.ja.otf": the tag is what lies between the last two dots.
      std::filesystem::path stem = entry.path().stem();
      // Whatever follows the last dot of the stem counts as a tag, so "Foo-1.5.ttf" is tagged "5"
      // and does not join the untagged fonts.
      std::string tag = stem.has_extension() ? stem.extension().string().substr(1) : "";
      files_.emplace_back(entry.path().string(), tag);
    }
    // Directory order is unspecified; sorting by path makes the choice among equally fitting fonts
    // repeatable.
    std::sort(files_.begin(), files_.end());
  }
  std::string folder_;
  std::string language_;
  std::vector<std::pair<std::string, std::string>> files_;  // path, tag
};

// Where DejaVu Sans lives when nobody can be asked.
std::vector<FontFile> KnownPlaces() {
  std::vector<FontFile> found;
  for (const char* p :
       {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/TTF/DejaVuSans.ttf", "/usr/local/share/fonts/DejaVuSans.ttf"})
    if (files::Exists(p)) found.push_back({p, 0});
  return found;
}

#if PW_FONTCONFIG

class Fontconfig final : public FontFinder {
 public:
  // The configuration is owned here and freed by the destructor, hence no copying. It may be null:
  // MainFonts then gives only the known places and FontsFor nothing.
  Fontconfig() : config_(FcInitLoadConfigAndFonts()) {}
  ~Fontconfig() override {
    if (config_) FcConfigDestroy(config_);
  }
  Fontconfig(const Fontconfig&) = delete;
  Fontconfig& operator=(const Fontconfig&) = delete;

  std::vector<FontFile> MainFonts() override {
    std::vector<FontFile> out;
    if (config_) {
      if (WantsCjkFont(language_)) Match("sans-serif", out);
      Match(kMainFamily, out);
    }
    for (auto& f : KnownPlaces())
      if (std::find(out.begin(), out.end(), f) == out.end()) out.push_back(f);
    return out;
  }

  void SetLanguage(const std::string& code) override { language_ = code; }

  std::vector<FontFile> FontsFor(char32_t codepoint) override {
    std::vector<FontFile> out;
    if (!config_) return out;
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* wanted = FcCharSetCreate();
    FcCharSetAddChar(wanted, codepoint);
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    // Families count as preferences in the order they are added, so the emoji family must go in
    // before the two text families.
    if (IsEmoji(codepoint)) {
      FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("emoji"));
      FcPatternAddBool(pattern, FC_COLOR, FcTrue);
    }
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(kMainFamily));
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    AddLanguage(pattern);
    // Both substitutions have to run before the sort: they apply the configured rules, then fill
    // in what the pattern leaves open. The language is added first so that the rules can see it.
    FcConfigSubstitute(config_, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // A place in the sorted set does not mean that a font has the character, so each charset is
    // checked. At most three distinct fonts are returned; skipped and repeated ones do not use up
    // the limit.
    if (FcFontSet* set = FcFontSort(config_, pattern, FcFalse, nullptr, &result)) {
      for (int i = 0; i < set->nfont && out.size() < 3; ++i) {
        FcCharSet* has = nullptr;
        if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &has) != FcResultMatch ||
            !FcCharSetHasChar(has, codepoint))
          continue;
        if (auto f = FileOf(set->fonts[i]))
          if (std::find(out.begin(), out.end(), *f) == out.end()) out.push_back(*f);
      }
      FcFontSetDestroy(set);
    }
    FcCharSetDestroy(wanted);
    FcPatternDestroy(pattern);
    return out;
  }

 private:
  // fontconfig names languages as RFC 3066 does: "zh-cn".
  void AddLanguage(FcPattern* pattern) const {
    if (language_.empty()) return;
    std::string lang = language_;
    for (char& c : lang)
      c = c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(lang.c_str()));
  }

  // The best font for `family` (in the current language), added to `out` once.
  void Match(const char* family, std::vector<FontFile>& out) const {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    if (!pattern) return;
    AddLanguage(pattern);
    FcConfigSubstitute(config_, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // fontconfig answers with the nearest font it knows, so the match can be of another family
    // when the one asked for is not installed.
    if (FcPattern* match = FcFontMatch(config_, pattern, &result)) {
      if (auto f = FileOf(match); f && std::find(out.begin(), out.end(), *f) == out.end())
        out.push_back(*f);
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
  }

  // The path is copied, so the result outlives the pattern that the callers destroy. A missing
  // face index leaves 0, the first face.
  static std::optional<FontFile> FileOf(FcPattern* font) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) return {};
    int index = 0;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    return FontFile{reinterpret_cast<const char*>(file), index};
  }

  FcConfig* config_;
  std::string language_;
};

#endif

}  // namespace

std::unique_ptr<FontFinder> MakeFontList(std::vector<FontFile> files) {
  return std::make_unique<FontList>(std::move(files));
}

std::unique_ptr<FontFinder> MakeFontFolder(std::string folder) {
  return std::make_unique<FontFolder>(std::move(folder));
}

std::unique_ptr<FontFinder> MakeSystemFontFinder() {
#if PW_FONTCONFIG
  return std::make_unique<Fontconfig>();
#else
  // The variable may be unset, and a std::string must not be built from the null pointer getenv
  // then returns.
  const char* folder = std::getenv("PINWHEEL_FONT_DIR");
  return MakeFontFolder(folder ? folder : "");
#endif
}

bool WantsCjkFont(const std::string& code) {
  // Only the language part counts, so "zh_TW" and "zh-CN" both qualify.
  std::string lang = LanguageOf(code);
  return lang == "ja" || lang == "zh" || lang == "ko";
}

bool IsEmoji(char32_t c) {
  // The ranges also take in plain symbols such as U+2713, the check mark. The last three values
  // are the joiner, the variation selector and the keycap mark used inside emoji sequences, so
  // those parts look for a colour font too.
  return (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x2600 && c <= 0x27BF) ||
         (c >= 0x2B00 && c <= 0x2BFF) || c == 0x200D || c == 0xFE0F || c == 0x20E3;
}

}  // namespace pw::sdl
