/*
 * Feeds an engine scripted input and keeps what it presents and plays. Input waits in a queue of
 * frames: the queueing calls fill it at the back, and each poll takes one frame from the front.
 * Finger sits on top, turning canvas positions into touch frames through the camera. Output goes
 * the other way: the latest draw list is stored and later sizes the captured image, while sounds
 * and running loops are logged.
 */
#include "platform/headless/headless.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/engine/engine.hpp"
#include "platform/files/files.hpp"

namespace pw {

HeadlessBackend::HeadlessBackend() = default;

// Keys, text and drops join the newest waiting frame, so a key queued after a touch arrives
// together with that touch. The reference is good only until the frame is polled.
HeadlessBackend::Pending& HeadlessBackend::Back() {
  if (queue_.empty()) queue_.emplace_back();
  return queue_.back();
}

// Opens a new frame even when others wait, so successive touches reach the game in successive
// polls.
void HeadlessBackend::QueueTouches(std::vector<Touch> touches) {
  queue_.emplace_back().input.touches = std::move(touches);
}
void HeadlessBackend::QueueKey(Key key, bool shift) {
  Back().input.Press(key, shift);
}
void HeadlessBackend::QueueText(std::string text) {
  Back().input.Type(text);
}

std::optional<Image> HeadlessBackend::RenderOffscreen(const DrawList& list, Rect area, int width,
                                                      int height) {
  // An area without width or height would also divide by zero below.
  if (width <= 0 || height <= 0 || area.w <= 0 || area.h <= 0) return std::nullopt;
  Image out{width, height, std::vector<uint32_t>(size_t(width) * size_t(height), 0)};
  for (const DrawCmd& cmd : list.cmds) {
    if (cmd.kind != DrawCmd::Kind::Picture) continue;
    auto channel = [](float v, int shift) {
      return uint32_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f) << shift;
    };
    // Red sits in the lowest byte. Alpha is forced to full, so even a transparent picture paints
    // over earlier ones.
    uint32_t colour =
        channel(cmd.color.r, 0) | channel(cmd.color.g, 8) | channel(cmd.color.b, 16) | 0xFF000000u;
    int x0 = int((cmd.rect.x - area.x) / area.w * float(width));
    int x1 = int((cmd.rect.x + cmd.rect.w - area.x) / area.w * float(width));
    // World y points up and rows run down, so the rectangle's top edge gives the first row. With
    // an area from 0 to 100 and 10 rows, a rectangle at y 0 of height 20 fills rows 8 and 9.
    int y0 = int((area.y + area.h - cmd.rect.y - cmd.rect.h) / area.h * float(height));
    int y1 = int((area.y + area.h - cmd.rect.y) / area.h * float(height));
    for (int y = std::max(y0, 0); y < std::min(y1, height); ++y)
      for (int x = std::max(x0, 0); x < std::min(x1, width); ++x)
        out.pixels[size_t(y) * size_t(width) + size_t(x)] = colour;
  }
  return out;
}

std::string HeadlessBackend::WriteImageFile(const Image& image, const std::string& path,
                                            std::string_view note) {
  // The reader takes the second line break as the start of the pixels, so one inside the note
  // would shift them.
  if (note.find('\n') != std::string_view::npos) return "a picture's note is one line";
  std::string bytes = "PWRAW " + std::to_string(image.width) + " " + std::to_string(image.height) +
                      "\n" + std::string(note) + "\n";
  bytes.append(reinterpret_cast<const char*>(image.pixels.data()), image.pixels.size() * 4);
  return files::WriteAtomic(path, bytes);
}

std::optional<Image> HeadlessBackend::ReadImageFile(const std::string& path, int maxWidth,
                                                    int maxHeight, std::string* note) {
  auto bytes = files::ReadAll(path);
  if (!bytes || !bytes->starts_with("PWRAW ")) return std::nullopt;
  Image img;
  const size_t end = bytes->find('\n');
  const size_t noteEnd = end == std::string::npos ? end : bytes->find('\n', end + 1);
  // Sizes are bounded before they are multiplied, and the byte count must match exactly, which
  // keeps the copy below within the data. "PWRAW 2 1", note "hi": breaks at 9 and 12, 21 bytes in
  // all, leaving 8 for two pixels.
  if (noteEnd == std::string::npos ||
      std::sscanf(bytes->c_str(), "PWRAW %d %d", &img.width, &img.height) != 2 || img.width <= 0 ||
      img.height <= 0 || img.width > maxWidth || img.height > maxHeight ||
      bytes->size() - noteEnd - 1 != size_t(img.width) * size_t(img.height) * 4)
    return std::nullopt;
  if (note) *note = bytes->substr(end + 1, noteEnd - end - 1);
  img.pixels.resize(size_t(img.width) * size_t(img.height));
  std::memcpy(img.pixels.data(), bytes->data() + noteEnd + 1, img.pixels.size() * 4);
  return img;
}

void HeadlessBackend::QueueDrop(std::string path) {
  Back().input.droppedFiles.push_back(std::move(path));
}

void HeadlessBackend::PollInput(Input& input) {
  // With nothing queued, the caller's input stays as it was.
  if (queue_.empty()) return;
  input = std::move(queue_.front().input);
  queue_.pop_front();
}

void HeadlessBackend::Present(const DrawList& list) {
  last_ = list;
  ++presents_;
}

std::optional<Image> HeadlessBackend::CaptureCanvas() {
  Image img;
  const Vec2 size = PhotoPixels(last_.photoArea);
  img.width = static_cast<int>(size.x);
  img.height = static_cast<int>(size.y);
  img.pixels.assign(static_cast<size_t>(img.width) * static_cast<size_t>(img.height), 0xff808080u);
  return img;
}

int HeadlessBackend::PlayLoop(const AudioClip& clip, float volume) {
  sounds_.push_back({clip.path(), volume, true});
  // The sound log above keeps every start; this list holds just the loops not yet stopped, by a
  // handle that is not reused.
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
  // The live engine's camera knows the layout's reference size.
  Camera cam = Engine::Exists() ? Engine::Get().camera() : Camera{};
  // Set on a copy, so the engine's own camera keeps its screen size.
  cam.SetScreenSize(b.ScreenSize());
  return cam.WorldToScreen(cam.ReferenceToWorld(p));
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
  // A finger already down is lifted first, so the earlier gesture still gets its Ended frame.
  if (down_) Up();
  taps_ = tapCount;
  at_ = p;
  down_ = true;
  Queue(TouchPhase::Began, p, {});
}

void Finger::MoveTo(Vec2 p, int steps) {
  // Without a finger down this is a plain touch at the target, and `steps` is ignored.
  if (!down_) return Down(p);
  steps = steps < 1 ? 1 : steps;
  Vec2 start = at_;
  for (int i = 1; i <= steps; ++i) {
    // Measured from the start so rounding does not pile up: 0 to 10 in 4 steps gives 2.5, 5, 7.5,
    // 10.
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
