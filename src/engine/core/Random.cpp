/*
 * Draws pseudo-random numbers from two 64-bit words of state that the seed fills and next()
 * advances. Both ranges build on next() and redraw unusable values, so one ranged call may consume
 * several raw ones.
 */
#include "engine/core/Random.h"

#include <algorithm>

namespace sf {

namespace {
std::uint64_t splitmix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

void Random::setSeed(std::uint64_t seed) {
  // splitmix advances seed by reference, so the second call yields a different word.
  state_[0] = splitmix(seed);
  state_[1] = splitmix(seed);
}

// xorshift128+, upper 32 bits.
std::uint32_t Random::next() {
  std::uint64_t s1 = state_[0];
  const std::uint64_t s0 = state_[1];
  state_[0] = s0;
  s1 ^= s1 << 23;
  state_[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
  return static_cast<std::uint32_t>((state_[1] + s0) >> 32);
}

int Random::range(int a, int b) {
  if (b <= a) return a;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
  // Rejection keeps the draw uniform for spans that do not divide 2^32.
  const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
  // For a span of 10 the limit is 4294967290, so the top six raw values are redrawn.
  std::uint64_t v = next();
  while (v >= limit) v = next();
  return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(v % span));
}

float Random::range(float a, float b) {
  // k in [0, 2^24] inclusive, so both ends come up.
  constexpr std::uint32_t kSteps = 1u << 24;
  // The shift leaves 25 bits, 0 to 2^25 - 1, so nearly half the draws exceed kSteps and are
  // repeated.
  std::uint32_t k = next() >> 7;
  while (k > kSteps) k = next() >> 7;
  if (k == 0) return a;
  if (k == kSteps) return b;
  const float t = static_cast<float>(k) / static_cast<float>(kSteps);
  const float v = a + (b - a) * t;
  return std::clamp(v, std::min(a, b), std::max(a, b));
}

}  // namespace sf
