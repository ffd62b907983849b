#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/media/Sound.h"

// Small building blocks for the game's sounds: tones, filtered noise and envelopes, mixed into
// a float buffer at 44.1 kHz and finished into an sf::Sound.
namespace content::synth {

inline constexpr float kRate = static_cast<float>(sf::Sound::kSampleRate);

using Samples = std::vector<float>;

/// Silence of `seconds`.
[[nodiscard]] Samples silence(float seconds);

/// Deterministic white noise and draws (xorshift32), one generator per sound.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}
  /// A sample in [-1, 1].
  float next();
  /// A draw in [a, b].
  float range(float a, float b);

 private:
  std::uint32_t state_;
};

/// Attack (linear), hold, then an exponential decay with time constant `decay` seconds.
struct Env {
  float attack = 0.002f;
  float hold = 0.0f;
  float decay = 0.1f;
  [[nodiscard]] float at(float t) const;
};

/// A value gliding from `from` to `to` over a span (exponentially, so pitch sweeps sound even).
struct Glide {
  float from;
  float to;
  [[nodiscard]] float at(float fraction) const;
  static Glide fixed(float v) { return {v, v}; }
};

/// A sine at `start` seconds lasting `length`, pitch gliding along `pitch`, scaled by `env`.
/// `drive` above 0 rounds it towards a square (tanh) for a buzzier colour.
struct Tone {
  float start = 0.0f;
  float length = 0.1f;
  Glide pitch{440.0f, 440.0f};
  float amp = 1.0f;
  Env env;
  float drive = 0.0f;
  /// Vibrato: depth as a fraction of the pitch, at `vibratoRate` Hz.
  float vibrato = 0.0f;
  float vibratoRate = 6.0f;
};
void add(Samples& out, const Tone& tone);

/// Several partials of one base pitch (ratio, relative amplitude, own decay factor), for bells.
struct Partial {
  float ratio;
  float amp;
  float decayScale = 1.0f;
};
void addBell(Samples& out, float start, float length, float base, float amp, Env env,
             std::initializer_list<Partial> partials);

enum class Filter : std::uint8_t { Low, Band, High };

/// Noise through a state-variable filter whose cutoff glides over the span.
struct NoiseBurst {
  float start = 0.0f;
  float length = 0.1f;
  float amp = 1.0f;
  Env env;
  Filter filter = Filter::Low;
  Glide cutoff{2000.0f, 2000.0f};
  /// Resonance: 0.5 gentle .. 8 sharp.
  float q = 0.7f;
  /// Amplitude wobble: depth 0..1 at `wobbleRate` Hz (gurgles, squelches).
  float wobble = 0.0f;
  float wobbleRate = 20.0f;
};
void add(Samples& out, Noise& noise, const NoiseBurst& burst);

/// Removes DC, scales the peak to `peak` (below full scale), fades the ends so neither clicks,
/// and wraps the result as a sound named `name`.
[[nodiscard]] sf::Sound finish(std::string name, Samples samples, float peak);

}  // namespace content::synth
