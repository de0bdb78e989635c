#pragma once
// The code paths behind Recolour. Each applies the full arithmetic, identity included.

#include <cstddef>
#include <cstdint>

#include "platform/engine/kernel/colour_kernel.hpp"

namespace pw::kernel::detail {

/// Buffers at least this large are written with streaming stores: they would not stay in
/// the cache anyway, and skipping the read-for-ownership of the destination saves a third
/// of the memory traffic.
inline constexpr size_t kStreamBytes = size_t{2} << 20;

void RecolourScalar(const uint32_t* src, uint32_t* dst, size_t count, const ColourTransform& t);

#if defined(__x86_64__) || defined(__i386__)
#define PW_KERNEL_X86 1
#define PW_KERNEL_SSE2 1
void RecolourAvx2(const uint32_t* src, uint32_t* dst, size_t count, const ColourTransform& t);
void RecolourAvx512(const uint32_t* src, uint32_t* dst, size_t count, const ColourTransform& t);
#elif defined(__EMSCRIPTEN__) && defined(__wasm_simd128__) && defined(__SSE2__)
// wasm SIMD, through emscripten's translation of the SSE2 intrinsics.
#define PW_KERNEL_SSE2 1
#endif
#ifdef PW_KERNEL_SSE2
void RecolourSse2(const uint32_t* src, uint32_t* dst, size_t count, const ColourTransform& t);
#endif

}  // namespace pw::kernel::detail
