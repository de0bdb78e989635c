#include "platform/sdl/picture_source.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/files/files.hpp"

namespace pw::sdl {

namespace {

constexpr int kMaxSide = 8192;

bool IsSvg(const std::string& file) {
  if (file.size() < 4) return false;
  std::string ext = file.substr(file.size() - 4);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".svg";
}

std::optional<Image> FromSurface(SDL_Surface* s) {
  SDL_Surface* rgba = s->format->format == SDL_PIXELFORMAT_RGBA32
                          ? s
                          : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return std::nullopt;
  Image img;
  img.width = rgba->w;
  img.height = rgba->h;
  img.pixels.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h));
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(img.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(rgba->w),
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  if (rgba != s) SDL_FreeSurface(rgba);
  return img;
}

SDL_Surface* Wrap(const Image& img) {
  return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(img.pixels.data()), img.width,
                                            img.height, 32, img.width * 4, SDL_PIXELFORMAT_RGBA32);
}

}  // namespace

void InitPictureDecoding() {
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

std::optional<Image> DecodePicture(const std::string& file, int width, int height,
                                   std::string* error) {
  width = std::clamp(width, 0, kMaxSide);
  height = std::clamp(height, 0, kMaxSide);
  auto bytes = files::ReadAll(file);
  if (!bytes) {
    if (error) *error = file + ": cannot read the file";
    return std::nullopt;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
  if (!rw) {
    if (error) *error = file + ": " + SDL_GetError();
    return std::nullopt;
  }
  SDL_Surface* s = nullptr;
  if (IsSvg(file)) {
    s = width > 0 && height > 0 ? IMG_LoadSizedSVG_RW(rw, width, height)
                                : IMG_LoadTyped_RW(rw, 0, "SVG");
  } else {
    s = IMG_Load_RW(rw, 0);
  }
  SDL_RWclose(rw);
  if (!s) {
    if (error) *error = file + ": not a picture SDL_image can read (" + IMG_GetError() + ")";
    return std::nullopt;
  }
  auto img = FromSurface(s);
  SDL_FreeSurface(s);
  if (!img) {
    if (error) *error = file + ": cannot convert the pixels";
    return std::nullopt;
  }
  if (width > 0 && height > 0 && (img->width != width || img->height != height))
    return ScaleImage(*img, width, height);
  return img;
}

Image ScaleImage(const Image& src, int width, int height) {
  Image out;
  out.width = std::clamp(width, 1, kMaxSide);
  out.height = std::clamp(height, 1, kMaxSide);
  out.pixels.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
  if (src.width <= 0 || src.height <= 0) return out;
  SDL_Surface* a = Wrap(src);
  SDL_Surface* b = Wrap(out);
  if (a && b) SDL_SoftStretchLinear(a, nullptr, b, nullptr);
  if (a) SDL_FreeSurface(a);
  if (b) SDL_FreeSurface(b);
  return out;
}

void FlipImage(Image& image, bool flipX, bool flipY) {
  const size_t w = static_cast<size_t>(image.width), h = static_cast<size_t>(image.height);
  if (flipX)
    for (size_t y = 0; y < h; ++y) {
      uint32_t* row = image.pixels.data() + y * w;
      std::reverse(row, row + w);
    }
  if (flipY)
    for (size_t y = 0; y < h / 2; ++y)
      std::swap_ranges(image.pixels.begin() + static_cast<ptrdiff_t>(y * w),
                       image.pixels.begin() + static_cast<ptrdiff_t>((y + 1) * w),
                       image.pixels.begin() + static_cast<ptrdiff_t>((h - 1 - y) * w));
}

AlphaBounds FindAlphaBounds(const Image& image) {
  AlphaBounds b{image.width, image.height, 0, 0};
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(image.pixels.data());
  for (int y = 0; y < image.height; ++y) {
    const uint8_t* row = bytes + static_cast<size_t>(y) * static_cast<size_t>(image.width) * 4;
    for (int x = 0; x < image.width; ++x)
      if (row[static_cast<size_t>(x) * 4 + 3] != 0) {
        b.x0 = std::min(b.x0, x);
        b.x1 = std::max(b.x1, x + 1);
        b.y0 = std::min(b.y0, y);
        b.y1 = std::max(b.y1, y + 1);
      }
  }
  if (b.empty()) return {};
  return b;
}

}  // namespace pw::sdl
