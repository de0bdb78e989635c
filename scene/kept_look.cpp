#include "scene/kept_look.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "colour/colour.hpp"
#include "model/doll.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/event.hpp"
#include "platform/engine/log.hpp"
#include "platform/files/files.hpp"
#include "saves/restore.hpp"
#include "scene/game_core.hpp"

namespace pw {

namespace saves {

namespace {

using nlohmann::json;

// Bounds of a file we wrote ourselves, with room to spare; anything bigger is not ours.
constexpr size_t kMaxFileBytes = 256 * 1024;
constexpr size_t kMaxPieces = 128;
constexpr size_t kMaxNameBytes = 64;
constexpr size_t kMaxTextBytes = 1024;

json Values(const ColourValues& c) {
  return json::array({c.hue, c.saturation, c.brightness, c.contrast});
}

// Readers that refuse rather than guess: each returns false on a missing or odd value.
bool ReadFloat(const json& j, float& out) {
  if (!j.is_number()) return false;
  double d = j.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > 1e6) return false;
  out = static_cast<float>(d);
  return true;
}

bool ReadText(const json& j, std::string& out, size_t limit) {
  if (!j.is_string()) return false;
  const auto& s = j.get_ref<const std::string&>();
  if (s.size() > limit) return false;
  out = s;
  return true;
}

bool ReadValues(const json& j, ColourValues& c) {
  return j.is_array() && j.size() == 4 && ReadFloat(j[0], c.hue) && ReadFloat(j[1], c.saturation) &&
         ReadFloat(j[2], c.brightness) && ReadFloat(j[3], c.contrast);
}

const json* Member(const json& j, const char* key) {
  auto it = j.find(key);
  return it == j.end() ? nullptr : &*it;
}

bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

bool ReadDoll(const json& j, Save& doll, std::string* error) {
  const json* items = Member(j, "items");
  if (!items || !items->is_array() || items->size() > kMaxPieces)
    return Fail(error, "the doll's items are missing or too many");
  for (const json& item : *items) {
    std::string name;
    ColourValues c;
    if (!item.is_object() || !ReadText(item.value("name", json()), name, kMaxNameBytes) ||
        !ReadValues(item.value("colour", json()), c))
      return Fail(error, "an item of the doll is unreadable");
    doll.savedItemStr.push_back(std::move(name));
    doll.savedHueFlt.push_back(c.hue);
    doll.savedSatFlt.push_back(c.saturation);
    doll.savedBrightFlt.push_back(c.brightness);
    doll.savedContrastFlt.push_back(c.contrast);
  }
  const json* profile = Member(j, "profile");
  if (!profile || !profile->is_object() ||
      !ReadText(profile->value("name", json()), doll.charactername, kMaxTextBytes) ||
      !ReadText(profile->value("job", json()), doll.characterjob, kMaxTextBytes) ||
      !ReadText(profile->value("bio", json()), doll.characterbio, kMaxTextBytes) ||
      !ReadText(profile->value("zodiac", json()), doll.characterzodiac, kMaxTextBytes))
    return Fail(error, "the profile is unreadable");
  if (!ReadText(j.value("pose", json()), doll.posetype, kMaxNameBytes))
    return Fail(error, "the pose is unreadable");
  return true;
}

bool ReadSticker(const json& j, KeptSticker& s) {
  const json* pos = Member(j, "position");
  const json* color = Member(j, "color");
  if (!j.is_object() || !ReadText(j.value("name", json()), s.name, kMaxNameBytes) ||
      !ReadText(j.value("text", json()), s.text, kMaxTextBytes) || !pos || !pos->is_array() ||
      pos->size() != 3 || !color || !color->is_array() || color->size() != 4)
    return false;
  const json* shown = Member(j, "shown");
  if (!shown || !shown->is_boolean()) return false;
  s.shown = shown->get<bool>();
  return ReadFloat((*pos)[0], s.position.x) && ReadFloat((*pos)[1], s.position.y) &&
         ReadFloat((*pos)[2], s.position.z) && ReadFloat((*color)[0], s.color.r) &&
         ReadFloat((*color)[1], s.color.g) && ReadFloat((*color)[2], s.color.b) &&
         ReadFloat((*color)[3], s.color.a);
}

// The pictures the background buttons offer, and the one the scene started with.
std::vector<PictureRef> OfferedBackgrounds(GameCore& core) {
  std::vector<PictureRef> out;
  if (Object* bg = core.Background.get())
    if (auto* widget = bg->Get<TextureWidget>(); widget && widget->texture)
      out.push_back(widget->texture);
  Object* grid = core.SceneGrid.get();
  if (!grid) return out;
  for (auto* button : grid->GetInChildren<Button>())
    for (const Binding& b : button->onClick.handlers())
      for (const ArgValue& arg : b.args)
        if (auto* p = std::get_if<PictureRef>(&arg); p && *p) out.push_back(*p);
  return out;
}

float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

std::string EncodeKeptLook(const KeptLook& look) {
  json items = json::array();
  const Save& d = look.doll;
  for (size_t i = 0; i < d.savedItemStr.size(); ++i) {
    auto at = [i](const std::vector<float>& v, float neutral) {
      return i < v.size() ? v[i] : neutral;
    };
    ColourValues c{at(d.savedHueFlt, 0), at(d.savedSatFlt, 0.5f), at(d.savedBrightFlt, 0.5f),
                   at(d.savedContrastFlt, 0.5f)};
    items.push_back({{"name", d.savedItemStr[i]}, {"colour", Values(c)}});
  }
  json tree = json::array();
  for (const KeptDecor& decor : look.tree)
    tree.push_back({{"name", decor.name}, {"colour", Values(decor.colour)}});
  json stickers = json::array();
  for (const KeptSticker& s : look.stickers)
    stickers.push_back({{"name", s.name},
                        {"shown", s.shown},
                        {"position", {s.position.x, s.position.y, s.position.z}},
                        {"text", s.text},
                        {"color", {s.color.r, s.color.g, s.color.b, s.color.a}}});
  json out = {
      {"version", 1},
      {"pose", d.posetype},
      {"items", std::move(items)},
      {"profile",
       {{"name", d.charactername},
        {"job", d.characterjob},
        {"bio", d.characterbio},
        {"zodiac", d.characterzodiac}}},
      {"tree", std::move(tree)},
      {"background", look.background},
      {"stickers", std::move(stickers)},
  };
  if (look.backgroundColour) out["backgroundColour"] = Values(*look.backgroundColour);
  // Invalid UTF-8 typed into a field is replaced rather than refused: the rest is kept.
  return out.dump(1, ' ', false, json::error_handler_t::replace);
}

std::optional<KeptLook> DecodeKeptLook(std::string_view text, std::string* error) {
  if (text.size() > kMaxFileBytes) return Fail(error, "the file is too big"), std::nullopt;
  json j = json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) return Fail(error, "not a JSON object"), std::nullopt;
  if (j.value("version", json()) != json(1)) return Fail(error, "an unknown version"), std::nullopt;
  KeptLook look;
  if (!ReadDoll(j, look.doll, error)) return std::nullopt;

