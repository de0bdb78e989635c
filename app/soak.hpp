#pragma once
// The soak run: seeded random taps, double taps, drags, pinches, typing and Back presses
// across every scene, for finding crashes and leaks. The seed is printed so that a failure
// can be replayed exactly (game time runs in fixed frames, so a seed always gives the
// same run).
//
// It first tours every scene of the content folder, then plays at random; it never taps a
// button that ends the program. After the first minute of game time and again at the end
// it goes back to the menu, drops unused caches and measures the heap, and the run fails
// when the end is more than 10% above the first minute.

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"

namespace pw::app {

class Soak {
 public:
  /// Delivers one frame of input (touch positions in screen pixels; keys and text in order).
  using Inject = std::function<void(std::vector<Touch> touches, std::vector<KeyPress> keys)>;

  Soak(int events, uint64_t seed, std::vector<std::string> scenes, Inject inject);

  enum class State { Running, Finished, Failed };
  /// Call once before each frame.
  State Step(Engine& engine);

  int eventsDone() const { return done_; }
  const std::string& failure() const { return failure_; }
  /// One line per measurement and the summary, for the log.
  const std::vector<std::string>& report() const { return report_; }

 private:
  struct Frame {
    std::vector<Touch> touches;
    Input keys;  // only its keys and text
  };
  void NextEvent(Engine& engine);
  Vec2 PickPoint(Engine& engine);
  bool Harmful(Engine& engine, Vec2 world);
  size_t Measure(Engine& engine, const char* when);

  int events_;
  uint64_t seed_;
  std::mt19937_64 rng_;
  std::vector<std::string> scenes_;
  Inject inject_;
  std::vector<Frame> pending_;
  size_t at_ = 0;
  int done_ = 0;
  size_t tour_ = 0;       // next scene of the opening tour
  double tourUntil_ = 0;  // game time when the tour moves on
  bool measuredFirst_ = false;
  size_t firstHeap_ = 0;
  int sameSceneEvents_ = 0;
  std::string lastScene_;
  std::vector<std::string> visited_;
  std::vector<std::string> report_;
  std::string failure_;
};

/// Live heap bytes (without the sanitizer's quarantine when built with AddressSanitizer).
size_t HeapBytes();

}  // namespace pw::app
