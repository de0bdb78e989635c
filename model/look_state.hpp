#pragma once
// A look taken whole, so that it can be put back exactly: every worn copy with the
// materials and colours of its sprites, the bodies' slot records, the pose, the background,
// the stickers and both sides' colour targets. Materials are held as copies, so a later
// slider move does not reach into a look already taken.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/doll.hpp"
#include "model/run_state.hpp"

namespace pw {

/// What a look is made of in one scene; any part may be missing.
struct LookParts {
  Doll* doll = nullptr;
  Doll* doll2 = nullptr;
  MyTree* tree = nullptr;
  /// The object with the background's texture widget.
  Object* background = nullptr;
  /// The parent of the text stickers.
  Object* stickers = nullptr;
};

/// One sprite of a worn copy (the copy's own, then its direct children's, by index).
struct SpriteLook {
  /// False for a child without a sprite.
  bool present = false;
  /// Index into LookState::materials, or -1 for none. Sprites that shared one material
  /// share it again when put back.
  int material = -1;
  Color color;
  friend bool operator==(const SpriteLook&, const SpriteLook&) = default;
};

/// One worn copy.
template <class Item>
struct PieceLook {
  Ref<Item> item;  ///< its template
  std::vector<SpriteLook> sprites;
  friend bool operator==(const PieceLook&, const PieceLook&) = default;
};

/// A doll or the tree: its copies in child order and its records. Records refer to copies
/// by their index in `pieces`, -1 for a copy that is gone.
template <class Item>
struct BodyLook {
  bool present = false;
  bool shown = true;
  std::vector<PieceLook<Item>> pieces;
  std::vector<Ref<Item>> slots;
  std::vector<std::pair<Ref<Item>, int>> displayed;
  std::vector<std::pair<Ref<Item>, int>> copies;
  friend bool operator==(const BodyLook&, const BodyLook&) = default;
};

struct StickerLook {
  bool shown = false;
  Vec3 position;
  bool hasLabel = false;
  std::string text;
  bool translate = true;
  Color color;
  friend bool operator==(const StickerLook&, const StickerLook&) = default;
};

/// Which object a colour target was, in terms that outlive the copies.
struct TargetLook {
  enum class Kind : uint8_t { None, Doll, Doll2, Tree, Object };
  Kind kind = Kind::None;
  int piece = -1;    ///< for a body: the copy's index in its BodyLook
  ObjectRef object;  ///< for Object: the background, a sticker or another lasting object
  friend bool operator==(const TargetLook&, const TargetLook&) = default;
};

struct LookState {
  BodyLook<EquippableItem> doll;
  BodyLook<EquippableItem> doll2;
  BodyLook<EquippableDecor> tree;
  PoseType pose = PoseType::girl1;
  bool hasBackground = false;
  PictureRef backgroundPicture;
  int backgroundMaterial = -1;
  Color backgroundColor;
  std::vector<StickerLook> stickers;
  TargetLook wardrobeTarget;
  TargetLook treeTarget;
  /// Copies of the materials the sprites above index.
  std::vector<MaterialRef> materials;

  /// Same look: same templates, records, values and targets (materials compare by their
  /// parameter values).
  bool Same(const LookState& other) const;
};

/// The material copies of the last capture. A material not written since then (its
/// revision unchanged) shares that copy instead of being copied again, so a history of
/// many steps holds one copy per change rather than one per sprite and step. The copies
/// are never written.
class MaterialCopies {
 public:
  MaterialRef CopyOf(const Material& live);
  /// Forgets the copies this capture did not use.
  void EndCapture();

 private:
  struct Entry {
    uint64_t revision = 0;
    MaterialRef copy;
  };
  std::unordered_map<const Material*, Entry> last_, next_;
};

/// Takes the look of `parts` as it is now, reusing `copies` where it can.
LookState CaptureLookState(const LookParts& parts, MaterialCopies* copies = nullptr);

/// Puts `look` back on `parts`: copies that already match are kept, the rest are made again
/// from their templates; records, materials, colours, pose, background, stickers and both
/// colour targets become what they were. A template that no longer exists is left out.
void RestoreLookState(const LookParts& parts, const LookState& look);

}  // namespace pw
