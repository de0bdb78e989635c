#include "platform/headless/headless.hpp"

#include "platform/engine/input.hpp"

namespace pw {

HeadlessBackend::HeadlessBackend() = default;

HeadlessBackend::Pending& HeadlessBackend::Back() {
  if (queue_.empty()) queue_.emplace_back();
  return queue_.back();
}

void HeadlessBackend::QueueTouches(std::vector<Touch> touches) {
  queue_.push_back({std::move(touches), {}, {}, {}});
}
void HeadlessBackend::QueueKey(Key key) {
  Back().keys.push_back(key);
}
void HeadlessBackend::QueueText(std::string text) {
  Back().text += text;
}

void HeadlessBackend::QueueDrop(std::string path) {
  Back().dropped.push_back(std::move(path));
}

void HeadlessBackend::PollInput(Input& input) {
  if (queue_.empty()) return;
  Pending p = std::move(queue_.front());
  queue_.pop_front();
  input.touches = std::move(p.touches);
  input.keysDown = std::move(p.keys);
  input.text = std::move(p.text);
  input.droppedFiles = std::move(p.dropped);
}

void HeadlessBackend::Present(const DrawList& list) {
  last_ = list;
  ++presents_;
}

std::optional<Image> HeadlessBackend::CaptureCanvas() {
  Image img;
  img.width = static_cast<int>(kCanvasWidth);
  img.height = static_cast<int>(kCanvasHeight);
  img.pixels.assign(static_cast<size_t>(img.width) * static_cast<size_t>(img.height), 0xff808080u);
  return img;
}

int HeadlessBackend::PlayLoop(const AudioClip& clip, float volume) {
  sounds_.push_back({clip.path(), volume, true});
  loops_.emplace_back(nextLoop_, clip.path());
  return nextLoop_++;
}

void HeadlessBackend::StopLoop(int handle) {
  std::erase_if(loops_, [&](auto& l) { return l.first == handle; });
}

void HeadlessBackend::PlayOnce(const AudioClip& clip, float volume) {
  sounds_.push_back({clip.path(), volume, false});
}

std::vector<std::string> HeadlessBackend::loopsPlaying() const {
  std::vector<std::string> out;
  for (auto& l : loops_) out.push_back(l.second);
  return out;
}

Vec2 Finger::ToScreen(const HeadlessBackend& b, Vec2 p) {
  Camera cam;
  cam.SetScreenSize(b.ScreenSize());
  Vec2 s = cam.WorldToScreen({p.x - kCanvasWidth * 0.5f, kCanvasHeight * 0.5f - p.y});
  return s;
}

void Finger::Queue(TouchPhase phase, Vec2 at, Vec2 delta) {
  Touch t;
  t.fingerId = id_;
  t.phase = phase;
  t.tapCount = taps_;
  t.position = ToScreen(backend_, at);
  // The movement in screen pixels, y up: from the screen positions of both ends.
  Vec2 from = ToScreen(backend_, at - delta);
  t.deltaPosition = t.position - from;
  backend_.QueueTouches({t});
}

void Finger::Down(Vec2 p, int tapCount) {
  if (down_) Up();
  taps_ = tapCount;
  at_ = p;
  down_ = true;
  Queue(TouchPhase::Began, p, {});
}

void Finger::MoveTo(Vec2 p, int steps) {
  if (!down_) return Down(p);
  steps = steps < 1 ? 1 : steps;
  Vec2 start = at_;
  for (int i = 1; i <= steps; ++i) {
    Vec2 next = start + (p - start) * (static_cast<float>(i) / static_cast<float>(steps));
    Queue(TouchPhase::Moved, next, next - at_);
    at_ = next;
  }
}

void Finger::Hold(int frames) {
  if (!down_) return;
  for (int i = 0; i < frames; ++i) Queue(TouchPhase::Stationary, at_, {});
}

void Finger::Up() {
  if (!down_) return;
  down_ = false;
  Queue(TouchPhase::Ended, at_, {});
}

void Finger::Tap(Vec2 p, int tapCount) {
  Down(p, tapCount);
  Up();
}

}  // namespace pw
