/*
 * Synthesises sounds sample by sample in a float buffer. A caller starts with a silent buffer,
 * whose size fixes the total length, mixes tones, bells and noise bursts into it by addition, then
 * passes it on to be levelled and faded into a finished sound. Whatever reaches past the buffer's
 * end is cut off. Sums may exceed full scale on the way, since the last step sets the peak. Bursts
 * sharing a generator draw from it in turn, so their order changes the result.
 */
#include "content/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace content::synth {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

std::size_t index(float seconds) { return static_cast<std::size_t>(std::max(0.0f, seconds) * kRate); }

// Topology-preserving state-variable filter: stays stable while its cutoff moves.
class Svf {
 public:
  void tune(float cutoff, float q) {
    // The upper limit holds the angle below at 0.45 pi, short of pi / 2 where the tangent blows
    // up.
    const float fc = std::clamp(cutoff, 20.0f, kRate * 0.45f);
    const float g = std::tan(std::numbers::pi_v<float> * fc / kRate);
    k_ = 1.0f / std::max(q, 0.1f);
    a1_ = 1.0f / (1.0f + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
  }
  float step(float x, Filter mode) {
    const float v3 = x - ic2_;
    const float v1 = a1_ * ic1_ + a2_ * v3;
    const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    switch (mode) {
      case Filter::Low: return v2;
      case Filter::Band: return v1;
      case Filter::High: return x - k_ * v1 - v2;
    }
    return v2;
  }

 private:
  float k_ = 1.0f, a1_ = 0.0f, a2_ = 0.0f, a3_ = 0.0f;
  float ic1_ = 0.0f, ic2_ = 0.0f;
};

}  // namespace

Samples silence(float seconds) { return Samples(index(seconds), 0.0f); }

float Noise::next() {
  // These shifts never turn a non-zero state into zero; a zero state would stay zero for good,
  // hence the constructor's substitute seed.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

float Noise::range(float a, float b) { return a + (b - a) * (next() * 0.5f + 0.5f); }

float Env::at(float t) const {
  if (t < 0.0f) return 0.0f;
  if (t < attack) return t / attack;
  if (t < attack + hold) return 1.0f;
  // With the default envelope the level is down to e^-1, about 0.37, at t = 0.102. The floor on
  // `decay` avoids a division by zero.
  return std::exp(-(t - attack - hold) / std::max(decay, 1e-4f));
}

float Glide::at(float fraction) const {
  if (from == to) return from;
  // The ratio needs both ends above zero: 400 to 100 gives 200 halfway. Other ranges fall back to
  // a straight line.
  if (from > 0.0f && to > 0.0f) return from * std::pow(to / from, fraction);
  return from + (to - from) * fraction;
}

void add(Samples& out, const Tone& tone) {
  const std::size_t begin = index(tone.start);
  const std::size_t end = std::min(out.size(), begin + index(tone.length));
  double phase = 0.0;
  for (std::size_t i = begin; i < end; ++i) {
    const float t = static_cast<float>(i - begin) / kRate;
    float f = tone.pitch.at(t / tone.length);
    if (tone.vibrato > 0.0f) f *= 1.0f + tone.vibrato * std::sin(kTwoPi * tone.vibratoRate * t);
    // Summing the phase step by step keeps the wave continuous while the pitch moves; sin(2 pi f
    // t) would jump whenever `f` changed.
    phase += static_cast<double>(kTwoPi * f / kRate);
    float s = std::sin(static_cast<float>(phase));
    if (tone.drive > 0.0f) s = std::tanh(s * (1.0f + tone.drive)) / std::tanh(1.0f + tone.drive);
    out[i] += s * tone.amp * tone.env.at(t);
  }
}

void addBell(Samples& out, float start, float length, float base, float amp, Env env,
             std::initializer_list<Partial> partials) {
  for (const Partial& p : partials) {
    // A fresh copy per partial, so that one partial's decay factor doesn't carry over to the next.
    Env e = env;
    e.decay *= p.decayScale;
    add(out,
        Tone{.start = start, .length = length, .pitch = Glide::fixed(base * p.ratio), .amp = amp * p.amp, .env = e});
  }
}

void add(Samples& out, Noise& noise, const NoiseBurst& burst) {
  const std::size_t begin = index(burst.start);
  const std::size_t end = std::min(out.size(), begin + index(burst.length));
  Svf filter;
  filter.tune(burst.cutoff.from, burst.q);
  const bool moving = burst.cutoff.from != burst.cutoff.to;
  for (std::size_t i = begin; i < end; ++i) {
    const float t = static_cast<float>(i - begin) / kRate;
    if (moving && (i - begin) % 8 == 0) filter.tune(burst.cutoff.at(t / burst.length), burst.q);
    float a = burst.amp * burst.env.at(t);
    if (burst.wobble > 0.0f) a *= 1.0f - burst.wobble * (0.5f + 0.5f * std::sin(kTwoPi * burst.wobbleRate * t));
    out[i] += filter.step(noise.next(), burst.filter) * a;
  }
}

sf::Sound finish(std::string name, Samples samples, float peak) {
  // DC blocker: a pole just inside the unit circle keeps the low boom and drops the offset.
  float prevIn = 0.0f;
  float prevOut = 0.0f;
  for (float& s : samples) {
    const float y = s - prevIn + 0.998f * prevOut;
    prevIn = s;
    prevOut = y;
    s = y;
  }
  float top = 0.0f;
  // Measured after the DC blocker, which alters the peak. A silent buffer skips the gain and its
  // division by zero.
  for (float s : samples) top = std::max(top, std::abs(s));
  if (top > 0.0f) {
    const float gain = peak / top;
    for (float& s : samples) s *= gain;
  }
  const std::size_t n = samples.size();
  // Capping at half the length keeps the two fades from overlapping in a very short sound;
  // otherwise they take 66 and 264 samples at 44.1 kHz.
  const std::size_t in = std::min(n / 2, index(0.0015f));
  const std::size_t out = std::min(n / 2, index(0.006f));
  const auto fade = [](std::size_t i, std::size_t len) {
    return 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(len));
  };
  for (std::size_t i = 0; i < in; ++i) samples[i] *= fade(i, in);
  for (std::size_t i = 0; i < out; ++i) samples[n - 1 - i] *= fade(i, out);
  return sf::Sound::fromFloat(std::move(name), samples);
}

}  // namespace content::synth
