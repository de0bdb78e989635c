#pragma once
// Decoding authored pictures into straight RGBA8 pixels at the size they are shown: SVG
// rasterised by SDL2_image at that size, PNG and JPG decoded and scaled. Plus the pixel
// work the renderer does once per cached picture: alpha bounds for trimming, mirroring,
// scaling. Every function here is safe to call from several threads at once (after
// InitPictureDecoding on the main thread).

#include <optional>
#include <string>

#include "platform/engine/picture.hpp"

namespace pw::sdl {

/// Loads the image decoders; call once on the main thread before decoding.
void InitPictureDecoding();

/// Decodes the picture file `file` at exactly `width` x `height` pixels (both 0: its own
/// size). An SVG is rasterised at that size keeping its shape, then stretched by the last
/// pixel if needed, and it covers the whole box.
std::optional<Image> DecodePicture(const std::string& file, int width, int height,
                                   std::string* error = nullptr);

/// Rows y0..y1-1 of what DecodePicture(file, width, height) gives, made alone, so that the
/// rows of a large picture can be made on several threads; nothing when the picture cannot be
/// made in rows (not an SVG, or one drawn smaller and stretched to that size): then it is
/// decoded whole. The rows meet the next ones without a seam; where a shape's edge crosses
/// the pixels the coverage may differ from the whole picture's by a rounding.
std::optional<Image> DecodePictureRows(const std::string& file, int width, int height, int y0,
                                       int y1, std::string* error = nullptr);

struct AlphaBounds;

/// The pixels `window` (x1, y1 exclusive) of what DecodePicture(file, width, height) gives,
/// made alone, so that a picture far larger than the screen costs only what shows of it;
/// nothing when it cannot be made so (as DecodePictureRows).
std::optional<Image> DecodePictureWindow(const std::string& file, int width, int height,
                                         const AlphaBounds& window, std::string* error = nullptr);

/// Decodes only the part `part` (in the picture's own pixels; it is `naturalWidth` x
/// `naturalHeight` at its own size) at exactly `width` x `height` pixels. An SVG is
/// rasterised for that part alone, so a small visible piece of a large picture shown
/// large costs only its own pixels.
std::optional<Image> DecodePicturePart(const std::string& file, const AlphaBounds& part,
                                       int naturalWidth, int naturalHeight, int width, int height,
                                       std::string* error = nullptr);

/// The SVG text `svg` changed to show only `part` at `width` x `height` pixels, or nothing
/// when its root element's size cannot be read (plain numbers are needed).
std::optional<std::string> CropSvg(const std::string& svg, const AlphaBounds& part,
                                   int naturalWidth, int naturalHeight, int width, int height);

/// Bilinear scaling to `width` x `height`.
Image ScaleImage(const Image& src, int width, int height);

/// The pixels of `src` in columns x0..x1-1 and rows y0..y1-1, the rectangle first clamped to
/// the image; an empty rectangle gives one transparent pixel.
Image CropImage(const Image& src, int x0, int y0, int x1, int y1);

/// Mirrors in place.
void FlipImage(Image& image, bool flipX, bool flipY);

/// The smallest rectangle holding every pixel with alpha above zero (empty when the
/// picture is fully transparent), in the image's pixels.
struct AlphaBounds {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  ///< x1, y1 exclusive
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};
AlphaBounds FindAlphaBounds(const Image& image);

}  // namespace pw::sdl
