/*
 * Fills in the folder gallery's options: where its pictures lie, how they are written and read,
 * and how many threads it gets.
 */
#include "platform/sdl/platform.hpp"

#include "platform/engine/threads.hpp"
#include "platform/sdl/image_io.hpp"

namespace pw::sdl {

gallery::FolderGalleryOptions Platform::GalleryOptions(const PlatformOptions& options) {
  gallery::FolderGalleryOptions o;
  o.galleryDir = options.galleryDir;
  o.encoder = [](const Image& img, const std::string& path, ImageFormat f, std::string* error) {
    // Every format other than Jpg is written as PNG.
    return f == ImageFormat::Jpg ? WriteJpg(img, path, error) : WritePng(img, path, error);
  };
  o.decoder = [](const std::string& path) { return ReadImage(path); };
  o.threads = options.window.scripted ? 0 : UsableThreads(3);
  return o;
}

}  // namespace pw::sdl
