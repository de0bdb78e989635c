#pragma once
// A step of undo: a look (saves/format/look.hpp) with what only the live scene knows, so
// that it can be put back exactly: which template each copy came from, the materials and
// colours of every sprite, the bodies' slot records, whether the second doll is shown, the
// background's own picture and material, and both sides' colour targets. Materials are held
// as copies, so a later slider move does not reach into a look already taken. The scene
// takes one and puts one back in saves/scene_look.hpp.

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/doll.hpp"
#include "model/run_state.hpp"
#include "saves/format/look.hpp"

namespace pw {

/// One sprite of a worn copy (the copy's own, then its direct children's, by index).
struct SpriteLook {
  /// False for a child without a sprite.
  bool present = false;
  /// Index into LookDetail::materials, or -1 for none. Sprites that shared one material
  /// share it again when put back.
  int material = -1;
  Color color;
  friend bool operator==(const SpriteLook&, const SpriteLook&) = default;
};

/// One worn copy, beside its LookPiece.
template <class Item>
struct PieceDetail {
  Ref<Item> item;  ///< its template
  std::vector<SpriteLook> sprites;
  friend bool operator==(const PieceDetail&, const PieceDetail&) = default;
};

/// A doll or the tree: its copies index for index with the look's pieces, and its records.
/// Records refer to copies by their index among the pieces, -1 for a copy that is gone.
template <class Item>
struct BodyDetail {
  bool shown = true;
  std::vector<PieceDetail<Item>> pieces;
  std::vector<Ref<Item>> slots;
  std::vector<std::pair<Ref<Item>, int>> displayed;
  std::vector<std::pair<Ref<Item>, int>> copies;
  friend bool operator==(const BodyDetail&, const BodyDetail&) = default;
};

/// Which object a colour target was, in terms that outlive the copies.
struct TargetLook {
  enum class Kind : uint8_t { None, Doll, Doll2, Tree, Object };
  Kind kind = Kind::None;
  int piece = -1;    ///< for a body: the copy's index among its pieces
  ObjectRef object;  ///< for Object: the background, a sticker or another lasting object
  friend bool operator==(const TargetLook&, const TargetLook&) = default;
};

struct LookDetail {
  BodyDetail<EquippableItem> doll;
  BodyDetail<EquippableItem> doll2;
  BodyDetail<EquippableDecor> tree;
  PictureRef backgroundPicture;
  int backgroundMaterial = -1;
  Color backgroundColor;
  TargetLook wardrobeTarget;
  TargetLook treeTarget;
  /// Copies of the materials the sprites above index.
  std::vector<MaterialRef> materials;
};

struct LookState {
  saves::Look look;
  LookDetail detail;

  /// Same look: same pieces, records, values and targets (materials compare by their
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

}  // namespace pw
