/*
 * Turns strings into cached textures, choosing a font for each character. Get looks up the
 * finished layout by size, wrap width, alignment and text; on a miss it decodes the string, lets
 * AssignFaces pick fonts, and draws either with SDL_ttf's own layout or with RenderMixed, which
 * breaks lines through BreakLines. Faces are known by their index in faces_, and faceOf_ stores
 * those indices, so the two are emptied together. Open must have found a font before Get returns
 * anything. Evict and Clear destroy textures, which ends the life of entries handed out earlier.
 */
#include "platform/sdl/text_cache.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/engine/log.hpp"
#include "platform/engine/utf8.hpp"
#include "platform/files/files.hpp"

namespace pw::sdl {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
// AddFace opens each font at this pixel size, so FaceFor can ask about glyphs without opening
// another size.
constexpr int kProbeSize = 24;

// Newline and tab fall in this range too, so AssignFaces lets them pass before it asks.
bool IsControl(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

// Marks that belong to the character before them and take its font.
bool JoinsPrevious(char32_t c) {
  // In order: the zero-width joiner, variation selectors, combining accents, skin tones, the
  // enclosing keycap and the tag characters used in flag sequences.
  return c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0x0300 && c <= 0x036F) ||
         (c >= 0x1F3FB && c <= 0x1F3FF) || c == 0x20E3 || (c >= 0xE0020 && c <= 0xE007F);
}

// Scripts written without spaces may break a line between any two characters.
bool BreaksAnywhere(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0x20000 && c <= 0x3FFFF) || IsEmoji(c);
}

// The marks that no line may start with: closing brackets and quotes, the punctuation that
// closes a phrase, and (in Japanese) the small kana and the marks that lengthen or repeat
// the sound before them.
bool NoLineStart(char32_t c) {
  static constexpr std::u32string_view kMarks =
      U")]}»›’”、。，．・：；？！‼⁇⁈⁉ヽヾゝゞ々〻ー゠〜～…‥"
      U"）］｝〕〉》」』】〙〗〟｠｡､･ｰ"
      U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
      U",.:;!?%";
  return kMarks.find(c) != std::u32string_view::npos;
}

// The marks that no line may end with: opening brackets and quotes.
bool NoLineEnd(char32_t c) {
  static constexpr std::u32string_view kMarks = U"([{«‹‘“（［｛〔〈《「『【〘〖〝｟";
  return kMarks.find(c) != std::u32string_view::npos;
}

// Returns a fully transparent surface owned by the caller, or null. Sizes below 1 are raised to 1,
// so empty text still gets a valid surface.
SDL_Surface* NewSurface(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
  if (s) SDL_FillRect(s, nullptr, 0);
  return s;
}

// Takes ownership of `s`: the result is either `s` itself or a converted copy with `s` freed. Null
// passes through, and a failed conversion gives null with `s` already gone.
SDL_Surface* AsArgb(SDL_Surface* s) {
  if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  return c;
}

// The pitch counts bytes and may include padding, so the row is found on a byte pointer before the
// cast to pixels.
uint32_t* Row(SDL_Surface* s, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
}

// Whether a rendered run holds anything but white: a colour font's glyphs.
bool HasColour(SDL_Surface* s) {
  // This works because RenderMixed renders in pure white: an ordinary glyph then varies only in
  // alpha. Fully transparent pixels are ignored, whatever colour they hold.
  for (int y = 0; y < s->h; ++y) {
    const uint32_t* row = Row(s, y);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] >> 24) != 0 && (row[x] & 0xFFFFFF) != 0xFFFFFF) return true;
  }
  return false;
}

