#include "platform/engine/json_doc.hpp"

#include "platform/engine/utf8.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>

namespace pw {

JsonDoc::JsonDoc() = default;
JsonDoc::JsonDoc(JsonDoc&&) noexcept = default;
JsonDoc& JsonDoc::operator=(JsonDoc&&) noexcept = default;
JsonDoc::~JsonDoc() = default;

// Lays values out in the document as they arrive, depth first. Elements and members of an
// open container wait in scratch lists; when it closes they move into one contiguous run.
class JsonDocBuilder {
 public:
  using Type = JsonDoc::Type;
  using Id = JsonDoc::Id;

  explicit JsonDocBuilder(JsonDoc& doc) : doc_(doc) {}

  size_t depth() const { return open_.size(); }
  bool inObject() const { return open_.back().object; }

  void Key(std::string_view key) { key_ = key; }
  void Open(Type type) {
    Id id = Add().first;
    bool object = type == Type::Object;
    doc_.values_[id].type = type;
    open_.push_back({id, object, object ? members_.size() : items_.size()});
  }
  void Close() {
    Frame f = open_.back();
    open_.pop_back();
    JsonDoc::Value& v = doc_.values_[f.id];
    if (!f.object) {
      v.begin = static_cast<uint32_t>(doc_.items_.size());
      v.size = static_cast<uint32_t>(items_.size() - f.start);
      doc_.items_.insert(doc_.items_.end(), items_.begin() + f.start, items_.end());
      items_.resize(f.start);
      return;
    }
    // As a std::map-based object holds them: sorted by key, the last of equal keys kept.
    auto first = members_.begin() + f.start, last = members_.end();
    if (last - first > 24) {
      std::stable_sort(first, last, [](auto& a, auto& b) { return a.key < b.key; });
    } else if (first != last) {  // `first + 1` is past the end of an empty object
      for (auto i = first + 1; i < last; ++i) {
        JsonDoc::Member m = *i;
        auto j = i;
        for (; j > first && m.key < (j - 1)->key; --j) *j = *(j - 1);
        *j = m;
      }
    }
    v.begin = static_cast<uint32_t>(doc_.members_.size());
    for (auto i = first; i < last; ++i)
      if (i + 1 == last || (i + 1)->key != i->key) doc_.members_.push_back(*i);
    v.size = static_cast<uint32_t>(doc_.members_.size() - v.begin);
    members_.resize(f.start);
  }
  void Null() { Add(); }
  void Bool(bool b) {
    JsonDoc::Value& v = Add().second;
    v.type = Type::Boolean;
    v.boolean = b;
  }
  void Unsigned(uint64_t u) {
    JsonDoc::Value& v = Add().second;
    v.type = Type::Unsigned;
    v.u = u;
  }
  void Integer(int64_t i) {
    JsonDoc::Value& v = Add().second;
    v.type = Type::Integer;
    v.i = i;
  }
  void Float(double d) {
    JsonDoc::Value& v = Add().second;
    v.type = Type::Float;
    v.d = d;
  }
  void String(std::string_view s) {
    JsonDoc::Value& v = Add().second;
    v.type = Type::String;
    v.s = s.data();
    v.size = static_cast<uint32_t>(s.size());
  }
  /// Copies what nlohmann parsed; the document's strings then point into `json`.
  void Copy(const nlohmann::json& json);

 private:
  struct Frame {
    Id id;
    bool object;
    size_t start;
  };
  // A new value, entered in the open container.
  std::pair<Id, JsonDoc::Value&> Add() {
    Id id = static_cast<Id>(doc_.values_.size());
    doc_.values_.emplace_back();
    if (!open_.empty()) {
      if (open_.back().object) {
        members_.push_back({key_, id});
      } else {
        items_.push_back(id);
      }
    }
    return {id, doc_.values_.back()};
  }

