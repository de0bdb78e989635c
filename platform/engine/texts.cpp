/*
 * Turns gettext PO text into a catalog of translations, chooses the language and answers text
 * lookups, with the English source text as both key and fallback. Texts::Use matches the wanted
 * languages against the offered ones, Load reads the language's file through Catalog::Parse, and
 * the result becomes catalog_, which later lookups read. Counted texts go through the catalog's
 * plural rule, which a small expression reader evaluates for the given count. The free functions
 * at the end forward to the engine's Texts and give English while no engine exists.
 */
#include "platform/engine/texts.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <limits>
#include <optional>

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/utf8.hpp"
#include "platform/files/files.hpp"

namespace pw {

// ---- PO files ----

namespace {

// Parse files entries under this key and both lookups rebuild it, so its shape must stay the same
// for all of them. An empty context still leaves the separator in front of the text.
std::string EntryKey(std::string_view context, std::string_view id) {
  std::string k(context);
  k += '\x04';  // gettext's own separator between a context and its text
  k += id;
  return k;
}

// Reads one C-style quoted string at the start of `s`; returns nothing on a bad one.
std::optional<std::string> Unquote(std::string_view s) {
  // The length test keeps a lone quote from passing as both the opening and the closing one.
  if (s.size() < 2 || s.front() != '"' || s.back() != '"') return std::nullopt;
  std::string out;
  for (size_t i = 1; i + 1 < s.size(); ++i) {
    char c = s[i];
    // A bare quote before the last character means two strings or stray text on the line, which is
    // refused.
    if (c == '"') return std::nullopt;
    if (c != '\\') {
      out += c;
      continue;
    }
    // After the step, i must still lie before the closing quote. For the three characters "\" i
    // becomes 2, the closing quote itself, so the escape has nothing to act on.
    if (++i + 1 > s.size() - 1) return std::nullopt;
    switch (s[i]) {
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case 'r':
        out += '\r';
        break;
      case '"':
        out += '"';
        break;
      case '\\':
        out += '\\';
        break;
      default:
        return std::nullopt;
    }
  }
  return out;
}

// Returns a view into the caller's text, so that text must outlive it. It also takes off the
// carriage return that CRLF files leave at a line's end.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

}  // namespace

// Works line by line, gathering one entry in `cur` until a blank line, the next msgctxt or msgid
// after a msgstr, or the end of the text files it. The first problem stops the reading and gives
// an empty catalog with `error` set. An unusable plural rule is milder: it is noted in
// pluralError_ and the translations are kept.
Catalog Catalog::Parse(std::string_view po, std::string* error) {
  Catalog cat;
  Entry cur;
  bool fuzzyNext = false;
  // Points into `cur`, so it has to be set anew or cleared whenever `cur` is replaced or its forms
  // grow.
  std::string* target = nullptr;  // the string that continuation lines extend
  // How far the current entry has come. A msgctxt alone leaves it at Nothing, so a msgstr straight
  // after one is still refused.
  enum class Seen { Nothing, Id, Str } seen = Seen::Nothing;
  int lineNo = 0;
  std::string problem;

  // Files the gathered entry and resets the state for the next one. With nothing gathered it only
  // resets, so calling it again after a blank line is harmless.
  auto finish = [&] {
    if (seen == Seen::Str) {
      if (cur.id.empty() && cur.context.empty()) {
        // The entry with neither context nor id is the PO header, kept apart for Header() and out
        // of the index.
        cat.header_ = cur.forms.empty() ? "" : cur.forms[0];
      } else {
        std::string key = EntryKey(cur.context, cur.id);
        if (cat.index_.count(key) != 0U) {
          problem = "line " + std::to_string(cur.line) + ": \"" + cur.id + "\" is there twice";
        } else {
          // The index holds positions in entries_. The size is read before the push, so it is the
          // position the new entry is about to get.
          cat.index_.emplace(std::move(key), cat.entries_.size());
          cat.entries_.push_back(std::move(cur));
        }
      }
    } else if (seen == Seen::Id) {
      problem = "line " + std::to_string(cur.line) + ": msgid without msgstr";
    }
    // `cur` may just have been moved from, so it is built afresh. Clearing `target` makes a quoted
    // line after a blank one an error instead of an addition to the next entry.
    cur = Entry{};
    seen = Seen::Nothing;
    target = nullptr;
  };

  size_t pos = 0;
  // The `<=` allows one pass at the very end: text ending in a newline gives a last empty line,
  // which files the last entry. A last line without a newline puts pos past the size and ends the
  // loop.
  while (pos <= po.size() && problem.empty()) {
    size_t end = po.find('\n', pos);
    if (end == std::string_view::npos) end = po.size();
    std::string_view line = Trim(po.substr(pos, end - pos));
    pos = end + 1;
    ++lineNo;
    if (line.empty()) {
      if (seen != Seen::Nothing) finish();
      continue;
    }
    // Comment lines leave the current entry open. Obsolete entries, which PO files mark with "#~",
    // are skipped here too.
    if (line.front() == '#') {
      if (line.rfind("#,", 0) == 0 && line.find("fuzzy") != std::string_view::npos)
        fuzzyNext = true;
      continue;
    }
    auto fail = [&](const std::string& what) {
      problem = "line " + std::to_string(lineNo) + ": " + what;
    };
    if (line.front() == '"') {
      auto s = Unquote(line);
      if (!s) {
        fail("bad quoted text");
        break;
      }
      if (!target) {
        fail("text outside an entry");
        break;
      }
      *target += *s;
      continue;
    }
    size_t sp = line.find_first_of(" \t");
    if (sp == std::string_view::npos) {
      fail("expected a keyword and a quoted text");
      break;
    }
    std::string_view word = line.substr(0, sp);
    auto s = Unquote(Trim(line.substr(sp)));
    if (!s) {
      fail("bad quoted text");
      break;
    }
    if (word == "msgctxt" || word == "msgid") {
      // Entries need no blank line between them: a new msgctxt or msgid after a msgstr closes the
      // previous entry.
      if (seen == Seen::Str) finish();
      if (seen == Seen::Nothing) {
        cur.line = lineNo;
        cur.fuzzy = fuzzyNext;
        fuzzyNext = false;
      }
      if (word == "msgctxt") {
        cur.context = std::move(*s);
        target = &cur.context;
      } else {
        if (seen == Seen::Id) {
          fail("two msgids in one entry");
          break;
        }
        cur.id = std::move(*s);
        target = &cur.id;
        seen = Seen::Id;
      }
    } else if (word == "msgid_plural") {
      if (seen != Seen::Id) {
        fail("msgid_plural without msgid");
        break;
      }
      cur.idPlural = std::move(*s);
      target = &cur.idPlural;
    } else if (word == "msgstr" || word.rfind("msgstr[", 0) == 0) {
      if (seen == Seen::Nothing) {
        fail("msgstr without msgid");
        break;
      }
      size_t index = 0;
      if (word != "msgstr") {
        // Skips the seven characters of "msgstr[", so "msgstr[2]" leaves "2]" and, without the
        // bracket, "2".
        std::string_view num = word.substr(7);
        if (num.empty() || num.back() != ']') {
          fail("bad plural index");
          break;
        }
        num.remove_suffix(1);
        index = std::strtoul(std::string(num).c_str(), nullptr, 10);
        if (index > 16) {
          fail("bad plural index");
          break;
        }
      }
      // Each form must carry the next free index, so forms[i] is plural form i. A plain msgstr
      // counts as index 0, which also refuses a second one in the same entry.
      if (cur.forms.size() != index) {
        fail("plural forms out of order");
        break;
      }
      cur.forms.push_back(std::move(*s));
      // Taken after the push, since growing the vector may move the strings it holds.
      target = &cur.forms.back();
      seen = Seen::Str;
    } else {
      fail("unknown keyword " + std::string(word));
      break;
    }
  }
  // Files a last entry that no blank line closed. After a problem it is skipped, so the first
  // message is the one reported.
  if (problem.empty()) finish();
  if (!problem.empty()) {
    if (error) *error = problem;
    return Catalog{};
  }
  std::string forms = cat.Header("Plural-Forms");
  if (size_t n = forms.find("nplurals="); n != std::string::npos) {
    int count = 0;
    // Starts past the nine characters of "nplurals=". The value is capped at 1000 on each step, so
    // a long run of digits cannot overflow the int.
    for (size_t i = n + 9; i < forms.size() && std::isdigit(static_cast<unsigned char>(forms[i]));
         ++i)
      count = std::min(count * 10 + (forms[i] - '0'), 1000);
    cat.nplurals_ = count;
  }
  // After the "nplurals=" field, whose name also ends in "plural=".
  size_t semi = forms.find(';');
  if (size_t p = forms.find("plural=", semi == std::string::npos ? 0 : semi);
      p != std::string::npos) {
    std::string expr = forms.substr(p + 7);
    // From "nplurals=2; plural=n != 1;" this leaves "n != 1".
    if (size_t end = expr.find(';'); end != std::string::npos) expr.resize(end);
    cat.plural_ = std::string(Trim(expr));
  }
  // A rule that cannot pick a form for every count would show English forms here and
  // there, or none: the language's plural texts then follow the English rule.
  bool usable = cat.nplurals_ >= 1 && cat.nplurals_ <= kMaxPluralForms;
  // Tries the rule on sample counts, among them 11, 21 and 111, where rules based on the last
  // digits tend to differ. Samples prove nothing for other counts, so PluralIndex checks its
  // result again at each lookup.
  for (long n : {0L, 1L, 2L, 3L, 4L, 5L, 6L, 11L, 12L, 21L, 22L, 25L, 100L, 101L, 111L, 1000000L,
                 2147483647L}) {
    if (!usable || cat.plural_.empty()) break;
    int form = EvalPluralExpression(cat.plural_, n);
    usable = form >= 0 && form < cat.nplurals_;
  }
  if (!usable) {
    // With plural_ empty PluralIndex uses the English rule, whose results 0 and 1 are the two
    // forms set here.
    cat.pluralError_ = "its plural rule (Plural-Forms: " + forms + ") cannot be read";
    cat.plural_.clear();
    cat.nplurals_ = 2;
  }
  // Cleared on success too, because Load tells success from failure by whether the text is empty.
  if (error) error->clear();
  return cat;
}

// Gives the trimmed value of the first header line that starts with the field name and a colon, or
// an empty string. The name must match in case as well.
std::string Catalog::Header(std::string_view field) const {
  std::string_view h = header_;
  while (!h.empty()) {
    size_t end = h.find('\n');
    std::string_view line = h.substr(0, end);
    if (line.size() > field.size() && line.substr(0, field.size()) == field &&
        line[field.size()] == ':')
      return std::string(Trim(line.substr(field.size() + 1)));
    if (end == std::string_view::npos) break;
    h.remove_prefix(end + 1);
  }
  return {};
}

// Null means "no usable translation", and the caller then shows English. The pointer leads into
// this catalog's entries, so it must not be kept once the catalog is replaced.
const std::string* Catalog::Find(std::string_view id, std::string_view context) const {
  auto it = index_.find(EntryKey(context, id));
  if (it == index_.end()) return nullptr;
  const Entry& e = entries_[it->second];
  // msgfmt-style treatment: a fuzzy entry or an empty msgstr counts as untranslated.
  if (e.fuzzy || e.forms.empty() || e.forms[0].empty()) return nullptr;
  return &e.forms[0];
}

const std::string* Catalog::FindPlural(std::string_view id, long n,
                                       std::string_view context) const {
  auto it = index_.find(EntryKey(context, id));
  if (it == index_.end()) return nullptr;
  const Entry& e = entries_[it->second];
  int index = PluralIndex(n);
  // Tests the one form this count needs, so a missing form sends just the counts that use it back
  // to English.
  if (e.fuzzy || index < 0 || static_cast<size_t>(index) >= e.forms.size() ||
      e.forms[static_cast<size_t>(index)].empty())
    return nullptr;
  return &e.forms[static_cast<size_t>(index)];
}

// The form's position for n, or -1 when the rule fails or points past the declared forms. Under "n
// != 1" a count of 1 gives 0 and a count of 5 gives 1.
int Catalog::PluralIndex(long n) const {
  if (plural_.empty()) return n == 1 ? 0 : 1;
  int i = EvalPluralExpression(plural_, n);
  return i < 0 || i >= nplurals_ ? -1 : i;
}

// ---- plural expressions ----

namespace {

// A recursive-descent reader of gettext's C subset: n, numbers, ! * / % + - < > <= >=
// == != && || ?: and parentheses. A language file may be damaged: nesting is bounded (real
// rules nest a few levels) and arithmetic that would overflow or divide by zero fails the
// expression instead of the game.
class PluralReader {
 public:
  PluralReader(std::string_view s, long n) : s_(s), n_(n) {}
  // The whole text must be used up: leftovers such as the "x" in "n != 1 x" fail the rule. The
  // methods below go from the loosest operators to the tightest, each reading its operands through
  // the next one.
  std::optional<long> Run() {
    auto v = Ternary();
    Skip();
    if (!v || pos_ != s_.size()) return std::nullopt;
    return v;
  }

