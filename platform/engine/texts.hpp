#pragma once
// The player's language. Every text the game shows is written in English in the scenes and
// the code, and English is the key: a language is a gettext PO file in content/locale/
// (<code>.po), read directly at start-up and when the player picks another language, so
// the game needs no libintl and the web build reads the same files. A text missing from a
// language shows in English.
//
// Code marks the texts it shows with Tr() (looked up at once), TrN() (a text that counts
// something) or N_() (a text kept as a key and looked up where it is shown), so that
// content/locale/extract.py finds them; TrC(), TrNC() and NC_() do the same for a text
// with a context (see text_key.hpp). Widgets look their texts up when they draw; a switch
// of language redraws every screen at once.

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/files/text_key.hpp"

namespace pw {

/// One language's texts, as a PO file gives them.
class Catalog {
 public:
  struct Entry {
    std::string context;             ///< msgctxt, empty if none
    std::string id;                  ///< msgid: the English text
    std::string idPlural;            ///< msgid_plural, empty if the text does not count
    std::vector<std::string> forms;  ///< msgstr, or msgstr[0..n-1]
    bool fuzzy = false;              ///< a guess of msgmerge's, not shown to players
    int line = 0;                    ///< where the entry starts in the file
  };

  /// Reads PO text. On a syntax error returns an empty catalogue and sets `error` to a
  /// message naming the line.
  static Catalog Parse(std::string_view po, std::string* error = nullptr);

  /// The translation of `id`, or null when it is missing, empty or fuzzy.
  const std::string* Find(std::string_view id, std::string_view context = {}) const;
  /// The translation of a counting text for the count `n`, or null.
  const std::string* FindPlural(std::string_view id, long n, std::string_view context = {}) const;
  /// Which plural form the count `n` takes in this language (its Plural-Forms header).
  int PluralIndex(long n) const;
  int pluralCount() const { return nplurals_; }
  /// Why the header's plural rule was not taken (the English rule stands in), or empty.
  const std::string& pluralError() const { return pluralError_; }

  /// Every entry but the header, in file order.
  const std::vector<Entry>& entries() const { return entries_; }
  /// A field of the header entry ("Language", "Plural-Forms", ...), empty if absent.
  std::string Header(std::string_view field) const;

 private:
  std::vector<Entry> entries_;
  std::map<std::string, size_t, std::less<>> index_;  // context \x04 id -> entry
  std::string header_;
  std::string plural_;  // the plural= expression
  int nplurals_ = 2;
  std::string pluralError_;
};

/// The most plural forms a language may have.
inline constexpr int kMaxPluralForms = 16;

/// Evaluates a gettext plural expression ("n != 1", "(n==1 ? 0 : n%10>=2 ...)") for `n`.
/// Returns -1 for an expression it cannot read, nested too deeply, whose arithmetic would
/// overflow or divide by zero, or whose value is no form's index.
int EvalPluralExpression(std::string_view expr, long n);

/// The languages the system asks for, most wanted first, as the desktop states them:
/// LANGUAGE (a colon-separated list) unless the locale is "C" or "POSIX", then the locale
/// of LC_ALL, LC_MESSAGES or LANG (the first one set).
std::vector<std::string> SystemLanguages();

/// The language code ("de", "pt_BR") that `wanted` (a locale or browser tag such as
/// "de_DE.UTF-8", "pt-BR" or "fr") picks among `available`, or empty when none fits.
/// An exact match wins; otherwise the language alone ("de_AT" takes "de", "pt" takes
/// "pt_BR").
std::string MatchLanguage(std::string_view wanted, const std::vector<std::string>& available);

/// The game's current language and its catalogue.
class Texts {
 public:
  /// The languages the game offers, English first, each named in its own language.
  struct Language {
    std::string code;
    std::string name;
  };
  static const std::vector<Language>& Offered();

  /// Where the PO files are: <contentDir>/locale/<code>.po.
  void SetContentDir(std::string dir) { dir_ = std::move(dir); }
  /// Switches to the first of `wanted` that the game has (see MatchLanguage); English
  /// when none does. Test-only languages (the pseudo-language "qps") are taken when named
  /// exactly. Returns the code now in use.
  std::string Use(const std::vector<std::string>& wanted);
  const std::string& language() const { return code_; }
  /// Grows at every switch, so that whoever caches a looked-up text can tell.
  uint64_t revision() const { return revision_; }

  /// `key`: an English text, or one with its context (NC_).
  std::string Tr(std::string_view key) const;
  std::string TrC(std::string_view context, std::string_view english) const;
  std::string TrNC(std::string_view context, std::string_view one, std::string_view many,
                   long n) const;
  /// Whether the language has a translation of `english` that differs from it, in any
  /// context (how a check tells a text drawn in English where it should not be).
  bool Translates(std::string_view english) const;
  /// `text` in capitals as the language writes them (Turkish "i" becomes "İ").
  std::string Upper(std::string_view text) const { return UpperCase(text, code_); }

  /// Capitals of `text` for `language`: Latin, Greek and Cyrillic letters, German "ß" as
  /// "SS", and Turkish and Azeri dotted and dotless i. Other characters stay as they are.
  static std::string UpperCase(std::string_view text, std::string_view language);

 private:
  bool Load(const std::string& code);
  std::string dir_;
  std::string code_ = "en";
  Catalog catalog_;
  uint64_t revision_ = 0;
};

/// `key` (an English text, or one with its context made by NC_) in the current language;
/// its English text when no game engine runs.
std::string Tr(std::string_view key);
/// `english` as it reads in `context`, in the current language.
std::string TrC(std::string_view context, std::string_view english);
/// A text that counts something, in the form the current language uses for `n`; "{n}"
/// in it is replaced by the number.
std::string TrN(std::string_view one, std::string_view many, long n);
std::string TrNC(std::string_view context, std::string_view one, std::string_view many, long n);
/// `text` cut to at most `maxChars` characters (code points) by leaving out its middle,
/// marked "…": a long file name keeps its start and its end (".png") in a message.
std::string ShortenMiddle(std::string_view text, size_t maxChars);
/// How much of a file name a message shows.
inline constexpr size_t kFileNameChars = 40;
/// Replaces each "{name}" in `text` by its value. Placeholders keep their names in every
/// language, so translators can move them.
std::string Format(std::string_view text,
                   std::initializer_list<std::pair<std::string_view, std::string_view>> values);

}  // namespace pw
