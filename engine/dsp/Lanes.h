#pragma once

// Four numbers in one register. These are the compiler's own vector types: +, -, *, /, shifts and bit operations work
// lane by lane, a plain number on one side stands for four of it, v[i] is one lane, and a comparison gives an Int4
// mask of all ones or all zeros. Intrinsics appear nowhere but here and in Lanes8.h.

#include <bit>
#include <cstdint>
#include <cstring>
#include <emmintrin.h>

namespace engine {

using Float4 = float __attribute__((vector_size(16)));
using Int4 = std::int32_t __attribute__((vector_size(16)));
using UInt4 = std::uint32_t __attribute__((vector_size(16)));

inline Float4 splat(float x) {
    return Float4{x, x, x, x};
}

inline Float4 load4(const float* from) {
    Float4 v;
    std::memcpy(&v, from, sizeof v);
    return v;
}

inline void store4(float* to, Float4 v) {
    std::memcpy(to, &v, sizeof v);
}

inline UInt4 load4(const std::uint32_t* from) {
    UInt4 v;
    std::memcpy(&v, from, sizeof v);
    return v;
}

inline void store4(std::uint32_t* to, UInt4 v) {
    std::memcpy(to, &v, sizeof v);
}

inline Float4 toFloat(Int4 v) {
    return __builtin_convertvector(v, Float4);
}

/// The same bits, read as signed.
inline Int4 asSigned(UInt4 v) {
    return std::bit_cast<Int4>(v);
}

/// Towards zero.
inline Int4 toInt(Float4 v) {
    return __builtin_convertvector(v, Int4);
}

inline Float4 select(Int4 mask, Float4 ifSet, Float4 ifClear) {
    return mask ? ifSet : ifClear;
}

inline Float4 min(Float4 a, Float4 b) {
    return _mm_min_ps(a, b);
}

inline Float4 max(Float4 a, Float4 b) {
    return _mm_max_ps(a, b);
}

inline Float4 clamp(Float4 v, float low, float high) {
    return min(max(v, splat(low)), splat(high));
}

inline Float4 abs(Float4 v) {
    return std::bit_cast<Float4>(std::bit_cast<Int4>(v) & 0x7FFFFFFF);
}

/// v, negated in the lanes where sign is negative.
inline Float4 timesSignOf(Float4 sign, Float4 v) {
    return std::bit_cast<Float4>(std::bit_cast<UInt4>(v) ^ (std::bit_cast<UInt4>(sign) & 0x80000000));
}

inline Float4 sqrt(Float4 v) {
    return _mm_sqrt_ps(v);
}

/// One bit for each lane, lane 0 lowest.
inline unsigned bitsOf(Int4 mask) {
    return static_cast<unsigned>(_mm_movemask_ps(std::bit_cast<Float4>(mask)));
}

inline bool any(Int4 mask) {
    return bitsOf(mask) != 0;
}

/// The lanes of v in another order.
template <int A, int B, int C, int D> Float4 shuffle(Float4 v) {
    return __builtin_shufflevector(v, v, A, B, C, D);
}

/// Four samples in a row as they were 1 or 2 samples ago, given the four that came before them.
template <int kSamples> Float4 delayed(Float4 earlier, Float4 now) {
    static_assert(kSamples == 1 || kSamples == 2);
    const Float4 byTwo = __builtin_shufflevector(earlier, now, 2, 3, 4, 5);
    return kSamples == 2 ? byTwo : __builtin_shufflevector(byTwo, now, 1, 2, 5, 6);
}

/// For each lane, the value `fraction` of the way from table[index] to the entry after it.
inline Float4 interpolate(const float* table, Int4 index, Float4 fraction) {
    const auto neighbours = [table](int at) { return _mm_castsi128_ps(_mm_loadu_si64(table + at)); };
    const Float4 low = _mm_unpacklo_ps(neighbours(index[0]), neighbours(index[1]));
    const Float4 high = _mm_unpacklo_ps(neighbours(index[2]), neighbours(index[3]));
    const Float4 first = _mm_movelh_ps(low, high);
    return first + (_mm_movehl_ps(high, low) - first) * fraction;
}

inline float sum(Float4 v) {
    const Float4 pairs = v + shuffle<2, 3, 0, 1>(v);
    return pairs[0] + pairs[1];
}

/// Tells the processor that this thread is in a short busy wait.
inline void spinPause() {
    _mm_pause();
}

/// While one lives, this thread treats denormal numbers as zero, so that dying tails never reach the slow path.
class FlushDenormals {
public:
    FlushDenormals() { _mm_setcsr(previous | kFlushToZero | kDenormalsAreZero); }
    ~FlushDenormals() { _mm_setcsr(previous); }
    FlushDenormals(const FlushDenormals&) = delete;
    FlushDenormals& operator=(const FlushDenormals&) = delete;

private:
    static constexpr unsigned kFlushToZero = 0x8000;
    static constexpr unsigned kDenormalsAreZero = 0x0040;
    unsigned previous = _mm_getcsr();
};

} // namespace engine
