#include "platform/sdl/picture_source.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/files/files.hpp"
#include "platform/sdl/image_io.hpp"

namespace pw::sdl {

namespace {

constexpr int kMaxSide = 8192;

bool IsSvg(const std::string& file) {
  if (file.size() < 4) return false;
  std::string ext = file.substr(file.size() - 4);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".svg";
}

SDL_Surface* Wrap(const Image& img) {
  return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(img.pixels.data()), img.width,
                                            img.height, 32, img.width * 4, SDL_PIXELFORMAT_RGBA32);
}

}  // namespace

void InitPictureDecoding() {
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

namespace {

struct Attribute {
  std::string name, value;
};

// The attributes of the element tag text[from, to) (after its name), or false when they
// are not plain name="value" pairs.
bool ReadAttributes(const std::string& text, size_t from, size_t to, std::vector<Attribute>& out) {
  size_t i = from;
  while (i < to) {
    while (i < to && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i >= to || text[i] == '/') break;
    size_t eq = text.find('=', i);
    if (eq == std::string::npos || eq >= to) return false;
    std::string name = text.substr(i, eq - i);
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.pop_back();
    size_t q = eq + 1;
    while (q < to && std::isspace(static_cast<unsigned char>(text[q]))) ++q;
    if (q >= to || (text[q] != '"' && text[q] != '\'')) return false;
    size_t close = text.find(text[q], q + 1);
    if (close == std::string::npos || close >= to) return false;
    out.push_back({name, text.substr(q + 1, close - q - 1)});
    i = close + 1;
  }
  return true;
}

// A length without units (or in px).
bool Number(std::string v, double& out) {
  if (v.size() > 2 && v.compare(v.size() - 2, 2, "px") == 0) v.resize(v.size() - 2);
  auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
  return ec == std::errc() && p == v.data() + v.size() && std::isfinite(out);
}

}  // namespace

namespace {

// The root element of an SVG text: where its tag lies, its attributes, its own size in
// pixels and its view box.
struct SvgRoot {
  size_t start = 0, end = 0;
  std::vector<Attribute> attrs;
  double w = -1, h = -1;
  double box[4] = {0, 0, -1, -1};
};

std::optional<SvgRoot> ReadRoot(const std::string& svg) {
  SvgRoot r;
  r.start = svg.find("<svg");
  if (r.start == std::string::npos) return std::nullopt;
  r.end = svg.find('>', r.start);
  if (r.end == std::string::npos) return std::nullopt;
  if (!ReadAttributes(svg, r.start + 4, r.end, r.attrs)) return std::nullopt;
  for (auto& a : r.attrs) {
    if (a.name == "width" && !Number(a.value, r.w)) return std::nullopt;
    if (a.name == "height" && !Number(a.value, r.h)) return std::nullopt;
    if (a.name == "viewBox") {
      std::string v = a.value;
      std::replace(v.begin(), v.end(), ',', ' ');
      if (std::sscanf(v.c_str(), "%lf %lf %lf %lf", &r.box[0], &r.box[1], &r.box[2], &r.box[3]) !=
          4)
        return std::nullopt;
    }
  }
  if (r.box[2] <= 0 || r.box[3] <= 0) {  // no view box: user units are pixels
    if (r.w <= 0 || r.h <= 0) return std::nullopt;
    r.box[0] = r.box[1] = 0, r.box[2] = r.w, r.box[3] = r.h;
  }
  if (r.w <= 0) r.w = r.box[2];
  if (r.h <= 0) r.h = r.box[3];
  return r;
}

// The SVG changed to show the rectangle x0, y0, x1, y1 of it (in its own pixels, fractions
// allowed; all of it when null) stretched to exactly `width` x `height` pixels.
std::string Refit(const std::string& svg, const SvgRoot& root, const double* part, int width,
                  int height) {
  const double* box = root.box;
  double ux = box[2] / root.w, uy = box[3] / root.h;  // user units per pixel
  double shown[4] = {box[0], box[1], box[2], box[3]};
  if (part) {
    shown[0] = box[0] + part[0] * ux;
    shown[1] = box[1] + part[1] * uy;
    shown[2] = (part[2] - part[0]) * ux;
    shown[3] = (part[3] - part[1]) * uy;
  }
  char tag[256];
  std::snprintf(tag, sizeof tag,
                " width=\"%d\" height=\"%d\" viewBox=\"%.6g %.6g %.6g %.6g\" "
                "preserveAspectRatio=\"none\"",
                width, height, shown[0], shown[1], shown[2], shown[3]);
  std::string out = svg.substr(0, root.start) + "<svg" + tag;
  for (auto& a : root.attrs)
    if (a.name != "width" && a.name != "height" && a.name != "viewBox" &&
        a.name != "preserveAspectRatio")
      out += " " + a.name + "=\"" + a.value + "\"";
  out += svg.substr(root.end);
  return out;
}

// Whether SDL_image, keeping the picture's shape, would draw it exactly `width` x `height`
// (the last row or column perhaps only partly covered).
bool FillsBox(const SvgRoot& root, int width, int height) {
  // As SDL_image works it out, in floats.
  const float w = static_cast<float>(root.w), h = static_cast<float>(root.h);
  const float s = std::min(static_cast<float>(width) / w, static_cast<float>(height) / h);
  return static_cast<int>(std::ceil(w * s)) == width &&
         static_cast<int>(std::ceil(h * s)) == height;
}

// Whether SDL_image, keeping the picture's shape, would draw it `width` x `height` with its
// last row or column only partly covered (the box's pixels are not quite its shape).
bool LeavesPartEdge(const SvgRoot& root, int width, int height) {
  const float w = static_cast<float>(root.w), h = static_cast<float>(root.h);
  const float s = std::min(static_cast<float>(width) / w, static_cast<float>(height) / h);
  return FillsBox(root, width, height) &&
         (w * s != static_cast<float>(width) || h * s != static_cast<float>(height));
}

// The pixels of what SDL_image made of `file` (the surface is freed), stretched to
// `width` x `height` when both are given and it came out another size.
std::optional<Image> PixelsOf(SDL_Surface* s, int width, int height, const std::string& file,
                              std::string* error) {
  if (!s) {
    if (error) *error = file + ": not a picture SDL_image can read (" + IMG_GetError() + ")";
    return std::nullopt;
  }
  auto img = ImageFromSurface(s);
  SDL_FreeSurface(s);
  if (!img) {
    if (error) *error = file + ": cannot convert the pixels";
    return std::nullopt;
  }
  if (width > 0 && height > 0 && (img->width != width || img->height != height))
    return ScaleImage(*img, width, height);
  return img;
}

// An SVG text rasterised at exactly `width` x `height`.
std::optional<Image> RasteriseSvg(const std::string& text, int width, int height,
                                  const std::string& file, std::string* error) {
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
  if (rw) SDL_RWclose(rw);
  return PixelsOf(s, width, height, file, error);
}

}  // namespace

std::optional<Image> DecodePicture(const std::string& file, int width, int height,
                                   std::string* error) {
  width = std::clamp(width, 0, kMaxSide);
  height = std::clamp(height, 0, kMaxSide);
  auto bytes = files::ReadAll(file);
  if (!bytes) {
    if (error) *error = file + ": cannot read the file";
    return std::nullopt;
  }
  // An SVG kept to its own shape would leave its last row or column partly covered in a
  // box whose pixels do not have that shape quite (a background at a window's height): it
  // is stretched to fill the box.
  const bool svg = IsSvg(file), sized = width > 0 && height > 0;
  std::optional<std::string> fitted;
  if (svg && sized)
    if (auto root = ReadRoot(*bytes); root && LeavesPartEdge(*root, width, height))
      fitted = Refit(*bytes, *root, nullptr, width, height);
  const std::string& text = fitted ? *fitted : *bytes;
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  if (!rw) {
    if (error) *error = file + ": " + SDL_GetError();
    return std::nullopt;
  }
  SDL_Surface* s = !svg    ? IMG_Load_RW(rw, 0)
                   : sized ? IMG_LoadSizedSVG_RW(rw, width, height)
                           : IMG_LoadTyped_RW(rw, 0, "SVG");
  SDL_RWclose(rw);
  return PixelsOf(s, width, height, file, error);
}

std::optional<Image> DecodePictureRows(const std::string& file, int width, int height, int y0,
                                       int y1, std::string* error) {
  return DecodePictureWindow(file, width, height, {0, y0, width, y1}, error);
}

std::optional<Image> DecodePictureWindow(const std::string& file, int width, int height,
                                         const AlphaBounds& window, std::string* error) {
  if (!IsSvg(file) || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
      window.x0 < 0 || window.y0 < 0 || window.x1 > width || window.y1 > height || window.empty())
    return std::nullopt;
  auto bytes = files::ReadAll(file);
  if (!bytes) {
    if (error) *error = file + ": cannot read the file";
    return std::nullopt;
  }
  auto root = ReadRoot(*bytes);
  // Drawn smaller and stretched: the pixels of the stretched picture are not the SVG's.
  if (!root || !FillsBox(*root, width, height)) return std::nullopt;
  // The window in the picture's own pixels.
  const double rect[4] = {window.x0 * root->w / width, window.y0 * root->h / height,
                          window.x1 * root->w / width, window.y1 * root->h / height};
  const int w = window.x1 - window.x0, h = window.y1 - window.y0;
  return RasteriseSvg(Refit(*bytes, *root, rect, w, h), w, h, file, error);
}

std::optional<std::string> CropSvg(const std::string& svg, const AlphaBounds& part,
                                   int naturalWidth, int naturalHeight, int width, int height) {
  if (part.empty() || width <= 0 || height <= 0) return std::nullopt;
  auto root = ReadRoot(svg);
  // The bounds were measured on the picture at this size; anything else is not this file.
  if (!root || std::fabs(root->w - naturalWidth) > 1 || std::fabs(root->h - naturalHeight) > 1)
    return std::nullopt;
  const double rect[4] = {static_cast<double>(part.x0), static_cast<double>(part.y0),
                          static_cast<double>(part.x1), static_cast<double>(part.y1)};
  return Refit(svg, *root, rect, width, height);
}

std::optional<Image> DecodePicturePart(const std::string& file, const AlphaBounds& part,
                                       int naturalWidth, int naturalHeight, int width, int height,
                                       std::string* error) {
  width = std::clamp(width, 1, kMaxSide);
  height = std::clamp(height, 1, kMaxSide);
  if (IsSvg(file)) {
    auto bytes = files::ReadAll(file);
    if (!bytes) {
      if (error) *error = file + ": cannot read the file";
      return std::nullopt;
    }
    if (auto cropped = CropSvg(*bytes, part, naturalWidth, naturalHeight, width, height)) {
      SDL_RWops* rw = SDL_RWFromConstMem(cropped->data(), static_cast<int>(cropped->size()));
      SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
      if (rw) SDL_RWclose(rw);
      if (s) {
        auto img = ImageFromSurface(s);
        SDL_FreeSurface(s);
        if (img && (img->width != width || img->height != height))
          return ScaleImage(*img, width, height);
        if (img) return img;
      }
    }
  }
  // Any other picture: decode it whole, cut the part out, scale it.
  auto whole = DecodePicture(file, naturalWidth, naturalHeight, error);
  if (!whole) return std::nullopt;
  return ScaleImage(CropImage(*whole, part.x0, part.y0, part.x1, part.y1), width, height);
}

Image CropImage(const Image& src, int x0, int y0, int x1, int y1) {
  x0 = std::clamp(x0, 0, src.width);
  x1 = std::clamp(x1, x0, src.width);
  y0 = std::clamp(y0, 0, src.height);
  y1 = std::clamp(y1, y0, src.height);
  Image cut;
  cut.width = std::max(1, x1 - x0);
  cut.height = std::max(1, y1 - y0);
  cut.pixels.assign(static_cast<size_t>(cut.width) * static_cast<size_t>(cut.height), 0);
  const auto stride = static_cast<size_t>(src.width);
  for (int y = y0; y < y1; ++y) {
    const uint32_t* from =
        src.pixels.data() + static_cast<size_t>(y) * stride + static_cast<size_t>(x0);
    std::copy(from, from + (x1 - x0),
              cut.pixels.data() + static_cast<size_t>(y - y0) * static_cast<size_t>(cut.width));
  }
  return cut;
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
