/*
 * Feeds generated 16-bit signals through sf::Limiter and checks the level that comes out. The
 * limiter works in place and carries its gain from one process() call to the next, which the tests
 * use to follow a loud passage with a quiet one. All of them use a make-up gain of 2, so an input
 * amplitude above half the ceiling has to be turned down.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/media/Limiter.h"

namespace {

constexpr int kRate = 44100;
constexpr float kFull = 32767.0f;

// An amplitude of 1 peaks at 32767, so values up to 1 fit in 16 bits.
std::vector<std::int16_t> sine(float amplitude, float seconds, float hz = 440.0f) {
  std::vector<std::int16_t> s(static_cast<std::size_t>(seconds * kRate));
  for (std::size_t i = 0; i < s.size(); ++i) {
    s[i] = static_cast<std::int16_t>(
        std::lrint(amplitude * kFull * std::sin(6.2831853f * hz * static_cast<float>(i) / kRate)));
  }
  return s;
}

// Starting at a later index leaves out the stretch in which the gain is still moving.
float peak(const std::vector<std::int16_t>& s, std::size_t from = 0) {
  float p = 0.0f;
  for (std::size_t i = from; i < s.size(); ++i) p = std::max(p, std::abs(static_cast<float>(s[i])) / kFull);
  return p;
}

TEST(Limiter, BelowTheCeilingOnlyTheMakeUpGainApplies) {
  sf::Limiter limiter(2.0f, kRate);
  const std::vector<std::int16_t> in = sine(0.2f, 0.1f);
  std::vector<std::int16_t> out = in;
  limiter.process(out);
  // 0.2 doubled is 0.4, under the ceiling. The tolerance of 1 covers rounding to whole samples,
  // and ASSERT stops at the first of 4410 samples that differs.
  for (std::size_t i = 0; i < in.size(); ++i) ASSERT_NEAR(out[i], 2 * in[i], 1) << i;
  // The make-up gain is not part of gain(), which reads 1 while nothing is being turned down.
  EXPECT_FLOAT_EQ(limiter.gain(), 1.0f);
}

TEST(Limiter, APileUpStaysBelowTheCeilingAndTheGainComesBackAfterIt) {
  struct Case {
    const char* name;
    float amplitude;  // before the make-up gain of 2
  };
  for (const Case c : {Case{"just over", 0.5f}, Case{"twice over", 1.0f}}) {
    SCOPED_TRACE(c.name);
    sf::Limiter limiter(2.0f, kRate);
    std::vector<std::int16_t> loud = sine(c.amplitude, 0.2f);
    limiter.process(loud);
    // The extra 1 / kFull is one sample step, allowed for rounding.
    EXPECT_LE(peak(loud), sf::Limiter::kCeiling + 1.0f / kFull);
    EXPECT_GT(peak(loud, loud.size() / 2), 0.8f) << "turned down, not to silence";
    std::vector<std::int16_t> quiet = sine(0.1f, 0.5f);
    // The same limiter is used again, so it starts this passage with the gain still lowered by the
    // loud one.
    limiter.process(quiet);
    EXPECT_GT(limiter.gain(), 0.99f) << "lets go within half a second";
    // Measured over the second half, once the gain has recovered: 0.1 times the make-up gain of 2.
    EXPECT_NEAR(peak(quiet, quiet.size() / 2), 0.2f, 0.01f);
  }
}

TEST(Limiter, NoMixOfSamplesReachesFullScale) {
  sf::Limiter limiter(2.0f, kRate);
  std::vector<std::int16_t> s(kRate);
  std::srand(7);
  // Covers the whole 16-bit range, -32768 to 32767, with a fixed seed so that each run sees the
  // same sequence. Doubled, the largest values would no longer fit in 16 bits unless the limiter
  // acted on them.
  for (auto& v : s) v = static_cast<std::int16_t>(std::rand() % 65536 - 32768);
  limiter.process(s);
  EXPECT_LE(peak(s), sf::Limiter::kCeiling + 1.0f / kFull);
}

}  // namespace
