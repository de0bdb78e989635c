#include "platform/sdl/font_finder.hpp"

#if PW_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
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
  Fontconfig() : config_(FcInitLoadConfigAndFonts()) {}
  ~Fontconfig() override {
    if (config_) FcConfigDestroy(config_);
  }
  Fontconfig(const Fontconfig&) = delete;
  Fontconfig& operator=(const Fontconfig&) = delete;

  std::vector<FontFile> MainFonts() override {
    std::vector<FontFile> out;
    if (config_) {
      FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kMainFamily));
      if (pattern) {
        FcConfigSubstitute(config_, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config_, pattern, &result)) {
          if (auto f = FileOf(match)) out.push_back(*f);
          FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
      }
    }
    for (auto& f : KnownPlaces())
      if (std::find(out.begin(), out.end(), f) == out.end()) out.push_back(f);
    return out;
  }

  std::vector<FontFile> FontsFor(char32_t codepoint) override {
    std::vector<FontFile> out;
    if (!config_) return out;
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* wanted = FcCharSetCreate();
    FcCharSetAddChar(wanted, codepoint);
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    if (IsEmoji(codepoint)) {
      FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("emoji"));
      FcPatternAddBool(pattern, FC_COLOR, FcTrue);
    }
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(kMainFamily));
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcConfigSubstitute(config_, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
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
  static std::optional<FontFile> FileOf(FcPattern* font) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) return {};
    int index = 0;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    return FontFile{reinterpret_cast<const char*>(file), index};
  }

  FcConfig* config_;
};

#endif

}  // namespace

std::unique_ptr<FontFinder> MakeFontList(std::vector<FontFile> files) {
  return std::make_unique<FontList>(std::move(files));
}

std::unique_ptr<FontFinder> MakeSystemFontFinder() {
#if PW_FONTCONFIG
  return std::make_unique<Fontconfig>();
#else
  return std::make_unique<FontList>(KnownPlaces());
#endif
}

bool IsEmoji(char32_t c) {
  return (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x2600 && c <= 0x27BF) ||
         (c >= 0x2B00 && c <= 0x2BFF) || c == 0x200D || c == 0xFE0F || c == 0x20E3;
}

}  // namespace pw::sdl
