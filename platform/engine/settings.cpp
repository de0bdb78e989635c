#include "platform/engine/settings.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/engine/log.hpp"
#include "platform/engine/utf8.hpp"
#include "platform/files/files.hpp"

namespace pw {

namespace {

std::map<std::string, Settings::Kind, std::less<>>& DeclaredKinds() {
  static std::map<std::string, Settings::Kind, std::less<>> kinds;
  return kinds;
}

// Stands in for each byte of invalid UTF-8 so that the parser reads the rest of the file;
// a value that holds it was not readable and is dropped. A noncharacter, so no typed
// text is expected to contain it.
constexpr std::string_view kBadByte = "\xEF\xB7\x90";  // U+FDD0

std::string MarkInvalidUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    size_t n = DecodeUtf8At(text, i).length;
    if (n == 0) {
      out += kBadByte;
      ++i;
    } else {
      out.append(text, i, n);
      i += n;
    }
  }
  return out;
}

bool IsHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The four hex digits of "\uXXXX" at `s[i]`, or -1.
int Escape16(std::string_view s, size_t i) {
  if (i + 6 > s.size() || s[i] != '\\' || s[i + 1] != 'u') return -1;
  int v = 0;
  for (size_t k = i + 2; k < i + 6; ++k) {
    if (!IsHex(s[k])) return -1;
    v = v * 16 + (s[k] <= '9' ? s[k] - '0' : (s[k] | 0x20) - 'a' + 10);
  }
  return v;
}

// Whether `t` is a JSON number that a double holds (1e400 is not).
bool ReadableNumber(std::string_view t) {
  size_t i = 0;
  auto digits = [&] {
    size_t start = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    return i > start;
  };
  if (i < t.size() && t[i] == '-') ++i;
  if (i < t.size() && t[i] == '0') {
    ++i;
  } else if (!digits()) {
    return false;
  }
  if (i < t.size() && t[i] == '.' && (++i, !digits())) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    if (!digits()) return false;
  }
  return i == t.size() && std::isfinite(std::strtod(std::string(t).c_str(), nullptr));
}

// What a JSON parser refuses inside one value, made local to it, so that the parser reads
// the rest: a number beyond a double (1e400), a bare word (NaN), and in a text an escape
// that names no character (a lone surrogate "\ud800", "\x") or a raw control character.
// A number or word becomes null; a text gets the mark of an unreadable byte. Either way
// the value is dropped alone, as a value of the wrong kind is.
std::string LocaliseBadValues(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '"') {
      out += c;
      for (++i; i < text.size() && text[i] != '"';) {
        const char d = text[i];
        if (static_cast<unsigned char>(d) < 0x20) {
          out += kBadByte;
          ++i;
        } else if (d != '\\') {
          out += d;
          ++i;
        } else if (i + 1 < text.size() &&
                   std::string_view("\"\\/bfnrt").find(text[i + 1]) != std::string_view::npos) {
          out.append(text, i, 2);
          i += 2;
        } else if (int u = Escape16(text, i); u >= 0) {
          const bool high = u >= 0xD800 && u <= 0xDBFF, low = u >= 0xDC00 && u <= 0xDFFF;
          const int next = high ? Escape16(text, i + 6) : -1;
          if (high && next >= 0xDC00 && next <= 0xDFFF) {
            out.append(text, i, 12);
            i += 12;
          } else {
            if (high || low)
              out += kBadByte;
            else
              out.append(text, i, 6);
            i += 6;
          }
        } else {
          out += kBadByte;
          ++i;
        }
      }
      if (i < text.size()) out += text[i++];
    } else if (c == '-' || c == '+' || c == '.' || (c >= '0' && c <= '9') ||
               (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
      size_t end = i;
      while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) ||
                                   text[end] == '-' || text[end] == '+' || text[end] == '.'))
        ++end;
      std::string_view token = text.substr(i, end - i);
      if (token == "true" || token == "false" || token == "null" || ReadableNumber(token))
        out += token;
      else
        out += "null";
      i = end;
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

}  // namespace

void Settings::DeclareKind(std::string key, Kind kind) {
  DeclaredKinds()[std::move(key)] = kind;
}

Settings::Settings(std::string path) : path_(std::move(path)) {
  Load();
}

void Settings::Reload() {
  values_.clear();
  dirty_ = false;
  saveSoon_ = false;
  lastError_.clear();
  Load();
}

