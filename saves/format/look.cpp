/*
 * Converts between a slot record, which keeps names and colours in parallel lists, and a look,
 * which keeps each piece with its own colours. Index i in all five lists belongs to one piece, and
 * piece order is kept both ways.
 */
#include "saves/format/look.hpp"

#include <utility>

namespace pw::saves {

Look LookOfSave(const Save& record) {
  // Guards each list separately: with three names and a single hue of 0.2, the first piece gets
  // 0.2 and the other two 0.5.
  auto at = [](const std::vector<float>& list, size_t i) {
    return i < list.size() ? list[i] : 0.5f;
  };
  std::vector<LookPiece> pieces;
  pieces.reserve(record.savedItemStr.size());
  for (size_t i = 0; i < record.savedItemStr.size(); ++i)
    pieces.push_back({record.savedItemStr[i],
                      {at(record.savedHueFlt, i), at(record.savedSatFlt, i),
                       at(record.savedBrightFlt, i), at(record.savedContrastFlt, i)}});
  Look look;
  look.doll = std::move(pieces);
  look.pose = record.present.posetype ? record.posetype : "girl1";
  look.profile = LookProfile{record.charactername, record.characterjob, record.characterbio,
                             record.characterzodiac};
  return look;
}

Save SaveOfLook(const Look& look) {
  Save record;
  if (look.doll) {
    // Each pass appends to all five lists, which keeps their lengths equal and their indexes
    // matched.
    for (const LookPiece& p : *look.doll) {
      record.savedItemStr.push_back(p.name);
      record.savedHueFlt.push_back(p.colour.hue);
      record.savedSatFlt.push_back(p.colour.saturation);
      record.savedBrightFlt.push_back(p.colour.brightness);
      record.savedContrastFlt.push_back(p.colour.contrast);
    }
  }
  if (look.profile) {
    record.charactername = look.profile->name;
    record.characterjob = look.profile->job;
    record.characterbio = look.profile->bio;
    record.characterzodiac = look.profile->zodiac;
  }
  if (look.pose) record.posetype = *look.pose;
  return record;
}

}  // namespace pw::saves