  const json* tree = Member(j, "tree");
  if (!tree || !tree->is_array() || tree->size() > kMaxPieces)
    return Fail(error, "the tree is unreadable"), std::nullopt;
  for (const json& item : *tree) {
    KeptDecor decor;
    if (!item.is_object() || !ReadText(item.value("name", json()), decor.name, kMaxNameBytes) ||
        !ReadValues(item.value("colour", json()), decor.colour))
      return Fail(error, "a decor of the tree is unreadable"), std::nullopt;
    look.tree.push_back(std::move(decor));
  }
  if (!ReadText(j.value("background", json()), look.background, kMaxTextBytes))
    return Fail(error, "the background is unreadable"), std::nullopt;
  if (const json* bc = Member(j, "backgroundColour")) {
    ColourValues c;
    if (!ReadValues(*bc, c))
      return Fail(error, "the background's colour is unreadable"), std::nullopt;
    look.backgroundColour = c;
  }
  const json* stickers = Member(j, "stickers");
  if (!stickers || !stickers->is_array() || stickers->size() > kMaxPieces)
    return Fail(error, "the stickers are unreadable"), std::nullopt;
  for (const json& item : *stickers) {
    KeptSticker s;
    if (!ReadSticker(item, s)) return Fail(error, "a sticker is unreadable"), std::nullopt;
    look.stickers.push_back(std::move(s));
  }
  return look;
}

KeptLook CaptureLook(GameCore& core, const Object* stickers) {
  KeptLook look;
  look.doll = core.CreateSaveRecord();

  if (Object* treeObject = core.currentTree.get()) {
    for (size_t i = 0; i < treeObject->childCount(); ++i) {
      Object* child = treeObject->child(i);
      if (!child || child->pendingDestroy() || !child->Get<EquippableDecor>()) continue;
      Sprite* main = child->Get<Sprite>();
      look.tree.push_back({child->name(), ReadColourValues(main ? main->material.get() : nullptr)});
    }
  }
  if (Object* bg = core.Background.get()) {
    if (auto* widget = bg->Get<TextureWidget>()) {
      if (widget->texture) look.background = widget->texture->path();
      if (widget->material) look.backgroundColour = ReadColourValues(widget->material.get());
    }
  }
  if (stickers) {
    for (size_t i = 0; i < stickers->childCount(); ++i) {
      const Object* s = stickers->child(i);
      const Label* label = s->Get<Label>();
      look.stickers.push_back({s->name(), s->activeSelf(), s->localPosition(),
                               label ? label->text : std::string(),
                               label ? label->GetColor() : Color{}});
    }
  }
  return look;
}

void RestoreLook(GameCore& core, Object* stickers, const KeptLook& look) {
  const Save& record = look.doll;
  core.RemoveAllItems();
  if (Doll* d = core.doll.get()) {
    LoadingScope loading;
    DressFromRecord(*d, record);
  }
  if (TextInput* in = core.CharacterName.get()) in->SetValue(record.charactername);
  if (TextInput* in = core.CharacterJob.get()) in->SetValue(record.characterjob);
  if (TextInput* in = core.CharacterBio.get()) in->SetValue(record.characterbio);
  if (Label* zodiac = core.CharacterZodiac.get()) zodiac->SetText(record.characterzodiac);
  if (Label* name = core.myname.get()) name->SetText(record.charactername);
  if (Label* job = core.myjob.get()) job->SetText(record.characterjob);
  PoseType pose = PoseType::girl1;
  if (!ParsePose(record.posetype, pose)) pose = PoseType::girl1;
  RunState::Get().currentPose = pose;

  Object* treeObject = core.currentTree.get();
  if (MyTree* tree = treeObject ? treeObject->Get<MyTree>() : nullptr) {
    auto shown = tree->displayedItems;
    for (auto& [decor, sprite] : shown) tree->UnequipItem(decor.get());
    Resources& resources = Engine::Get().resources();
    for (const KeptDecor& kept : look.tree) {
      // A catalogue key only, as a save's item names are.
      Object* tpl = resources.FindTemplate(kept.name);
      auto* decor = tpl ? tpl->Get<EquippableDecor>() : nullptr;
      if (!decor) continue;
      tree->EquipItem(decor);
      Object* copy = treeObject->child(treeObject->childCount() - 1);
      if (!copy || kept.colour == ColourValues{}) continue;
      for (Sprite* s : SliderLayers(*copy).sprites) {
        s->SetMaterial(ColourCopy(core.Matcolor, kept.colour));
      }
    }
  }

  if (Object* bg = core.Background.get()) {
    if (auto* widget = bg->Get<TextureWidget>()) {
      for (const PictureRef& offered : OfferedBackgrounds(core)) {
        if (offered->path() != look.background) continue;
        widget->SetTexture(offered);
        break;
      }
      if (look.backgroundColour) {
        widget->SetMaterial(ColourCopy(core.Matcolor, *look.backgroundColour));
      }
    }
  }

  if (stickers) {
    for (const KeptSticker& kept : look.stickers) {
      Object* s = nullptr;
      for (size_t i = 0; i < stickers->childCount() && !s; ++i)
        if (stickers->child(i)->name() == kept.name) s = stickers->child(i);
      if (!s) continue;
      // Kept on the canvas, so that a sticker never ends up where no finger reaches it.
      s->SetLocalPosition({std::clamp(kept.position.x, -960.0f, 960.0f),
                           std::clamp(kept.position.y, -540.0f, 540.0f), kept.position.z});
      if (Label* label = s->Get<Label>()) {
        label->SetText(kept.text);
        label->SetColor({Clamp01(kept.color.r), Clamp01(kept.color.g), Clamp01(kept.color.b),
                         Clamp01(kept.color.a)});
      }
      s->SetActive(kept.shown);
    }
  }
}

}  // namespace saves

