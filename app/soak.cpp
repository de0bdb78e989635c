/*
 * Plays a game at random for a set number of events and fails if the heap in use has grown by more
 * than a tenth. The caller asks for one step per frame: a step hands over the next queued frame of
 * input, and once the queue is empty it does the housekeeping (opening tour, heap figures, end
 * check, leaving a scene where play is stuck) and then queues a new random event. An event is a
 * list of frames built from the screen as it stands at that moment, with points over the exit
 * button left out.
 */
#include "app/soak.hpp"

#include <malloc.h>

#include <algorithm>
#include <cmath>

#include "app/script.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/registry.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/ui_system.hpp"

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime (GCC ships no header for it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace pw::app {

size_t HeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#elif defined(__EMSCRIPTEN__)
  struct mallinfo mi = mallinfo();
  return mi.uordblks;
#else
  // uordblks leaves out blocks that malloc got straight from mmap, so hblkhd is added; without it
  // large buffers would not count.
  struct mallinfo2 mi = mallinfo2();
  return mi.uordblks + mi.hblkhd;
#endif
}

namespace {

constexpr double kTourSeconds = 8;   // game time in each scene of the opening tour
constexpr double kFirstMinute = 60;  // when the first heap figure is taken
constexpr int kStuckEvents = 1500;   // events in one scene before the soak moves on

}  // namespace

// Every random choice draws from the one rng_, and how many draws an event takes depends on what
// is on screen. Adding, removing or reordering a draw changes what a known seed plays.
Soak::Soak(int events, uint64_t seed, std::vector<std::string> scenes, Inject inject)
    : events_(events),
      seed_(seed),
      rng_(seed),
      scenes_(std::move(scenes)),
      inject_(std::move(inject)) {}

bool Soak::Harmful(Engine& e, Vec2 canvas) {
  // The exit question's "yes" ends the process, which would end the soak.
  auto* ui = e.GetSystem<UiSystem>();
  if (!ui) return false;
  // The cast gives null both for an empty hit and for a hit that is no Button, and both count as
  // harmless.
  auto* b = dynamic_cast<Button*>(ui->HitTest(e, e.camera().ReferenceToWorld(canvas)));
  return b && b->onClick.Calls("AsktoExit", "YesToExit");
}

Vec2 Soak::PickPoint(Engine& e) {
  const Vec2 size = e.camera().referenceSize();
  std::uniform_real_distribution<float> x(0, size.x), y(0, size.y);
  std::uniform_int_distribution<int> percent(0, 99);
  if (percent(rng_) < 65) {
    // Mostly the centre of something that takes taps, so that play goes somewhere.
    std::vector<Vec2> controls;
    e.scene().ForEach([&](Object& o) {
      if (!o.activeInHierarchy() || o.pendingDestroy()) return;
      for (auto& c : o.components())
        if (c->isActiveAndEnabled() && dynamic_cast<Interactive*>(c.get())) {
          Vec2 p = e.camera().WorldToReference(o.position().xy());
          // An active control may lie outside the canvas, scrolled away for example, where no
          // finger could reach it.
          if (p.x >= 0 && p.y >= 0 && p.x < size.x && p.y < size.y) controls.push_back(p);
          // One entry per object, so one with several interactive components is not picked more
          // often.
          break;
        }
    });
    if (!controls.empty())
      return controls[std::uniform_int_distribution<size_t>(0, controls.size() - 1)(rng_)];
  }
  // Also reached when no control is in view. Braces evaluate left to right, so x is drawn before
  // y.
  return {x(rng_), y(rng_)};
}

void Soak::NextEvent(Engine& e) {
  pending_.clear();
  at_ = 0;
  auto frame = [&](std::vector<Touch> t, std::vector<Key> k = {}, std::string text = {}) {
    Frame& f = pending_.emplace_back();
    f.touches = std::move(t);
    for (Key key : k) f.keys.Press(key);
    f.keys.Type(text);
  };
  auto framesFor = [&](double seconds) {
    // At least one frame, because the gestures divide by this count. At 60 frames a second, 0.1 s
    // gives 6.
    return std::max(1, static_cast<int>(std::lround(seconds * e.targetFrameRate())));
  };
  std::uniform_int_distribution<int> percent(0, 99);
  std::uniform_real_distribution<float> unit(0, 1);
  int kind = percent(rng_);
  Vec2 p = PickPoint(e);
  bool safe = !Harmful(e, p);
  if (kind < 45) {  // tap
    if (safe) {
      frame({script::CanvasTouch(e, 0, TouchPhase::Began, p, {})});
      frame({script::CanvasTouch(e, 0, TouchPhase::Ended, p, {})});
    }
  } else if (kind < 50) {  // double tap
    if (safe)
      for (int taps = 1; taps <= 2; ++taps) {
        frame({script::CanvasTouch(e, 0, TouchPhase::Began, p, {}, taps)});
        frame({script::CanvasTouch(e, 0, TouchPhase::Ended, p, {}, taps)});
      }
  } else if (kind < 70) {  // drag
    const Vec2 size = e.camera().referenceSize();
    // Up to 400 pixels sideways and 300 up or down, clamped so that the finger stays on the
    // canvas.
    Vec2 to{std::clamp(p.x + (unit(rng_) - 0.5f) * 800.f, 0.f, size.x - 1),
            std::clamp(p.y + (unit(rng_) - 0.5f) * 600.f, 0.f, size.y - 1)};
    // The release point is checked too, since the drag may end over a different control.
    if (safe && !Harmful(e, to)) {
      int n = framesFor(0.1 + unit(rng_) * 0.7);
      frame({script::CanvasTouch(e, 0, TouchPhase::Began, p, {})});
      Vec2 prev = p;
      for (int k = 1; k <= n; ++k) {
        Vec2 q = p + (to - p) * (static_cast<float>(k) / static_cast<float>(n));
        // Each move carries only the step since the last frame; the steps add up to the whole way,
        // so the Ended frame has no delta.
        frame({script::CanvasTouch(e, 0, TouchPhase::Moved, q, q - prev)});
        prev = q;
      }
      frame({script::CanvasTouch(e, 0, TouchPhase::Ended, to, {})});
    }
  } else if (kind < 80) {  // pinch
    float start = 60 + unit(rng_) * 200, end = start * (0.4f + unit(rng_) * 1.8f);
    Vec2 a0{p.x - start, p.y}, b0{p.x + start, p.y}, a1{p.x - end, p.y}, b1{p.x + end, p.y};
    // Both fingers are checked where they land and where they lift.
    if (!Harmful(e, a0) && !Harmful(e, b0) && !Harmful(e, a1) && !Harmful(e, b1)) {
      int n = framesFor(0.2 + unit(rng_) * 0.4);
      frame({script::CanvasTouch(e, 0, TouchPhase::Began, a0, {}),
             script::CanvasTouch(e, 1, TouchPhase::Began, b0, {})});
      float prev = start;
      for (int k = 1; k <= n; ++k) {
        float half = start + (end - start) * (static_cast<float>(k) / static_cast<float>(n));
        // The fingers mirror each other: when half goes from 100 to 110, the left one moves by -10
        // and the right one by +10.
        frame({script::CanvasTouch(e, 0, TouchPhase::Moved, {p.x - half, p.y}, {prev - half, 0}),
               script::CanvasTouch(e, 1, TouchPhase::Moved, {p.x + half, p.y}, {half - prev, 0})});
        prev = half;
      }
      frame({script::CanvasTouch(e, 0, TouchPhase::Ended, a1, {}),
             script::CanvasTouch(e, 1, TouchPhase::Ended, b1, {})});
    }
  } else if (kind < 88) {  // Back
    frame({}, {Key::Back});
  } else if (kind < 93) {  // typing, with some characters beyond ASCII
    static const char* pieces[] = {"a", "Z", "7", " ", "é", "☆", "ß", "q", "\xF0\x9F\x8E\x80"};
    std::string text;
    int len = 1 + percent(rng_) % 8;
    for (int i = 0; i < len; ++i) text += pieces[static_cast<size_t>(percent(rng_)) % 9];
    // In about one case in five Backspace arrives in the same frame as the text.
    frame({}, percent(rng_) < 20 ? std::vector<Key>{Key::Backspace} : std::vector<Key>{}, text);
  } else {  // a pause
    int n = 1 + percent(rng_) % 20;
    for (int i = 0; i < n; ++i) frame({});
  }
  int rest = percent(rng_) % 5;
  for (int i = 0; i < rest; ++i) frame({});
  // A gesture dropped as harmful may leave nothing queued, but Step takes a first frame without
  // checking.
  if (pending_.empty()) frame({});
}

// Leaves the game in "Menu", where play goes on afterwards. A ContentError from the load is left
// to Step.
size_t Soak::Measure(Engine& e, const char* when) {
  // Compare like with like: the same scene, with caches of other scenes dropped.
  e.LoadSceneNow("Menu");
  e.Frames(3);
  e.UnloadUnusedResources();
  e.Frame();
  size_t heap = HeapBytes();
  report_.push_back(std::string("soak: heap ") + when + ": " + std::to_string(heap / 1024) +
                    " KiB");
  log::Info(report_.back());
  return heap;
}

Soak::State Soak::Step(Engine& e) {
  if (!failure_.empty()) return State::Failed;
  // An event's frames all go out before anything below runs, so neither a scene load here nor the
  // end check cuts a gesture short.
  if (at_ < pending_.size()) {
    Frame& f = pending_[at_++];
    inject_(std::move(f.touches), std::move(f.keys.keys));
    return State::Running;
  }
  try {
    if (tour_ < scenes_.size() && e.time() >= tourUntil_) {
      e.LoadSceneNow(scenes_[tour_++]);
      tourUntil_ = e.time() + kTourSeconds;
    }
    // Waits until the tour has loaded its last scene, so that what a first visit allocates for
    // good is not taken for growth.
    if (!measuredFirst_ && tour_ >= scenes_.size() && e.time() >= kFirstMinute) {
      firstHeap_ = Measure(e, "after the first minute");
      measuredFirst_ = true;
    }
    if (done_ >= events_) {
      if (!measuredFirst_) {  // a short run: compare with the start of the random part
        firstHeap_ = Measure(e, "after the first minute");
        measuredFirst_ = true;
      }
      size_t end = Measure(e, "at the end");
      std::string scenes;
      for (auto& s : visited_) scenes += (scenes.empty() ? "" : ", ") + s;
      report_.push_back("soak: " + std::to_string(done_) + " events, seed " +
                        std::to_string(seed_) + ", scenes " + scenes);
      log::Info(report_.back());
      // With 100 MiB at first, 109 MiB at the end passes and 111 MiB fails.
      if (static_cast<double>(end) > static_cast<double>(firstHeap_) * 1.10) {
        failure_ = "soak: the heap grew from " + std::to_string(firstHeap_ / 1024) + " KiB to " +
                   std::to_string(end / 1024) + " KiB (seed " + std::to_string(seed_) + ")";
        return State::Failed;
      }
      return State::Finished;
    }
    const std::string& name = e.scene().name();
    if (std::find(visited_.begin(), visited_.end(), name) == visited_.end())
      visited_.push_back(name);
    // Counts events in a row that began in the same scene; any change of scene starts again from
    // 0.
    sameSceneEvents_ = name == lastScene_ ? sameSceneEvents_ + 1 : 0;
    lastScene_ = name;
    if (sameSceneEvents_ > kStuckEvents && scenes_.size() > 1) {
      std::vector<std::string> others;
      for (auto& s : scenes_)
        if (s != name) others.push_back(s);
      e.LoadSceneNow(others[std::uniform_int_distribution<size_t>(0, others.size() - 1)(rng_)]);
      sameSceneEvents_ = 0;
    }
  } catch (const ContentError& err) {
    failure_ = std::string("soak: ") + err.what();
    return State::Failed;
  }
  NextEvent(e);
  // Counted when queued, yet the run cannot finish before its frames are delivered, as the end
  // check waits for an empty queue.
  if (++done_ % 1000 == 0)
    log::Info("soak: " + std::to_string(done_) + " events, now in " + e.scene().name() + ", heap " +
              std::to_string(HeapBytes() / 1024) + " KiB");
  Frame& f = pending_[at_++];
  inject_(std::move(f.touches), std::move(f.keys.keys));
  return State::Running;
}

}  // namespace pw::app
