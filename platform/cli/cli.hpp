#pragma once
// A program's command line written once, as a table: --help, the man page and the
// README's table are all printed from it, so they cannot drift apart.

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pw::cli {

struct Entry {
  std::string_view name;  ///< "--data-dir", or a command such as "dump"
  std::string_view args;  ///< "DIR", "JSON_FILE OUT_FILE"; empty when it takes none
  std::string_view help;  ///< sentences, wrapped where they are printed
};

struct Section {
  std::string_view title;  ///< "Environment", "Exit status"; "See also" lists pages
  std::string_view text;   ///< paragraphs separated by an empty line; "name(1), other(5)"
};

struct Page {
  std::string_view program;
  int manSection = 1;
  std::string_view summary;                ///< one line, lower case: "a dress-up game"
  std::vector<std::string_view> synopsis;  ///< each after the program name: "[OPTION]..."
  std::string_view description;            ///< paragraphs separated by an empty line
  std::string_view entriesTitle;           ///< "Options", "Commands"
  std::span<const Entry> entries;
  std::vector<Section> sections;  ///< after the entries
};

/// The entry called `name`, or nullptr.
const Entry* Find(const Page& page, std::string_view name);

/// The text --help prints, wrapped to 80 columns.
std::string Help(const Page& page);
/// The page in man(7) format; `date` is YYYY-MM-DD.
std::string Man(const Page& page, std::string_view version, std::string_view date);
/// The entries as a Markdown table (| `--name ARGS` | help |).
std::string MarkdownTable(const Page& page);

}  // namespace pw::cli
