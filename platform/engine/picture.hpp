#pragma once
// Pictures (authored PNG/JPG/SVG files, or pixels made at run time such as a screen
// capture) and audio clips. The engine only names them; a backend decodes them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pw {

/// Straight RGBA8 pixels, rows top to bottom, bytes R, G, B, A in memory.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

class Picture {
 public:
  /// An authored picture; `path` is relative to the content folder (e.g. "art/ui/save.svg").
  explicit Picture(std::string path) : path_(std::move(path)) {}
  /// A picture made at run time.
  explicit Picture(std::shared_ptr<const Image> image, std::string label = "capture")
      : path_(std::move(label)), image_(std::move(image)) {}

  const std::string& path() const { return path_; }
  /// Pixels of a run-time picture; nullptr for authored files.
  const std::shared_ptr<const Image>& image() const { return image_; }

 private:
  std::string path_;
  std::shared_ptr<const Image> image_;
};

using PictureRef = std::shared_ptr<const Picture>;

class AudioClip {
 public:
  explicit AudioClip(std::string path) : path_(std::move(path)) {}
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace pw