// Area-weighted resize (premultiplied, so edges do not darken): a bitmap emoji of about
// 128 pixels becomes the text's size without losing its shape.
SDL_Surface* Resize(SDL_Surface* src, int w, int h) {
  w = std::max(1, w);
  h = std::max(1, h);
  SDL_Surface* dst = NewSurface(w, h);
  if (!dst) return nullptr;
  // Source pixels per output pixel. Shrinking 3 pixels to 2 gives 1.5, so output 0 covers source 0
  // to 1.5: all of pixel 0 and half of pixel 1.
  const double sx = static_cast<double>(src->w) / w, sy = static_cast<double>(src->h) / h;
  for (int y = 0; y < h; ++y) {
    double y0 = y * sy, y1 = std::min<double>(src->h, (y + 1) * sy);
    uint32_t* out = Row(dst, y);
    for (int x = 0; x < w; ++x) {
      double x0 = x * sx, x1 = std::min<double>(src->w, (x + 1) * sx);
      double acc[4] = {0, 0, 0, 0}, area = 0;
      for (int yy = static_cast<int>(y0); yy < y1; ++yy) {
        double wy = std::min<double>(yy + 1, y1) - std::max<double>(yy, y0);
        const uint32_t* in = Row(src, yy);
        for (int xx = static_cast<int>(x0); xx < x1; ++xx) {
          double wgt = wy * (std::min<double>(xx + 1, x1) - std::max<double>(xx, x0));
          uint32_t p = in[xx];
          double a = (p >> 24) / 255.0;
          acc[0] += wgt * a;
          acc[1] += wgt * a * ((p >> 16) & 255);
          acc[2] += wgt * a * ((p >> 8) & 255);
          acc[3] += wgt * a * (p & 255);
          area += wgt;
        }
      }
      // Nothing visible was covered: the pixel stays transparent as NewSurface left it, and the
      // divisions by acc[0] below never see zero.
      if (area <= 0 || acc[0] <= 0) continue;
      // Dividing by the summed alpha undoes the premultiplication, giving straight colour again;
      // alpha itself is averaged over the whole area.
      auto ch = [&](double v) {
        return static_cast<uint32_t>(std::clamp(v / acc[0], 0.0, 255.0) + 0.5);
      };
      uint32_t a = static_cast<uint32_t>(std::clamp(acc[0] / area * 255.0, 0.0, 255.0) + 0.5);
      out[x] = a << 24 | ch(acc[1]) << 16 | ch(acc[2]) << 8 | ch(acc[3]);
    }
  }
  return dst;
}

// Lays `src` onto `dst` at (dx, dy) with "over" blending, straight alpha on both sides.
void Over(SDL_Surface* dst, SDL_Surface* src, int dx, int dy) {
  for (int y = 0; y < src->h; ++y) {
    int ty = dy + y;
    if (ty < 0 || ty >= dst->h) continue;
    const uint32_t* in = Row(src, y);
    uint32_t* out = Row(dst, ty);
    for (int x = 0; x < src->w; ++x) {
      int tx = dx + x;
      if (tx < 0 || tx >= dst->w) continue;
      uint32_t s = in[x], d = out[tx];
      uint32_t sa = s >> 24, da = d >> 24;
      if (sa == 0) continue;
      // Besides being quicker, the copy for an empty destination avoids mixing in the colour of an
      // invisible pixel.
      if (sa == 255 || da == 0) {
        out[tx] = s;
        continue;
      }
      // With both alphas at 128 this gives 128 + 128 * 127 / 255 = 191. White over black then
      // mixes to 255 * 128 / 191 = 170. `sa` is not zero here, so the division by `oa` is sound.
      uint32_t oa = sa + da * (255 - sa) / 255;
      auto mix = [&](int shift) {
        uint32_t sc = (s >> shift) & 255, dc = (d >> shift) & 255;
        return (sc * sa + dc * da * (255 - sa) / 255) / oa;
      };
      out[tx] = oa << 24 | mix(16) << 16 | mix(8) << 8 | mix(0);
    }
  }
}

}  // namespace

