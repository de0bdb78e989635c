#pragma once
// Image files: PNG and JPG encoders for screenshots and the gallery, and a bounded decoder
// for the PNG and JPG files the game reads back (slot pictures, the album). PNGs go through libpng
// at fast settings (zlib level 1, the "Up" filter), so a photo leaves the main thread quickly; JPGs
// through SDL2_image.
//
// The encoders write atomically (temporary file, flush, rename), so a crash never
// leaves half an image, and they replace an existing file: callers that must keep old
// files choose a new name first.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/picture.hpp"
#include "platform/files/picture_file.hpp"

struct SDL_Surface;

namespace pw::sdl {

/// Writes `image` as a PNG file: RGB when every pixel is opaque, RGBA otherwise; either
/// reads back as the same pixels. On failure returns false and, when `error` is given,
/// says why.
bool WritePng(const Image& image, const std::string& path, std::string* error = nullptr);

/// Writes `image` as a JPG file (alpha dropped, quality 0 to 100).
bool WriteJpg(const Image& image, const std::string& path, std::string* error = nullptr,
              int quality = 90);

/// The PNG or JPG bytes of `image`, or nothing on failure.
std::optional<std::string> EncodePng(const Image& image, std::string* error = nullptr);
std::optional<std::string> EncodeJpg(const Image& image, std::string* error = nullptr,
                                     int quality = 90);

/// Decodes the bytes of a PNG or JPG picture into straight RGBA8 (`name` says in an error
/// whose bytes they were). A picture larger than `maxWidth` x `maxHeight` is refused from its
/// header, before any pixel is allocated.
std::optional<Image> DecodeImage(std::string_view bytes, const std::string& name,
                                 std::string* error, int maxWidth, int maxHeight);

/// Reads and decodes a PNG or JPG file as DecodeImage does; never a pipe or a device.
std::optional<Image> ReadImage(const std::string& path, std::string* error = nullptr,
                               int maxWidth = files::kMaxPictureSide,
                               int maxHeight = files::kMaxPictureSide);

/// The surface's pixels as straight RGBA8 (converted when the surface has another
/// format), or nothing when SDL cannot convert them. The surface stays the caller's.
std::optional<Image> ImageFromSurface(SDL_Surface* surface);

}  // namespace pw::sdl