 private:
  static constexpr int kMaxDepth = 64;
  // Counts one level of nesting while it lives.
  struct Nest {
    // Tied to scope so that the many early returns also give their level back.
    explicit Nest(int& depth) : depth_(depth) { ++depth_; }
    ~Nest() { --depth_; }
    Nest(const Nest&) = delete;
    Nest& operator=(const Nest&) = delete;
    int& depth_;
  };
  void Skip() {
    while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
  }
  // Takes `op` if it comes next after spaces. On a mismatch only the spaces are consumed, so
  // callers can try one operator after another.
  bool Eat(std::string_view op) {
    Skip();
    if (s_.substr(pos_, op.size()) != op) return false;
    pos_ += op.size();
    return true;
  }
  // Both branches are read and computed whatever the condition, since the position must move past
  // them; a division by zero in the branch not chosen therefore fails the rule too. The last
  // operand is again a Ternary, so "a ? 0 : b ? 1 : 2" groups to the right.
  std::optional<long> Ternary() {
    Nest nest(depth_);
    // A pair of parentheses costs two levels, one here and one in Unary. A bare "n" uses 2, so 31
    // nested pairs reach 64 and still pass, while 32 fail.
    if (depth_ > kMaxDepth) return std::nullopt;
    auto c = Or();
    if (!c || !Eat("?")) return c;
    auto a = Ternary();
    if (!a || !Eat(":")) return std::nullopt;
    auto b = Ternary();
    if (!b) return std::nullopt;
    return *c ? a : b;
  }
  std::optional<long> Or() {
    auto a = And();
    while (a && Eat("||")) {
      // The right side is read even when the left already decides, or its text would stay behind
      // and fail Run. And() does the same.
      auto b = And();
      if (!b) return std::nullopt;
      a = (*a || *b) ? 1 : 0;
    }
    return a;
  }
  std::optional<long> And() {
    auto a = Equality();
    while (a && Eat("&&")) {
      auto b = Equality();
      if (!b) return std::nullopt;
      a = (*a && *b) ? 1 : 0;
    }
    return a;
  }
  std::optional<long> Equality() {
    auto a = Relation();
    while (a) {
      if (Eat("==")) {
        auto b = Relation();
        if (!b) return std::nullopt;
        a = *a == *b;
      } else if (Eat("!=")) {
        auto b = Relation();
        if (!b) return std::nullopt;
        a = *a != *b;
      } else {
        break;
      }
    }
    return a;
  }
  std::optional<long> Relation() {
    auto a = Sum();
    while (a) {
      // The two-character operators come first. Otherwise "<=" would be taken as "<", and the "="
      // left over would fail the next operand.
      int op = Eat("<=") ? 1 : Eat(">=") ? 2 : Eat("<") ? 3 : Eat(">") ? 4 : 0;
      if (op == 0) break;
      auto b = Sum();
      if (!b) return std::nullopt;
      a = op == 1 ? *a <= *b : op == 2 ? *a >= *b : op == 3 ? *a < *b : *a > *b;
    }
    return a;
  }
  std::optional<long> Sum() {
    auto a = Product();
    while (a) {
      if (Eat("+")) {
        auto b = Product();
        // The builtin reports overflow instead of running into undefined behaviour; the wrapped
        // value it stores in `a` is dropped with the failure.
        if (!b || __builtin_add_overflow(*a, *b, &*a)) return std::nullopt;
      } else if (Eat("-")) {
        auto b = Product();
        if (!b || __builtin_sub_overflow(*a, *b, &*a)) return std::nullopt;
      } else {
        break;
      }
    }
    return a;
  }
  std::optional<long> Product() {
    auto a = Unary();
    while (a) {
      int op = Eat("*") ? 1 : Eat("/") ? 2 : Eat("%") ? 3 : 0;
      if (op == 0) break;
      auto b = Unary();
      if (!b) return std::nullopt;
      if (op == 1) {
        if (__builtin_mul_overflow(*a, *b, &*a)) return std::nullopt;
        continue;
      }
      // The one quotient that overflows, besides a division by zero.
      if (*b == 0 || (*b == -1 && *a == std::numeric_limits<long>::min())) return std::nullopt;
      a = op == 2 ? *a / *b : *a % *b;
    }
    return a;
  }
  // The innermost level: a negation, a parenthesised expression, n or a number. There is no
  // negative sign, so "-1" fails, though a subtraction may still give a negative value.
  std::optional<long> Unary() {
    Nest nest(depth_);
    if (depth_ > kMaxDepth) return std::nullopt;
    if (Eat("!")) {
      auto a = Unary();
      if (!a) return std::nullopt;
      return *a ? 0 : 1;
    }
    Skip();
    if (Eat("(")) {
      auto a = Ternary();
      if (!a || !Eat(")")) return std::nullopt;
      return a;
    }
    if (Eat("n")) return n_;
    if (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) {
      long v = 0;
      // Stops once the value reaches a million, far from overflow. For 12345678 it stops at
      // 1234567, and the 8 left over fails the rule.
      while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_])) && v < 1000000)
        v = v * 10 + (s_[pos_++] - '0');
      return v;
    }
    return std::nullopt;
  }
  std::string_view s_;
  size_t pos_ = 0;
  long n_;
  int depth_ = 0;
};

}  // namespace