namespace {

std::string KeptLookPath() {
  return Engine::Get().dataPath() + saves::kKeptLookFile;
}

}  // namespace

void KeepLook::Update() {
  GameCore* core = object().Get<GameCore>();
  if (!core) return;
  if (!restored_) {
    // After every Start of the scene, so the doll's default outfit is already on.
    restored_ = true;
    const std::string path = KeptLookPath();
    if (files::Exists(path)) {
      std::string error = "it cannot be read";
      auto text = files::ReadAll(path);
      auto look = text ? saves::DecodeKeptLook(*text, &error) : std::nullopt;
      if (look) {
        saves::RestoreLook(*core, Stickers.get(), *look);
      } else {
        // Left in place until the next write, which replaces it with the doll on show.
        log::Error("The doll in progress (" + path + ") was not brought back: " + error);
      }
    }
    // What is on show now is what the file holds (or the defaults): no write for it.
    nextCheck_ = Engine::Get().time() + 1;
    written_ = saves::EncodeKeptLook(saves::CaptureLook(*core, Stickers.get()));
    return;
  }
  if (Engine::Get().time() < nextCheck_) return;
  nextCheck_ = Engine::Get().time() + 1;
  WriteIfChanged();
}

void KeepLook::OnDisable() {
  if (restored_) WriteIfChanged();
}

void KeepLook::WriteIfChanged() {
  GameCore* core = object().Get<GameCore>();
  if (!core) return;
  std::string text = saves::EncodeKeptLook(saves::CaptureLook(*core, Stickers.get()));
  if (text == written_) return;
  if (std::string error = files::WriteAtomic(KeptLookPath(), text); !error.empty()) {
    log::Error("The doll in progress could not be kept: " + error);
    return;
  }
  written_ = std::move(text);
}

}  // namespace pw
