// SSE2, AVX2 and AVX-512 paths. Each pixel is split into two vectors of 16-bit pairs, [r, b]
// and [g, 255], so that two multiply-adds (pmaddwd) give one output channel of four (eight,
// sixteen) pixels in 32 bits, offset included. Saturating packs narrow that to 16 bits, where
// one pmulhw applies brightness to eight (sixteen) pixels at once; a last pack clamps to
// 0..255, exactly like the scalar path, and byte unpacks interleave the channels back into
// RGBA. The AVX-512 path does the same arithmetic with fewer steps (see there).

#include "platform/engine/kernel/colour_kernel_paths.hpp"

#ifdef PW_KERNEL_SSE2

#include <immintrin.h>

namespace pw::kernel::detail {

namespace {

/// Two int16 coefficients as one 32-bit lane: `low` multiplies the lane's low half.
int32_t Pair(int16_t low, int16_t high) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint16_t>(low)) |
                              (static_cast<uint32_t>(static_cast<uint16_t>(high)) << 16));
}

struct Coefficients {
  int32_t rb[3];  // per output row: coefficients of r and b
  int32_t go[3];  // per output row: coefficients of g and of the constant 255
};

Coefficients Split(const ColourTransform& t) {
  Coefficients c{};
  for (int i = 0; i < 3; ++i) {
    c.rb[i] = Pair(t.m[i][0], t.m[i][2]);
    c.go[i] = Pair(t.m[i][1], t.m[i][3]);
  }
  return c;
}

/// Index of the first pixel from which `dst` is `align`-byte aligned, if it can be.
size_t AlignedStart(const uint32_t* dst, size_t count, size_t align) {
  const auto addr = reinterpret_cast<uintptr_t>(dst);
  if (addr % sizeof(uint32_t) != 0) return count;
  const size_t skip = ((align - addr % align) % align) / sizeof(uint32_t);
  return skip < count ? skip : count;
}

// ---- SSE2 -------------------------------------------------------------------------------

struct Sse2Matrix {
  __m128i rb[3], go[3], gain;
};

/// One output channel of four pixels, in 1/8 steps.
inline __m128i Channel(__m128i lo, __m128i hi, __m128i rb, __m128i go) {
  const __m128i sum = _mm_add_epi32(_mm_madd_epi16(lo, rb), _mm_madd_epi16(hi, go));
  return _mm_srai_epi32(sum, 8);
}

/// Brightness on eight 16-bit channel values, rounded to whole steps.
inline __m128i Gain(__m128i v, __m128i gain) {
  const __m128i half_steps = _mm_mulhi_epi16(v, gain);
  return _mm_srai_epi16(_mm_add_epi16(half_steps, _mm_set1_epi16(1)), 1);
}

/// Eight pixels, a and b four each, through the matrix.
inline void Recolour8(__m128i a, __m128i b, const Sse2Matrix& m, __m128i& out_a, __m128i& out_b) {
  const __m128i even = _mm_set1_epi32(0x00FF00FF);
  const __m128i opaque = _mm_set1_epi32(static_cast<int32_t>(0xFF000000u));
  const __m128i lo_a = _mm_and_si128(a, even);
  const __m128i lo_b = _mm_and_si128(b, even);
  const __m128i hi_a = _mm_srli_epi16(_mm_or_si128(a, opaque), 8);
  const __m128i hi_b = _mm_srli_epi16(_mm_or_si128(b, opaque), 8);

  const auto row = [&](int i) {
    return Gain(_mm_packs_epi32(Channel(lo_a, hi_a, m.rb[i], m.go[i]),
                                Channel(lo_b, hi_b, m.rb[i], m.go[i])),
                m.gain);
  };
  const __m128i r = row(0), g = row(1), bl = row(2);
  const __m128i al = _mm_packs_epi32(_mm_srli_epi32(a, 24), _mm_srli_epi32(b, 24));

  const __m128i rg = _mm_packus_epi16(r, g);     // R0..7 G0..7
  const __m128i ba = _mm_packus_epi16(bl, al);   // B0..7 A0..7
  const __m128i rb = _mm_unpacklo_epi8(rg, ba);  // R0 B0 R1 B1 ...
  const __m128i ga = _mm_unpackhi_epi8(rg, ba);  // G0 A0 G1 A1 ...
  out_a = _mm_unpacklo_epi8(rb, ga);
  out_b = _mm_unpackhi_epi8(rb, ga);
}

}  // namespace

