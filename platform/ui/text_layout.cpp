/*
 * Cuts UTF-8 text into characters and lays them out as lines of caret stops. Lay splits the text
 * at line breaks, StopsOf measures each stretch into stops, and Lay cuts those again where they
 * outgrow the wrap width; LineOf, XOf and NearestByte read the finished lines. Byte offsets count
 * from the start of the whole text, while x runs on across the wrapped lines of one stretch, so
 * readers subtract the first stop's x.
 */
#include "platform/ui/text_layout.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace pw::text_layout {

namespace {

size_t CodePointLength(std::string_view s, size_t at) {
  auto c = static_cast<unsigned char>(s[at]);
  // The lead byte's top bits give the length: 0xC3 >> 5 is 6, so two bytes. A stray continuation
  // byte counts as one, so scans still move on.
  size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
  // A sequence cut off by the end of the text is shortened, so CodePointAt does not read past it.
  return std::min(n, s.size() - at);
}

char32_t CodePointAt(std::string_view s, size_t at) {
  size_t n = CodePointLength(s, at);
  auto c = static_cast<unsigned char>(s[at]);
  char32_t cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
  for (size_t k = 1; k < n; ++k) cp = cp << 6 | (static_cast<unsigned char>(s[at + k]) & 0x3F);
  return cp;
}

// Marks drawn on the character before them.
bool Joins(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) ||
         (c >= 0x1F3FB && c <= 0x1F3FF) || c == 0x20E3 || (c >= 0xE0020 && c <= 0xE007F);
}

bool RegionalIndicator(char32_t c) {
  return c >= 0x1F1E6 && c <= 0x1F1FF;
}

// Scripts written without spaces may break a line between any two characters.
bool BreaksAnywhere(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

// The stops of `text` from `begin` to `end`, with x from `measure` of that stretch.
std::vector<Stop> StopsOf(std::string_view text, size_t begin, size_t end, const Measure& measure) {
  std::string shown(text.substr(begin, end - begin));
  std::replace(shown.begin(), shown.end(), '\n', ' ');
  const std::vector<float> widths = measure(shown);
  auto widthAt = [&](size_t codePoints) {
    if (widths.empty()) return 0.f;
    return widths[std::min(codePoints, widths.size() - 1)];
  };
  std::vector<Stop> stops{{begin, 0}};
  size_t codePoints = 0;
  for (size_t at = begin; at < end;) {
    // A joiner right before a line break would draw the break into its character; the stretch
    // still stops at `end`.
    size_t next = std::min(NextBoundary(text, at), end);
    // `measure` counts code points, not characters: an e with a combining accent adds 2 here but
    // makes one stop.
    for (size_t i = at; i < next; i += CodePointLength(text, i)) ++codePoints;
    stops.push_back({next, widthAt(codePoints)});
    at = next;
  }
  return stops;
}

}  // namespace

size_t NextBoundary(std::string_view s, size_t at) {
  if (at >= s.size()) return s.size();
  char32_t first = CodePointAt(s, at);
  char32_t last = first;
  size_t i = at + CodePointLength(s, at);
  bool pairedFlag = false;
  while (i < s.size()) {
    char32_t c = CodePointAt(s, i);
    // Two regional indicators make one flag and a third starts a new character, so four in a row
    // give two flags.
    bool flag = RegionalIndicator(first) && RegionalIndicator(c) && !pairedFlag;
    if (!Joins(c) && last != 0x200D && !flag) break;
    pairedFlag = pairedFlag || flag;
    last = c;
    i += CodePointLength(s, i);
  }
  return i;
}

size_t OnBoundary(std::string_view s, size_t at) {
  at = std::min(at, s.size());
  // Walks from the start, because which indicators pair up depends on those before them.
  size_t b = 0;
  while (b < at) {
    size_t n = NextBoundary(s, b);
    if (n > at) break;
    b = n;
  }
  return b;
}

