#pragma once

// Eight numbers in one register, for processors with AVX2; the functions are those of Lanes.h.
//
// The build itself assumes only SSE2. Code that uses these types stands between VELTRINOX_BEGIN_AVX2 and
// VELTRINOX_END_AVX2 and is called only if hasEightLanes(). Include every shared header before such a region: an inline
// function first seen inside it would be compiled for AVX2, and the linker might hand that copy to everyone.

#include "engine/dsp/Lanes.h"

#include <immintrin.h>

#ifdef __clang__
#define VELTRINOX_BEGIN_AVX2 _Pragma("clang attribute push(__attribute__((target(\"avx2\"))), apply_to = function)")
#define VELTRINOX_END_AVX2 _Pragma("clang attribute pop")
#else
#define VELTRINOX_BEGIN_AVX2 _Pragma("GCC push_options") _Pragma("GCC target(\"avx2\")")
#define VELTRINOX_END_AVX2 _Pragma("GCC pop_options")
#endif

namespace engine {

inline bool hasEightLanes() {
    return __builtin_cpu_supports("avx2");
}

using Float8 = float __attribute__((vector_size(32)));
using Int8 = std::int32_t __attribute__((vector_size(32)));
using UInt8 = std::uint32_t __attribute__((vector_size(32)));

} // namespace engine

VELTRINOX_BEGIN_AVX2

namespace engine {

inline Float8 toFloat(Int8 v) {
    return __builtin_convertvector(v, Float8);
}

inline Int8 asSigned(UInt8 v) {
    return __builtin_convertvector(v, Int8);
}

inline Float8 min(Float8 a, Float8 b) {
    return _mm256_min_ps(a, b);
}

inline Float8 max(Float8 a, Float8 b) {
    return _mm256_max_ps(a, b);
}

inline Float8 abs(Float8 v) {
    return _mm256_andnot_ps(_mm256_set1_ps(-0.0f), v);
}

inline Float8 timesSignOf(Float8 sign, Float8 v) {
    return _mm256_xor_ps(v, _mm256_and_ps(sign, _mm256_set1_ps(-0.0f)));
}

// In halves: the gather instructions are slower than plain loads on most processors.
inline Float8 interpolate(const float* table, Int8 index, Float8 fraction) {
    return _mm256_set_m128(interpolate(table, __builtin_shufflevector(index, index, 4, 5, 6, 7),
                                       __builtin_shufflevector(fraction, fraction, 4, 5, 6, 7)),
                           interpolate(table, __builtin_shufflevector(index, index, 0, 1, 2, 3),
                                       __builtin_shufflevector(fraction, fraction, 0, 1, 2, 3)));
}

} // namespace engine

VELTRINOX_END_AVX2