int EvalPluralExpression(std::string_view expr, long n) {
  // A negative count takes the form of its absolute value, so -2 is read as 2. The smallest long
  // has no positive counterpart and is read as 0.
  auto v = PluralReader(expr, n < 0 ? (n == std::numeric_limits<long>::min() ? 0 : -n) : n).Run();
  if (!v || *v < 0 || *v >= kMaxPluralForms) return -1;
  return static_cast<int>(*v);
}

// ---- choosing a language ----

std::vector<std::string> SystemLanguages() {
  // An unset variable and an empty one read alike, and getenv's null never reaches std::string.
  auto env = [](const char* name) -> std::string {
    const char* v = std::getenv(name);
    return v ? v : "";
  };
  std::string locale;
  // The first variable that is set decides, in gettext's order of precedence.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (locale = env(name); !locale.empty()) break;
  std::vector<std::string> out;
  // A C or POSIX locale, "C.UTF-8" included, turns the LANGUAGE list off. Otherwise its entries go
  // ahead of the locale: LANGUAGE=fr:de with LANG=de_DE.UTF-8 gives fr, de, de_DE.UTF-8.
  if (locale != "C" && locale != "POSIX" && locale.rfind("C.", 0) != 0) {
    std::string list = env("LANGUAGE");
    size_t start = 0;
    while (start <= list.size()) {
      size_t colon = list.find(':', start);
      if (colon == std::string::npos) colon = list.size();
      // Skips empty items, as in "fr::de".
      if (colon > start) out.push_back(list.substr(start, colon - start));
      start = colon + 1;
    }
  }
  if (!locale.empty()) out.push_back(locale);
  return out;
}