size_t PreviousBoundary(std::string_view s, size_t at) {
  at = std::min(at, s.size());
  size_t b = 0;
  for (size_t n = NextBoundary(s, 0); n < at; n = NextBoundary(s, n)) b = n;
  return b;
}

size_t PreviousCodePoint(std::string_view s, size_t at) {
  at = std::min(at, s.size());
  if (at == 0) return 0;
  size_t i = at - 1;
  while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
  return i;
}

std::vector<Line> Lay(std::string_view text, float wrapWidth, const Measure& measure) {
  std::vector<Line> lines;
  if (wrapWidth <= 0) {
    lines.push_back({StopsOf(text, 0, text.size(), measure), false});
    return lines;
  }
  for (size_t start = 0;;) {
    size_t stop = text.find('\n', start);
    if (stop == std::string_view::npos) stop = text.size();
    const std::vector<Stop> p = StopsOf(text, start, stop, measure);
    auto spaceBefore = [&](size_t k) { return text[p[k].byte - 1] == ' '; };
    const size_t last = p.size() - 1;
    size_t b = 0;
    while (p[last].x - p[b].x > wrapWidth) {
      // The furthest break between words whose line, without its closing spaces, fits.
      size_t best = 0;
      // A break found here is at least b + 1, so `best` at 0 means none.
      for (size_t k = b + 1; k <= last; ++k) {
        char32_t before = CodePointAt(text, PreviousCodePoint(text, p[k].byte));
        bool breakable = spaceBefore(k) || BreaksAnywhere(before) ||
                         (k < last && BreaksAnywhere(CodePointAt(text, p[k].byte)));
        if (!breakable) continue;
        // With characters 10 wide and a wrap width of 25, "ab cd" breaks after its space: x is 30
        // there, but 20 without the space.
        size_t t = k;
        while (t > b && spaceBefore(t)) --t;
        if (p[t].x - p[b].x > wrapWidth) break;
        best = k;
      }
      if (best == 0) {  // one word wider than the line: as much of it as fits, at least one
        // Taking at least one character moves `b` on, so the loop ends even when a single
        // character is too wide.
        best = b + 1;
        while (best < last && p[best + 1].x - p[b].x <= wrapWidth) ++best;
      }
      if (best == last) break;  // only its closing spaces, or its one character, overflow
      // The stop at `best` goes into both lines: it ends this one and starts the next.
      lines.push_back({std::vector<Stop>(p.begin() + static_cast<std::ptrdiff_t>(b),
                                         p.begin() + static_cast<std::ptrdiff_t>(best) + 1),
                       true});
      b = best;
    }
    lines.push_back(
        {std::vector<Stop>(p.begin() + static_cast<std::ptrdiff_t>(b), p.end()), false});
    // A text ending in a line break goes round once more and gets a last, empty line with one
    // stop.
    if (stop >= text.size()) break;
    start = stop + 1;
  }
  return lines;
}

size_t LineOf(const std::vector<Line>& lines, size_t byte) {
  for (size_t i = 0; i < lines.size(); ++i) {
    if (byte < lines[i].begin()) return i > 0 ? i - 1 : 0;
    // The end of a wrapped line is the next line's first byte and counts there; the end before a
    // line break stays on its own line.
    if (byte < lines[i].end() || (byte == lines[i].end() && !lines[i].wrapped)) return i;
  }
  return lines.empty() ? 0 : lines.size() - 1;
}

float XOf(const Line& line, size_t byte) {
  float x = line.stops.front().x;
  for (const Stop& s : line.stops) {
    if (s.byte > byte) break;
    x = s.x;
  }
  return x - line.stops.front().x;
}

size_t NearestByte(const Line& line, float x) {
  const float at = x + line.stops.front().x;
  size_t best = line.stops.front().byte;
  float distance = std::fabs(line.stops.front().x - at);
  // Only a smaller distance wins, so halfway between two stops the earlier one is taken.
  for (const Stop& s : line.stops)
    if (float d = std::fabs(s.x - at); d < distance) {
      distance = d;
      best = s.byte;
    }
  return best;
}

}  // namespace pw::text_layout
