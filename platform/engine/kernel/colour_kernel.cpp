/*
 * Turns colour parameters into a fixed-point transform and applies it to runs of RGBA8 pixels.
 * MakeTransform multiplies small affine matrices in double precision and rounds only the final
 * product to 16 bits, so rounding errors do not build up from step to step. Recolour runs that
 * transform through a function pointer, picked on its first non-identity call from the list of
 * paths the CPU supports; RecolourWith checks a requested path against the same list. A change to
 * the arithmetic in RecolourScalar has to be made in the vector paths too, or their bytes stop
 * matching.
 */
#include "platform/engine/kernel/colour_kernel.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "platform/engine/kernel/colour_kernel_paths.hpp"

namespace pw::kernel {

namespace {

using Matrix = std::array<std::array<double, 4>, 3>;  // columns r, g, b, offset (0..255)

Matrix Identity() {
  return {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}};
}

/// a * b as affine maps: apply b first, then a.
Matrix Compose(const Matrix& a, const Matrix& b) {
  Matrix out{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 4; ++j) {
      // The offset column acts as if a fourth row 0, 0, 0, 1 existed: b's offset goes through a's
      // linear part, then a's own offset is added.
      double v = j == 3 ? a[i][3] : 0.0;
      for (int k = 0; k < 3; ++k) v += a[i][k] * b[k][j];
      out[i][j] = v;
    }
  }
  return out;
}

float Sanitize(float v, float neutral) {
  // This test has to come first: comparisons with NaN are false, so clamp would hand it back
  // unchanged.
  if (std::isnan(v)) return neutral;
  return std::clamp(v, 0.f, 1.f);
}

Matrix HueRotate(double turns) {
  // A full turn is the identity exactly, not a matrix that rounds to nearly it.
  if (turns <= 0.0 || turns >= 1.0) return Identity();
  const double angle = 2.0 * std::numbers::pi * turns;
  const double c = std::cos(angle), s = std::sin(angle);
  // The linear entries of each row sum to 1 for any angle, which keeps greys fixed.
  return {{
      {0.213 + c * 0.787 - s * 0.213, 0.715 - c * 0.715 - s * 0.715, 0.072 - c * 0.072 + s * 0.928,
       0},
      {0.213 - c * 0.213 + s * 0.143, 0.715 + c * 0.285 + s * 0.140, 0.072 - c * 0.072 - s * 0.283,
       0},
      {0.213 - c * 0.213 - s * 0.787, 0.715 - c * 0.715 + s * 0.715, 0.072 + c * 0.928 + s * 0.072,
       0},
  }};
}

Matrix Saturate(double k) {
  return {{
      {0.213 + 0.787 * k, 0.715 - 0.715 * k, 0.072 - 0.072 * k, 0},
      {0.213 - 0.213 * k, 0.715 + 0.285 * k, 0.072 - 0.072 * k, 0},
      {0.213 - 0.213 * k, 0.715 - 0.715 * k, 0.072 + 0.928 * k, 0},
  }};
}

Matrix Contrast(double k) {
  const double o = 127.5 * (1.0 - k);
  return {{{k, 0, 0, o}, {0, k, 0, o}, {0, 0, k, o}}};
}

// (y / plain) * u for a pixel of luma y.
Matrix Tint(const std::array<double, 3>& u, double plain) {
  constexpr double kLuma[3] = {0.213, 0.715, 0.072};
  Matrix m{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) m[i][j] = u[i] * kLuma[j] / plain;
  return m;
}

Matrix Mix(const Matrix& a, const Matrix& b, double k) {
  Matrix m{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) m[i][j] = (1 - k) * a[i][j] + k * b[i][j];
  return m;
}

// Saturates instead of wrapping; the caller has already rounded.
int16_t ToFixed(double v) {
  return static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0));
}

}  // namespace

// Splits the turn into six sectors, with f the position inside one: 0.25 gives h = 1.5, sector 1,
// f = 0.5 and so {0.5, 1, 0}. `turns` must be finite. The `% 6` covers a tiny negative input whose
// fractional part rounds up to 1.
std::array<double, 3> PureHue(double turns) {
  const double h = (turns - std::floor(turns)) * 6;
  const double f = h - std::floor(h);
  switch (static_cast<int>(h) % 6) {
    case 0:
      return {1, f, 0};
    case 1:
      return {1 - f, 1, 0};
    case 2:
      return {0, 1, f};
    case 3:
      return {0, 1 - f, 1};
    case 4:
      return {f, 0, 1};
    default:
      return {1, 0, 1 - f};
  }
}

