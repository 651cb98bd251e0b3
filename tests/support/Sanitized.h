#pragma once

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VELTRINOX_SANITIZED 1
#else
#define VELTRINOX_SANITIZED 0
#endif

namespace test {

/// Sanitized code runs several times slower, so long sweeps take fewer points there.
inline constexpr bool kSanitized = VELTRINOX_SANITIZED;

} // namespace test
