/*
 * Renders one page description as terminal help, a roff man page or a Markdown table, so the three
 * share the same entries. Help and Man split longer texts at blank lines; Help then wraps the
 * words itself, while Man escapes them and leaves filling to roff. The functions return strings
 * and keep no state between calls.
 */
#include "platform/cli/cli.hpp"

#include <algorithm>

namespace pw::cli {

namespace {

constexpr size_t kWidth = 80;

// The results are views into `text`, which must outlive them. Runs of blank lines give no empty
// paragraphs.
std::vector<std::string_view> Paragraphs(std::string_view text) {
  std::vector<std::string_view> out;
  while (!text.empty()) {
    size_t end = text.find("\n\n");
    std::string_view p = text.substr(0, end);
    while (!p.empty() && p.back() == '\n') p.remove_suffix(1);
    if (!p.empty()) out.push_back(p);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 2);
  }
  return out;
}

// Words of `text` filled into lines of at most `width` columns; the first line starts
// after `first` columns already used, the others after `indent` spaces.
std::string Fill(std::string_view text, size_t indent, size_t first) {
  std::string out;
  size_t column = first;
  bool lineEmpty = true;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\n')) ++i;
    size_t j = i;
    while (j < text.size() && text[j] != ' ' && text[j] != '\n') ++j;
    // Only trailing blanks were left, so there is no further word.
    if (j == i) break;
    std::string_view word = text.substr(i, j - i);
    // The 1 is the separating space: at column 75 a four-letter word ends exactly at 80, and a
    // five-letter one moves down. A word too long for any line is put whole on its own line, since
    // an empty line is never broken.
    if (!lineEmpty && column + 1 + word.size() > kWidth) {
      out += '\n';
      out.append(indent, ' ');
      column = indent;
      lineEmpty = true;
    }
    if (!lineEmpty) {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();
    lineEmpty = false;
    i = j;
  }
  return out;
}

std::string Label(const Entry& e) {
  std::string s(e.name);
  if (!e.args.empty()) s.append(" ").append(e.args);
  return s;
}

// Text for roff: backslashes escaped, and a line that would start with a control
// character made plain.
std::string Roff(std::string_view text) {
  std::string out;
  bool lineStart = true;
  for (char c : text) {
    // `\&` is a zero-width roff character, so the dot or quote after it is no longer first on the
    // line and prints as text.
    if (lineStart && (c == '.' || c == '\'')) out += "\\&";
    if (c == '\\') {
      out += "\\e";
    } else {
      out += c;
    }
    lineStart = c == '\n';
  }
  return out;
}

// An option name or argument in roff: every '-' is a minus sign, so that it can be
// copied and searched for.
std::string RoffName(std::string_view text) {
  std::string out;
  // Roff has to run first: in the other order it would escape the backslash of each `\-` and print
  // it.
  for (char c : Roff(text)) {
    if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
  }
  return out;
}

std::string Upper(std::string_view s) {
  std::string out(s);
  // Changes ASCII letters only, whatever the locale.
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

}  // namespace

// The result points at the page's own entry, so it is usable only while that entry exists; an
// unknown name gives null.
const Entry* Find(const Page& page, std::string_view name) {
  for (const Entry& e : page.entries)
    if (e.name == name) return &e;
  return nullptr;
}

std::string Help(const Page& page) {
  std::string out;
  const std::string usage = "Usage: ";
  for (size_t i = 0; i < page.synopsis.size(); ++i) {
    // Later synopsis lines are indented by the width of "Usage: ", which lines up the program
    // names.
    out += i == 0 ? usage : std::string(usage.size(), ' ');
    out.append(page.program).append(" ").append(page.synopsis[i]).append("\n");
  }
  std::string_view gap = "";
  for (std::string_view p : Paragraphs(page.description)) {
    out.append(gap).append(Fill(p, 0, 0)).append("\n");
    gap = "\n";
  }

  size_t column = 0;
  for (const Entry& e : page.entries) column = std::max(column, Label(e).size());
  // The 4 is the two-space indent plus a gap of at least two. A longest label of 10 puts the help
  // at column 14; the cap of 24 keeps one long label from pushing it beyond 28.
  column = std::min<size_t>(column, 24) + 4;
  out.append("\n").append(page.entriesTitle).append(":\n");
  for (const Entry& e : page.entries) {
    std::string label = "  " + Label(e);
    out += label;
    // With the column at 28, a 24-character label still shares its line (26 + 2), while one of 25
    // gets a line to itself and its help starts below.
    if (label.size() + 2 > column) {
      out += '\n';
      out.append(column, ' ');
    } else {
      out.append(column - label.size(), ' ');
    }
    out += Fill(e.help, column, column) + "\n";
  }
  for (const Section& s : page.sections) {
    out.append("\n").append(s.title).append(":\n");
    gap = "";
    for (std::string_view p : Paragraphs(s.text)) {
      out.append(gap).append("  ").append(Fill(p, 2, 2)).append("\n");
      gap = "\n";
    }
  }
  return out;
}

std::string Man(const Page& page, std::string_view version, std::string_view date) {
  std::string out;
  out += ".TH " + Upper(RoffName(page.program)) + " " + std::to_string(page.manSection) + " \"" +
         std::string(date) + "\" \"Pinwheel Style " + std::string(version) + "\" \"" +
         (page.manSection == 6 ? "Games" : "User Commands") + "\"\n";
  out += ".SH NAME\n" + RoffName(page.program) + " \\- " + Roff(page.summary) + "\n";
  out += ".SH SYNOPSIS\n";
  for (size_t i = 0; i < page.synopsis.size(); ++i) {
    // Without the break, roff would run the synopsis forms together into one filled line.
    if (i > 0) out += ".br\n";
    out += ".B " + RoffName(page.program) + "\n" + RoffName(page.synopsis[i]) + "\n";
  }
  out += ".SH DESCRIPTION\n";
  bool first = true;
  for (std::string_view p : Paragraphs(page.description)) {
    if (!first) out += ".PP\n";
    out += Roff(p) + "\n";
    first = false;
  }
  out += ".SH " + Upper(page.entriesTitle) + "\n";
  for (const Entry& e : page.entries) {
    if (e.args.empty()) {
      out += ".TP\n.B " + RoffName(e.name) + "\n";
    } else {
      // .BI alternates bold and italic and joins its arguments without a space, so the space
      // before the argument is placed inside the first quoted string.
      out += ".TP\n.BI \"" + RoffName(e.name) + " \" \"" + RoffName(e.args) + "\"\n";
    }
    out += Roff(e.help) + "\n";
  }
  for (const Section& s : page.sections) {
    out += ".SH " + Upper(s.title) + "\n";
    if (s.title == "See also") {
      // "name(7), other(1)": each name bold, as man pages cite one another.
      std::string_view rest = s.text;
      while (!rest.empty()) {
        size_t comma = rest.find(',');
        std::string_view ref = rest.substr(0, comma);
        while (!ref.empty() && ref.front() == ' ') ref.remove_prefix(1);
        size_t paren = ref.find('(');
        // .BR sets the name bold and the rest roman: "name(7), other(1)" becomes `.BR name (7),`
        // and `.BR other (1)`. A reference without a parenthesis is written as a name alone.
        out += ".BR " + RoffName(ref.substr(0, paren)) + " " +
               std::string(ref.substr(paren == std::string_view::npos ? ref.size() : paren)) +
               (comma == std::string_view::npos ? "" : ",") + "\n";
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
      }
      // The references are already written, so the paragraph loop below must not print them again.
      continue;
    }
    first = true;
    for (std::string_view p : Paragraphs(s.text)) {
      if (!first) out += ".PP\n";
      out += Roff(p) + "\n";
      first = false;
    }
  }
  return out;
}

std::string MarkdownTable(const Page& page) {
  std::string out = "| " + std::string(page.entriesTitle == "Options" ? "Option" : "Command") +
                    " | Meaning |\n|---|---|\n";
  for (const Entry& e : page.entries) {
    std::string help;
    for (char c : e.help) {
      // A bare bar would end the table cell, and a newline would end the row, so the one is
      // escaped and the other becomes a space.
      if (c == '|') help += '\\';
      help += c == '\n' ? ' ' : c;
    }
    out += "| `" + Label(e) + "` | " + help + " |\n";
  }
  return out;
}

}  // namespace pw::cli