void RecolourSse2(const uint32_t* src, uint32_t* dst, size_t count, const ColourTransform& t) {
  const Coefficients c = Split(t);
  Sse2Matrix m;
  for (int i = 0; i < 3; ++i) {
    m.rb[i] = _mm_set1_epi32(c.rb[i]);
    m.go[i] = _mm_set1_epi32(c.go[i]);
  }
  m.gain = _mm_set1_epi16(t.gain);
  const bool stream = count * sizeof(uint32_t) >= kStreamBytes;
  size_t i = stream ? AlignedStart(dst, count, 16) : 0;
  RecolourScalar(src, dst, i, t);
  if (stream && i < count) {
    for (; i + 8 <= count; i += 8) {
      __m128i a, b;
      Recolour8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)),
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i + 4)), m, a, b);
      _mm_stream_si128(reinterpret_cast<__m128i*>(dst + i), a);
      _mm_stream_si128(reinterpret_cast<__m128i*>(dst + i + 4), b);
    }
    _mm_sfence();
  } else {
    for (; i + 8 <= count; i += 8) {
      __m128i a, b;
      Recolour8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)),
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i + 4)), m, a, b);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), a);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i + 4), b);
    }
  }
  RecolourScalar(src + i, dst + i, count - i, t);
}

#ifdef PW_KERNEL_X86

// ---- AVX2 -------------------------------------------------------------------------------
// The same steps on 256-bit vectors. Every step works within 128-bit lanes, so sixteen
// pixels come out in the order they went in.

namespace {

struct Avx2Matrix {
  __m256i rb[3], go[3], gain;
};

__attribute__((target("avx2"))) inline __m256i Channel(__m256i lo, __m256i hi, __m256i rb,
                                                       __m256i go) {
  const __m256i sum = _mm256_add_epi32(_mm256_madd_epi16(lo, rb), _mm256_madd_epi16(hi, go));
  return _mm256_srai_epi32(sum, 8);
}

__attribute__((target("avx2"))) inline __m256i Gain(__m256i v, __m256i gain) {
  const __m256i half_steps = _mm256_mulhi_epi16(v, gain);
  return _mm256_srai_epi16(_mm256_add_epi16(half_steps, _mm256_set1_epi16(1)), 1);
}

__attribute__((target("avx2"))) inline void Recolour16(__m256i a, __m256i b, const Avx2Matrix& m,
                                                       __m256i& out_a, __m256i& out_b) {
  const __m256i even = _mm256_set1_epi32(0x00FF00FF);
  const __m256i opaque = _mm256_set1_epi32(static_cast<int32_t>(0xFF000000u));
  const __m256i lo_a = _mm256_and_si256(a, even);
  const __m256i lo_b = _mm256_and_si256(b, even);
  const __m256i hi_a = _mm256_srli_epi16(_mm256_or_si256(a, opaque), 8);
  const __m256i hi_b = _mm256_srli_epi16(_mm256_or_si256(b, opaque), 8);

  const auto row = [&](int i) __attribute__((target("avx2"))) {
    return Gain(_mm256_packs_epi32(Channel(lo_a, hi_a, m.rb[i], m.go[i]),
                                   Channel(lo_b, hi_b, m.rb[i], m.go[i])),
                m.gain);
  };
  const __m256i r = row(0), g = row(1), bl = row(2);
  const __m256i al = _mm256_packs_epi32(_mm256_srli_epi32(a, 24), _mm256_srli_epi32(b, 24));

  const __m256i rg = _mm256_packus_epi16(r, g);
  const __m256i ba = _mm256_packus_epi16(bl, al);
  const __m256i rb = _mm256_unpacklo_epi8(rg, ba);
  const __m256i ga = _mm256_unpackhi_epi8(rg, ba);
  out_a = _mm256_unpacklo_epi8(rb, ga);
  out_b = _mm256_unpackhi_epi8(rb, ga);
}

}  // namespace