// Handles one '\n'-separated paragraph at a time, taking the longest fitting piece repeatedly.
// Spaces and tabs at a line's end are neither measured nor included in the line.
LineBreaks BreakLines(std::u32string_view text, int width,
                      const std::function<int(size_t, size_t)>& measure) {
  LineBreaks out;
  auto trimmedEnd = [&](size_t b, size_t e) {
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
    return e;
  };
  // Whether a line may end at `e` (before text[e]) and the next start after the spaces.
  auto breakable = [&](size_t b, size_t e, size_t stop) {
    if (e == stop) return true;
    bool at = text[e] == ' ' || BreaksAnywhere(text[e - 1]) ||
              (BreaksAnywhere(text[e]) && !JoinsPrevious(text[e]));
    if (!at) return false;
    // The rules apply to the visible characters on both sides of the gap, not to the spaces. In
    // "go ?" the break after "go" is refused, because the next line would start with "?".
    size_t end = trimmedEnd(b, e), next = e;
    while (next < stop && text[next] == ' ') ++next;
    if (end == b) return false;
    return !NoLineEnd(text[end - 1]) && (next == stop || !NoLineStart(text[next]));
  };
  // `<=` lets an empty text, or one ending in '\n', produce a last empty line: "a\n" gives two
  // lines. The result therefore has at least one line, which RenderMixed needs for its height.
  for (size_t start = 0; start <= text.size();) {
    size_t stop = text.find(U'\n', start);
    if (stop == std::u32string_view::npos) stop = text.size();
    size_t b = start;
    while (true) {
      if (width <= 0 || measure(b, trimmedEnd(b, stop)) <= width) {
        size_t e = trimmedEnd(b, stop);
        out.lines.push_back({b, e, measure(b, e)});
        break;
      }
      // The longest stretch that fits, ending where a line may end.
      size_t best = b;
      // The search stops at the first allowed break that is too wide, so `measure` should not
      // shrink as the stretch grows.
      for (size_t e = b + 1; e <= stop; ++e) {
        if (!breakable(b, e, stop)) continue;
        if (measure(b, trimmedEnd(b, e)) > width) break;
        best = e;
      }
      if (best == b) {  // no room for even one piece: break it where it overflows
        out.forced = true;
        // Takes at least one character even if it alone is too wide; otherwise the loop would
        // never advance. Marks that join the last character are then pulled along, so that a
        // sequence is not split.
        best = b + 1;
        while (best < stop && measure(b, best + 1) <= width) ++best;
        while (best < stop && JoinsPrevious(text[best])) ++best;
      }
      size_t lineEnd = trimmedEnd(b, best);
      out.lines.push_back({b, lineEnd, measure(b, lineEnd)});
      b = best;
      while (b < stop && text[b] == ' ') ++b;
      // Only spaces were left, so they make no extra line.
      if (b >= stop) break;
    }
    start = stop + 1;
  }
  return out;
}

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  // No code point takes less than one byte, so the byte count is enough room.
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const auto [c, len] = DecodeUtf8At(s, i);
    out.push_back(len ? c : kReplacement);
    // A length of 0 means an invalid sequence; stepping one byte keeps the loop moving and lets
    // decoding resume at the next byte.
    i += len ? len : 1;
  }
  return out;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) AppendUtf8(out, c);
  return out;
}

// No font is opened here; until Open succeeds, Get returns null and Offsets only estimates.
TextCache::TextCache(SDL_Renderer* renderer, std::unique_ptr<FontFinder> finder)
    : renderer_(renderer), finder_(finder ? std::move(finder) : MakeSystemFontFinder()) {}

// Must run while the renderer and SDL_ttf are still alive, since it destroys textures and closes
// fonts that belong to them.
TextCache::~TextCache() {
  Clear();
  CloseFaces();
}

void TextCache::CloseFaces() {
  for (auto& face : faces_)
    for (auto& [size, font] : face.sizes)
      if (font) TTF_CloseFont(font);
  faces_.clear();
  // The cached indices, including the -1 for "no font", mean nothing once the faces are gone.
  faceOf_.clear();
}

void TextCache::SetLanguage(const std::string& code) {
  // Cache keys do not include the language, so old layouts must go before the fonts change.
  // Closing the faces lets Open choose a new face 0.
  Clear();
  CloseFaces();
  finder_->SetLanguage(code);
  std::string error;
  if (!Open(&error)) log::Error(error);
}

