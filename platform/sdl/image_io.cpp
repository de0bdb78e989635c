#include "platform/sdl/image_io.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/files/files.hpp"
#include "platform/files/picture_file.hpp"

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

// PNG through libpng itself: SDL2_image's encoder takes zlib's default level and tries every
// filter on every row, which costs a 1920 x 1080 photo well over 100 ms. Level 1 with the
// "Up" filter is several times faster and still shrinks the game's flat art well.

struct PngOutput {
  std::string bytes;
  char message[200] = "";  // libpng's reason for a failure
};

void PngAppend(png_structp png, png_bytep data, size_t size) {
  auto* out = static_cast<PngOutput*>(png_get_io_ptr(png));
  bool grown = true;
  try {
    out->bytes.append(reinterpret_cast<const char*>(data), size);
  } catch (const std::bad_alloc&) {
    grown = false;
  }
  // An exception must not unwind through libpng's C frames, and jumping out from inside
  // the handler would skip its clean-up: fail only once the handler is done.
  if (!grown) png_error(png, "out of memory");
}

void PngFlush(png_structp) {}

[[noreturn]] void PngFail(png_structp png, png_const_charp text) {
  auto* out = static_cast<PngOutput*>(png_get_error_ptr(png));
  std::snprintf(out->message, sizeof out->message, "%s", text);
  png_longjmp(png, 1);
}

void PngWarn(png_structp, png_const_charp) {}

// A canvas read back from the screen is opaque; three bytes a pixel then suffice.
bool Opaque(const Image& image) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(image.pixels.data());
  const size_t count = image.pixels.size();
  for (size_t i = 0; i < count; ++i)
    if (bytes[i * 4 + 3] != 255) return false;
  return true;
}

// Holds only trivially destructible locals, so libpng's longjmp on an error skips nothing
// that needs cleaning up; every C++ object lives in the caller.
bool EncodePngInto(const Image& image, bool opaque, PngOutput& out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &out, PngFail, PngWarn);
  if (!png) {
    std::snprintf(out.message, sizeof out.message, "out of memory");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info) {
    std::snprintf(out.message, sizeof out.message, "out of memory");
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, PngAppend, PngFlush);
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
               static_cast<png_uint_32>(image.height), 8,
               opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  png_write_info(png, info);
  // The rows stay R, G, B, A; for an opaque image libpng drops the fourth byte itself.
  if (opaque) png_set_filler(png, 0, PNG_FILLER_AFTER);
  const auto* pixels = reinterpret_cast<const uint8_t*>(image.pixels.data());
  const size_t stride = static_cast<size_t>(image.width) * 4;
  for (int y = 0; y < image.height; ++y)
    png_write_row(png, pixels + static_cast<size_t>(y) * stride);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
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
  if (!Valid(image, error)) return std::nullopt;
  PngOutput out;
  if (!EncodePngInto(image, Opaque(image), out)) {
    SetError(error, std::string("cannot encode the image: ") + out.message);
    return std::nullopt;
  }
  return std::move(out.bytes);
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

std::optional<Image> DecodeImage(std::string_view bytes, const std::string& name,
                                 std::string* error, int maxWidth, int maxHeight) {
  auto size = files::MeasurePicture(bytes);
  if (!size) {
    SetError(error, name + " is not a PNG or JPG picture");
    return std::nullopt;
  }
  if (size->width > maxWidth || size->height > maxHeight) {
    SetError(error, name + " is " + std::to_string(size->width) + " x " +
                        std::to_string(size->height) + " pixels, larger than " +
                        std::to_string(maxWidth) + " x " + std::to_string(maxHeight));
    return std::nullopt;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* loaded =
      rw ? IMG_LoadTyped_RW(rw, 1, size->format == files::PictureFormat::kPng ? "PNG" : "JPG")
         : nullptr;
  if (!loaded) {
    SetError(error, name + ": " + IMG_GetError());
    return std::nullopt;
  }
  auto image = ImageFromSurface(loaded);
  if (!image) SetError(error, name + ": " + SDL_GetError());
  SDL_FreeSurface(loaded);
  return image;
}

std::optional<Image> ReadImage(const std::string& path, std::string* error, int maxWidth,
                               int maxHeight) {
  // A picture comes from anywhere (a dropped file, a backup): never a pipe, never without
  // bound.
  auto bytes = files::ReadFile(path, files::kPictureLimit, error);
  if (!bytes) return std::nullopt;
  return DecodeImage(*bytes, path, error, maxWidth, maxHeight);
}

std::optional<Image> ImageFromSurface(SDL_Surface* surface) {
  // Converted straight into the image's own pixels where a plain conversion says it all
  // (not from a palette, nor with a transparent colour): a photo would otherwise pass
  // through a second surface as large as itself.
  const bool plain =
      !SDL_ISPIXELFORMAT_INDEXED(surface->format->format) && !SDL_HasColorKey(surface);
  SDL_Surface* from =
      plain ? surface : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!from) return std::nullopt;
  Image image;
  image.width = from->w;
  image.height = from->h;
  image.pixels.resize(static_cast<size_t>(from->w) * static_cast<size_t>(from->h));
  const bool converted =
      SDL_LockSurface(from) == 0 &&
      SDL_ConvertPixels(from->w, from->h, from->format->format, from->pixels, from->pitch,
                        SDL_PIXELFORMAT_RGBA32, image.pixels.data(), from->w * 4) == 0;
  if (SDL_MUSTLOCK(from)) SDL_UnlockSurface(from);
  if (from != surface) SDL_FreeSurface(from);
  if (!converted) return std::nullopt;
  return image;
}

}  // namespace pw::sdl
