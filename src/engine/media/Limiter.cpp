/*
 * Scales each sample, then lowers a shared gain at once when the result would pass the ceiling.
 */
#include "engine/media/Limiter.h"

#include <algorithm>
#include <cmath>

namespace sf {

namespace {
constexpr float kFull = 32767.0f;
constexpr float kReleaseSeconds = 0.06f;
}  // namespace

Limiter::Limiter(float makeUp, int sampleRate)
    : makeUp_(makeUp), release_(1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(sampleRate)))) {}

void Limiter::process(std::span<std::int16_t> samples) {
  for (std::int16_t& s : samples) {
    const float x = static_cast<float>(s) * makeUp_ / kFull;
    gain_ += (1.0f - gain_) * release_;
    const float level = std::abs(x) * gain_;
    // With make-up 2 a full-scale sample has |x| = 2, so the gain drops to 0.445 and that same
    // sample leaves at 0.89.
    if (level > kCeiling) gain_ = kCeiling / std::abs(x);
    s = static_cast<std::int16_t>(std::lrint(std::clamp(x * gain_, -kCeiling, kCeiling) * kFull));
  }
}

}  // namespace sf
