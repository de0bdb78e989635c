#include "platform/headless/headless.hpp"

#include "platform/engine/input.hpp"

namespace pw {

HeadlessBackend::HeadlessBackend() = default;

HeadlessBackend::Pending& HeadlessBackend::Back() {
  if (queue_.empty()) queue_.emplace_back();
  return queue_.back();
}

void HeadlessBackend::QueueTouches(std::vector<Touch> touches) {
  queue_.push_back({std::move(touches), {}, {}});
}
void HeadlessBackend::QueueKey(Key key) {
  Back().keys.push_back(key);
}
void HeadlessBackend::QueueText(std::string text) {
  Back().text += text;
}

void HeadlessBackend::PollInput(Input& input) {
  if (queue_.empty()) return;
  Pending p = std::move(queue_.front());
  queue_.pop_front();
  input.touches = std::move(p.touches);
  input.keysDown = std::move(p.keys);
  input.text = std::move(p.text);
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

}  // namespace pw