// Brings the wish to the form ll_RR, looks for exactly that, then for the first offered entry of
// the same language. "pt-PT" becomes "pt_PT" and, if only "pt_BR" is offered, gives that. Empty
// means no match.
std::string MatchLanguage(std::string_view wanted, const std::vector<std::string>& available) {
  // "de_DE.UTF-8@euro" -> "de_DE"; "pt-BR" -> "pt_BR".
  std::string w(wanted.substr(0, wanted.find_first_of(".@")));
  for (char& c : w)
    if (c == '-') c = '_';
  size_t us = w.find('_');
  std::string lang = w.substr(0, us);
  for (char& c : lang) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (us != std::string::npos) {
    std::string region = w.substr(us + 1);
    for (char& c : region) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    w = lang + "_" + region;
  } else {
    w = lang;
  }
  if (lang.empty()) return {};
  for (const auto& a : available)
    if (a == w) return a;
  // Chinese in traditional characters (Taiwan, Hong Kong, Macau) is not read from the
  // simplified ones.
  if (lang == "zh" && us != std::string::npos) {
    // "zh-Hant-TW" arrives as the region "HANT_TW", which is why a prefix is tested. "zh_SG"
    // passes on and may take "zh_CN" below.
    std::string region = w.substr(us + 1);
    if (region == "TW" || region == "HK" || region == "MO" || region.rfind("HANT", 0) == 0)
      return {};
  }
  for (const auto& a : available)
    if (a == lang || a.substr(0, a.find('_')) == lang) return a;
  return {};
}

