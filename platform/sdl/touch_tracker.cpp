#include "platform/sdl/touch_tracker.hpp"

#include <algorithm>
#include <cmath>
#include <set>

namespace pw::sdl {

int TouchTracker::FreeId(int64_t key) const {
  if (key == kMouseKey) return 0;
  std::set<int> used;
  for (auto& [k, f] : fingers_) used.insert(f.id);
  int id = 1;
  while (used.count(id)) ++id;
  return id;
}

int TouchTracker::TapsFor(const FingerEvent& e) const {
  if (e.taps > 0) return e.taps;
  bool close = (e.position - lastTap_.position).Length() <= kMultiTapSlop;
  bool soon = e.time - lastTap_.time <= kMultiTapSeconds;
  return close && soon ? lastTap_.taps + 1 : 1;
}

std::vector<Touch> TouchTracker::NextFrame() {
  // Fingers that already changed phase in this frame keep their later events for the
  // next one, in order.
  std::set<int64_t> held;
  std::deque<FingerEvent> later;
  for (const FingerEvent& e : pending_) {
    if (held.count(e.key)) {
      later.push_back(e);
      continue;
    }
    auto it = fingers_.find(e.key);
    switch (e.type) {
      case FingerEvent::Type::Down:
        if (it != fingers_.end()) {  // a second press without a release: treat as a move
          it->second.position = e.position;
          break;
        }
        {
          Finger f;
          f.id = FreeId(e.key);
          f.taps = TapsFor(e);
          f.position = f.framePosition = e.position;
          f.began = true;
          f.madeUp = e.madeUp;
          fingers_[e.key] = f;
        }
        held.insert(e.key);
        break;
      case FingerEvent::Type::Move:
        if (it != fingers_.end()) it->second.position = e.position;
        break;
      case FingerEvent::Type::Up:
      case FingerEvent::Type::Cancel:
        if (it == fingers_.end()) break;  // a release we never saw pressed
        it->second.position = e.position;
        it->second.ended = true;
        it->second.canceled = e.type == FingerEvent::Type::Cancel;
        if (!it->second.canceled) lastTap_ = {e.position, e.time, it->second.taps};
        held.insert(e.key);
        break;
    }
  }
  pending_ = std::move(later);

  std::vector<Touch> out;
  out.reserve(fingers_.size());
  for (auto it = fingers_.begin(); it != fingers_.end();) {
    Finger& f = it->second;
    Touch t;
    t.fingerId = f.id;
    t.tapCount = f.taps;
    t.position = f.position;
    if (f.began) {
      // A release in the same frame waited (see above).
      t.phase = f.madeUp ? TouchPhase::Stationary : TouchPhase::Began;
    } else if (f.ended) {
      t.phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
      t.deltaPosition = f.position - f.framePosition;
    } else {
      t.deltaPosition = f.position - f.framePosition;
      t.phase = t.deltaPosition == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved;
    }
    out.push_back(t);
    f.framePosition = f.position;
    f.began = false;
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      it = fingers_.erase(it);
    } else {
      ++it;
    }
  }
  std::sort(out.begin(), out.end(),
            [](const Touch& a, const Touch& b) { return a.fingerId < b.fingerId; });
  return out;
}

void TouchTracker::CancelAll(double time) {
  pending_.clear();
  for (auto& [key, f] : fingers_) {
    FingerEvent e;
    e.type = FingerEvent::Type::Cancel;
    e.key = key;
    e.position = f.position;
    e.time = time;
    pending_.push_back(e);
  }
}

void SyntheticPinch::AddSteps(int steps, Vec2 centre) {
  if (!active_) centre_ = centre;
  left_ += steps * kStepSeconds;
}

void SyntheticPinch::Emit(TouchTracker& tracker, FingerEvent::Type type, double time) {
  float half = span_ * 0.5f;
  FingerEvent a{type, kKeyA, {centre_.x - half, centre_.y}, time, 1, true};
  FingerEvent b{type, kKeyB, {centre_.x + half, centre_.y}, time, 1, true};
  tracker.Push(a);
  tracker.Push(b);
}

void SyntheticPinch::Tick(TouchTracker& tracker, double time) {
  // Less than this is nothing left (sums of steps and frame times are not exact).
  constexpr double kNothing = 1e-6;
  const double since = time - last_;
  last_ = time;
  if (!active_) {
    if (std::abs(left_) < kNothing) return;
    span_ = kStartSpan;
    active_ = true;
    Emit(tracker, FingerEvent::Type::Down, time);
    return;
  }
  if (std::abs(left_) < kNothing) {
    left_ = 0;
    Emit(tracker, FingerEvent::Type::Up, time);
    active_ = false;
    return;
  }
  const double dir = left_ > 0 ? 1 : -1;
  // This frame's share of the pinch: the time it stands for (a tick at the same time
  // still moves a little).
  const double share = std::min(std::abs(left_), std::max(since, kStepSeconds / 8));
  float next = span_ + static_cast<float>(dir * share / kStepSeconds) * kStepSpan;
  if (next < 2 * kStepSpan || next > kMaxSpan) {
    // The fingers cannot go further: lift them and start a fresh pinch next frame.
    Emit(tracker, FingerEvent::Type::Up, time);
    active_ = false;
    return;
  }
  left_ -= dir * share;
  span_ = next;
  Emit(tracker, FingerEvent::Type::Move, time);
}

}  // namespace pw::sdl