std::string TextCache::fontPath() const {
  return faces_.empty() ? std::string() : faces_.front().file.path;
}

// The same file and index return the existing face, so a font offered for many characters is
// opened once. Faces are only appended until CloseFaces, which keeps indices stable.
int TextCache::AddFace(const FontFile& file) {
  for (size_t i = 0; i < faces_.size(); ++i)
    if (faces_[i].file == file) return static_cast<int>(i);
  // A name from the environment can be anything: a pipe would hang the start, a device
  // never end.
  if (std::string why; !files::CheckRegular(file.path, files::kFontLimit, &why)) {
    // Puts the reason where Open's TTF_GetError call will find it.
    TTF_SetError("%s", why.c_str());
    return -1;
  }
  TTF_Font* small = TTF_OpenFontIndex(file.path.c_str(), kProbeSize, file.index);
  if (!small) return -1;
  Face face;
  face.file = file;
  // A bitmap font answers every size with its one strike.
  if (TTF_Font* big = TTF_OpenFontIndex(file.path.c_str(), kProbeSize * 3, file.index)) {
    // Equal heights at 24 and 72 pixels mean the requested size had no effect. If the larger size
    // cannot be opened, the font counts as scalable.
    face.fixedSize = TTF_FontHeight(big) == TTF_FontHeight(small);
    face.sizes[kProbeSize * 3] = big;
  }
  face.sizes[kProbeSize] = small;
  faces_.push_back(std::move(face));
  return static_cast<int>(faces_.size() - 1);
}

bool TextCache::Open(std::string* error) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    if (error) *error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
    return false;
  }
  // Runs before the finder so that this font becomes face 0. The finder's main font is still added
  // after it and serves as a fallback.
  if (const char* env = std::getenv("PINWHEEL_FONT"); env && *env) {
    if (AddFace({env, 0}) < 0)
      log::Error(std::string("PINWHEEL_FONT=") + env + " is not a font file that can be read (" +
                 TTF_GetError() + "); using the default font");
  }
  for (const FontFile& f : finder_->MainFonts()) {
    if (AddFace(f) >= 0) break;
  }
  if (faces_.empty()) {
    if (error)
      *error = "no font found (install fonts-dejavu-core or set PINWHEEL_FONT); text is not drawn";
    return false;
  }
  return true;
}

// The font stays owned by its face, so callers must not close it; they must also expect null for a
// size that failed to open.
TTF_Font* TextCache::Font(int face, int pixels) {
  Face& f = faces_[static_cast<size_t>(face)];
  // A fixed-size face ignores `pixels`; callers scale its glyphs to the main font's height
  // themselves.
  if (f.fixedSize && !f.sizes.empty()) return f.sizes.begin()->second;
  auto it = f.sizes.find(pixels);
  if (it != f.sizes.end()) return it->second;
  // A failure is remembered too, so it is not retried every frame.
  TTF_Font* font = TTF_OpenFontIndex(f.file.path.c_str(), pixels, f.file.index);
  f.sizes[pixels] = font;
  return font;
}

// Needs at least one open face, as face 0 is probed without a check. The answer is cached even
// when it is -1, so the finder is asked at most once per character until the faces are closed.
int TextCache::FaceFor(char32_t c) {
  if (auto it = faceOf_.find(c); it != faceOf_.end()) return it->second;
  auto provides = [&](int face) {
    TTF_Font* font = Font(face, kProbeSize);
    return font && TTF_GlyphIsProvided32(font, c) != 0;
  };
  int found = -1;
  if (provides(0)) found = 0;
  // A font already open covers most of a script (a CJK font, every kanji); an emoji
  // asks first, for a colour font.
  auto tryOpen = [&] {
    for (size_t i = 1; i < faces_.size() && found < 0; ++i)
      if (provides(static_cast<int>(i))) found = static_cast<int>(i);
  };
  if (found < 0 && !IsEmoji(c)) tryOpen();
  if (found < 0)
    for (const FontFile& f : finder_->FontsFor(c)) {
      // A font that opens but lacks `c` stays in faces_ and may serve later characters.
      int face = AddFace(f);
      if (face >= 0 && provides(face)) {
        found = face;
        break;
      }
    }
  // An emoji for which the finder had nothing usable falls back to any open font that has it.
  if (found < 0) tryOpen();
  faceOf_[c] = found;
  return found;
}