ColourTransform MakeTransform(float hue, float saturation, float brightness, float contrast,
                              float plain) {
  const double h = Sanitize(hue, 0.f);
  const double s = Sanitize(saturation, 0.5f);
  const double b = Sanitize(brightness, 0.5f);
  const double c = Sanitize(contrast, 0.5f);

  // A plain picture is never saturated past its art: above the middle it takes the new colour.
  const bool isPlain = plain > 0;
  Matrix turned = Compose(Saturate(isPlain ? std::min(2 * s, 1.0) : 2 * s), HueRotate(h));
  // The blend starts at weight 0 where the saturation cap sets in, so there is no jump at the
  // middle. At s = 0.75 the two matrices count half each.
  if (isPlain && s > 0.5) {
    const double luma = std::clamp(static_cast<double>(plain), 0.05, 1.0);
    turned = Mix(turned, Tint(PureHue(h), luma), 2 * s - 1);
  }
  const Matrix m = Compose(Contrast(2 * c), turned);

  ColourTransform t;
  const double one = ColourTransform::kOne;
  // For contrast 0 the offset 127.5 is stored as 1025, and the kernel's 1025 * 255 >> 8 gives
  // 1020, which is 127.5 in eighths. Offset 0 is stored as 1, equal to kRound, which IsIdentity
  // needs to recognise neutral parameters.
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) t.m[i][j] = ToFixed(std::round(m[i][j] * one));
    // The kernel multiplies the offset column by 255 and drops 8 bits after the sum: the
    // extra 128 makes that drop round rather than truncate.
    t.m[i][3] = ToFixed(std::round((m[i][3] * one + 128) / 255.0));
  }
  // Full brightness would be 32768, one more than int16_t holds, so it is stored as 32767.
  t.gain = ToFixed(std::round(2 * b * ColourTransform::kUnitGain));
  return t;
}

namespace detail {

void RecolourScalar(const uint32_t* src, uint32_t* dst, size_t count, const ColourTransform& t) {
  const int32_t gain = t.gain;
  const auto channel = [&t, gain](int row, int32_t r, int32_t g, int32_t b) -> uint8_t {
    const auto& m = t.m[row];
    // The same steps, saturations included, as the vector paths take.
    int32_t v = (m[0] * r + m[1] * g + m[2] * b + m[3] * 255) >> 8;
    // Keeping v in 16 bits also keeps the product with gain inside int32.
    v = std::clamp(v, -32768, 32767);
    // Eighths become halves at unit gain, and the added 1 rounds the last shift. An unchanged 200
    // runs 409855 >> 8 = 1600, then 400 + 1, then 401 >> 1 = 200.
    v = ((v * gain) >> 16) + 1;
    return static_cast<uint8_t>(std::clamp(v >> 1, 0, 255));
  };
  for (size_t i = 0; i < count; ++i) {
    uint8_t p[4];
    std::memcpy(p, src + i, 4);
    // All three inputs are saved before p is overwritten, since every output row needs the
    // original values.
    const int32_t r = p[0], g = p[1], b = p[2];
    p[0] = channel(0, r, g, b);
    p[1] = channel(1, r, g, b);
    p[2] = channel(2, r, g, b);
    std::memcpy(dst + i, p, 4);
  }
}

}  // namespace detail

namespace {

using PathFn = void (*)(const uint32_t*, uint32_t*, size_t, const ColourTransform&);

PathFn FunctionOf(KernelPath path) {
  switch (path) {
#ifdef PW_KERNEL_SSE2
    case KernelPath::kSse2:
      return detail::RecolourSse2;
#endif
#ifdef PW_KERNEL_X86
    case KernelPath::kAvx2:
      return detail::RecolourAvx2;
    case KernelPath::kAvx512:
      return detail::RecolourAvx512;
#endif
    default:
      return detail::RecolourScalar;
  }
}

std::vector<KernelPath> DetectPaths() {
  // Order matters: ActivePath takes the last entry, and the scalar entry keeps the list from being
  // empty.
  std::vector<KernelPath> paths{KernelPath::kScalar};
#ifdef PW_KERNEL_X86
  __builtin_cpu_init();
  if (__builtin_cpu_supports("sse2")) paths.push_back(KernelPath::kSse2);
  if (__builtin_cpu_supports("avx2")) paths.push_back(KernelPath::kAvx2);
  if (__builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi") &&
      __builtin_cpu_supports("avx512vnni"))
    paths.push_back(KernelPath::kAvx512);
#elif defined(PW_KERNEL_SSE2)
  paths.push_back(KernelPath::kSse2);  // a wasm SIMD build runs only where the browser has it
#endif
  return paths;
}

}  // namespace

const std::vector<KernelPath>& AvailablePaths() {
  static const std::vector<KernelPath> paths = DetectPaths();
  return paths;
}

KernelPath ActivePath() {
  return AvailablePaths().back();
}

const char* PathName(KernelPath path) {
  switch (path) {
    case KernelPath::kScalar:
      return "scalar";
    case KernelPath::kSse2:
#ifdef __EMSCRIPTEN__
      return "wasm simd128 (sse2)";
#else
      return "sse2";
#endif
    case KernelPath::kAvx2:
      return "avx2";
    case KernelPath::kAvx512:
      return "avx512";
  }
  return "unknown";
}

void Recolour(const uint32_t* src, uint32_t* dst, size_t count, const ColourTransform& t) {
  if (t.IsIdentity()) {
    // memcpy must not be given overlapping buffers, so an in-place call skips it.
    if (src != dst && count > 0) std::memcpy(dst, src, count * sizeof(uint32_t));
    return;
  }
  static const PathFn active = FunctionOf(ActivePath());
  active(src, dst, count, t);
}

bool RecolourWith(KernelPath path, const uint32_t* src, uint32_t* dst, size_t count,
                  const ColourTransform& t) {
  const auto& paths = AvailablePaths();
  // Checked before the call because unsupported instructions would stop the process.
  if (std::find(paths.begin(), paths.end(), path) == paths.end()) return false;
  FunctionOf(path)(src, dst, count, t);
  return true;
}

}  // namespace pw::kernel
