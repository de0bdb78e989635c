#include "platform/sdl/image_io.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/files/files.hpp"

namespace pw::sdl {

namespace {

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

bool Valid(const Image& image, std::string* error) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height)) {
    SetError(error, "the image has no pixels or a wrong size");
    return false;
  }
  return true;
}

// An SDL stream that appends everything written to a string.
struct StringSink {
  std::string bytes;
};

size_t SinkWrite(SDL_RWops* ctx, const void* data, size_t size, size_t count) {
  auto* sink = static_cast<StringSink*>(ctx->hidden.unknown.data1);
  sink->bytes.append(static_cast<const char*>(data), size * count);
  return count;
}
Sint64 SinkSize(SDL_RWops* ctx) {
  return static_cast<Sint64>(static_cast<StringSink*>(ctx->hidden.unknown.data1)->bytes.size());
}
Sint64 SinkSeek(SDL_RWops* ctx, Sint64 offset, int whence) {
  // Encoders only ask where they are; writing is append-only.
  auto size = SinkSize(ctx);
  if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return size;
  return -1;
}
size_t SinkRead(SDL_RWops*, void*, size_t, size_t) {
  return 0;
}
int SinkClose(SDL_RWops* ctx) {
  SDL_FreeRW(ctx);
  return 0;
}

template <class Encode>
std::optional<std::string> EncodeWith(const Image& image, std::string* error, Encode encode) {
  if (!Valid(image, error)) return std::nullopt;
  // The pixels are R, G, B, A in memory: SDL's RGBA32 on every byte order.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(image.pixels.data()), image.width,
                                         image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    SetError(error, std::string("cannot wrap the pixels: ") + SDL_GetError());
    return std::nullopt;
  }
  StringSink sink;
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) {
    SDL_FreeSurface(surface);
    SetError(error, "out of memory");
    return std::nullopt;
  }
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &sink;
  rw->size = SinkSize;
  rw->seek = SinkSeek;
  rw->read = SinkRead;
  rw->write = SinkWrite;
  rw->close = SinkClose;
  int rc = encode(surface, rw);  // frees `rw`
  SDL_FreeSurface(surface);
  if (rc != 0 || sink.bytes.empty()) {
    SetError(error, std::string("cannot encode the image: ") + IMG_GetError());
    return std::nullopt;
  }
  return std::move(sink.bytes);
}

bool WriteBytes(const std::optional<std::string>& bytes, const std::string& path,
                std::string* error) {
  if (!bytes) return false;
  std::string err = files::WriteAtomic(path, *bytes);
  if (!err.empty()) {
    SetError(error, err);
    return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> EncodePng(const Image& image, std::string* error) {
  return EncodeWith(image, error,
                    [](SDL_Surface* s, SDL_RWops* rw) { return IMG_SavePNG_RW(s, rw, 1); });
}

std::optional<std::string> EncodeJpg(const Image& image, std::string* error, int quality) {
  if (quality < 0) quality = 0;
  if (quality > 100) quality = 100;
  IMG_Init(IMG_INIT_JPG);
  return EncodeWith(image, error, [quality](SDL_Surface* s, SDL_RWops* rw) {
    return IMG_SaveJPG_RW(s, rw, 1, quality);
  });
}

bool WritePng(const Image& image, const std::string& path, std::string* error) {
  return WriteBytes(EncodePng(image, error), path, error);
}

bool WriteJpg(const Image& image, const std::string& path, std::string* error, int quality) {
  return WriteBytes(EncodeJpg(image, error, quality), path, error);
}

std::optional<Image> ReadImage(const std::string& path, std::string* error) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    SetError(error, path + ": " + IMG_GetError());
    return std::nullopt;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    SetError(error, path + ": " + SDL_GetError());
    return std::nullopt;
  }
  Image image;
  image.width = rgba->w;
  image.height = rgba->h;
  image.pixels.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h));
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(image.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(rgba->w),
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  SDL_FreeSurface(rgba);
  return image;
}

}  // namespace pw::sdl
