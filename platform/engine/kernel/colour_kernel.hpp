#pragma once
// The colour material's look: what "_HueShift", "_Saturation", "_Brightness" and "_Contrast"
// do to a sprite's straight (not premultiplied) RGBA8 pixels.
//
// The four parameters compose into one per-pixel transform, an affine colour matrix and a
// brightness gain, built once per parameter set by MakeTransform and applied to a whole
// sprite in one pass by Recolour. It is the product of these steps, in this order (v is a
// channel on the 0..255 scale):
//
//   hue h         rotate hue by 360*h degrees with the luminance-keeping hue-rotate matrix of
//                 the filter-effects colour matrices; 1 is a full turn and gives exactly what
//                 0 gives.
//   saturation s  saturate by the factor 2*s against the luma weights 0.213, 0.715, 0.072:
//                 0 is grey (r = g = b), 0.5 unchanged, 1 twice as saturated.
//   contrast c    v' = 2*c * (v - 127.5) + 127.5: 0 is flat mid grey (128), 1 doubles the
//                 distance from mid grey.
//   brightness b  v' = 2*b * v: 0 is black, 1 twice as bright. It comes last so that it is
//                 monotone for every pixel: raising it never darkens a channel.
//
// No step clamps; the composed result is rounded, clamped to 0..255 once, and alpha passes
// through untouched, so a fully transparent pixel stays fully transparent.
//
// Out-of-range parameters (a save file may hold anything): NaN reads as the parameter's
// neutral value, everything else is clamped to 0..1 (so hue 1.5 is hue 1, no shift).
// The neutral values 0, 0.5, 0.5, 0.5 give the identity, which Recolour turns into a copy.
//
// Speed: Recolour runs on AVX2 where the CPU has it, else SSE2, else a portable loop; all
// paths give the same bytes. Large buffers are written with streaming stores.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pw::kernel {

/// The fixed-point form of the composed matrix: a 3x4 matrix `m` for hue, saturation and
/// contrast, and a `gain` for brightness, kept apart so that brightness is monotone to the
/// last bit. For output channel c (rows R, G, B), in int32 arithmetic:
///   v  = (m[c][0]*r + m[c][1]*g + m[c][2]*b + m[c][3]*255) >> 8    (1/8 steps, int16-clamped)
///   c' = clamp((((v * gain) >> 16) + 1) >> 1, 0, 255)
/// The matrix is scaled by 2^kShift; its offset column is scaled by 255 as well so that it
/// fits in 16 bits and rides in the multiply-add with the colour channels. `gain` is the
/// brightness factor scaled by 2^14. Alpha is copied.
/// Build it with MakeTransform; it is a plain value, cheap to copy and compare (a renderer
/// caches one per material revision).
struct ColourTransform {
  static constexpr int kShift = 11;
  static constexpr int16_t kOne = 1 << kShift;
  static constexpr int16_t kUnitGain = 1 << 14;
  /// The offset column of a matrix without offset: half of the 8 bits the kernel drops.
  static constexpr int16_t kRound = 1;

  std::array<std::array<int16_t, 4>, 3> m{{
      {kOne, 0, 0, kRound},
      {0, kOne, 0, kRound},
      {0, 0, kOne, kRound},
  }};
  int16_t gain = kUnitGain;

  /// True when applying the transform changes no pixel (Recolour then copies).
  bool IsIdentity() const { return *this == ColourTransform{}; }
  bool operator==(const ColourTransform&) const = default;
};

/// The transform of the colour material's four parameters (see the top of this file for
/// the mapping, the order and the handling of NaN and out-of-range values).
ColourTransform MakeTransform(float hue, float saturation, float brightness, float contrast);

/// Applies `t` to `count` pixels. Pixels are RGBA8 in memory byte order R, G, B, A (SDL's
/// RGBA32, ABGR8888 on little-endian machines), straight alpha. `dst` may equal `src`
/// (in place); other overlaps are not allowed. The identity is a plain copy.
void Recolour(const uint32_t* src, uint32_t* dst, size_t count, const ColourTransform& t);

/// The code paths of Recolour; ActivePath() is the one it uses on this CPU.
enum class KernelPath { kScalar, kSse2, kAvx2 };

/// The paths this CPU can run, kScalar first and the fastest last.
const std::vector<KernelPath>& AvailablePaths();
KernelPath ActivePath();
const char* PathName(KernelPath path);

/// Applies `t` through one given path, always through the arithmetic (no shortcut for the
/// identity), for tests and benchmarks. Returns false, writing nothing, when the CPU cannot
/// run that path.
bool RecolourWith(KernelPath path, const uint32_t* src, uint32_t* dst, size_t count,
                  const ColourTransform& t);

}  // namespace pw::kernel
