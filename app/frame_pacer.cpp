#include "app/frame_pacer.hpp"

#include <algorithm>

namespace pw::app {

FramePacer::FramePacer(int displayRate, int idleRate)
    : busyRate_(displayRate > 0 ? std::min(displayRate, kMaxRate) : kMaxRate),
      idleRate_(std::clamp(idleRate, 1, kMaxRate)) {
  busyRate_ = std::max(busyRate_, idleRate_);
}

double FramePacer::Begin(double now) {
  double step = started_ ? std::clamp(now - last_, 0.0, kMaxStep) : 1.0 / idleRate_;
  started_ = true;
  last_ = now;
  return step;
}

double FramePacer::NextDue(bool busy) const {
  return last_ + 1.0 / (busy ? busyRate_ : idleRate_);
}

}  // namespace pw::app