bool TextCache::AssignFaces(std::u32string& text, std::vector<int>& faces, bool* missing) {
  faces.assign(text.size(), 0);
  bool mixed = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c == '\n' || c == '\t') continue;
    if (IsControl(c)) c = text[i] = kReplacement;
    if (JoinsPrevious(c) && i > 0) {
      // Keeping a mark in its base character's run lets the font shape them together. A mark at
      // the very start has no base and looks for its own font.
      faces[i] = faces[i - 1];
      mixed = mixed || faces[i] != 0;
      continue;
    }
    int face = FaceFor(c);
    if (face < 0) {
      // Seen as a replacement mark, so that the player knows something is there.
      if (missing) *missing = true;
      text[i] = kReplacement;
      face = std::max(0, FaceFor(kReplacement));
      // When not even U+FFFD has a font, the main font draws a plain question mark.
      if (face == 0 && FaceFor(kReplacement) < 0) text[i] = '?';
      // Set even when the substitute comes from face 0: Get's simple path draws the original
      // string, and only RenderMixed sees the changed `text`.
      mixed = true;
    }
    faces[i] = face;
    mixed = mixed || face != 0;
  }
  return mixed;
}

std::vector<float> TextCache::Offsets(std::string_view utf8, float fontSize) {
  std::u32string text = DecodeUtf8(utf8);
  std::vector<float> out(text.size() + 1, 0.f);
  // Rounded and clamped exactly as in Get, so that the offsets match the drawn size.
  const int px = static_cast<int>(std::lround(std::clamp(fontSize, 4.f, 512.f)));
  TTF_Font* main = faces_.empty() ? nullptr : Font(0, px);
  if (!main) {
    // Half the font size per character: at 20 pixels, three characters end at 10, 20 and 30.
    for (size_t i = 0; i < text.size(); ++i) out[i + 1] = out[i] + fontSize * 0.5f;
    return out;
  }
  std::vector<int> faces;
  AssignFaces(text, faces);
  const int mainHeight = TTF_FontHeight(main);
  double x = 0;
  char32_t previous = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    TTF_Font* font = Font(faces[i], px);
    int advance = 0;
    // A joining mark adds no width, so its offset equals that of its base character, and
    // `previous` stays on the base for kerning.
    if (font && !JoinsPrevious(text[i]) &&
        TTF_GlyphMetrics32(font, text[i], nullptr, nullptr, nullptr, nullptr, &advance) == 0) {
      // A strike 128 high beside a main font 24 high scales by 0.1875, so an advance of 128
      // becomes 24.
      double scale = faces_[static_cast<size_t>(faces[i])].fixedSize && TTF_FontHeight(font) > 0
                         ? static_cast<double>(mainHeight) / TTF_FontHeight(font)
                         : 1.0;
      if (i > 0 && faces[i] == faces[i - 1] && previous)
        x += TTF_GetFontKerningSizeGlyphs32(font, previous, text[i]) * scale;
      x += advance * scale;
      previous = text[i];
    }
    out[i + 1] = static_cast<float>(x);
  }
  return out;
}

