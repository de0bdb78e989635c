#include "saves/slot_picture.hpp"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "colour/colour.hpp"
#include "model/items.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/files/crc32.hpp"
#include "platform/files/files.hpp"
#include "platform/files/picture_file.hpp"
#include "saves/format/look.hpp"
#include "saves/scene_look.hpp"

namespace pw::saves {

namespace {

// Every sprite of the item's subtree, each at its offset from the item.
void AddSprites(const Object& o, Vec2 offset, const std::vector<Sprite*>& coloured,
                const MaterialRef& colour, std::vector<DrawCmd>& out) {
  if (!o.activeSelf()) return;
  if (const Sprite* s = o.Get<Sprite>(); s && s->picture) {
    DrawCmd cmd;
    cmd.kind = DrawCmd::Kind::Picture;
    cmd.depth = s->depth;
    cmd.rect = {offset.x - s->size.x / 2, offset.y - s->size.y / 2, s->size.x, s->size.y};
    cmd.picture = s->picture;
    cmd.color = s->color;
    const bool restored = std::find(coloured.begin(), coloured.end(), s) != coloured.end();
    cmd.material = restored ? colour : s->material;
    cmd.plain = s->plain;
    out.push_back(std::move(cmd));
  }
  for (size_t i = 0; i < o.childCount(); ++i) {
    const Object* c = o.child(i);
    Vec3 p = c->localPosition();
    AddSprites(*c, {offset.x + p.x, offset.y + p.y}, coloured, colour, out);
  }
}

std::optional<Image> Draw(const Save& record) {
  return Engine::Get().backend().RenderOffscreen(DollPictureList(record), kSlotPictureArea,
                                                 kSlotPictureWidth, kSlotPictureHeight);
}

PictureRef AsPicture(Image image) {
  return std::make_shared<Picture>(std::make_shared<const Image>(std::move(image)), "slot picture");
}

}  // namespace

std::string SlotPicturePath(const std::string& slotName) {
  return SlotFilePath(Engine::Get().dataPath(), slotName) + ".png";
}

DrawList DollPictureList(const Save& record) {
  Resources& resources = Engine::Get().resources();
  const MaterialRef base = resources.FindMaterial("_Matcolor");
  DrawList list;
  // Her pieces as a load reads them, each name a catalogue key only.
  const Look look = LookOfSave(record);
  for (const LookPiece& piece : *look.doll) {
    Object* tpl = resources.FindTemplate(piece.name);
    if (!tpl || !tpl->Get<EquippableItem>()) continue;
    AddSprites(*tpl, {0, 0}, LoadLayers(*tpl), ColourCopy(base, piece.colour), list.cmds);
  }
  // Depth order; equal depths keep the order the doll wears them in.
  std::stable_sort(list.cmds.begin(), list.cmds.end(),
                   [](const DrawCmd& a, const DrawCmd& b) { return a.depth < b.depth; });
  for (size_t i = 0; i < list.cmds.size(); ++i) list.cmds[i].order = static_cast<uint32_t>(i);
  return list;
}

namespace {

std::optional<std::string> SlotBytes(const std::string& slotName) {
  if (!SlotNumber(slotName)) return std::nullopt;
  return files::ReadAll(SlotFilePath(Engine::Get().dataPath(), slotName), files::kSaveLimit);
}

// Draws the doll of the save bytes and keeps the picture beside her slot.
std::optional<Image> DrawAndKeep(const std::string& slotName, std::string_view saveBytes,
                                 std::string* error) {
  ReadResult read = DecodeSave(saveBytes);
  if (!read) {
    *error = "the slot's file cannot be read: " + read.error.Message();
    return std::nullopt;
  }
  // A look the game would not put on is not drawn either (colours no slider makes).
  if (const LookCheck check = CheckLookHere(LookOfSave(*read.record), LookSource::kGame); !check) {
    *error = "its look cannot be used: " + check.refusal;
    return std::nullopt;
  }
  auto image = Draw(*read.record);
  if (!image) {
    *error = "pictures cannot be drawn here";
    return std::nullopt;
  }
  *error = Engine::Get().backend().WriteImageFile(*image, SlotPicturePath(slotName),
                                                  SavePictureNote(saveBytes));
  if (!error->empty()) Engine::Get().TellUnsavedChanges();
  return image;
}

}  // namespace

std::string SavePictureNote(std::string_view saveBytes) {
  // Which save a picture shows: the size and CRC-32 of the slot file's bytes.
  char crc[9];
  std::snprintf(crc, sizeof crc, "%08x", files::Crc32(saveBytes));
  return "save " + std::to_string(saveBytes.size()) + " " + crc;
}

std::string WriteSlotPicture(const std::string& slotName) {
  auto bytes = SlotBytes(slotName);
  if (!bytes) return "the slot's file cannot be read";
  std::string error;
  DrawAndKeep(slotName, *bytes, &error);
  return error;
}

bool PictureShowsSave(std::string_view pictureBytes, std::string_view saveBytes) {
  auto note = files::ReadPictureNote(pictureBytes, files::kPictureNoteKeyword);
  return note && *note == SavePictureNote(saveBytes);
}

PictureRef DollPicture(const Save& record) {
  auto image = Draw(record);
  return image ? AsPicture(std::move(*image)) : nullptr;
}

PictureRef SlotPicture(const std::string& slotName) {
  // A picture is only ever shown for a doll that is there, and only the one drawn from her.
  auto bytes = SlotBytes(slotName);
  if (!bytes) return nullptr;
  const std::string path = SlotPicturePath(slotName);
  if (files::Exists(path)) {
    std::string note;
    auto image =
        Engine::Get().backend().ReadImageFile(path, kSlotPictureWidth, kSlotPictureHeight, &note);
    if (image && image->width == kSlotPictureWidth && image->height == kSlotPictureHeight &&
        note == SavePictureNote(*bytes))
      return AsPicture(std::move(*image));
  }
  std::string error;
  auto image = DrawAndKeep(slotName, *bytes, &error);
  if (!error.empty()) log::Error("The picture of " + slotName + " cannot be kept: " + error);
  return image ? AsPicture(std::move(*image)) : nullptr;
}

}  // namespace pw::saves