// Each code must be in the ll or ll_RR form that MatchLanguage produces, and it also names the
// language's file. When entries share a language, the earlier one wins a wish without an exact
// match.
const std::vector<Texts::Language>& Texts::Offered() {
  static const std::vector<Language> kOffered = {
      {"en", "English"},
      {"es", "Español"},
      {"fr", "Français"},
      {"de", "Deutsch"},
      {"pt_BR", "Português (Brasil)"},
      {"it", "Italiano"},
      {"pl", "Polski"},
      {"nl", "Nederlands"},
      {"tr", "Türkçe"},
      {"uk", "Українська"},
      {"ja", "日本語"},
      {"zh_CN", "简体中文"},
  };
  return kOffered;
}

// Replaces catalog_ on success and leaves it as it was on failure. English needs no file, because
// the lookup keys are the English texts.
bool Texts::Load(const std::string& code) {
  if (code == "en") {
    catalog_ = Catalog{};
    return true;
  }
  std::string path = dir_ + "/locale/" + code + ".po";
  std::optional<std::string> text = files::ReadAll(path);
  if (!text) return false;
  std::string error;
  Catalog cat = Catalog::Parse(*text, &error);
  if (!error.empty()) {
    log::Error(path + ": " + error);
    return false;
  }
  if (!cat.pluralError().empty())
    log::Error(path + ": " + cat.pluralError() + "; English plural rules are used");
  catalog_ = std::move(cat);
  return true;
}

