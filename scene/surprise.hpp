#pragma once
// "Surprise me": dresses the main doll in a random outfit that goes together (a dress, or
// a top with a skirt or bottoms; shoes; hair and a face; a few accessories) in harmonious
// colours. Groups the player has locked keep what they wear, colours included, and nothing
// chosen may push a kept piece off. Every piece goes on and comes off through the same tap
// the item browser uses, so the slot rules hold exactly as when she dresses by hand.
//
// The choice is seeded: the same seed gives the same outfits in the same order (tests and
// scripts fix it with Seed(); in play it comes from the clock once per run).

#include <cstdint>
#include <string>
#include <vector>

#include "colour/palette.hpp"
#include "model/items.hpp"
#include "platform/engine/material.hpp"
#include "platform/ui/widgets.hpp"

namespace pw {

class GameCore;

class SurpriseMe : public Behaviour<SurpriseMe> {
 public:
  // ---- configured fields (authored) ----
  /// The groups the outfit is chosen from, each with its lock (same order).
  std::vector<Ref<ItemGroup>> groups;
  /// The lock on each group's button: its sprite shows `lockedPicture` or `unlockedPicture`.
  std::vector<ObjectRef> locks;
  /// The button that locks the open group: shown while the item grid shows a group.
  ObjectRef openLock;
  ObjectRef itemGrid;
  PictureRef lockedPicture;
  PictureRef unlockedPicture;
  /// Source of the material copies for pieces that have none yet.
  MaterialRef mat;

  /// Dresses the doll in a new outfit.
  void Surprise();
  /// Locks or unlocks a group: a locked group keeps what it wears.
  void ToggleLock(ItemGroup* group);
  /// Locks or unlocks the group the item browser shows.
  void ToggleOpenLock();
  bool IsLocked(const ItemGroup* group) const;

  /// Fixes the dice: the next outfits are those of this seed. The locks and the dice are the
  /// run's (RunState): they outlive the scene.
  static void Seed(uint64_t seed);

 protected:
  void Start() override;
  void Update() override;

 private:
  void ShowLocks();
  /// The group whose items the browser shows, if it shows an item group.
  ItemGroup* OpenGroup() const;
  GameCore* Core() const;
};

}  // namespace pw