void Settings::Load() {
  std::string readError;
  auto text = files::ReadFile(path_, files::kSettingsLimit, &readError);
  if (!text) {
    struct stat st {};
    if (::lstat(path_.c_str(), &st) != 0 && errno == ENOENT) return;  // first run
    log::Error("stored settings cannot be read (" + readError + "); starting empty");
    // A regular file we cannot read (too large to be ours, not ours to read) is moved aside:
    // left in place, the next save would rename a new file over it. A folder or a pipe is
    // left where it is; a save cannot replace a folder, and a pipe holds nothing to keep.
    if (files::Exists(path_)) {
      std::string aside = files::KeepAside(path_);
      if (!aside.empty()) log::Error("the unreadable settings file is kept as " + aside);
    }
    return;
  }
  // The settings are flat: nothing deeper than {"values": {key: value}} is kept, so the
  // parser is told to skip deeper values at once.
  nlohmann::json doc;
  bool document = false;
  try {
    auto keepShallow = [](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
      using E = nlohmann::json::parse_event_t;
      return !(depth > 2 && (event == E::object_start || event == E::array_start));
    };
    doc = nlohmann::json::parse(LocaliseBadValues(MarkInvalidUtf8(*text)), keepShallow);
    document = doc.is_object() && doc.contains("values") && doc["values"].is_object();
  } catch (const std::exception&) {
    document = false;
  }
  if (!document) {
    std::string aside = files::KeepAside(path_);
    log::Error("stored settings were not a settings file; starting empty" +
               (aside.empty() ? std::string(", and the file could not be moved aside")
                              : ", the old file is kept as " + aside));
    return;
  }

  const auto& kinds = DeclaredKinds();
  for (auto& [k, v] : doc["values"].items()) {
    std::string_view why;
    std::optional<std::variant<int, std::string>> value;
    if (k.find(kBadByte) != std::string::npos) {
      why = "its key cannot be read";
    } else if (v.is_number_integer()) {
      bool fits = v.is_number_unsigned()
                      ? v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                      : v.get<int64_t>() >= std::numeric_limits<int>::min() &&
                            v.get<int64_t>() <= std::numeric_limits<int>::max();
      if (fits)
        value = v.get<int>();
      else
        why = "its number is too large";
    } else if (v.is_string()) {
      if (v.get_ref<const std::string&>().find(kBadByte) != std::string::npos)
        why = "its text cannot be read";
      else
        value = v.get<std::string>();
    } else {
      why = "it is neither a whole number nor a text";
    }
    if (value) {
      auto kind = kinds.find(k);
      if (kind != kinds.end() && (kind->second == Kind::kInt) != (value->index() == 0))
        why = kind->second == Kind::kInt ? "it should be a whole number" : "it should be a text";
      else
        values_[k] = std::move(*value);
    }
    if (!why.empty()) {
      log::Error("stored setting \"" + k + "\" dropped: " + std::string(why));
    }
  }
}

bool Settings::HasKey(const std::string& key) const {
  return values_.count(key) > 0;
}

int Settings::GetInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  auto* v = std::get_if<int>(&it->second);
  return v ? *v : fallback;
}

std::string Settings::GetString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  auto* v = std::get_if<std::string>(&it->second);
  return v ? *v : fallback;
}

void Settings::SetInt(const std::string& key, int value) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second == std::variant<int, std::string>(value)) return;
  values_[key] = value;
  dirty_ = true;
}
void Settings::SetString(const std::string& key, std::string value) {
  auto it = values_.find(key);
  if (it != values_.end()) {
    auto* old = std::get_if<std::string>(&it->second);
    if (old && *old == value) return;
  }
  values_[key] = std::move(value);
  dirty_ = true;
}
void Settings::DeleteKey(const std::string& key) {
  if (values_.erase(key) > 0) dirty_ = true;
}

std::string Settings::SaveIfAsked() {
  if (!saveSoon_) return {};
  saveSoon_ = false;
  return Save();
}

std::string Settings::Save() {
  saveSoon_ = false;
  if (path_.empty() || !dirty_) return {};
  nlohmann::json values = nlohmann::json::object();
  for (auto& [k, v] : values_) {
    if (auto* i = std::get_if<int>(&v)) {
      values[k] = *i;
    } else {
      values[k] = std::get<std::string>(v);
    }
  }
  nlohmann::json doc = {{"version", 1}, {"values", values}};
  // Invalid UTF-8 in a text (from a typed name) must not make the whole store unsavable.
  std::string err = files::WriteAtomic(
      path_, doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
  if (err.empty()) {
    dirty_ = false;
  } else if (lastError_.empty()) {
    // Once while the writes keep failing: every change would say it again.
    log::Error("cannot save settings: " + err);
  }
  lastError_ = err;
  return err;
}

}  // namespace pw
