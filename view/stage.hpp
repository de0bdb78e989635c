#pragma once
// The stage as the player left it: which dolls stand there, where, how big, which way they
// face and which one the fingers move. Pages and the camera move the dolls about for their
// own screens (the profile's small doll, the photo frame); coming back puts everything as
// it was, so that a friend brought beside her is still there after a look at another page.

#include <array>
#include <optional>

#include "platform/engine/math.hpp"
#include "platform/engine/object.hpp"

namespace pw {

struct StagePlace {
  /// From where the layout on screen puts the doll (her home): a page left after the phone
  /// turned brings her back where she stood, in the new layout.
  Vec3 position{};
  Vec3 scale{1, 1, 1};
  /// The fingers move this doll (its PinchZoom and Drag are on).
  bool fingers = false;
};

class Stage {
 public:
  /// Remembers both dolls' places, unless a page opened earlier has already done so (the
  /// save page opened from the profile page must not keep the profile's small doll).
  void Keep(Object* doll1, Object* doll2);
  /// Puts both dolls back as kept and forgets; without anything kept, nothing changes.
  /// Whether a doll is shown is left as it is now (an undo meanwhile may have taken the
  /// friend away); the fingers go to the first doll when the one kept with them is hidden.
  void Restore(Object* doll1, Object* doll2);
  bool kept() const { return kept_.has_value(); }

  static StagePlace Read(const Object& doll);
  static void Put(Object& doll, const StagePlace& place);

 private:
  std::optional<std::array<StagePlace, 2>> kept_;
  Vec2 keptOn_{};  // the reference canvas they were kept on
};

}  // namespace pw
