#pragma once
// The desktop platform as the game makes it for a scripted run (so that the gallery's work
// is done inside the frame), for the benchmarks of the real game.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/sdl/platform.hpp"

namespace pw::bench {

/// A `width` x `height` window on `content`, its gallery in `dir`/gallery.
inline std::unique_ptr<sdl::Platform> ScriptedDesktop(const std::string& content,
                                                      const std::filesystem::path& dir,
                                                      int width = 1920, int height = 1080) {
  sdl::PlatformOptions po;
  po.window.width = width;
  po.window.height = height;
  po.window.contentDir = content;
  po.window.scripted = true;
  po.galleryDir = (dir / "gallery").string();
  return sdl::MakePlatform(po);
}

}  // namespace pw::bench
