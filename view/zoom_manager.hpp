#pragma once
// Gives the fingers to one of the two dolls at a time (its PinchZoom and its Drag), and
// mirrors either doll.

#include "platform/engine/object.hpp"

namespace pw {

class ZoomManager : public Behaviour<ZoomManager> {
 public:
  ObjectRef doll1;
  ObjectRef doll2;

  void TurnOnDoll1();
  void TurnOnDoll2();
  void FlipDoll1();
  void FlipDoll2();
};

}  // namespace pw
