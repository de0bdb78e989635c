/*
 * Checks translation from the parser up to the text a label draws. The plain tests feed strings
 * straight to the parts: catalogs, plural rules, locale matching, environment variables,
 * placeholders and capitals. The fixture tests put a German catalog into the engine's content
 * folder and go through Tr and labels. An engine picks its language while it is built, with a
 * stored choice ahead of the backend's list, so these tests change the files or that list and then
 * call MakeEngine.
 */
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/widgets.hpp"
#include "tests/engine/test_support.hpp"
#include "tests/support/env.hpp"

namespace pw {
namespace {

// Shared by the parser test and the fixture. It holds one entry of each sort that lookup treats
// differently: plain, with a placeholder, fuzzy, empty, split over several lines, and plural.
constexpr const char* kGerman = R"(# a comment
msgid ""
msgstr ""
"Language: de\n"
"Plural-Forms: nplurals=2; plural=(n != 1);\n"

#: scenes/Game.json:/Close
msgid "Close"
msgstr "Schließen"

msgid "Replace {name}?"
msgstr "{name} ersetzen?"

#, fuzzy
msgid "Keep"
msgstr "Behalten"

msgid "Share"
msgstr ""

msgid "Long"
msgstr ""
"Zwei\n"
"Zeilen"

msgid "{n} photo"
msgid_plural "{n} photos"
msgstr[0] "{n} Foto"
msgstr[1] "{n} Fotos"
)";

TEST(CatalogTest, ReadsEntriesAndSkipsFuzzyAndEmptyOnes) {
  std::string error;
  Catalog cat = Catalog::Parse(kGerman, &error);
  ASSERT_EQ(error, "");
  EXPECT_EQ(cat.Header("Language"), "de");
  ASSERT_NE(cat.Find("Close"), nullptr);
  EXPECT_EQ(*cat.Find("Close"), "Schließen");
  EXPECT_EQ(*cat.Find("Replace {name}?"), "{name} ersetzen?");
  EXPECT_EQ(cat.Find("Keep"), nullptr) << "a fuzzy entry is a guess";
  EXPECT_EQ(cat.Find("Share"), nullptr) << "an empty translation falls back";
  EXPECT_EQ(*cat.Find("Long"), "Zwei\nZeilen");
  // The header's rule n != 1 is 0 for one photo and 1 for five, and that number is the index of
  // the msgstr.
  EXPECT_EQ(*cat.FindPlural("{n} photo", 1), "{n} Foto");
  EXPECT_EQ(*cat.FindPlural("{n} photo", 5), "{n} Fotos");
  // Six is the number of entries with a non-empty msgid, so the fuzzy Keep and the empty Share are
  // counted although Find returns null for them.
  EXPECT_EQ(cat.entries().size(), 6U);
}

TEST(CatalogTest, ABrokenFileNamesTheLine) {
  struct Case {
    const char* po;
    const char* error;
  } cases[] = {
      {"msgid \"a\"\nmsgstr \"b\n", "line 2: bad quoted text"},
      {"msgid \"a\"\n\nmsgid \"b\"\nmsgstr \"c\"\n", "line 1: msgid without msgstr"},
      {"msgstr \"x\"\n", "line 1: msgstr without msgid"},
      {"msgid \"a\"\nmsgstr \"b\"\n\nmsgid \"a\"\nmsgstr \"c\"\n", "line 4: \"a\" is there twice"},
      {"msgid \"a\"\nmsgstr[1] \"b\"\n", "line 2: plural forms out of order"},
      {"\"lost\"\n", "line 1: text outside an entry"},
      {"msgid \"a\\q\"\nmsgstr \"\"\n", "line 1: bad quoted text"},
  };
  for (const auto& c : cases) {
    std::string error;
    Catalog cat = Catalog::Parse(c.po, &error);
    EXPECT_EQ(error, c.error) << c.po;
    // A failed parse gives no entries at all, not even the good ones read before the error, such
    // as the first "a" in the duplicate case.
    EXPECT_TRUE(cat.entries().empty());
  }
}

TEST(PluralTest, TheLanguagesRulesPickTheirForms) {
  // For 22, n%10 is 2 and n%100 is 22, so both conditions hold and the form is 1. For 12, n%10 is
  // 2 as well, but 12 is neither below 10 nor at least 20, so the form is 2.
  const char* polish = "(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2)";
  // A form of -1 marks a rule that cannot be evaluated: a dangling operator, an open bracket, a
  // division by zero or a name other than n.
  struct Case {
    const char* expr;
    long n;
    int form;
  } cases[] = {
      {"(n != 1)", 0, 1}, {"(n != 1)", 1, 0}, {"(n != 1)", 2, 1},  // English, German ...
      {"(n > 1)", 0, 0},  {"(n > 1)", 1, 0},  {"(n > 1)", 2, 1},   // French, Brazilian
      {polish, 1, 0},     {polish, 2, 1},     {polish, 4, 1},     {polish, 5, 2},
      {polish, 12, 2},    {polish, 22, 1},    {polish, 25, 2},    {polish, 0, 2},
      {"n%", 1, -1},      {"(n", 1, -1},      {"n/0", 1, -1},     {"x", 1, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(EvalPluralExpression(c.expr, c.n), c.form) << c.expr << " " << c.n;
}

// A damaged language file must not take the game down: each of these crashed it once
// (the stack, SIGFPE) or would overflow.
TEST(PluralTest, DamagedRulesFailWithoutHarm) {
  // Brackets, negations and chained ternaries are three separate ways to nest, and each would use
  // up the stack of an evaluator that recursed without a limit.
  const std::string deep = std::string(20000, '(') + "n" + std::string(20000, ')');
  const std::string bangs = std::string(20000, '!') + "n";
  const std::string ternaries = [] {
    std::string t;
    for (int i = 0; i < 5000; ++i) t += "n ? 1 : ";
    return t + "0";
  }();
  // Division by zero and signed overflow are undefined in C++. 999999 to the fourth power is about
  // 1e24, far beyond the 9.2e18 that a 64-bit long can hold.
  struct Case {
    std::string expr;
    long n;
  } cases[] = {
      {deep, 1},
      {bangs, 1},
      {ternaries, 1},
      {"n % (n - n)", 3},
      {"n * n * n * n", 2147483647},
      {"(0 - 999999 * 999999 * 999999 * 999999) / (0 - 1)", 1},
      {"n - 999999 * 999999 * 999999 * 999999 - 999999 * 999999 * 999999 * 999999", 0},
      {"n != 1", std::numeric_limits<long>::min()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expr.substr(0, 60));
    const int form = EvalPluralExpression(c.expr, c.n);
    // What matters here is that the answer is either -1 or a usable index of a form.
    EXPECT_TRUE(form == -1 || (form >= 0 && form < kMaxPluralForms));
  }
  // These two must fail outright. The square of 2147483647, about 4.6e18, still fits a 64-bit
  // long, but the next factor takes it out of range.
  EXPECT_EQ(EvalPluralExpression(deep, 1), -1);
  EXPECT_EQ(EvalPluralExpression("n * n * n * n", 2147483647), -1);
}

TEST(CatalogTest, AnUnreadablePluralRuleFallsBackToEnglishRules) {
  const std::string entry =
      "msgid \"{n} photo\"\nmsgid_plural \"{n} photos\"\n"
      "msgstr[0] \"{n} Foto\"\nmsgstr[1] \"{n} Fotos\"\n";
  // The rules are bad in different ways: too deep, dividing by zero, giving a form beyond the
  // count (n + 5 is 6 for one photo, with only two forms), no forms at all, and a count too large
  // for a 64-bit integer.
  for (const std::string& forms :
       {"nplurals=2; plural=" + std::string(20000, '(') + "n != 1;",
        std::string("nplurals=2; plural=n / (n - n);"), std::string("nplurals=2; plural=n + 5;"),
        std::string("nplurals=0; plural=0;"),
        std::string("nplurals=99999999999999999999; plural=n;")}) {
    SCOPED_TRACE(forms.substr(0, 60));
    std::string error;
    Catalog cat =
        Catalog::Parse("msgid \"\"\nmsgstr \"Plural-Forms: " + forms + "\\n\"\n\n" + entry, &error);
    // A bad plural rule is no parse error: the entries stay usable and only pluralError tells of
    // it.
    ASSERT_EQ(error, "");
    EXPECT_NE(cat.pluralError(), "");
    EXPECT_EQ(cat.pluralCount(), 2);
    EXPECT_EQ(*cat.FindPlural("{n} photo", 1), "{n} Foto");
    EXPECT_EQ(*cat.FindPlural("{n} photo", 5), "{n} Fotos");
  }
}

TEST(ShortenMiddle, KeepsTheStartAndTheEndOfALongText) {
  EXPECT_EQ(ShortenMiddle("photo.png", 40), "photo.png");
  // The limit includes the ellipsis: of 10 characters 6 go to the start and 3 to the end, and of
  // the 7 below 4 and 2.
  EXPECT_EQ(ShortenMiddle("abcdefghijklmnopqrstuvwxyz.png", 10), "abcdef\u2026png");
  // Counted in characters, never cutting one in two.
  EXPECT_EQ(ShortenMiddle("\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9", 7),
            "\u00e9\u00e9\u00e9\u00e9\u2026\u00e9\u00e9");
}

TEST(LanguageTest, ALocaleOrBrowserTagPicksTheClosestLanguage) {
  const std::vector<std::string> have = {"en", "de", "pt_BR", "fr", "zh_CN"};
  // Case, the dash of browser tags and suffixes such as .UTF-8 or @euro do not matter. Another
  // region of the same language will do, so pt_PT gets pt_BR, except in Chinese, where the script
  // decides. No match gives an empty text.
  struct Case {
    const char* wanted;
    const char* got;
  } cases[] = {
      {"de_DE.UTF-8", "de"},
      {"de-AT", "de"},
      {"DE", "de"},
      {"pt-BR", "pt_BR"},
      {"pt_PT", "pt_BR"},
      {"pt", "pt_BR"},
      {"fr_CA@euro", "fr"},
      {"zh-CN", "zh_CN"},
      {"zh-Hans-CN", "zh_CN"},
      {"zh", "zh_CN"},
      {"zh_TW.UTF-8", ""},  // traditional characters: not the simplified ones
      {"zh-Hant", ""},
      {"ja_JP.UTF-8", ""},
      {"", ""},
      {"C", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(MatchLanguage(c.wanted, have), c.got) << c.wanted;
}

TEST(LanguageTest, TheDesktopsVariablesInGettextsOrder) {
  pwtest::Env env;
  // LC_ALL comes before LC_MESSAGES, and that before LANG. LANGUAGE is a colon-separated list
  // placed ahead of the winner, so fr:de with LANG en_US.UTF-8 gives three entries.
  struct Case {
    const char *language, *all, *messages, *lang;
    std::vector<std::string> want;
  } cases[] = {
      {nullptr, nullptr, nullptr, "de_DE.UTF-8", {"de_DE.UTF-8"}},
      {"fr:de", nullptr, nullptr, "en_US.UTF-8", {"fr", "de", "en_US.UTF-8"}},
      {nullptr, "pl_PL.UTF-8", "it_IT", "de_DE", {"pl_PL.UTF-8"}},
      {nullptr, nullptr, "it_IT", "de_DE", {"it_IT"}},
      {"fr", "C", nullptr, "de_DE", {"C"}},  // the C locale turns LANGUAGE off
      {nullptr, nullptr, nullptr, nullptr, {}},
  };
  for (const auto& c : cases) {
    env.Set("LANGUAGE", c.language);
    env.Set("LC_ALL", c.all);
    env.Set("LC_MESSAGES", c.messages);
    env.Set("LANG", c.lang);
    EXPECT_EQ(SystemLanguages(), c.want) << (c.lang ? c.lang : "-");
  }
}

TEST(FormatTest, PlaceholdersAreReplacedByName) {
  EXPECT_EQ(Format("{name} ersetzen?", {{"name", "Rosie"}}), "Rosie ersetzen?");
  EXPECT_EQ(Format("{a} {b} {a}", {{"a", "1"}, {"b", "2"}}), "1 2 1");
  // A placeholder without a value and a brace that is never closed stay as they are.
  EXPECT_EQ(Format("{unknown} {", {{"a", "1"}}), "{unknown} {");
}

class TextsTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    test::EngineFixture::SetUp();
    // Written after the base SetUp has built its engine, which therefore started without the
    // catalog; tests call MakeEngine to pick it up.
    WriteContent("locale/de.po", kGerman);
  }
};

TEST_F(TextsTest, TheSystemsLanguageIsUsedAndTheChoiceInSettingsWins) {
  EXPECT_EQ(engine->texts().language(), "en") << "no language asked for: English";
  // There is no Japanese catalog, so the choice falls to the next entry of the list.
  backend.languages = {"ja_JP", "de_DE.UTF-8"};
  MakeEngine();
  EXPECT_EQ(engine->texts().language(), "de");
  EXPECT_EQ(Tr("Close"), "Schließen");
  EXPECT_EQ(Tr("Not in the file"), "Not in the file");
  EXPECT_EQ(TrN("{n} photo", "{n} photos", 3), "3 Fotos");

  engine->SetLanguage("en");
  EXPECT_EQ(Tr("Close"), "Close");
  MakeEngine();
  EXPECT_EQ(engine->languageChoice(), "en") << "the choice is stored with the settings";
  EXPECT_EQ(Tr("Close"), "Close");
  engine->SetLanguage("");
  EXPECT_EQ(Tr("Close"), "Schließen") << "no choice: the system's language again";
}

TEST_F(TextsTest, ALanguageWithoutItsFileOrWithABrokenOneFallsBackToEnglish) {
  backend.languages = {"fr_FR"};
  MakeEngine();
  EXPECT_EQ(engine->texts().language(), "en");
  // The closing quote is missing, so this catalog fails to parse and Close stays English.
  WriteContent("locale/fr.po", "msgid \"Close\"\nmsgstr \"Fermer\n");
  MakeEngine();
  EXPECT_EQ(engine->texts().language(), "en");
  EXPECT_EQ(Tr("Close"), "Close");
}

TEST_F(TextsTest, LabelsShowTheirTextTranslatedAndThePlayersOwnTextAsWritten) {
  backend.languages = {"de"};
  MakeEngine();
  auto root = std::make_unique<Object>("Root");
  // The reference is taken before root is moved away; moving the unique_ptr hands over ownership
  // without relocating the object.
  Label& label = root->Add<Label>();
  label.size = {400, 60};
  engine->AddToScene(std::move(root));
  label.SetText("Close");
  EXPECT_EQ(label.shown(), "Schließen");
  label.SetLiteral("Close");  // a doll called "Close" keeps her name
  EXPECT_EQ(label.shown(), "Close");
  label.SetText("Close");
  engine->Frame();
  // Returns the first text command in the engine's current draw list, or an empty text if there is
  // none. The list is filled by a frame, so Frame must run before each call.
  auto drawn = [&] {
    for (const auto& c : engine->drawList().cmds)
      if (c.kind == DrawCmd::Kind::Text) return c.text;
    return std::string();
  };
  EXPECT_EQ(drawn(), "Schließen");
  engine->SetLanguage("en");
  engine->Frame();
  EXPECT_EQ(drawn(), "Close") << "a switch redraws at once";
}

// "Keep" a photo and "Keep" a pose read differently in German: each label looks its text up
// in its own context, whichever way the text reached it.
TEST_F(TextsTest, AContextPicksTheMeaningWhereverTheTextIsLookedUp) {
  // Replaces the fixture's file with the same catalog plus the entries with a context, so the
  // fuzzy Keep without one is still there.
  WriteContent("locale/de.po", std::string(kGerman) + R"(
msgctxt "delete-photo question"
msgid "Keep"
msgstr "Behalten"

msgctxt "change-pose question"
msgid "Keep"
msgstr "So lassen"

msgctxt "text field"
msgid "{n} left"
msgid_plural "{n} left"
msgstr[0] "noch {n} Zeichen"
msgstr[1] "noch {n} Zeichen"
)");
  backend.languages = {"de"};
  MakeEngine();
  // NC_ packs the context and the text into a single key for Tr, while TrC takes the two apart.
  EXPECT_EQ(Tr(NC_("delete-photo question", "Keep")), "Behalten");
  EXPECT_EQ(TrC("change-pose question", "Keep"), "So lassen");
  EXPECT_EQ(Tr("Keep"), "Keep") << "without a context it is another text (here a fuzzy one)";
  // An unknown context falls back to the bare text, without the context in front.
  EXPECT_EQ(Tr(NC_("no such question", "Keep")), "Keep");
  EXPECT_EQ(TrNC("text field", "{n} left", "{n} left", 3), "noch 3 Zeichen");
  EXPECT_TRUE(engine->texts().Translates("Keep")) << "in some context";
  EXPECT_FALSE(engine->texts().Translates("Share")) << "empty";

  auto root = std::make_unique<Object>("Root");
  Label& label = root->Add<Label>();
  engine->AddToScene(std::move(root));
  label.context = "change-pose question";
  label.SetText("Keep");
  EXPECT_EQ(label.shown(), "So lassen") << "a text put on the label keeps its context";
  // The key brings its own context, which replaces the one set on the label, and label.text keeps
  // only the text.
  label.SetKey(NC_("delete-photo question", "Keep"));
  EXPECT_EQ(label.text, "Keep");
  EXPECT_EQ(label.shown(), "Behalten");
  // Were the old context kept, Close would be looked up under the photo question, find nothing and
  // stay English.
  label.SetKey("Close");
  EXPECT_EQ(label.shown(), "Schließen") << "a key without a context has none";
  label.capitals = true;
  EXPECT_EQ(label.shown(), "SCHLIESSEN");
}

TEST(UpperCaseTest, EachLanguageWritesItsOwnCapitals) {
  // The language decides how i is written: Turkish turns it into İ and ı into I, while English
  // turns it into I. A capital may take more letters, as ß becomes SS. Characters without case and
  // bytes that are not valid UTF-8 pass through unchanged.
  struct Case {
    const char* language;
    const char* text;
    const char* upper;
  } cases[] = {
      {"tr", "kayıt için bir yer", "KAYIT İÇİN BİR YER"},
      {"en", "his slot", "HIS SLOT"},
      {"de", "Spiel schließen", "SPIEL SCHLIESSEN"},
      {"pl", "wybierz jej miejsce: źdźbło łąki", "WYBIERZ JEJ MIEJSCE: ŹDŹBŁO ŁĄKI"},
      {"uk", "збережи гру: ґанок, їжак, єнот, і", "ЗБЕРЕЖИ ГРУ: ҐАНОК, ЇЖАК, ЄНОТ, І"},
      {"fr", "élève à l'œuvre, ça", "ÉLÈVE À L'ŒUVRE, ÇA"},
      {"nl", "ĳs en ÿ", "ĲS EN Ÿ"},
      {"ja", "人形を保存 abc", "人形を保存 ABC"},
      {"en", "bad \xff byte", "BAD \xff BYTE"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Texts::UpperCase(c.text, c.language), c.upper) << c.language << ": " << c.text;
}

}  // namespace
}  // namespace pw
