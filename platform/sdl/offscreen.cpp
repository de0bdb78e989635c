/*
 * Draws a list's picture commands into a CPU image in three stages. Each visible picture first
 * becomes a layer with its own pixel rectangle; threads then scale or decode, recolour and flip
 * the layers' images; last, the calling thread blends them in list order over a transparent
 * canvas. The threads share an atomic index and the layer vector, which must not change size while
 * they run.
 */
#include "platform/sdl/offscreen.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/engine/kernel/colour_kernel.hpp"
#include "platform/engine/threads.hpp"
#include "platform/sdl/picture_source.hpp"

namespace pw::sdl {

namespace {

// Straight-alpha "over" of one RGBA8 pixel onto another.
uint32_t Over(uint32_t dst, uint32_t src) {
  const uint32_t sa = src >> 24;
  if (sa == 255) return src;
  if (sa == 0) return dst;
  const uint32_t da = dst >> 24;
  // Colours are weighted by both alphas and divided by outA, which keeps the result straight.
  // White at alpha 128 over opaque black gives outA = 128*255 + 255*127 = 65025 and a channel of
  // 255*128*255 / 65025 = 128. The largest sum, 255*65025, still fits 32 bits.
  const uint32_t outA = sa * 255 + da * (255 - sa);  // scaled by 255
  if (outA == 0) return 0;
  uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    uint32_t s = (src >> shift) & 255, d = (dst >> shift) & 255;
    uint32_t c = (s * sa * 255 + d * da * (255 - sa)) / outA;
    out |= std::min<uint32_t>(c, 255) << shift;
  }
  return out | (std::min<uint32_t>((outA + 127) / 255, 255) << 24);
}

}  // namespace

std::optional<Image> ComposeOffscreen(const DrawList& list, const std::string& contentDir,
                                      Rect area, int width, int height, std::string* error) {
  if (width <= 0 || height <= 0 || area.w <= 0 || area.h <= 0) return std::nullopt;
  Image out;
  out.width = width;
  out.height = height;
  out.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  const float sx = static_cast<float>(width) / area.w;
  // World y runs up and rows run down. With area.y 0, area.h 100 and height 200, sy is 2, and a
  // rect at y 10 of height 20 starts at row (100 - 10 - 20) * 2 = 140.
  const float sy = static_cast<float>(height) / area.h;
  struct Layer {
    const DrawCmd* cmd;
    int x0, y0, w, h;
    std::optional<Image> image;
    std::string error;
  };
  std::vector<Layer> layers;
  for (const DrawCmd& cmd : list.cmds) {
    if (cmd.kind != DrawCmd::Kind::Picture || !cmd.picture) continue;
    // Pixel rectangle, y down from the area's top.
    Layer l{&cmd,
            static_cast<int>(std::lround((cmd.rect.x - area.x) * sx)),
            static_cast<int>(std::lround((area.y + area.h - cmd.rect.y - cmd.rect.h) * sy)),
            static_cast<int>(std::lround(cmd.rect.w * sx)),
            static_cast<int>(std::lround(cmd.rect.h * sy)),
            std::nullopt,
            {}};
    // A rectangle that rounds to nothing or misses the canvas is dropped before it costs a decode.
    if (l.w <= 0 || l.h <= 0 || l.x0 >= width || l.y0 >= height || l.x0 + l.w <= 0 ||
        l.y0 + l.h <= 0)
      continue;
    layers.push_back(std::move(l));
  }

  // Rasterising is nearly all of the cost and every layer is independent: the decoders
  // are safe on several threads, so the layers are shared out.
  std::atomic<size_t> next{0};
  auto work = [&] {
    // Each next++ gives an index to one thread alone, so a layer's image and error need no lock.
    for (size_t i = next++; i < layers.size(); i = next++) {
      Layer& l = layers[i];
      const DrawCmd& cmd = *l.cmd;
      if (const auto& runtime = cmd.picture->image())
        l.image = ScaleImage(*runtime, l.w, l.h);
      else
        l.image = DecodePicture(contentDir + "/" + cmd.picture->path(), l.w, l.h, &l.error);
      // The blend steps through rows by l.w, so an image of another size would be read at the
      // wrong places or past its end.
      if (!l.image || l.image->width != l.w || l.image->height != l.h) {
        l.image.reset();
        continue;
      }
      if (cmd.material) {
        const kernel::ColourTransform t = ColourTransformOf(cmd);
        if (!t.IsIdentity())
          kernel::Recolour(l.image->pixels.data(), l.image->pixels.data(), l.image->pixels.size(),
                           t);
      }
      FlipImage(*l.image, cmd.flipX, cmd.flipY);
    }
  };
  // A doll with nothing the game can draw has no layers: no helper at all, never "0 - 1".
  const size_t helpers =
      layers.size() > 1 ? std::min<size_t>(layers.size(), UsableThreads(8)) - 1 : 0;
  std::vector<std::thread> threads;
  for (size_t i = 0; i < helpers; ++i) threads.emplace_back(work);
  // The calling thread takes layers too, which is why helpers is one less than the threads wanted.
  work();
  for (std::thread& t : threads) t.join();

  // "Over" depends on order, so the blend waits for every join and runs on one thread.
  for (const Layer& l : layers) {
    if (!l.image) {
      // With several failures the last one in list order is reported.
      if (error && !l.error.empty()) *error = l.error;
      continue;
    }
    // Starting at -y0 skips the rows above the canvas: a layer at y0 = -5 begins with its row 5.
    for (int y = std::max(0, -l.y0); y < l.h && l.y0 + y < height; ++y) {
      const uint32_t* src = &l.image->pixels[static_cast<size_t>(y) * static_cast<size_t>(l.w)];
      uint32_t* dst = &out.pixels[static_cast<size_t>(l.y0 + y) * static_cast<size_t>(width)];
      for (int x = std::max(0, -l.x0); x < l.w && l.x0 + x < width; ++x)
        dst[l.x0 + x] = Over(dst[l.x0 + x], src[x]);
    }
  }
  return out;
}

}  // namespace pw::sdl
