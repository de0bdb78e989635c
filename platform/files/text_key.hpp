#pragma once
// The marks for a text the player will see, for code below the engine's text lookup (the
// save formats' messages) as well as above it: the text stays English, the key that the
// layer showing it looks up, and content/locale/extract.py finds it by the mark.
//
// A short or ambiguous text carries a context, which tells translators which of its
// meanings it has ("Keep" the photo, "Keep" the pose): NC_("delete-photo question",
// "Keep") makes the key "delete-photo question\x04Keep", gettext's own form of a text with
// its context. A comment that starts with "TRANSLATORS:" on the lines just above a mark
// goes into the template beside the text: say there where it shows.

#include <string_view>

namespace pw {

/// Marks a text for extraction without looking it up; look it up where it is shown.
constexpr const char* N_(const char* english) {
  return english;
}

/// Marks a text with its context (both string literals); see above.
#define NC_(context, english) context "\004" english

/// What separates a key's context from its English text.
inline constexpr char kContextMark = '\x04';

/// The English text of a key (the key itself when it has no context).
constexpr std::string_view KeyText(std::string_view key) {
  size_t mark = key.find(kContextMark);
  return mark == std::string_view::npos ? key : key.substr(mark + 1);
}

/// The context of a key, empty when it has none.
constexpr std::string_view KeyContext(std::string_view key) {
  size_t mark = key.find(kContextMark);
  return mark == std::string_view::npos ? std::string_view() : key.substr(0, mark);
}

}  // namespace pw
