#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

// Arithmetic on values that may come from an edited or damaged save: sums saturate at the
// int32 limits instead of overflowing.

namespace game {

/// a + b, held at the int32 limits.
[[nodiscard]] constexpr std::int32_t saturatingAdd(std::int32_t a, std::int32_t b) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(sum);
}
/// a - b, held at the int32 limits.
[[nodiscard]] constexpr std::int32_t saturatingSub(std::int32_t a, std::int32_t b) {
  return saturatingAdd(a,
                       b == std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::max() : -b);
}

}  // namespace game
