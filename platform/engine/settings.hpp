#pragma once
// Stored settings: integer and text values under text keys, kept in one JSON file in the
// data folder. Writes stay in memory until Save(), which replaces the file atomically.
//
// One bad value never costs the rest: a value that cannot be read, or is of the wrong kind
// for a key whose kind is declared, is dropped alone and logged. Only a file that is not a
// settings document at all is moved aside (never over an earlier kept copy) and the store
// starts empty.

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace pw {

class Settings {
 public:
  enum class Kind { kInt, kText };

  Settings() = default;
  /// Loads the store from `path` (a missing file gives an empty store).
  explicit Settings(std::string path);

  /// Declares the kind of a key, for every store loaded from then on: a stored value of
  /// another kind is dropped at load. Keys never declared accept either kind.
  static void DeclareKind(std::string key, Kind kind);

  bool HasKey(const std::string& key) const;
  /// The integer under `key`, or `fallback` when the key is missing or holds a text.
  int GetInt(const std::string& key, int fallback = 0) const;
  /// The text under `key`, or `fallback` (empty) when missing or holding an integer.
  std::string GetString(const std::string& key, const std::string& fallback = {}) const;
  void SetInt(const std::string& key, int value);
  void SetString(const std::string& key, std::string value);
  void DeleteKey(const std::string& key);

  /// Writes the store to its file if anything changed since the last write. Returns an
  /// error text, empty on success (and when there was nothing to write).
  std::string Save();
  /// Asks for a Save() at the end of the frame, so that many changes in one frame cost
  /// one write.
  void SaveSoon() { saveSoon_ = true; }
  /// The Save() that SaveSoon() asked for, if any; its error text, empty when it was
  /// written or nothing was asked.
  std::string SaveIfAsked();
  /// Reads the file again, dropping what was not saved: someone else's saves replaced it
  /// (see Input::dataReplaced).
  void Reload();
  /// Whether the last write failed (the file holds older values than the store).
  bool unsaved() const { return !lastError_.empty(); }
  const std::string& path() const { return path_; }

 private:
  void Load();
  std::string path_;
  std::map<std::string, std::variant<int, std::string>, std::less<>> values_;
  bool dirty_ = false;
  bool saveSoon_ = false;
  std::string lastError_;
};

}  // namespace pw