  JsonDoc& doc_;
  std::vector<Frame> open_;
  std::vector<Id> items_;
  std::vector<JsonDoc::Member> members_;
  std::string_view key_;
};

namespace {

// Bytes that end the quick scan of a string: the quote, the backslash, control
// characters (not allowed unescaped) and the lead bytes of UTF-8 sequences.
struct StringStops {
  bool stop[256] = {};
  constexpr StringStops() {
    for (int c = 0; c < 0x20; ++c) stop[c] = true;
    for (int c = 0x80; c < 0x100; ++c) stop[c] = true;
    stop[static_cast<unsigned char>('"')] = true;
    stop[static_cast<unsigned char>('\\')] = true;
  }
};
constexpr StringStops kStops;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

// A strict JSON parser that gives up (returns false) wherever it is unsure; the caller
// then asks nlohmann, which either explains the error or parses what this one refused.
class JsonDocParser {
 public:
  JsonDocParser(JsonDoc& doc, std::string_view text) : b_(doc) {
    doc.text_ = std::make_unique_for_overwrite<char[]>(text.size() + 1);
    if (!text.empty()) std::memcpy(doc.text_.get(), text.data(), text.size());
    p_ = doc.text_.get();
    end_ = p_ + text.size();
    // Unescaping never makes a string longer, so this buffer never moves.
    doc.unescaped_ = std::make_unique_for_overwrite<char[]>(text.size() + 1);
    out_ = doc.unescaped_.get();
    doc.values_.reserve(text.size() / 10 + 4);
    doc.items_.reserve(text.size() / 40 + 4);
    doc.members_.reserve(text.size() / 20 + 4);
  }

  bool Run() {
    if (p_ != end_ && static_cast<unsigned char>(*p_) == 0xEF) {
      if (end_ - p_ < 3 || static_cast<unsigned char>(p_[1]) != 0xBB ||
          static_cast<unsigned char>(p_[2]) != 0xBF)
        return false;
      p_ += 3;  // a byte order mark
    }
    for (;;) {
      // A value starts here.
      SkipSpace();
      if (p_ == end_) return false;
      switch (*p_) {
        case '{':
          ++p_;
          b_.Open(JsonDoc::Type::Object);
          SkipSpace();
          if (p_ != end_ && *p_ == '}') {
            ++p_;
            b_.Close();
            break;
          }
          if (!Key()) return false;
          continue;
        case '[':
          ++p_;
          b_.Open(JsonDoc::Type::Array);
          SkipSpace();
          if (p_ != end_ && *p_ == ']') {
            ++p_;
            b_.Close();
            break;
          }
          continue;
        case '"': {
          std::string_view s;
          if (!String(s)) return false;
          b_.String(s);
          break;
        }
        case 't':
          if (!Literal("true")) return false;
          b_.Bool(true);
          break;
        case 'f':
          if (!Literal("false")) return false;
          b_.Bool(false);
          break;
        case 'n':
          if (!Literal("null")) return false;
          b_.Null();
          break;
        default:
          if (!Number()) return false;
      }
      // After a value: separators and closing brackets, up to the next value.
      for (;;) {
        SkipSpace();
        // nlohmann reads the text as a C string: a NUL byte ends it.
        if (b_.depth() == 0) return p_ == end_ || *p_ == '\0';
        if (p_ == end_) return false;
        char c = *p_++;
        if (c == ',') {
          if (b_.inObject()) {
            SkipSpace();
            if (!Key()) return false;
          }
          break;
        }
        if (c != (b_.inObject() ? '}' : ']')) return false;
        b_.Close();
      }
    }
  }

 private:
  void SkipSpace() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }

  bool Literal(std::string_view word) {
    if (static_cast<size_t>(end_ - p_) < word.size() || std::memcmp(p_, word.data(), word.size()))
      return false;
    p_ += word.size();
    return true;
  }

  // "key" then ':'
  bool Key() {
    if (p_ == end_ || *p_ != '"') return false;
    std::string_view key;
    if (!String(key)) return false;
    SkipSpace();
    if (p_ == end_ || *p_ != ':') return false;
    ++p_;
    b_.Key(key);
    return true;
  }