// Measures and draws by runs of one font. White glyphs are returned, coloured ones go to
// `*colour`; either may be null, and the caller frees both. Early failures return before `*colour`
// is written, so the caller must set it to null first.
SDL_Surface* TextCache::RenderMixed(const std::u32string& text, const std::vector<int>& faces,
                                    int px, int wrap, TextAlign align, SDL_Surface** colour,
                                    bool* forced) {
  TTF_Font* main = Font(0, px);
  if (!main) return nullptr;
  const int lineSkip = TTF_FontLineSkip(main), ascent = TTF_FontAscent(main);
  const int mainHeight = TTF_FontHeight(main);

  // Scale of a face's glyphs: bitmap faces are brought to the main font's height.
  auto scaleOf = [&](int face, TTF_Font* font) {
    return faces_[static_cast<size_t>(face)].fixedSize && TTF_FontHeight(font) > 0
               ? static_cast<double>(mainHeight) / TTF_FontHeight(font)
               : 1.0;
  };
  // Faces 0 0 2 0 make three runs. A run whose font did not open is skipped both here in measuring
  // and in drawing, so the two agree.
  auto forRuns = [&](size_t b, size_t e, auto&& each) {
    while (b < e) {
      size_t r = b + 1;
      while (r < e && faces[r] == faces[b]) ++r;
      TTF_Font* font = Font(faces[b], px);
      if (font) each(faces[b], font, EncodeUtf8(std::u32string_view(text).substr(b, r - b)));
      b = r;
    }
  };
  auto measure = [&](size_t b, size_t e) {
    double w = 0;
    forRuns(b, e, [&](int face, TTF_Font* font, const std::string& utf8) {
      int rw = 0, rh = 0;
      if (TTF_SizeUTF8(font, utf8.c_str(), &rw, &rh) == 0) w += rw * scaleOf(face, font);
    });
    return static_cast<int>(std::lround(w));
  };

  LineBreaks laid = BreakLines(text, wrap, measure);
  if (forced) *forced = laid.forced;
  const std::vector<TextLine>& lines = laid.lines;

  int width = 1;
  for (auto& l : lines) width = std::max(width, l.width);
  // The last line needs only its glyph height: three lines with a skip of 28 and a height of 24
  // take 28 * 2 + 24 = 80.
  int height = lineSkip * static_cast<int>(lines.size() - 1) + mainHeight;
  SDL_Surface* mask = NewSurface(width, height);
  if (!mask) return nullptr;
  SDL_Surface* colours = nullptr;
  bool maskUsed = false;

  for (size_t i = 0; i < lines.size(); ++i) {
    const TextLine& l = lines[i];
    // Aligns within the widest line, not the box. In a width of 200, a line of 140 starts at 30
    // when centred and at 60 when right-aligned.
    double x = align == TextAlign::Centre  ? (width - l.width) / 2.0
               : align == TextAlign::Right ? width - l.width
                                           : 0;
    const int baseline = static_cast<int>(i) * lineSkip + ascent;
    forRuns(l.begin, l.end, [&](int face, TTF_Font* font, const std::string& utf8) {
      SDL_Surface* run = AsArgb(TTF_RenderUTF8_Blended(font, utf8.c_str(), {255, 255, 255, 255}));
      if (!run) return;
      double scale = scaleOf(face, font);
      // Lining up by scaled ascent puts all fonts on one baseline: with the baseline at 48 and an
      // ascent of 16, the run starts at row 32.
      int top = baseline - static_cast<int>(std::lround(TTF_FontAscent(font) * scale));
      if (scale != 1.0) {
        SDL_Surface* scaled = Resize(run, static_cast<int>(std::lround(run->w * scale)),
                                     static_cast<int>(std::lround(run->h * scale)));
        SDL_FreeSurface(run);
        run = scaled;
        if (!run) return;
      }
      SDL_Surface* target = mask;
      if (!HasColour(run)) {
        maskUsed = true;
      } else {
        // Made only when a coloured run appears, and as large as the mask so that both textures
        // cover the same rectangle. If it cannot be made, the run goes into the mask.
        if (!colours) colours = NewSurface(width, height);
        if (colours) target = colours;
      }
      Over(target, run, static_cast<int>(std::lround(x)), top);
      x += run->w;
      SDL_FreeSurface(run);
    });
  }
  *colour = colours;
  // Purely coloured text needs no white texture; Get accepts an entry with only one of the two.
  if (!maskUsed && colours) {
    SDL_FreeSurface(mask);
    return nullptr;
  }
  return mask;
}

