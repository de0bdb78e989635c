#pragma once
// Stored settings: integer and text values under text keys, kept in one JSON file in the
// data folder. Writes stay in memory until Save(), which replaces the file atomically.
// A file that cannot be read is moved aside (suffix ".corrupt") and the store starts
// empty, so one bad file never stops the game.

#include <map>
#include <string>
#include <variant>

namespace pw {

class Settings {
 public:
  Settings() = default;
  /// Loads the store from `path` (a missing file gives an empty store).
  explicit Settings(std::string path);

  bool HasKey(const std::string& key) const;
  /// The integer under `key`, or `fallback` when the key is missing or holds a text.
  int GetInt(const std::string& key, int fallback = 0) const;
  /// The text under `key`, or `fallback` (empty) when missing or holding an integer.
  std::string GetString(const std::string& key, const std::string& fallback = {}) const;
  void SetInt(const std::string& key, int value);
  void SetString(const std::string& key, std::string value);
  void DeleteKey(const std::string& key);

  /// Writes the store to its file. Returns an error text, empty on success.
  std::string Save();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::map<std::string, std::variant<int, std::string>, std::less<>> values_;
};

}  // namespace pw
