#pragma once
// Where text fonts come from. The desktop asks fontconfig; a build without it (the web
// build) fills a list with the font files it ships.

#include <memory>
#include <string>
#include <vector>

namespace pw::sdl {

struct FontFile {
  std::string path;
  int index = 0;  ///< face inside a collection (.ttc)
  bool operator==(const FontFile&) const = default;
};

class FontFinder {
 public:
  virtual ~FontFinder() = default;
  /// Candidates for the main text font, best first.
  virtual std::vector<FontFile> MainFonts() = 0;
  /// Fonts that may draw `codepoint`, best first. The caller checks that each really
  /// does, so a finder may offer more than it knows about.
  virtual std::vector<FontFile> FontsFor(char32_t codepoint) = 0;
  /// The language of the texts from now on ("ja", "zh_CN", "de"). Japanese and Chinese
  /// write many of the same characters in shapes of their own, and read best in a font
  /// made for them throughout, Latin letters included: for them the main fonts start
  /// with such a font.
  virtual void SetLanguage(const std::string& code) { (void)code; }
};

/// Whether `code` is a language written in Han characters or kana, which wants a font of
/// its own for all of its text.
bool WantsCjkFont(const std::string& code);

/// The fonts a build ships: the first one is the main font, and every one is offered for
/// every character, in order.
std::unique_ptr<FontFinder> MakeFontList(std::vector<FontFile> files);

/// The desktop's fonts: DejaVu Sans through fontconfig (for Japanese and Chinese first the
/// sans-serif font fontconfig picks for the language, Noto Sans CJK), and for a character
/// they lack the fonts fontconfig knows to have it (a colour font first for emoji).
/// Without fontconfig in the build, the usual places of DejaVu Sans and the fonts in
/// $PINWHEEL_FONT_DIR (see MakeFontFolder).
std::unique_ptr<FontFinder> MakeSystemFontFinder();

/// The fonts in `folder` and the usual places of DejaVu Sans. A file named after a
/// language ("NotoSansCJK.ja.otf", "NotoSansCJK.zh_CN.otf") leads the main fonts while
/// that language is in use; the folder is read again at every SetLanguage, so a font
/// put there later (downloaded by the web page) is found.
std::unique_ptr<FontFinder> MakeFontFolder(std::string folder);

/// True for the characters that read as pictures (emoji), which want a colour font.
bool IsEmoji(char32_t codepoint);

}  // namespace pw::sdl
