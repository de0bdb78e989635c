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
// Pictures without colour of their own (white, cream or grey art) cannot take a hue that
// way: turning or saturating grey leaves it grey. For them the caller passes `plain`, the
// luma of the picture's main colour (decided once per picture from its art, never per
// pixel, so the grey outlines and highlights of coloured pictures keep theirs), and
// saturation above the middle brings in the hue of the hue slider itself:
//
//   k = 2*s - 1 when s > 0.5, else 0     how much of the new colour
//   u = the pure colour of hue 360*h degrees (HSV saturation and value 1)
//   M = Contrast(2c) * ((1-k) * Saturate(min(2s, 1)) * HueRotate(h) + k * Tint)
//
// where Tint takes a pixel of luma y (weights as above) to (y / plain) * u, so that the
// picture's main colour becomes u itself at k = 1, its darker outlines darker shades of u
// and its highlights lighter ones. At s <= 0.5 this is exactly the transform of a coloured
// picture, so the neutral values stay the identity and a plain piece at or below the
// middle of the saturation slider looks as it always did. `plain` is clamped to 0.05..1;
// 0 (the default) means a picture with colour.
//
// No step clamps; the composed result is rounded, clamped to 0..255 once, and alpha passes
// through untouched, so a fully transparent pixel stays fully transparent.
//
// Out-of-range parameters (a save file may hold anything): NaN reads as the parameter's
// neutral value, everything else is clamped to 0..1 (so hue 1.5 is hue 1, no shift).
// The neutral values 0, 0.5, 0.5, 0.5 give the identity, which Recolour turns into a copy.
//
// Speed: Recolour runs on AVX-512 (with VBMI and VNNI) where the CPU has it, else AVX2, else
// SSE2, else a portable loop; all paths give the same bytes. Large buffers are written with
// streaming stores.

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
/// the mapping, the order and the handling of NaN and out-of-range values), for a picture
/// with colour of its own (`plain` 0) or without (`plain` its main colour's luma).
ColourTransform MakeTransform(float hue, float saturation, float brightness, float contrast,
                              float plain = 0);

/// The pure colour of a hue (0..1 of a turn): HSV saturation and value 1, as r, g, b 0..1.
std::array<double, 3> PureHue(double turns);

/// Applies `t` to `count` pixels. Pixels are RGBA8 in memory byte order R, G, B, A (SDL's
/// RGBA32, ABGR8888 on little-endian machines), straight alpha. `dst` may equal `src`
/// (in place); other overlaps are not allowed. The identity is a plain copy.
void Recolour(const uint32_t* src, uint32_t* dst, size_t count, const ColourTransform& t);

/// The code paths of Recolour; ActivePath() is the one it uses on this CPU.
enum class KernelPath { kScalar, kSse2, kAvx2, kAvx512 };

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
