// SSE2 and AVX2 paths. Each pixel is split into two vectors of 16-bit pairs, [r, b] and
// [g, 255], so that two multiply-adds (pmaddwd) give one output channel of four (eight)
// pixels in 32 bits, offset included. Saturating packs narrow that to 16 bits, where one
// pmulhw applies brightness to eight (sixteen) pixels at once; a last pack clamps to 0..255,
// exactly like the scalar path, and byte unpacks interleave the channels back into RGBA.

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

#endif  // PW_KERNEL_X86

}  // namespace pw::kernel::detail

#endif  // PW_KERNEL_SSE2
