// The language files under content/locale against the template of the game's texts: every
// file reads, every translation keeps the English text's placeholders, and a text that a
// language lacks is listed (it shows in English; it does not fail the build).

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

TEST(LocaleTest, EveryLanguageFileReadsAndKeepsThePlaceholders) {
  Catalog pot = Read(kLocale / "pinwheel-style.pot");
  ASSERT_FALSE(pot.entries().empty());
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
        std::cout << code << ": " << (have && have->fuzzy ? "needs a look" : "missing") << ": \""
                  << want.id << "\"\n";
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
      }
    }
    if (missing > 0)
      std::cout << code << ": " << missing << " of " << pot.entries().size()
                << " texts show in English\n";
  }
  EXPECT_GE(languages, 1);
}

}  // namespace
}  // namespace pw
