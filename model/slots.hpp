#pragma once
// The vocabulary of the outfit model: body slots, decor slots and poses.

#include <cstdint>
#include <string>

namespace pw {

enum class DollSlot : int32_t {
  Skin = 0,
  Hair = 1,
  EyeBow = 2,
  Eyes = 3,
  Mouth = 4,
  Blush = 5,
  Glasses = 6,
  Necklace = 7,
  Top = 8,
  Bottom = 9,
  Shirt = 10,
  Coat = 11,
  Scarf = 12,
  Skirt = 13,
  Tights = 14,
  Hat = 15,
  Shoes = 16,
  Bag = 17,
  Vest = 18,
  Nose = 19,
  Glove = 20,
  Legging = 21,
  Warmer = 22,
  Mark = 23,
  Pet = 24,
  Food = 25,
  Dress = 26,
  Tie = 27,
  Wings = 28,
  Ear = 29,
  HairBack = 30,
  HairFront = 31,
  HairBang = 32,
  NUM_OF = 33
};

enum class DecorSlot : int32_t {
  Tree = 0,
  Light = 1,
  Line1 = 2,
  Line2 = 3,
  Line3 = 4,
  Line4 = 5,
  Flower1 = 6,
  Flower2 = 7,
  Flag = 8,
  Pearl1 = 9,
  Pearl2 = 10,
  Pub1 = 11,
  Pub2 = 12,
  Decor = 13,
  Star = 14,
  NUM_OF = 15
};

enum class PoseType : int32_t { girl1 = 0, girl2 = 1 };

/// "girl1" or "girl2": the pose's name as save files and pose buttons write it.
const char* PoseName(PoseType pose);
/// Parses "girl1" / "girl2"; false for any other text.
bool ParsePose(const std::string& name, PoseType& out);

/// Registers the slot and pose names for scene files.
void RegisterSlotNames();

}  // namespace pw
