#include "app/frame_pacer.hpp"

#include <algorithm>

namespace pw::app {

FramePacer::FramePacer(int displayRate)
    : busyRate_(displayRate > 0 ? std::min(displayRate, kMaxRate) : kMaxRate) {}

double FramePacer::Begin(double now) {
  double step = started_ ? std::clamp(now - last_, 0.0, kMaxStep) : -1;
  started_ = true;
  last_ = now;
  return step;
}

double FramePacer::NextDue(bool busy, int idleRate) const {
  // A display slower than the game's own rate does not slow the game below it.
  const int idle = std::clamp(idleRate, 1, kMaxRate);
  return last_ + 1.0 / (busy ? std::max(busyRate_, idle) : idle);
}

}  // namespace pw::app
