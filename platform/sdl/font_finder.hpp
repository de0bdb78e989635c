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
};

/// The fonts a build ships: the first one is the main font, and every one is offered for
/// every character, in order.
std::unique_ptr<FontFinder> MakeFontList(std::vector<FontFile> files);

/// The desktop's fonts: DejaVu Sans through fontconfig, and for a character it lacks the
/// fonts fontconfig knows to have it (a colour font first for emoji). Without fontconfig
/// in the build, the usual places of DejaVu Sans.
std::unique_ptr<FontFinder> MakeSystemFontFinder();

/// True for the characters that read as pictures (emoji), which want a colour font.
bool IsEmoji(char32_t codepoint);

}  // namespace pw::sdl