  // At the opening quote. Strings without escapes stay views into the text.
  bool String(std::string_view& out) {
    const char* start = ++p_;
    const char* run = start;  // text not yet copied, once unescaping
    char* unescaped = nullptr;
    for (;;) {
      while (p_ != end_ && !kStops.stop[static_cast<unsigned char>(*p_)]) ++p_;
      if (p_ == end_) return false;
      unsigned char c = static_cast<unsigned char>(*p_);
      if (c == '"') break;
      if (c < 0x20) return false;
      if (c >= 0x80) {
        if (!Utf8()) return false;
        continue;
      }
      // A backslash.
      if (!unescaped) unescaped = out_;
      std::memcpy(out_, run, static_cast<size_t>(p_ - run));
      out_ += p_ - run;
      if (++p_ == end_) return false;
      switch (*p_++) {
        case '"':
          *out_++ = '"';
          break;
        case '\\':
          *out_++ = '\\';
          break;
        case '/':
          *out_++ = '/';
          break;
        case 'b':
          *out_++ = '\b';
          break;
        case 'f':
          *out_++ = '\f';
          break;
        case 'n':
          *out_++ = '\n';
          break;
        case 'r':
          *out_++ = '\r';
          break;
        case 't':
          *out_++ = '\t';
          break;
        case 'u': {
          int cp = CodeUnit();
          if (cp < 0 || (cp >= 0xDC00 && cp <= 0xDFFF)) return false;
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
            p_ += 2;
            int low = CodeUnit();
            if (low < 0xDC00 || low > 0xDFFF) return false;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          }
          out_ += WriteUtf8(static_cast<char32_t>(cp), out_);
          break;
        }
        default:
          return false;
      }
      run = p_;
    }
    if (unescaped) {
      std::memcpy(out_, run, static_cast<size_t>(p_ - run));
      out_ += p_ - run;
      out = {unescaped, static_cast<size_t>(out_ - unescaped)};
    } else {
      out = {start, static_cast<size_t>(p_ - start)};
    }
    ++p_;  // the closing quote
    return true;
  }

  // Four hex digits after "\u", or -1.
  int CodeUnit() {
    if (end_ - p_ < 4) return -1;
    int v = 0;
    for (int i = 0; i < 4; ++i) {
      int d = HexDigit(p_[i]);
      if (d < 0) return -1;
      v = v * 16 + d;
    }
    p_ += 4;
    return v;
  }

  // One well-formed UTF-8 sequence, at a byte of 0x80 or above.
  bool Utf8() {
    const size_t n = DecodeUtf8At(std::string_view(p_, static_cast<size_t>(end_ - p_)), 0).length;
    p_ += n;
    return n > 0;
  }

  // Integers as unsigned or signed 64-bit values where they fit (nlohmann does the
  // same), everything else as a double.
  bool Number() {
    const char* start = p_;
    bool negative = p_ != end_ && *p_ == '-';
    if (negative) ++p_;
    if (p_ == end_) return false;
    if (*p_ == '0') {
      ++p_;
    } else if (IsDigit(*p_)) {
      while (p_ != end_ && IsDigit(*p_)) ++p_;
    } else {
      return false;
    }
    bool fraction = false;
    if (p_ != end_ && *p_ == '.') {
      fraction = true;
      if (++p_ == end_ || !IsDigit(*p_)) return false;
      while (p_ != end_ && IsDigit(*p_)) ++p_;
    }
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
      fraction = true;
      if (++p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (p_ == end_ || !IsDigit(*p_)) return false;
      while (p_ != end_ && IsDigit(*p_)) ++p_;
    }
    if (!fraction) {
      if (negative) {
        int64_t i = 0;
        auto r = std::from_chars(start, p_, i);
        if (r.ec == std::errc{} && r.ptr == p_) return b_.Integer(i), true;
      } else {
        uint64_t u = 0;
        auto r = std::from_chars(start, p_, u);
        if (r.ec == std::errc{} && r.ptr == p_) return b_.Unsigned(u), true;
      }
    }
    double d = 0;
    auto r = std::from_chars(start, p_, d);
    if (r.ec == std::errc::result_out_of_range && r.ptr == p_) {
      // Far below or above what a double holds: read as nlohmann reads it, with strtod. A
      // tiny number rounds to a subnormal or zero; a huge one is an error there too. Should
      // strtod stop early (another locale's decimal point), nlohmann gets the text.
      const std::string token(start, p_);
      char* stop = nullptr;
      d = std::strtod(token.c_str(), &stop);
      if (stop != token.c_str() + token.size() || !std::isfinite(d)) return false;
    } else if (r.ec != std::errc{} || r.ptr != p_) {
      return false;
    }
    b_.Float(d);
    return true;
  }

