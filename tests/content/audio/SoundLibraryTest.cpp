/*
 * Checks the synthesized sounds by measuring their samples: length, loudness, clicks at the ends,
 * pitch and likeness to each other. Most tests read the shared library through a helper that
 * builds it first, while those on building and timing make a library of their own that starts
 * empty. Further tests cover lookup by name and by gun number. The last one sends each sound
 * through a WAV file and back and prints its figures for a listener.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "content/audio/SoundLibrary.h"
#include "content/audio/WavFile.h"

namespace sounds = content::sounds;
using content::SoundLibrary;

namespace {

constexpr float kFull = 32767.0f;

// The library's size is compared with the length of the table below, so a new sound fails the test
// until it has a line here.
struct Budget {
  std::string_view name;
  float maxSeconds;
};

// Every sound the game needs, each short enough for its moment.
constexpr Budget kBudgets[] = {
    {sounds::kPop, 0.08f},         {sounds::kShot, 0.25f},        {sounds::kFruitBurst, 0.4f},
    {sounds::kGlassBreak, 0.6f},   {sounds::kIceHit, 0.1f},       {sounds::kIceBreak, 0.5f},
    {sounds::kBombBlast, 2.0f},    {sounds::kBombDebris, 1.5f},   {sounds::kCoinDing, 0.6f},
    {sounds::kDiamondChime, 0.8f}, {sounds::kPiggyCrack, 0.6f},   {sounds::kCheer, 1.0f},
    {sounds::kCoinShower, 1.0f},   {sounds::kGunChange, 0.3f},    {sounds::kCoinTick, 0.05f},
    {sounds::kScifiShot, 0.3f},    {sounds::kScifiHit, 0.35f},    {sounds::kGoldShot, 0.4f},
    {sounds::kGoldHit, 0.45f},     {sounds::kPistolShot, 0.25f},  {sounds::kPistolHit, 0.2f},
    {sounds::kWaterShot, 0.3f},    {sounds::kWaterHit, 0.4f},     {sounds::kCandyShot, 0.25f},
    {sounds::kCandyHit, 0.35f},    {sounds::kButtonClick, 0.06f}, {sounds::kJuicePour, 1.0f},
    {sounds::kWinJingle, 1.4f},    {sounds::kFanfare, 1.5f},      {sounds::kDayMusic, 9.0f},
    {sounds::kNightMusic, 11.0f},
};

// The shared library with every sample built.
const SoundLibrary& built() {
  // Tests may run alone or in any order, so each asks for the build itself instead of relying on
  // an earlier one.
  SoundLibrary::shared().synthesize();
  return SoundLibrary::shared();
}

struct Stats {
  float peak = 0.0f;  // of full scale
  float rms = 0.0f;
  // Magnitudes of the first and last sample. A sound that starts or stops far from zero is heard
  // as a click.
  float first = 0.0f;
  float last = 0.0f;
};

Stats stats(const sf::Sound& sound) {
  Stats st;
  // Summed in double, since a float total over seconds of samples would start losing the small
  // squares.
  double sum = 0.0;
  const auto samples = sound.samples();
  for (std::int16_t v : samples) {
    const float x = static_cast<float>(v) / kFull;
    st.peak = std::max(st.peak, std::abs(x));
    sum += static_cast<double>(x) * x;
  }
  const auto n = samples.size();
  // An empty sound keeps all zeros, which avoids dividing by zero and still fails the loudness
  // checks.
  if (n == 0) return st;
  st.rms = static_cast<float>(std::sqrt(sum / static_cast<double>(n)));
  st.first = std::abs(static_cast<float>(samples[0]) / kFull);
  st.last = std::abs(static_cast<float>(samples[n - 1]) / kFull);
  return st;
}

// Normalised correlation of two sounds over their common length.
double correlation(const sf::Sound& a, const sf::Sound& b) {
  // Both sounds are compared from their first sample with no shift, and the tail of the longer one
  // is ignored.
  const auto n = std::min(a.samples().size(), b.samples().size());
  double ab = 0.0, aa = 0.0, bb = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const double x = a.samples()[i];
    const double y = b.samples()[i];
    ab += x * y;
    aa += x * x;
    bb += y * y;
  }
  // Dividing by both energies removes loudness: a copy at half volume still gives 1, an inverted
  // copy -1. A silent or empty sound would divide by zero and gives 0 instead.
  return aa > 0.0 && bb > 0.0 ? ab / std::sqrt(aa * bb) : 0.0;
}

}  // namespace

TEST(SoundLibrary, EverySoundIsThereAudibleWithinBudgetAndUnclipped) {
  const SoundLibrary& lib = built();
  EXPECT_EQ(lib.all().size(), std::size(kBudgets)) << "a sound without a budget here";
  for (const Budget& b : kBudgets) {
    SCOPED_TRACE(std::string(b.name));
    const auto sound = lib.find(b.name);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->name(), b.name);
    EXPECT_GT(sound->duration(), 0.02f);
    EXPECT_LE(sound->duration(), b.maxSeconds);
    const Stats st = stats(*sound);
    // 0.02 of full scale is about -34 dBFS.
    EXPECT_GT(st.rms, 0.02f) << "too quiet to hear";
    EXPECT_GT(st.peak, 0.15f);
    EXPECT_LT(st.peak, 0.9f) << "no headroom";
    EXPECT_LT(st.first, 0.01f) << "clicks in";
    EXPECT_LT(st.last, 0.01f) << "clicks out";
  }
}

TEST(SoundLibrary, PopIsASweepFromSixHundredDownToTwoHundredHertz) {
  const auto pop = built().find(sounds::kPop);
  ASSERT_NE(pop, nullptr);
  EXPECT_NEAR(pop->duration(), 0.08f, 0.001f);
  // Zero crossings give the pitch: about 600 Hz in the first quarter, about 200 Hz by the end.
  const auto s = pop->samples();
  const auto crossings = [&](std::size_t from, std::size_t to) {
    int n = 0;
    // Counts sign changes. A wave crosses zero twice per cycle, so half the count over the slice's
    // seconds is its frequency: 24 crossings in 0.02 s give 600 Hz.
    for (std::size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
    return static_cast<float>(n) / 2.0f / (static_cast<float>(to - from) / sf::Sound::kSampleRate);
  };
  const std::size_t q = s.size() / 4;
  // The pitch falls throughout, so a quarter's average lies below its start and above its end: 530
  // rather than 600 here, 225 rather than 200 in the last. One crossing more or less in 0.02 s
  // shifts the result by 25 Hz, hence the wide tolerances.
  EXPECT_NEAR(crossings(0, q), 530.0f, 80.0f);
  EXPECT_NEAR(crossings(3 * q, s.size()), 225.0f, 50.0f);
}

TEST(SoundLibrary, NoTwoSoundsAreAlike) {
  const auto all = built().all();
  std::set<std::string> names;
  for (const auto& s : all) names.insert(s->name());
  // The set drops repeated names, so equal sizes mean that each name is unique.
  EXPECT_EQ(names.size(), all.size());
  for (std::size_t i = 0; i < all.size(); ++i) {
    // Starting at i + 1 takes each pair once and skips comparing a sound with itself; 31 sounds
    // make 465 pairs.
    for (std::size_t j = i + 1; j < all.size(); ++j) {
      SCOPED_TRACE(all[i]->name() + " / " + all[j]->name());
      EXPECT_NE(all[i]->id(), all[j]->id());
      // The absolute value also catches a sound that is another one turned upside down.
      EXPECT_LT(std::abs(correlation(*all[i], *all[j])), 0.9);
    }
  }
}

TEST(SoundLibrary, NothingIsBuiltUntilAskedAndTheWorkerBuildsTheSameSamples) {
  // A library of its own, as the shared one may already have been built by another test.
  SoundLibrary again;
  EXPECT_FALSE(again.ready());
  for (const auto& s : again.all()) EXPECT_TRUE(s->samples().empty()) << s->name();
  again.startSynthesis();
  // The repeated call is deliberate: asking twice must neither fail nor change the result.
  again.startSynthesis();
  again.synthesize();  // takes what the worker has not, waits for the rest
  ASSERT_TRUE(again.ready());
  const auto first = built().all();
  ASSERT_EQ(again.all().size(), first.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    SCOPED_TRACE(first[i]->name());
    EXPECT_EQ(again.all()[i]->name(), first[i]->name());
    // Equality is sample for sample, so the synthesis may not depend on which thread builds a
    // sound or in what order.
    EXPECT_TRUE(std::ranges::equal(again.all()[i]->samples(), first[i]->samples()));
  }
}

TEST(SoundLibrary, SharedIsBuiltOnceAndUnknownNamesFindNothing) {
  EXPECT_EQ(&SoundLibrary::shared(), &SoundLibrary::shared());
  // Compares the returned pointers, not the contents: both lookups must give the same object.
  EXPECT_EQ(SoundLibrary::shared().find(sounds::kCheer), SoundLibrary::shared().find(sounds::kCheer));
  EXPECT_EQ(SoundLibrary::shared().find("no such sound"), nullptr);
  EXPECT_EQ(SoundLibrary::shared().find(""), nullptr);
}

TEST(SoundLibrary, EachGunHasItsOwnShotAndHitAndOddNumbersTakeTheNearestGun) {
  const SoundLibrary& lib = built();
  struct Case {
    int gunNo;
    std::string_view shot;
    std::string_view hit;
  };
  // Numbers outside 0 to 5 are clamped: -7 takes gun 0, while 6 and INT32_MAX take gun 5.
  const Case cases[] = {
      {0, sounds::kShot, sounds::kFruitBurst},
      {1, sounds::kScifiShot, sounds::kScifiHit},
      {2, sounds::kGoldShot, sounds::kGoldHit},
      {3, sounds::kPistolShot, sounds::kPistolHit},
      {4, sounds::kWaterShot, sounds::kWaterHit},
      {5, sounds::kCandyShot, sounds::kCandyHit},
      {-7, sounds::kShot, sounds::kFruitBurst},
      {6, sounds::kCandyShot, sounds::kCandyHit},
      {INT32_MAX, sounds::kCandyShot, sounds::kCandyHit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gunNo);
    ASSERT_NE(lib.gunShot(c.gunNo), nullptr);
    EXPECT_EQ(lib.gunShot(c.gunNo)->name(), c.shot);
    EXPECT_EQ(lib.gunHit(c.gunNo)->name(), c.hit);
  }
}

// The listening check: every sound as a WAV file, read back, with its statistics printed.
TEST(SoundLibrary, RendersEverySoundToAWavFileThatReadsBackTheSame) {
  const auto start = std::chrono::steady_clock::now();
  // A new library makes the measured time cover the whole build. The time is printed and not
  // asserted, since it depends on the machine.
  SoundLibrary lib;
  lib.synthesize();
  const double buildMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

  // The files stay here after the test for listening, and the next run writes over them.
  const auto dir = std::filesystem::temp_directory_path() / "splatfall-sounds";
  std::filesystem::create_directories(dir);
  std::printf("built %zu sounds in %.2f ms; WAV files in %s\n", lib.all().size(), buildMs, dir.c_str());
  std::printf("%-14s %8s %8s %8s %9s\n", "sound", "ms", "peak", "rms", "rms dBFS");
  for (const auto& sound : lib.all()) {
    SCOPED_TRACE(sound->name());
    const auto path = dir / (sound->name() + ".wav");
    ASSERT_TRUE(sftest::writeWav(path, *sound));
    const auto back = sftest::readWav(path);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->sampleRate, sf::Sound::kSampleRate);
    EXPECT_TRUE(std::ranges::equal(back->samples, sound->samples()));
    const Stats st = stats(*sound);
    // The floor of 1e-6 keeps log10 away from zero; pure silence would print as -120 dBFS.
    std::printf("%-14s %8.1f %8.3f %8.3f %9.1f\n", sound->name().c_str(), sound->duration() * 1000.0f, st.peak, st.rms,
                20.0 * std::log10(std::max(st.rms, 1e-6f)));
  }
}
