#pragma once
#include <cstdint>

namespace sf {

/// The one seeded generator of a run. Its draws are defined here, not by the standard
/// distributions, so a seed gives the same sequence with every standard library.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { setSeed(seed); }

  void setSeed(std::uint64_t seed);
  /// Uniform integer in [a, b); returns a when b <= a.
  int range(int a, int b);
  /// Uniform float in [a, b], both bounds reachable; the bounds may come in either order.
  float range(float a, float b);
  /// Next raw 32-bit value.
  std::uint32_t next();

 private:
  std::uint64_t state_[2] = {};
};

}  // namespace sf