__attribute__((target("avx2"))) void RecolourAvx2(const uint32_t* src, uint32_t* dst, size_t count,
                                                  const ColourTransform& t) {
  const Coefficients c = Split(t);
  Avx2Matrix m;
  for (int i = 0; i < 3; ++i) {
    m.rb[i] = _mm256_set1_epi32(c.rb[i]);
    m.go[i] = _mm256_set1_epi32(c.go[i]);
  }
  m.gain = _mm256_set1_epi16(t.gain);
  const bool stream = count * sizeof(uint32_t) >= kStreamBytes;
  size_t i = stream ? AlignedStart(dst, count, 32) : 0;
  RecolourScalar(src, dst, i, t);
  if (stream && i < count) {
    for (; i + 16 <= count; i += 16) {
      __m256i a, b;
      Recolour16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i)),
                 _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i + 8)), m, a, b);
      _mm256_stream_si256(reinterpret_cast<__m256i*>(dst + i), a);
      _mm256_stream_si256(reinterpret_cast<__m256i*>(dst + i + 8), b);
    }
    _mm_sfence();
  } else {
    for (; i + 16 <= count; i += 16) {
      __m256i a, b;
      Recolour16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i)),
                 _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i + 8)), m, a, b);
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), a);
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i + 8), b);
    }
  }
  RecolourScalar(src + i, dst + i, count - i, t);
}

// ---- AVX-512 ----------------------------------------------------------------------------
// Thirty-two pixels a step, in two vectors of sixteen. The steps that cost the most in the
// narrower paths are folded away:
//   - the 32-bit channel sums of both vectors are narrowed to 16 bits by one byte permute
//     (vpermt2b) that takes bits 8..23 of each sum, which is the shift by 8, and puts the
//     thirty-two pixels in order. That is exact when no sum can leave the 16-bit range after
//     the shift; for a matrix where one could (only extreme parameters), the sums are first
//     clamped to that range, which is what the saturating pack does;
//   - brightness: a negative channel ends as 0 whatever the gain, so the channel is clamped
//     at 0 first; then an unsigned high multiply and an average with 0 give
//     ((v * gain) >> 16 + 1) >> 1, the scalar path's rounding, in two steps;
//   - the channels go back into RGBA with one permute per sixteen pixels, and alpha is
//     blended in from the source untouched.
// It needs AVX-512 BW, VBMI (the byte permutes) and VNNI (the second multiply-add adds
// into the first).

// GCC 12's own AVX-512 header warns that the "undefined" vector it passes to its builtins is
// used uninitialised (it is not: every lane is written).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace {

#define PW_AVX512 __attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vnni")))

/// Whether some channel sum of `t`, shifted right by 8, can leave the int16 range.
bool CanSaturate(const ColourTransform& t) {
  for (const auto& row : t.m) {
    int64_t high = int64_t{row[3]} * 255, low = high;
    for (int j = 0; j < 3; ++j) (row[j] > 0 ? high : low) += int64_t{row[j]} * 255;
    if (low < int64_t{-32768} * 256 || high > int64_t{32767} * 256 + 255) return true;
  }
  return false;
}

/// Byte tables of the AVX-512 path.
struct Avx512Tables {
  alignas(64) uint8_t narrow[64];  // vpermt2b: bits 8..23 of the 32 sums of two vectors
  alignas(64) uint8_t first[64];   // vpermt2b: pixels 0..15 from the packed channels
  alignas(64) uint8_t second[64];  //           pixels 16..31
  Avx512Tables() {
    for (int w = 0; w < 32; ++w) {
      narrow[2 * w] = static_cast<uint8_t>(4 * w + 1);
      narrow[2 * w + 1] = static_cast<uint8_t>(4 * w + 2);
    }
    // packus(R, G) holds, in each 128-bit lane L, the bytes R[8L..8L+7] then G[8L..8L+7];
    // packus(B, B) holds B[8L..8L+7] twice. Alpha bytes are blended in afterwards.
    for (int p = 0; p < 32; ++p) {
      uint8_t* out = p < 16 ? first + 4 * p : second + 4 * (p - 16);
      const int lane = p / 8, at = p % 8;
      out[0] = static_cast<uint8_t>(16 * lane + at);
      out[1] = static_cast<uint8_t>(16 * lane + 8 + at);
      out[2] = static_cast<uint8_t>(64 + 16 * lane + at);
      out[3] = 0;
    }
  }
};

