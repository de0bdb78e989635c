/*
 * Compares two looks and supplies the material copies they hold. CopyOf reads the last capture's
 * table and fills the next one; EndCapture swaps them, so a material absent from one capture loses
 * its entry.
 */
#include "model/look_state.hpp"

namespace pw {

namespace {

bool SameMaterial(const MaterialRef& a, const MaterialRef& b) {
  // Two empty references match; an empty one never matches a material.
  if (!a || !b) return a == b;
  return a->name() == b->name() && a->floats() == b->floats();
}

}  // namespace

bool LookState::Same(const LookState& other) const {
  const LookDetail& a = detail;
  const LookDetail& b = other.detail;
  if (!(look == other.look && a.doll == b.doll && a.doll2 == b.doll2 && a.tree == b.tree &&
        a.backgroundPicture == b.backgroundPicture &&
        a.backgroundMaterial == b.backgroundMaterial && a.backgroundColor == b.backgroundColor &&
        a.wardrobeTarget == b.wardrobeTarget && a.treeTarget == b.treeTarget &&
        a.materials.size() == b.materials.size()))
    return false;
  // Materials are compared by position, so the same ones in another order count as a different
  // look.
  for (size_t i = 0; i < a.materials.size(); ++i)
    if (!SameMaterial(a.materials[i], b.materials[i])) return false;
  return true;
}

MaterialRef MaterialCopies::CopyOf(const Material& live) {
  // Revisions are unique across all materials, so a new material at a freed one's address
  // never passes for it.
  auto it = last_.find(&live);
  MaterialRef copy =
      it != last_.end() && it->second.revision == live.revision() ? it->second.copy : live.Clone();
  next_[&live] = {live.revision(), copy};
  return copy;
}

void MaterialCopies::EndCapture() {
  last_.swap(next_);
  next_.clear();
}

}  // namespace pw
