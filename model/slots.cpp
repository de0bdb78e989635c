/*
 * Translates between enum values and their text names in two independent ways. PoseName and
 * ParsePose convert a pose directly in code, while RegisterSlotNames hands name tables to the
 * Registry for both slot enums and the pose. The pose names therefore stand in three places, and a
 * new pose must be added to all of them to be named, parsed and registered alike.
 */
#include "model/slots.hpp"

#include "platform/engine/registry.hpp"

namespace pw {

const char* PoseName(PoseType pose) {
  // There is no default case, so a compiler with switch warnings on can point out a pose added
  // without a name.
  switch (pose) {
    case PoseType::girl1:
      return "girl1";
    case PoseType::girl2:
      return "girl2";
  }
  return "";
}

bool ParsePose(const std::string& name, PoseType& out) {
  // The comma expression stores the pose and then yields true. Matching is exact and
  // case-sensitive, so "Girl1" gives false, and out keeps its earlier value on failure.
  if (name == "girl1") return out = PoseType::girl1, true;
  if (name == "girl2") return out = PoseType::girl2, true;
  return false;
}

void RegisterSlotNames() {
  Registry& r = Registry::Get();
  // NUM_OF is a count, not a slot: scene files cannot name it.
  r.Enum<DollSlot>({{"Skin", DollSlot::Skin},         {"Hair", DollSlot::Hair},
                    {"EyeBow", DollSlot::EyeBow},     {"Eyes", DollSlot::Eyes},
                    {"Mouth", DollSlot::Mouth},       {"Blush", DollSlot::Blush},
                    {"Glasses", DollSlot::Glasses},   {"Necklace", DollSlot::Necklace},
                    {"Top", DollSlot::Top},           {"Bottom", DollSlot::Bottom},
                    {"Shirt", DollSlot::Shirt},       {"Coat", DollSlot::Coat},
                    {"Scarf", DollSlot::Scarf},       {"Skirt", DollSlot::Skirt},
                    {"Tights", DollSlot::Tights},     {"Hat", DollSlot::Hat},
                    {"Shoes", DollSlot::Shoes},       {"Bag", DollSlot::Bag},
                    {"Vest", DollSlot::Vest},         {"Nose", DollSlot::Nose},
                    {"Glove", DollSlot::Glove},       {"Legging", DollSlot::Legging},
                    {"Warmer", DollSlot::Warmer},     {"Mark", DollSlot::Mark},
                    {"Pet", DollSlot::Pet},           {"Food", DollSlot::Food},
                    {"Dress", DollSlot::Dress},       {"Tie", DollSlot::Tie},
                    {"Wings", DollSlot::Wings},       {"Ear", DollSlot::Ear},
                    {"HairBack", DollSlot::HairBack}, {"HairFront", DollSlot::HairFront},
                    {"HairBang", DollSlot::HairBang}});
  // Each row pairs a name with its enumerator explicitly, so the value comes from the enum and not
  // from the row's position.
  r.Enum<DecorSlot>({{"Tree", DecorSlot::Tree},
                     {"Light", DecorSlot::Light},
                     {"Line1", DecorSlot::Line1},
                     {"Line2", DecorSlot::Line2},
                     {"Line3", DecorSlot::Line3},
                     {"Line4", DecorSlot::Line4},
                     {"Flower1", DecorSlot::Flower1},
                     {"Flower2", DecorSlot::Flower2},
                     {"Flag", DecorSlot::Flag},
                     {"Pearl1", DecorSlot::Pearl1},
                     {"Pearl2", DecorSlot::Pearl2},
                     {"Pub1", DecorSlot::Pub1},
                     {"Pub2", DecorSlot::Pub2},
                     {"Decor", DecorSlot::Decor},
                     {"Star", DecorSlot::Star}});
  r.Enum<PoseType>({{"girl1", PoseType::girl1}, {"girl2", PoseType::girl2}});
}

}  // namespace pw
