/*
 * Checks how text is cut into characters and lines and how a caret position maps to a line and an
 * x. Offsets are bytes into UTF-8 text, while widths come from a measuring function handed to Lay.
 * TenEach makes each code point 10 wide, so a width of 75 has room for seven.
 */
#include "platform/ui/text_layout.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pw::text_layout {
namespace {

// Every code point 10 wide.
std::vector<float> TenEach(std::string_view utf8) {
  // Returns the running x before each code point and after the last, so "ab" gives 0, 10, 20.
  // Bytes of the form 10xxxxxx continue a character and add nothing.
  std::vector<float> out{0};
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) out.push_back(out.back() + 10);
  return out;
}

// Lines hold byte ranges and not text, so they are cut from the same string that was laid out.
std::vector<std::string> Texts(std::string_view text, const std::vector<Line>& lines) {
  std::vector<std::string> out;
  for (const Line& l : lines) out.emplace_back(text.substr(l.begin(), l.end() - l.begin()));
  return out;
}

TEST(TextLayout, CharactersKeepTheMarksThatJoinThem) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<size_t> boundaries;  // after 0, in order, ending at the end
  } cases[] = {
      {"plain", "ab", {1, 2}},
      {"two-byte letters", "éa", {2, 3}},
      {"a combining accent", "e\xCC\x81x", {3, 4}},
      {"a joined emoji", "👩‍🎤a", {11, 12}},
      {"a skin tone", "👍🏽!", {8, 9}},
      {"a flag, then another", "🇩🇪🇫🇷", {8, 16}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<size_t> got;
    // Each result is the next starting point, so the loop ends only if NextBoundary moves forward.
    for (size_t at = 0; at < c.text.size();) got.push_back(at = NextBoundary(c.text, at));
    EXPECT_EQ(got, c.boundaries);
    for (size_t i = 0; i < got.size(); ++i)
      EXPECT_EQ(PreviousBoundary(c.text, got[i]), i == 0 ? 0 : got[i - 1]);
    // Inside a character is its start.
    EXPECT_EQ(OnBoundary(c.text, got[0] - 1), 0u);
  }
}

TEST(TextLayout, LinesBreakBetweenWordsAndAtLineBreaks) {
  struct Case {
    const char* name;
    std::string text;
    float width;
    std::vector<std::string> lines;
  } cases[] = {
      {"fits", "one two", 100, {"one two"}},
      {"between words", "one two three", 75, {"one two ", "three"}},
      {"closing spaces do not count", "abcdefg   xyz", 70, {"abcdefg   ", "xyz"}},
      {"a word wider than the line", "abcdefghij", 40, {"abcd", "efgh", "ij"}},
      {"line breaks", "a\n\nb", 100, {"a", "", "b"}},
      {"a break at the end", "a\n", 100, {"a", ""}},
      {"empty", "", 100, {""}},
      {"no wrapping", "one two\nthree", 0, {"one two\nthree"}},
      {"kanji break anywhere", "日本語です", 30, {"日本語", "です"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto lines = Lay(c.text, c.width, TenEach);
    EXPECT_EQ(Texts(c.text, lines), c.lines);
    // A wrapped line ends where the next begins. A line break belongs to neither line, which
    // leaves a gap of one byte.
    for (size_t i = 0; i + 1 < lines.size(); ++i)
      EXPECT_EQ(lines[i].wrapped, lines[i].end() == lines[i + 1].begin());
    EXPECT_FALSE(lines.back().wrapped);
  }
}

TEST(TextLayout, TheCaretFindsItsLineAndPlace) {
  const std::string text = "one two three\nfour";
  // The lines start at bytes 0, 8 and 14. "one two " measures 80, but its closing space does not
  // count against 75.
  auto lines = Lay(text, 75, TenEach);  // "one two ", "three", "four"
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(LineOf(lines, 0), 0u);
  EXPECT_EQ(LineOf(lines, 7), 0u);
  EXPECT_EQ(LineOf(lines, 8), 1u);   // where a line wraps, the caret shows on the next
  EXPECT_EQ(LineOf(lines, 13), 1u);  // at a line break it stays on its line
  EXPECT_EQ(LineOf(lines, 14), 2u);
  EXPECT_EQ(LineOf(lines, text.size()), 2u);
  EXPECT_EQ(XOf(lines[1], 10), 20);
  // In the second line byte 10 is at x 20 and byte 11 at 30, so the choice flips at 25. An x
  // beyond either end gives that end of the line.
  EXPECT_EQ(NearestByte(lines[1], 24), 10u);
  EXPECT_EQ(NearestByte(lines[1], 26), 11u);
  EXPECT_EQ(NearestByte(lines[1], -50), 8u);
  EXPECT_EQ(NearestByte(lines[1], 500), 13u);
}

}  // namespace
}  // namespace pw::text_layout
