#pragma once
// Where a sticker switched on goes: a spot of the stage that nothing else covers.

#include <vector>

#include "platform/engine/math.hpp"
#include "platform/engine/object.hpp"

namespace pw {

/// What a spot is weighed against, in world units.
struct StageRoom {
  /// The part of the screen that shows the stage (between the side buttons, the top bar and
  /// the panel): a sticker half outside it is half hidden.
  Rect stage;
  /// Where the sticker's centre may go (its drag limits).
  Vec2 centreMin, centreMax;
  /// The other stickers on show, and the dolls and the tree.
  std::vector<Rect> stickers, bodies;
};

/// The centre for a sticker of `size` that covers least of the other stickers (which
/// count most), the bodies and the edge of the stage; of spots alike, the nearest to
/// `preferred`, which is the spot itself when it is free.
Vec2 FreeSpot(Vec2 size, Vec2 preferred, const StageRoom& room);

/// The box that `object`'s pictures cover (its own and its descendants', those shown), with
/// each picture's width narrowed to `widthShare` about its centre (a doll's canvas leaves
/// room beside her); empty when it shows none.
Rect PicturesBox(const Object& object, float widthShare = 1);

}  // namespace pw
