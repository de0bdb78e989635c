#pragma once
// Text drawn with SDL2_ttf, cached as textures. The main font is DejaVu Sans; a character
// it lacks comes from a font that has it (see FontFinder), and a character no font has
// shows as U+FFFD, never as an empty box. Plain glyphs go into a white texture that the
// draw tints; colour glyphs (emoji) into a second texture that keeps its colours.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/draw.hpp"
#include "platform/sdl/font_finder.hpp"

namespace pw::sdl {

class TextCache {
 public:
  explicit TextCache(SDL_Renderer* renderer, std::unique_ptr<FontFinder> finder = nullptr);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  /// Finds the main font: $PINWHEEL_FONT when it names a font file (otherwise that is
  /// logged), then the finder's. Returns false, with `error` set, when there is none
  /// (text is then not drawn).
  bool Open(std::string* error);
  /// The main font's file, or empty text.
  std::string fontPath() const;
  /// The texts are in `code` from now on: the fonts are chosen again for it (see
  /// FontFinder::SetLanguage) and every text is laid out again. Also after a font for it
  /// has arrived (the web page downloads them).
  void SetLanguage(const std::string& code);

  struct Entry {
    SDL_Texture* texture = nullptr;  ///< white glyphs, tinted by the draw; may be null
    SDL_Texture* colour = nullptr;   ///< colour glyphs, drawn as they are; usually null
    int w = 0, h = 0;
    uint64_t used = 0;
    size_t bytes = 0;
    /// A line had to be broken where no line may break (inside a word, before a closing
    /// mark): the box is too narrow for the text at this size.
    bool forced = false;
    /// A character no font has is drawn as U+FFFD.
    bool missing = false;
  };
  /// The textures of the command's text laid out for a box `boxWidth` pixels wide
  /// (alpha-blended, the same size), or nullptr when there is nothing to draw.
  const Entry* Get(const DrawCmd& cmd, int boxWidth, uint64_t stamp);

  /// Where each code point of one line of `utf8` ends at `fontSize` pixels (element i: the
  /// width of the first i), as Get lays it out: each character's own font, kerning within
  /// a font. Without a font, an estimate.
  std::vector<float> Offsets(std::string_view utf8, float fontSize);

  /// Forgets textures not used since `stamp`, oldest first, until at most `budget` bytes
  /// are held (0: forget every one of them).
  void Evict(uint64_t stamp, size_t budget);
  void Clear();
  size_t bytes() const { return bytes_; }

 private:
  struct Face {
    FontFile file;
    /// A bitmap font with one size (colour emoji): drawn at that size and scaled.
    bool fixedSize = false;
    std::map<int, TTF_Font*> sizes;  ///< a failed size is remembered as null
  };
  int AddFace(const FontFile& file);  ///< index in faces_, or -1 when it is no font
  void CloseFaces();
  TTF_Font* Font(int face, int pixels);
  /// The face that draws `c` (0 is the main font), or -1 when none does.
  int FaceFor(char32_t c);
  /// The face of each character of `text` (0 is the main font), replacing characters that
  /// no font draws, and control characters, in `text` itself; true when any character
  /// needs a face other than the main one. `missing` is set when a character had no font.
  bool AssignFaces(std::u32string& text, std::vector<int>& faces, bool* missing = nullptr);
  SDL_Surface* RenderMixed(const std::u32string& text, const std::vector<int>& faces, int px,
                           int wrap, TextAlign align, SDL_Surface** colour, bool* forced);

  SDL_Renderer* renderer_;
  std::unique_ptr<FontFinder> finder_;
  std::vector<Face> faces_;
  std::unordered_map<char32_t, int> faceOf_;
  std::unordered_map<std::string, Entry> entries_;
  size_t bytes_ = 0;
};

/// One line of laid-out text: the characters [begin, end) and their width.
struct TextLine {
  size_t begin = 0, end = 0;
  int width = 0;
};
struct LineBreaks {
  std::vector<TextLine> lines;
  bool forced = false;  ///< some line broke where no line may (see Entry::forced)
};
/// Lines of `text` no wider than `width` (0: lines end only at '\n'), `measure(b, e)`
/// giving the width of text[b, e). A line ends at a space or between two characters of a
/// script written without spaces (Han, kana, Hangul), never before a closing mark ("。",
/// "」", "?", "…", a small kana) or after an opening one ("「", "(").
LineBreaks BreakLines(std::u32string_view text, int width,
                      const std::function<int(size_t, size_t)>& measure);

/// The code points of UTF-8 text; a byte that starts no valid sequence reads as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace pw::sdl
