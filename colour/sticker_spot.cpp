/*
 * Finds room for a sticker by measuring the boxes of shown pictures, then scoring candidate
 * centres on a grid by weighted overlap area, starting from the preferred spot.
 */
#include "colour/sticker_spot.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/widgets.hpp"

namespace pw {

namespace {

float Area(Rect r) {
  return r.Empty() ? 0.f : r.w * r.h;
}

void AddPictures(const Object& o, float widthShare, Rect& box) {
  // An inactive object ends the descent, so its children are left out even if they are active
  // themselves.
  if (!o.activeSelf()) return;
  if (const auto* s = o.Get<Sprite>(); s && s->picture) {
    Rect r = WorldRect(o, s->size);
    // With a share of 0.6, a box 100 wide at x 0 becomes 60 wide at x 20.
    const float w = r.w * widthShare;
    box = box.Union({r.x + (r.w - w) / 2, r.y, w, r.h});
  }
  for (size_t i = 0; i < o.childCount(); ++i) AddPictures(*o.child(i), widthShare, box);
}

}  // namespace

Rect PicturesBox(const Object& object, float widthShare) {
  Rect box{};
  AddPictures(object, widthShare, box);
  return box;
}

Vec2 FreeSpot(Vec2 size, Vec2 preferred, const StageRoom& room) {
  constexpr float kStep = 30;
  // Covering another sticker hides words; covering a doll hides a little of her.
  constexpr float kOnSticker = 4, kOnBody = 1, kOffStage = 2;
  auto cost = [&](Vec2 c) {
    const Rect r{c.x - size.x / 2, c.y - size.y / 2, size.x, size.y};
    float sum = kOffStage * (Area(r) - Area(r.Intersect(room.stage)));
    for (const Rect& s : room.stickers) sum += kOnSticker * Area(r.Intersect(s));
    for (const Rect& b : room.bodies) sum += kOnBody * Area(r.Intersect(b));
    return sum;
  };
  auto clampCentre = [&](Vec2 c) {
    // The inner max keeps clamp's bounds in order when the limits are reversed; the scan below
    // then runs no steps and the minimum corner is returned.
    return Vec2{std::clamp(c.x, room.centreMin.x, std::max(room.centreMin.x, room.centreMax.x)),
                std::clamp(c.y, room.centreMin.y, std::max(room.centreMin.y, room.centreMax.y))};
  };
  Vec2 best = clampCentre(preferred);
  // Distance 0 means no grid spot can win a tie against the starting spot, so the sticker moves
  // only for a cost lower by more than 1.
  float bestCost = cost(best), bestDistance = 0;
  for (float y = room.centreMin.y; y <= room.centreMax.y; y += kStep)
    for (float x = room.centreMin.x; x <= room.centreMax.x; x += kStep) {
      const Vec2 c{x, y};
      const float k = cost(c), d = (c - preferred).Length();
      // A spot must be clearly better to win over a nearer one.
      if (k < bestCost - 1 || (std::fabs(k - bestCost) <= 1 && d < bestDistance)) {
        best = c;
        bestCost = k;
        bestDistance = d;
      }
    }
  return best;
}

}  // namespace pw