// Takes the first wish that is offered and loads; one that fails passes the turn to the next.
// English counts as a choice, so wishes listed after it are not tried.
std::string Texts::Use(const std::vector<std::string>& wanted) {
  std::vector<std::string> codes;
  for (const auto& l : Offered()) codes.push_back(l.code);
  std::string chosen = "en";
  for (const auto& w : wanted) {
    // "qps" is not among the offered languages, so matching would drop it; it goes straight to
    // Load.
    std::string code = w == "qps" ? w : MatchLanguage(w, codes);
    if (code.empty()) continue;
    if (code == "en" || Load(code)) {
      chosen = code;
      break;
    }
  }
  // English may be chosen without Load being called, so the catalog of an earlier language is
  // cleared here.
  if (chosen == "en") catalog_ = Catalog{};
  if (chosen != code_) {
    code_ = chosen;
    // Rises when the language code changes. Loading the same language again replaces the catalog
    // but leaves this number alone.
    ++revision_;
  }
  return code_;
}

std::string Texts::Tr(std::string_view key) const {
  return TrC(KeyContext(key), KeyText(key));
}

// Returns a copy, so the text stays valid when the language changes later.
std::string Texts::TrC(std::string_view context, std::string_view english) const {
  if (const std::string* t = catalog_.Find(english, context)) return *t;
  return std::string(english);
}

// The singular text is the lookup key; `many` serves just the English fallback. With n = 3 and no
// translation, "{n} coins" becomes "3 coins".
std::string Texts::TrNC(std::string_view context, std::string_view one, std::string_view many,
                        long n) const {
  std::string text;
  if (const std::string* t = catalog_.FindPlural(one, n, context))
    text = *t;
  else
    text = std::string(n == 1 ? one : many);
  return Format(text, {{"n", std::to_string(n)}});
}

// Looks through the entries whatever their context, which the index cannot do without knowing it.
// A translation identical to the English does not count.
bool Texts::Translates(std::string_view english) const {
  for (const Catalog::Entry& e : catalog_.entries())
    if (e.id == english && !e.fuzzy && !e.forms.empty() && !e.forms[0].empty() &&
        e.forms[0] != english)
      return true;
  return false;
}