const TextCache::Entry* TextCache::Get(const DrawCmd& cmd, int boxWidth, uint64_t stamp) {
  if (cmd.text.empty() || faces_.empty()) return nullptr;
  const std::string shown(BoundedText(cmd.text));
  int px = static_cast<int>(std::lround(std::clamp(cmd.fontSize, 4.f, 512.f)));
  int wrap = cmd.wrap ? std::max(1, boxWidth) : 0;
  // The text comes last, so a ':' inside it cannot be confused with the separators. Text colour is
  // absent because white glyphs are tinted at draw time.
  std::string key = std::to_string(px) + ':' + std::to_string(wrap) + ':' +
                    std::to_string(static_cast<int>(cmd.align)) + ':' + shown;
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    it->second.used = stamp;
    // A layout that produced no texture is cached as well, so it is not tried again each frame.
    return it->second.texture || it->second.colour ? &it->second : nullptr;
  }
  Entry e;
  e.used = stamp;

  // Which font draws each character; text the main font draws alone takes SDL_ttf's
  // own layout.
  std::u32string text = DecodeUtf8(shown);
  std::vector<int> faces;
  const bool mixed = AssignFaces(text, faces, &e.missing);

  SDL_Surface* surface = nullptr;
  SDL_Surface* colour = nullptr;
  // Wrapped text takes our own line breaking (SDL_ttf's knows spaces only); so does text
  // that more than one font draws.
  if (!mixed && wrap <= 0) {
    if (TTF_Font* font = Font(0, px)) {
      TTF_SetFontWrappedAlign(font, cmd.align == TextAlign::Centre  ? TTF_WRAPPED_ALIGN_CENTER
                                    : cmd.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                    : TTF_WRAPPED_ALIGN_LEFT);
      // Width 0 wraps only at line breaks.
      surface = TTF_RenderUTF8_Blended_Wrapped(font, shown.c_str(), SDL_Color{255, 255, 255, 255},
                                               static_cast<Uint32>(wrap));
    }
  } else {
    surface = RenderMixed(text, faces, px, wrap, cmd.align, &colour, &e.forced);
  }
  // Frees the surface whether or not the texture was made. Each one counts four bytes per pixel,
  // so 200 by 50 adds 40000, and a second colour texture doubles that.
  auto upload = [&](SDL_Surface* s) -> SDL_Texture* {
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    e.w = s->w;
    e.h = s->h;
    e.bytes += static_cast<size_t>(s->w) * static_cast<size_t>(s->h) * 4;
    SDL_FreeSurface(s);
    return t;
  };
  e.texture = upload(surface);
  e.colour = upload(colour);
  bytes_ += e.bytes;
  // References into an unordered_map survive later insertions, so the returned pointer holds until
  // Evict or Clear removes this entry.
  auto& stored = entries_[key] = e;
  return stored.texture || stored.colour ? &stored : nullptr;
}

// Entries used at `stamp` or later are kept even if the total stays over budget, which protects
// what the current frame draws.
void TextCache::Evict(uint64_t stamp, size_t budget) {
  if (bytes_ <= budget && budget > 0) return;
  std::vector<std::pair<uint64_t, std::string>> old;
  for (auto& [k, e] : entries_)
    if (e.used < stamp) old.emplace_back(e.used, k);
  // Sorts by last use, with the key breaking ties. The keys are copies, so they outlive the erased
  // entries.
  std::sort(old.begin(), old.end());
  for (auto& [used, k] : old) {
    if (budget > 0 && bytes_ <= budget) break;
    auto it = entries_.find(k);
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    if (it->second.colour) SDL_DestroyTexture(it->second.colour);
    bytes_ -= it->second.bytes;
    entries_.erase(it);
  }
}

// Drops every entry regardless of its stamp, so no pointer from Get may be used afterwards.
void TextCache::Clear() {
  for (auto& [k, e] : entries_) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    if (e.colour) SDL_DestroyTexture(e.colour);
  }
  entries_.clear();
  bytes_ = 0;
}

}  // namespace pw::sdl
