// The language files under content/locale against the template of the game's texts: every
// file reads, every language has every text (in each of its contexts), every translation
// keeps the English text's placeholders, and the typography each language wants holds.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <regex>
#include <set>
#include <string>

#include "platform/engine/texts.hpp"
#include "platform/files/files.hpp"

namespace pw {
namespace {

const std::filesystem::path kLocale = std::filesystem::path(PW_SOURCE_CONTENT_DIR) / "locale";

Catalog Read(const std::filesystem::path& path) {
  auto text = files::ReadAll(path.string());
  EXPECT_TRUE(text) << path;
  std::string error;
  Catalog cat = Catalog::Parse(text ? *text : "", &error);
  EXPECT_EQ(error, "") << path;
  return cat;
}

std::multiset<std::string> Placeholders(const std::string& s) {
  static const std::regex kBrace(R"(\{[A-Za-z_]+\})");
  std::multiset<std::string> out;
  for (auto it = std::sregex_iterator(s.begin(), s.end(), kBrace); it != std::sregex_iterator();
       ++it)
    out.insert(it->str());
  return out;
}

// What a reader of each language would mark in a text: three dots for an ellipsis, and in
// French a plain space before : ; ! ? or inside « », where a line may break before the mark.
std::string Typography(const std::string& code, const std::string& text) {
  if (text.find("...") != std::string::npos && text.find("PW2-...") == std::string::npos)
    return "three dots instead of \u2026";
  if (code == "fr") {
    static const std::regex kLoose("( [:;!?])|( \xC2\xBB)|(\xC2\xAB )");
    if (std::regex_search(text, kLoose)) return "a space that may break before a mark";
  }
  return "";
}

TEST(LocaleTest, EveryLanguageFileReadsAndKeepsThePlaceholders) {
  Catalog pot = Read(kLocale / "pinwheel-style.pot");
  ASSERT_FALSE(pot.entries().empty());
  for (const auto& e : pot.entries()) EXPECT_EQ(Typography("en", e.id), "") << e.id;
  int languages = 0;
  for (const auto& file : std::filesystem::directory_iterator(kLocale)) {
    if (file.path().extension() != ".po") continue;
    ++languages;
    const std::string code = file.path().stem().string();
    SCOPED_TRACE(code);
    Catalog po = Read(file.path());
    EXPECT_EQ(po.Header("Language"), code);
    EXPECT_GE(po.PluralIndex(1), 0) << "its Plural-Forms header reads";
    int missing = 0;
    for (const auto& want : pot.entries()) {
      const Catalog::Entry* have = nullptr;
      for (const auto& e : po.entries())
        if (e.id == want.id && e.context == want.context) have = &e;
      bool empty = !have || have->forms.empty() ||
                   std::all_of(have->forms.begin(), have->forms.end(),
                               [](const std::string& f) { return f.empty(); });
      if (empty || have->fuzzy) {
        ++missing;
        ADD_FAILURE() << code << ": " << (have && have->fuzzy ? "needs a look" : "missing")
                      << ": \"" << want.id << "\"" << (want.context.empty() ? "" : " in ")
                      << want.context;
        continue;
      }
      if (!want.idPlural.empty()) {
        EXPECT_EQ(have->forms.size(), static_cast<size_t>(po.pluralCount())) << want.id;
      }
      for (size_t i = 0; i < have->forms.size(); ++i) {
        const std::string& source = i == 0 || want.idPlural.empty() ? want.id : want.idPlural;
        if (have->forms[i].empty()) continue;
        // A count may be written out in a language's singular ("Ein Foto"), so {n} may go.
        auto wantSet = Placeholders(source), haveSet = Placeholders(have->forms[i]);
        if (!want.idPlural.empty()) {
          wantSet.erase("{n}");
          haveSet.erase("{n}");
        }
        EXPECT_EQ(haveSet, wantSet) << "placeholders differ in \"" << have->forms[i] << "\"";
        if (code != "qps") {
          EXPECT_EQ(Typography(code, have->forms[i]), "") << have->forms[i];
        }
      }
    }
    if (missing > 0)
      std::cout << code << ": " << missing << " of " << pot.entries().size()
                << " texts would show in English\n";
  }
  EXPECT_GE(languages, 1);
}

}  // namespace
}  // namespace pw
