// make_icon: renders the game's SVG icon as a square PNG of the given size, with the
// game's own SVG rasteriser. Run by the build for the hicolor icon sizes.
//
//   make_icon ICON.svg SIZE OUT.png

#include <SDL.h>

#include <charconv>
#include <cstdio>
#include <string>

#include "platform/sdl/image_io.hpp"
#include "platform/sdl/picture_source.hpp"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: make_icon ICON.svg SIZE OUT.png\n");
    return 2;
  }
  const std::string size(argv[2]);
  int px = 0;
  auto [end, ec] = std::from_chars(size.data(), size.data() + size.size(), px);
  if (ec != std::errc() || end != size.data() + size.size() || px <= 0 || px > 4096) {
    std::fprintf(stderr, "make_icon: '%s' is not a size in pixels\n", argv[2]);
    return 2;
  }
  pw::sdl::InitPictureDecoding();
  std::string error;
  auto image = pw::sdl::DecodePicture(argv[1], px, px, &error);
  if (!image || !pw::sdl::WritePng(*image, argv[3], &error)) {
    std::fprintf(stderr, "make_icon: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