namespace {

// Simple (one to one) capitals of the scripts the game's languages write in.
char32_t UpperOf(char32_t c, bool turkic) {
  if (c >= 'a' && c <= 'z') return turkic && c == 'i' ? 0x130 : c - 32;
  // U+00F7 is the division sign in the middle of the letters and has no capital.
  if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;
  // The capital of this letter lies outside the Latin-1 block, so the distance of 32 does not
  // hold.
  if (c == 0xFF) return 0x178;
  if (c == 0x131) return 'I';  // dotless i
  // These three have no partner next to them: without the exception U+0149 would turn into U+0148.
  if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x138 && c != 0x149) {
    if (c == 0x17F) return 'S';
    // Pairs start on an even code point, except in two runs that start on an odd one.
    bool oddFirst = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    // Steps back by one from the second of a pair. U+0101 is odd in an even-first run and gives
    // U+0100; U+0142 is even in an odd-first run and gives U+0141; capitals stay.
    return (c % 2 == 0) == oddFirst ? c - 1 : c;
  }
  if (c >= 0x218 && c <= 0x21B) return c & ~char32_t{1};  // Romanian s and t with comma
  // Leaves out U+03C2, since 32 below it there is no letter; the next line gives it the ordinary
  // capital sigma.
  if ((c >= 0x3B1 && c <= 0x3C1) || (c >= 0x3C3 && c <= 0x3CB)) return c - 32;
  if (c == 0x3C2) return 0x3A3;  // final sigma
  if (c >= 0x430 && c <= 0x44F) return c - 32;
  // These capitals sit in the row before the main alphabet, 80 below: U+0457 gives U+0407.
  if (c >= 0x450 && c <= 0x45F) return c - 80;
  if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x52F) ||
      (c >= 0x1E00 && c <= 0x1E95) || (c >= 0x1EA0 && c <= 0x1EFF))
    return c % 2 == 1 ? c - 1 : c;
  // In this run the capital has the odd code point, the reverse of the ranges above.
  if (c >= 0x4C1 && c <= 0x4CE) return c % 2 == 0 ? c - 1 : c;
  if (c >= 0xFF41 && c <= 0xFF5A) return c - 32;  // full-width Latin
  return c;
}

}  // namespace

// Only the part of `language` before "_" or "-" matters, so "tr_TR" follows the Turkish rule for
// i. The result may differ from the input in length.
std::string Texts::UpperCase(std::string_view text, std::string_view language) {
  std::string_view lang = language.substr(0, language.find_first_of("_-"));
  const bool turkic = lang == "tr" || lang == "az";
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto [c, len] = DecodeUtf8At(text, i);
    if (len == 0) {  // not UTF-8: kept byte for byte
      out += text[i++];
      continue;
    }
    // This letter becomes two, which UpperOf with its single result cannot express.
    if (c == 0xDF)
      out += "SS";
    else
      AppendUtf8(out, UpperOf(c, turkic));
    i += len;
  }
  return out;
}

std::string Tr(std::string_view key) {
  if (!Engine::Exists()) return std::string(KeyText(key));
  return Engine::Get().texts().Tr(key);
}

std::string TrC(std::string_view context, std::string_view english) {
  if (!Engine::Exists()) return std::string(english);
  return Engine::Get().texts().TrC(context, english);
}

std::string TrN(std::string_view one, std::string_view many, long n) {
  return TrNC({}, one, many, n);
}

// Without an engine the placeholder is still filled in, so callers get finished text either way.
std::string TrNC(std::string_view context, std::string_view one, std::string_view many, long n) {
  if (!Engine::Exists()) return Format(n == 1 ? one : many, {{"n", std::to_string(n)}});
  return Engine::Get().texts().TrNC(context, one, many, n);
}

std::string ShortenMiddle(std::string_view text, size_t maxChars) {
  std::vector<size_t> starts;  // where each character begins
  // Bytes of the form 10xxxxxx continue a UTF-8 character, so the rest mark beginnings. Cutting at
  // these positions keeps characters whole, and lengths count code points rather than bytes.
  for (size_t i = 0; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
  if (starts.size() <= maxChars || maxChars < 3) return std::string(text);
  // The ellipsis takes one place and the beginning gets the larger share: with maxChars 10 the
  // tail has 3 characters and the head 6.
  const size_t tail = (maxChars - 1) / 3, head = maxChars - 1 - tail;
  return std::string(text.substr(0, starts[head])) + "\u2026" +
         std::string(text.substr(starts[starts.size() - tail]));
}

// Goes through the text once and does not look into inserted values, so a value that contains
// "{n}" appears as it is. Braces with an unknown name, or without a closing one, stay in the text.
std::string Format(std::string_view text,
                   std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '{') {
      size_t close = text.find('}', i);
      if (close != std::string_view::npos) {
        std::string_view name = text.substr(i + 1, close - i - 1);
        bool done = false;
        for (const auto& [k, v] : values)
          if (k == name) {
            out += v;
            done = true;
            break;
          }
        if (done) {
          i = close + 1;
          continue;
        }
      }
    }
    // Copies just the one character, so in "{x {n}" the search starts again after the first brace
    // and still finds "{n}".
    out += text[i++];
  }
  return out;
}

}  // namespace pw
