#pragma once
// How a text field lays out its value while it is edited: its lines, and where each
// character boundary falls on them, from the widths the platform measures. A character is
// a code point with the marks that join it (accents, an emoji's skin tone, the parts of a
// joined emoji), so that the caret never lands inside one.

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace pw::text_layout {

/// The boundary after the character that starts at or after `at` (the end stays the end).
size_t NextBoundary(std::string_view text, size_t at);
/// The boundary before `at` (the start stays the start).
size_t PreviousBoundary(std::string_view text, size_t at);
/// The start of the code point before `at`.
size_t PreviousCodePoint(std::string_view text, size_t at);
/// `at` moved back onto a boundary, if it lies inside a character.
size_t OnBoundary(std::string_view text, size_t at);

/// A place the caret can take: a byte offset into the text and its x from the line's start.
struct Stop {
  size_t byte = 0;
  float x = 0;
};

/// One line as laid out: its stops from its first character to its end, in order.
struct Line {
  std::vector<Stop> stops;
  size_t begin() const { return stops.front().byte; }
  size_t end() const { return stops.back().byte; }
  float width() const { return stops.back().x - stops.front().x; }
  /// The line was wrapped: the next one starts where this one ends, and a caret there
  /// shows at the start of the next.
  bool wrapped = false;
};

/// Widths as Backend::TextOffsets gives them: element i is the width of the first i code
/// points of one line.
using Measure = std::function<std::vector<float>(std::string_view utf8)>;

/// Lays `text` out. One line when `wrapWidth` is 0 (line breaks measure as spaces);
/// otherwise lines break at line breaks and between words to fit `wrapWidth`, and a word
/// wider than that breaks where it overflows. Every result has at least one line.
std::vector<Line> Lay(std::string_view text, float wrapWidth, const Measure& measure);

/// The line that shows a caret at `byte`.
size_t LineOf(const std::vector<Line>& lines, size_t byte);
/// The x of `byte` on `line` (its nearest stop at or before it).
float XOf(const Line& line, size_t byte);
/// The stop of `line` nearest to `x`.
size_t NearestByte(const Line& line, float x);

}  // namespace pw::text_layout