  JsonDocBuilder b_;
  const char* p_ = nullptr;
  const char* end_ = nullptr;
  char* out_ = nullptr;
};

void JsonDocBuilder::Copy(const nlohmann::json& json) {
  using Json = nlohmann::json;
  struct Frame {
    const Json* json;
    size_t next;
    Json::object_t::const_iterator member;
  };
  std::vector<Frame> open;
  auto add = [&](const Json& j) {
    using V = Json::value_t;
    switch (j.type()) {
      case V::object:
        Open(Type::Object);
        open.push_back({&j, 0, j.get_ref<const Json::object_t&>().begin()});
        break;
      case V::array:
        Open(Type::Array);
        open.push_back({&j, 0, {}});
        break;
      case V::boolean:
        Bool(j.get<bool>());
        break;
      case V::number_unsigned:
        Unsigned(j.get<uint64_t>());
        break;
      case V::number_integer:
        Integer(j.get<int64_t>());
        break;
      case V::number_float:
        Float(j.get<double>());
        break;
      case V::string:
        String(j.get_ref<const std::string&>());
        break;
      default:  // null; parsed text holds no binary or discarded values
        Null();
        break;
    }
  };
  add(json);
  while (!open.empty()) {
    Frame& f = open.back();
    if (f.json->is_array()) {
      if (f.next == f.json->size()) {
        Close();
        open.pop_back();
      } else {
        add((*f.json)[f.next++]);  // may grow `open`: `f` is not used after this
      }
    } else if (f.member == f.json->get_ref<const Json::object_t&>().end()) {
      Close();
      open.pop_back();
    } else {
      auto m = f.member++;
      Key(m->first);
      add(m->second);
    }
  }
}

std::optional<JsonDoc> JsonDoc::ParseFast(std::string_view text) {
  JsonDoc doc;
  if (!JsonDocParser(doc, text).Run()) return std::nullopt;
  return doc;
}

JsonDoc JsonDoc::Parse(std::string_view text) {
  if (auto doc = ParseFast(text)) return std::move(*doc);
  // Not JSON, and nlohmann's message says where. Should the fast parser ever refuse valid
  // text (the differential fuzzer looks for that), nlohmann's values are used; the
  // document then refers to strings of the parsed value, kept with it.
  std::shared_ptr<nlohmann::json> parsed;
  try {
    parsed = std::make_shared<nlohmann::json>(nlohmann::json::parse(text));
  } catch (const nlohmann::json::exception& e) {
    // A syntax error, or a number too large for a double.
    throw ParseError(e.what());
  }
  JsonDoc doc;
  JsonDocBuilder(doc).Copy(*parsed);
  doc.fallback_ = std::move(parsed);
  return doc;
}

const JsonDoc::Id* JsonDoc::Find(Id object, std::string_view key) const {
  auto members = Members(object);
  auto it = std::lower_bound(members.begin(), members.end(), key,
                             [](const Member& m, std::string_view k) { return m.key < k; });
  return it != members.end() && it->key == key ? &it->value : nullptr;
}

}  // namespace pw
