/*
 * Turns a look into JSON text and back. Encoding fills any part the look lacks with an empty or
 * neutral value, so the decoder, which insists on nearly every key, finds them all; the second
 * doll is not written. Decoding runs from the outside in: size, syntax, version, then each part
 * through small readers that return false on the first odd value. The first failure sets the
 * reason and drops the half-filled look, so a caller gets all the parts or none.
 */
#include "saves/format/kept_look.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "saves/format/look_check.hpp"

namespace pw::saves {

namespace {

using nlohmann::json;

// Bounds of a file we wrote ourselves, with room to spare; anything bigger is not ours.
constexpr size_t kMaxFileBytes = 256 * 1024;
// Bounds each list on its own: the doll's pieces, the tree's and the stickers. It is looser than
// CheckLook's limit, so a list of 100 pieces decodes here and is refused there.
constexpr size_t kMaxPieces = 128;
constexpr size_t kMaxNameBytes = 64;
constexpr size_t kMaxTextBytes = 1024;

// JSON has no NaN or infinity (they would be written as null, which no reader takes).
float Finite(float v, float neutral) {
  return std::isfinite(v) ? v : neutral;
}

// The order hue, saturation, brightness, contrast is the file's format, as ReadValues takes them
// by position. With NaN for the hue and infinity for the brightness, {NaN, 0.25, inf, 1} is
// written as [0, 0.25, 0.5, 1].
json Values(const ColourValues& c) {
  const ColourValues n;
  return json::array({Finite(c.hue, n.hue), Finite(c.saturation, n.saturation),
                      Finite(c.brightness, n.brightness), Finite(c.contrast, n.contrast)});
}

// Readers that refuse rather than guess: each returns false on a missing or odd value.
bool ReadFloat(const json& j, float& out) {
  if (!j.is_number()) return false;
  double d = j.get<double>();
  // Checked as a double, before the cast: 1e39 is finite here but does not fit a float.
  if (!std::isfinite(d) || std::fabs(d) > kMaxGameValue) return false;
  out = static_cast<float>(d);
  return true;
}

// The limit counts bytes, not characters, and `out` keeps its old value on failure.
bool ReadText(const json& j, std::string& out, size_t limit) {
  if (!j.is_string()) return false;
  const auto& s = j.get_ref<const std::string&>();
  if (s.size() > limit) return false;
  out = s;
  return true;
}

bool ReadValues(const json& j, ColourValues& c) {
  // The size test must come first, because indexing a const array past its end is undefined. A
  // failure part way leaves the earlier values already set in `c`.
  return j.is_array() && j.size() == 4 && ReadFloat(j[0], c.hue) && ReadFloat(j[1], c.saturation) &&
         ReadFloat(j[2], c.brightness) && ReadFloat(j[3], c.contrast);
}

// Null when the key is missing, and also when `j` is not an object, since find() then returns
// end(). The pointer is into `j` and lives no longer than it.
const json* Member(const json& j, const char* key) {
  auto it = j.find(key);
  return it == j.end() ? nullptr : &*it;
}

bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

// Takes Member's result as it is, so a missing list (null) is refused, while an empty one is a
// doll or tree without pieces.
bool ReadPieces(const json* j, std::vector<LookPiece>& pieces) {
  if (!j || !j->is_array() || j->size() > kMaxPieces) return false;
  for (const json& item : *j) {
    LookPiece piece;
    // is_object() has to be tested first, as value() throws on any other type. A missing key
    // becomes a JSON null, which ReadText and ReadValues refuse.
    if (!item.is_object() || !ReadText(item.value("name", json()), piece.name, kMaxNameBytes) ||
        !ReadValues(item.value("colour", json()), piece.colour))
      return false;
    pieces.push_back(std::move(piece));
  }
  return true;
}

bool ReadProfile(const json* j, LookProfile& profile) {
  return j && j->is_object() && ReadText(j->value("name", json()), profile.name, kMaxTextBytes) &&
         ReadText(j->value("job", json()), profile.job, kMaxTextBytes) &&
         ReadText(j->value("bio", json()), profile.bio, kMaxTextBytes) &&
         ReadText(j->value("zodiac", json()), profile.zodiac, kMaxTextBytes);
}

bool ReadSticker(const json& j, LookSticker& s) {
  // These lookups may run before the is_object() test below, because Member gives null for a
  // non-object.
  const json* pos = Member(j, "position");
  const json* color = Member(j, "color");
  if (!j.is_object() || !ReadText(j.value("name", json()), s.name, kMaxNameBytes) ||
      !ReadText(j.value("text", json()), s.text, kMaxTextBytes) || !pos || !pos->is_array() ||
      pos->size() != 3 || !color || !color->is_array() || color->size() != 4)
    return false;
  const json* shown = Member(j, "shown");
  if (!shown || !shown->is_boolean()) return false;
  s.shown = shown->get<bool>();
  // Files written before the player could type a sticker's words have no "literal".
  if (const json* literal = Member(j, "literal")) {
    // Only a missing key is excused and leaves `literal` false; a key of another type still
    // refuses the sticker.
    if (!literal->is_boolean()) return false;
    s.literal = literal->get<bool>();
  }
  for (size_t k = 0; k < 3; ++k)
    if (!ReadFloat((*pos)[k], s.position[k])) return false;
  for (size_t k = 0; k < 4; ++k)
    if (!ReadFloat((*color)[k], s.color[k])) return false;
  return true;
}

json PiecesJson(const std::optional<std::vector<LookPiece>>& pieces) {
  // Starts as an explicit array so that no pieces are written as [], not as null, which ReadPieces
  // would refuse.
  json out = json::array();
  if (pieces)
    for (const LookPiece& p : *pieces)
      out.push_back({{"name", p.name}, {"colour", Values(p.colour)}});
  return out;
}

}  // namespace

std::string EncodeKeptLook(const Look& look) {
  json stickers = json::array();
  if (look.stickers) {
    for (const LookSticker& s : *look.stickers) {
      json sticker = {
          {"name", s.name},
          {"shown", s.shown},
          {"position",
           {Finite(s.position[0], 0), Finite(s.position[1], 0), Finite(s.position[2], 0)}},
          {"text", s.text},
          {"color",
           {Finite(s.color[0], 1), Finite(s.color[1], 1), Finite(s.color[2], 1),
            Finite(s.color[3], 1)}}};
      // Left out when false, which is also what ReadSticker assumes for a missing key.
      if (s.literal) sticker["literal"] = true;
      stickers.push_back(std::move(sticker));
    }
  }
  const LookProfile profile = look.profile.value_or(LookProfile{});
  const LookBackground background = look.background.value_or(LookBackground{});
  json out = {
      {"version", 1},
      {"pose", look.pose.value_or("girl1")},
      {"items", PiecesJson(look.doll)},
      {"profile",
       {{"name", profile.name},
        {"job", profile.job},
        {"bio", profile.bio},
        {"zodiac", profile.zodiac}}},
      {"tree", PiecesJson(look.tree)},
      {"background", background.picture},
      {"stickers", std::move(stickers)},
  };
  // The one optional top-level key: its absence means a background without colours of its own,
  // which neutral values would not say.
  if (background.colour) out["backgroundColour"] = Values(*background.colour);
  // Invalid UTF-8 typed into a field is replaced rather than refused: the rest is kept.
  return out.dump(1, ' ', false, json::error_handler_t::replace);
}

std::optional<Look> DecodeKeptLook(std::string_view text, std::string* error) {
  if (text.size() > kMaxFileBytes) return Fail(error, "the file is too big"), std::nullopt;
  // The last argument turns exceptions off, so broken JSON comes back as a discarded value, tested
  // next.
  json j = json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) return Fail(error, "not a JSON object"), std::nullopt;
  if (j.value("version", json()) != json(1)) return Fail(error, "an unknown version"), std::nullopt;
  Look look;
  // emplace() creates the part inside the look and the reader fills it in place, so even an empty
  // list decodes as a part that is present.
  if (!ReadPieces(Member(j, "items"), look.doll.emplace()))
    return Fail(error, "the doll's items are missing, too many or unreadable"), std::nullopt;
  if (!ReadProfile(Member(j, "profile"), look.profile.emplace()))
    return Fail(error, "the profile is unreadable"), std::nullopt;
  if (!ReadText(j.value("pose", json()), look.pose.emplace(), kMaxNameBytes))
    return Fail(error, "the pose is unreadable"), std::nullopt;
  if (!ReadPieces(Member(j, "tree"), look.tree.emplace()))
    return Fail(error, "the tree is unreadable"), std::nullopt;
  LookBackground& background = look.background.emplace();
  if (!ReadText(j.value("background", json()), background.picture, kMaxTextBytes))
    return Fail(error, "the background is unreadable"), std::nullopt;
  // A key that is present but null is not a missing one: ReadValues refuses it.
  if (const json* bc = Member(j, "backgroundColour")) {
    if (!ReadValues(*bc, background.colour.emplace()))
      return Fail(error, "the background's colour is unreadable"), std::nullopt;
  }
  const json* stickers = Member(j, "stickers");
  if (!stickers || !stickers->is_array() || stickers->size() > kMaxPieces)
    return Fail(error, "the stickers are unreadable"), std::nullopt;
  std::vector<LookSticker>& all = look.stickers.emplace();
  for (const json& item : *stickers) {
    LookSticker s;
    if (!ReadSticker(item, s)) return Fail(error, "a sticker is unreadable"), std::nullopt;
    all.push_back(std::move(s));
  }
  return look;
}

}  // namespace pw::saves
