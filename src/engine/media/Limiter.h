#pragma once
#include <cstdint>
#include <span>

namespace sf {

/// The last stage of the mix: a make-up gain for the headroom the channels were mixed with,
/// then a peak limiter that keeps every sample at or below `kCeiling` of full scale. It reacts
/// at once to a peak and lets go over about 60 ms, so a pile-up of sounds is turned down as a
/// whole instead of being clipped; below the ceiling it changes nothing but the gain.
class Limiter {
 public:
  static constexpr float kCeiling = 0.89f;  // -1 dBFS

  /// `makeUp`: the gain that undoes the channels' headroom (2 for channels mixed at half).
  explicit Limiter(float makeUp, int sampleRate);

  /// Processes 16-bit samples in place.
  void process(std::span<std::int16_t> samples);
  /// The gain the limiter applies now, 0..1 (1 when it is not limiting).
  [[nodiscard]] float gain() const { return gain_; }

 private:
  float makeUp_;
  float release_;  // per-sample step back towards 1
  float gain_ = 1.0f;
};

}  // namespace sf
