#pragma once
// The mark for a text the player will see, for code below the engine's text lookup (the
// save formats' messages): the text stays English, the key that the layer showing it looks
// up, and content/locale/extract.py finds it by the mark.

namespace pw {

/// Marks a text for extraction without looking it up; look it up where it is shown.
constexpr const char* N_(const char* english) {
  return english;
}

}  // namespace pw