template <bool kClamp, bool kStream>
PW_AVX512 void RecolourAvx512Loop(const uint32_t* src, uint32_t* dst, size_t count,
                                  const ColourTransform& t) {
  static const Avx512Tables tables;
  const Coefficients c = Split(t);
  __m512i rb[3], go[3];
  for (int i = 0; i < 3; ++i) {
    rb[i] = _mm512_set1_epi32(c.rb[i]);
    go[i] = _mm512_set1_epi32(c.go[i]);
  }
  const __m512i gain = _mm512_set1_epi16(t.gain);
  const __m512i zero = _mm512_setzero_si512();
  const __m512i even = _mm512_set1_epi32(0x00FF00FF);
  const __m512i low = _mm512_set1_epi32(0xFF);
  const __m512i opaque = _mm512_set1_epi32(0x00FF0000);  // the 255 beside g
  const __m512i lowest = _mm512_set1_epi32(-32768 * 256);
  const __m512i highest = _mm512_set1_epi32(32767 * 256 + 255);
  const __m512i narrow = _mm512_load_si512(tables.narrow);
  const __m512i first = _mm512_load_si512(tables.first);
  const __m512i second = _mm512_load_si512(tables.second);
  const __mmask64 alpha = 0x8888888888888888ull;
  for (size_t i = 0; i + 32 <= count; i += 32) {
    const __m512i a = _mm512_loadu_si512(src + i);
    const __m512i b = _mm512_loadu_si512(src + i + 16);
    const __m512i rb_a = _mm512_and_si512(a, even), rb_b = _mm512_and_si512(b, even);
    // (p >> 8 & 0xFF) | 0x00FF0000: [g, 255].
    const __m512i g_a = _mm512_ternarylogic_epi32(_mm512_srli_epi32(a, 8), low, opaque, 0xEA);
    const __m512i g_b = _mm512_ternarylogic_epi32(_mm512_srli_epi32(b, 8), low, opaque, 0xEA);
    const auto channel = [&](int row) PW_AVX512 {
      __m512i sa = _mm512_dpwssd_epi32(_mm512_madd_epi16(rb_a, rb[row]), g_a, go[row]);
      __m512i sb = _mm512_dpwssd_epi32(_mm512_madd_epi16(rb_b, rb[row]), g_b, go[row]);
      if constexpr (kClamp) {
        sa = _mm512_max_epi32(_mm512_min_epi32(sa, highest), lowest);
        sb = _mm512_max_epi32(_mm512_min_epi32(sb, highest), lowest);
      }
      const __m512i v = _mm512_max_epi16(_mm512_permutex2var_epi8(sa, narrow, sb), zero);
      return _mm512_avg_epu16(_mm512_mulhi_epu16(v, gain), zero);
    };
    const __m512i r = channel(0), g = channel(1), bl = channel(2);
    const __m512i rg = _mm512_packus_epi16(r, g), bb = _mm512_packus_epi16(bl, bl);
    const __m512i out_a = _mm512_mask_blend_epi8(alpha, _mm512_permutex2var_epi8(rg, first, bb), a);
    const __m512i out_b =
        _mm512_mask_blend_epi8(alpha, _mm512_permutex2var_epi8(rg, second, bb), b);
    if constexpr (kStream) {
      _mm512_stream_si512(reinterpret_cast<__m512i*>(dst + i), out_a);
      _mm512_stream_si512(reinterpret_cast<__m512i*>(dst + i + 16), out_b);
    } else {
      _mm512_storeu_si512(dst + i, out_a);
      _mm512_storeu_si512(dst + i + 16, out_b);
    }
  }
  if constexpr (kStream) _mm_sfence();
}

}  // namespace

void RecolourAvx512(const uint32_t* src, uint32_t* dst, size_t count, const ColourTransform& t) {
  // The unsigned brightness step needs the gain MakeTransform makes, never negative.
  if (t.gain < 0) return RecolourAvx2(src, dst, count, t);
  const bool stream = count * sizeof(uint32_t) >= kStreamBytes;
  size_t i = stream ? AlignedStart(dst, count, 64) : 0;
  RecolourScalar(src, dst, i, t);
  const size_t body = (count - i) / 32 * 32;
  const bool clamp = CanSaturate(t);
  using Loop = void (*)(const uint32_t*, uint32_t*, size_t, const ColourTransform&);
  const Loop loop =
      stream ? (clamp ? RecolourAvx512Loop<true, true> : RecolourAvx512Loop<false, true>)
             : (clamp ? RecolourAvx512Loop<true, false> : RecolourAvx512Loop<false, false>);
  loop(src + i, dst + i, body, t);
  i += body;
  RecolourScalar(src + i, dst + i, count - i, t);
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#endif  // PW_KERNEL_X86

}  // namespace pw::kernel::detail

#endif  // PW_KERNEL_SSE2
