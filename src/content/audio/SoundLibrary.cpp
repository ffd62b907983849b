/*
 * Builds the game's sound effects and two music loops from code. Each generator starts from a
 * buffer of silence and mixes tone, noise and bell layers into it, with every layer timed to end
 * within that buffer. The kRecipes table ties a name to its generator and level, and SoundLibrary
 * creates one empty sound per row, in the same order. Building claims rows through the atomic
 * next_, so the caller's thread and the worker can share the work, and fills the sounds that
 * callers may already hold. Lookups by name or gun number work before any samples are there.
 */
#include "content/audio/SoundLibrary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <thread>

#include "content/audio/Synth.h"

namespace content {

namespace {

using namespace synth;

// Pitches of the notes used below, in Hz.
constexpr float kC5 = 523.25f, kE5 = 659.26f, kG5 = 783.99f, kB5 = 987.77f, kC6 = 1046.5f, kE6 = 1318.5f;
constexpr float kG6 = 1567.98f, kA6 = 1760.0f, kB6 = 1975.5f, kCs7 = 2217.5f, kD7 = 2349.3f;

// A bright chip of a coin or a ping: a bell with its second and third partials.
void ding(Samples& s, float at, float pitch, float amp, float decay, float length = 0.3f) {
  // The bell's envelope is shared by three partials at 1, 2 and 3 times the pitch; for kB5 that is
  // about 988, 1976 and 2963 Hz.
  addBell(s, at, length, pitch, amp, {.attack = 0.001f, .decay = decay},
          {{1.0f, 1.0f}, {2.0f, 0.3f, 0.5f}, {3.0f, 0.12f, 0.35f}});
}

// A single tone falling from 600 to 200 Hz over the whole 0.08 s buffer. It needs no noise, so the
// parameter is unnamed and is there only to fit Recipe::make.
Samples pop(Noise&) {
  Samples s = silence(0.08f);
  add(s, Tone{.length = 0.08f, .pitch = {600.0f, 200.0f}, .env = {.attack = 0.002f, .decay = 0.035f}});
  return s;
}

// Three layers make the shot: a falling noise band for the body, a very short high click for the
// edge, and a low tone for weight.
Samples shot(Noise& n) {
  Samples s = silence(0.18f);
  add(s, n,
      {.length = 0.12f,
       .amp = 1.0f,
       .env = {.attack = 0.001f, .decay = 0.03f},
       .filter = Filter::Band,
       .cutoff = {2400.0f, 1000.0f},
       .q = 0.8f});
  add(s, n,
      {.length = 0.01f,
       .amp = 0.5f,
       .env = {.attack = 0.0005f, .decay = 0.003f},
       .filter = Filter::High,
       .cutoff = Glide::fixed(5000.0f)});
  // The tone drops from 150 to 50 Hz and ends at 0.16 s, inside the 0.18 s buffer.
  add(s, Tone{.length = 0.16f, .pitch = {150.0f, 50.0f}, .amp = 0.9f, .env = {.attack = 0.002f, .decay = 0.05f}});
  return s;
}

Samples fruitBurst(Noise& n) {
  Samples s = silence(0.32f);
  // No filter is named here, so this layer uses the default one of the noise settings, unlike the
  // band layer below.
  add(s, n, {.length = 0.2f, .amp = 0.7f, .env = {.attack = 0.002f, .decay = 0.05f}, .cutoff = {1500.0f, 500.0f}});
  // The squelch: a resonant band gliding down through gurgling noise.
  add(s, n,
      {.start = 0.01f,
       .length = 0.28f,
       .amp = 2.5f,
       .env = {.attack = 0.005f, .hold = 0.04f, .decay = 0.08f},
       .filter = Filter::Band,
       .cutoff = {1400.0f, 260.0f},
       .q = 5.0f,
       .wobble = 0.7f,
       .wobbleRate = 28.0f});
  add(s, Tone{.length = 0.12f,
              .pitch = {320.0f, 110.0f},
              .amp = 0.5f,
              .env = {.attack = 0.003f, .decay = 0.04f},
              .drive = 0.5f});
  // Two small chirps, each rising an octave from 700 to 1400 Hz, come after the first splash; the
  // later one ends at 0.22 s of 0.32 s.
  for (const float at : {0.12f, 0.19f}) {
    add(s, Tone{.start = at,
                .length = 0.03f,
                .pitch = {700.0f, 1400.0f},
                .amp = 0.2f,
                .env = {.attack = 0.002f, .decay = 0.008f}});
  }
  return s;
}

// Two noise layers give the smash, and fourteen random dings on top give the falling shards.
Samples glassBreak(Noise& n) {
  Samples s = silence(0.55f);
  add(s, n,
      {.length = 0.4f,
       .amp = 0.8f,
       .env = {.attack = 0.001f, .decay = 0.09f},
       .filter = Filter::High,
       .cutoff = Glide::fixed(5000.0f)});
  add(s, n,
      {.length = 0.25f,
       .amp = 1.2f,
       .env = {.attack = 0.001f, .decay = 0.05f},
       .filter = Filter::Band,
       .cutoff = Glide::fixed(3200.0f),
       .q = 2.0f});
  for (int i = 0; i < 14; ++i) {
    // Squaring a number between 0 and 1 pulls it towards 0, so shards crowd near the start and
    // thin out: u = 0.5 gives 0.095 s, not 0.19 s. The latest start, 0.38 s, plus the 0.1 s length
    // still fits the 0.55 s buffer.
    const float u = n.range(0.0f, 1.0f);
    ding(s, 0.38f * u * u, n.range(3000.0f, 7500.0f), n.range(0.15f, 0.35f), 0.025f, 0.1f);
  }
  return s;
}

// Two fixed tones, 3400 and 5100 Hz, stand in the ratio 2:3, with the upper one quieter and
// shorter; a short noise click marks the contact.
Samples iceHit(Noise& n) {
  Samples s = silence(0.07f);
  add(s,
      Tone{.length = 0.06f, .pitch = Glide::fixed(3400.0f), .amp = 0.7f, .env = {.attack = 0.0008f, .decay = 0.012f}});
  add(s,
      Tone{.length = 0.05f, .pitch = Glide::fixed(5100.0f), .amp = 0.35f, .env = {.attack = 0.0008f, .decay = 0.008f}});
  add(s, n,
      {.length = 0.01f,
       .amp = 0.4f,
       .env = {.attack = 0.0005f, .decay = 0.002f},
       .filter = Filter::High,
       .cutoff = Glide::fixed(6000.0f)});
  return s;
}

Samples iceBreak(Noise& n) {
  Samples s = silence(0.4f);
  // The crunch: grains of noise bunched towards the start.
  for (int i = 0; i < 16; ++i) {
    const float u = n.range(0.0f, 1.0f);
    // Values inside braces are evaluated in written order, so amp takes its random number before
    // cutoff. Swapping or adding draws changes every later grain, because they all read the same
    // noise sequence.
    add(s, n,
        {.start = 0.28f * u * u,
         .length = 0.04f,
         .amp = n.range(0.8f, 1.6f),
         .env = {.attack = 0.001f, .decay = 0.008f},
         .filter = Filter::Band,
         .cutoff = Glide::fixed(n.range(900.0f, 3200.0f)),
         .q = 1.5f});
  }
  // A low noise bed and a falling tone join the separate grains into one event.
  add(s, n, {.length = 0.2f, .amp = 0.6f, .env = {.attack = 0.002f, .decay = 0.05f}, .cutoff = Glide::fixed(400.0f)});
  add(s, Tone{.length = 0.08f, .pitch = {180.0f, 90.0f}, .amp = 0.4f, .env = {.attack = 0.002f, .decay = 0.03f}});
  return s;
}

// A click, a sub-bass drop and a long rumble overlap; the rumble fills the full 1.8 s and sets the
// length of the buffer.
Samples bombBlast(Noise& n) {
  Samples s = silence(1.8f);
  add(s, n,
      {.length = 0.06f,
       .amp = 0.8f,
       .env = {.attack = 0.0005f, .decay = 0.015f},
       .filter = Filter::High,
       .cutoff = Glide::fixed(3000.0f)});
  // The pitch falls from 95 to 32 Hz, and drive adds overtones that make such a low tone easier to
  // hear.
  add(s, Tone{.length = 0.9f,
              .pitch = {95.0f, 32.0f},
              .amp = 1.0f,
              .env = {.attack = 0.003f, .decay = 0.28f},
              .drive = 0.6f});
  // The long tail: rumbling noise closing down as it fades.
  add(s, n,
      {.length = 1.8f,
       .amp = 2.6f,
       .env = {.attack = 0.005f, .hold = 0.08f, .decay = 0.55f},
       .cutoff = {900.0f, 150.0f},
       .q = 0.7f});
  return s;
}

Samples bombDebris(Noise& n) {
  Samples s = silence(1.1f);
  for (int i = 0; i < 40; ++i) {
    // The power of 1.6 bunches the crackles early, and the same t lowers their level, so late ones
    // are both rarer and quieter. For a draw of 0.5, t is about 0.33: the crackle starts near 0.35
    // s with about 0.67 of its random level.
    const float t = std::pow(n.range(0.0f, 1.0f), 1.6f);
    add(s, n,
        {.start = 0.02f + t,
         .length = 0.006f,
         .amp = (1.0f - t) * n.range(0.4f, 1.0f),
         .env = {.attack = 0.0005f, .decay = 0.0015f},
         .filter = Filter::High,
         .cutoff = Glide::fixed(2500.0f)});
  }
  // This quiet low bed runs under the crackles for almost their whole spread, which ends by 1.03
  // s.
  add(s, n, {.length = 1.0f, .amp = 0.9f, .env = {.attack = 0.01f, .decay = 0.3f}, .cutoff = Glide::fixed(300.0f)});
  add(s, n,
      {.length = 0.3f,
       .amp = 1.5f,
       .env = {.attack = 0.004f, .decay = 0.07f},
       .filter = Filter::Band,
       .cutoff = Glide::fixed(600.0f),
       .q = 1.5f});
  return s;
}

Samples coinDing(Noise&) {
  Samples s = silence(0.5f);
  ding(s, 0.0f, kB5, 0.7f, 0.05f, 0.1f);
  // The higher note enters at 0.075 s, while the first still sounds until 0.1 s, so the two run
  // together. It ends at 0.495 s, just inside the buffer.
  ding(s, 0.075f, kE6, 1.0f, 0.16f, 0.42f);
  return s;
}

Samples diamondChime(Noise& n) {
  Samples s = silence(0.7f);
  const std::array<float, 3> chord{kG6, kB6, kD7};
  for (std::size_t i = 0; i < chord.size(); ++i) {
    // Each chord note starts 0.03 s after the one before, which spreads the chord upwards; the
    // third runs from 0.06 to 0.66 s of the 0.7 s buffer.
    add(s, Tone{.start = 0.03f * static_cast<float>(i),
                .length = 0.6f,
                .pitch = Glide::fixed(chord[i]),
                .amp = 0.6f,
                .env = {.attack = 0.002f, .decay = 0.22f},
                .vibrato = 0.003f,
                .vibratoRate = 7.0f});
  }
  add(s, n,
      {.length = 0.4f,
       .amp = 0.15f,
       .env = {.attack = 0.002f, .decay = 0.1f},
       .filter = Filter::High,
       .cutoff = Glide::fixed(8000.0f)});
  return s;
}

Samples piggyCrack(Noise& n) {
  Samples s = silence(0.5f);
  add(s, n,
      {.length = 0.08f,
       .amp = 2.0f,
       .env = {.attack = 0.0008f, .decay = 0.02f},
       .filter = Filter::Band,
       .cutoff = Glide::fixed(2400.0f),
       .q = 3.0f});
  // The five chips start at random moments up to 0.08 s, so they blur into the main crack instead
  // of forming a rhythm.
  for (int i = 0; i < 5; ++i) {
    add(s, n,
        {.start = n.range(0.01f, 0.08f),
         .length = 0.02f,
         .amp = 1.0f,
         .env = {.attack = 0.0005f, .decay = 0.005f},
         .filter = Filter::Band,
         .cutoff = Glide::fixed(n.range(1500.0f, 4000.0f)),
         .q = 2.0f});
  }
  // The dings come at a steady 0.07 s spacing with random pitches; the last starts at 0.27 s and
  // ends at 0.47 s of 0.5 s.
  for (int i = 0; i < 4; ++i)
    ding(s, 0.06f + 0.07f * static_cast<float>(i), n.range(2200.0f, 3200.0f), 0.35f, 0.06f, 0.2f);
  return s;
}

Samples cheer(Noise&) {
  Samples s = silence(0.9f);
  const std::array<float, 4> notes{kC5, kE5, kG5, kC6};
  for (std::size_t i = 0; i < notes.size(); ++i) {
    // The last note is held and gets vibrato, while the others stay short. It starts at 3 * 0.085
    // = 0.255 s, the start time written out for the two shimmer tones below, so a change of
    // spacing must be made there too.
    const bool last = i + 1 == notes.size();
    add(s, Tone{.start = 0.085f * static_cast<float>(i),
                .length = last ? 0.6f : 0.2f,
                .pitch = Glide::fixed(notes[i]),
                .amp = 0.7f,
                .env = {.attack = 0.005f, .hold = last ? 0.05f : 0.0f, .decay = last ? 0.2f : 0.08f},
                .drive = 0.3f,
                .vibrato = last ? 0.004f : 0.0f,
                .vibratoRate = 5.5f});
  }
  // A soft shimmer of the chord's top on the last note.
  add(s, Tone{.start = 0.255f,
              .length = 0.6f,
              .pitch = Glide::fixed(kE6),
              .amp = 0.15f,
              .env = {.attack = 0.02f, .decay = 0.2f}});
  add(s, Tone{.start = 0.255f,
              .length = 0.6f,
              .pitch = Glide::fixed(kG6),
              .amp = 0.12f,
              .env = {.attack = 0.03f, .decay = 0.2f}});
  return s;
}

Samples coinShower(Noise& n) {
  Samples s = silence(0.8f);
  const std::array<float, 6> pitches{kG6, kA6, kB6, 2093.0f, kD7, 2637.0f};
  float at = 0.0f;
  for (int i = 0; i < 10; ++i) {
    // The cast drops the fraction, so 5.999 gives index 5. An upper bound that could reach 6 would
    // read past the six pitches.
    const auto pick = static_cast<std::size_t>(n.range(0.0f, 5.999f));
    ding(s, at, pitches[pick], 0.9f - 0.05f * static_cast<float>(i), 0.08f, 0.25f);
    // The gap grows with each coin, from 0.035 s upwards, so the shower slows down. The tenth coin
    // starts at 0.531 s and ends at 0.781 s of 0.8 s; more coins need a longer buffer.
    at += 0.035f + 0.006f * static_cast<float>(i);
  }
  return s;
}

// A two-part mechanical click: a light one at the start and a heavier one at 0.1 s.
Samples gunChange(Noise& n) {
  Samples s = silence(0.22f);
  add(s, n,
      {.length = 0.01f,
       .amp = 0.8f,
       .env = {.attack = 0.0005f, .decay = 0.004f},
       .filter = Filter::High,
       .cutoff = Glide::fixed(4000.0f)});
  add(s,
      Tone{.length = 0.04f, .pitch = Glide::fixed(2600.0f), .amp = 0.5f, .env = {.attack = 0.0005f, .decay = 0.006f}});
  // This tone, the noise and the falling low tone after it share the 0.1 s start so that they are
  // heard as one clack; move them together.
  add(s, Tone{.start = 0.1f,
              .length = 0.06f,
              .pitch = Glide::fixed(1100.0f),
              .amp = 0.6f,
              .env = {.attack = 0.0005f, .decay = 0.012f}});
  add(s, n,
      {.start = 0.1f,
       .length = 0.04f,
       .amp = 1.4f,
       .env = {.attack = 0.0005f, .decay = 0.01f},
       .filter = Filter::Band,
       .cutoff = Glide::fixed(1800.0f),
       .q = 1.2f});
  add(s, Tone{.start = 0.1f,
              .length = 0.06f,
              .pitch = {260.0f, 140.0f},
              .amp = 0.5f,
              .env = {.attack = 0.001f, .decay = 0.02f}});
  return s;
}

// Kept to 0.035 s because coin ticks can follow each other quickly during a count-up.
Samples coinTick(Noise&) {
  Samples s = silence(0.035f);
  add(s, Tone{.length = 0.03f, .pitch = Glide::fixed(2800.0f), .env = {.attack = 0.0008f, .decay = 0.006f}});
  add(s,
      Tone{.length = 0.02f, .pitch = Glide::fixed(4200.0f), .amp = 0.3f, .env = {.attack = 0.0008f, .decay = 0.004f}});
  return s;
}

Samples scifiShot(Noise& n) {
  Samples s = silence(0.22f);
  add(s, Tone{.length = 0.2f,
              .pitch = {2200.0f, 280.0f},
              .env = {.attack = 0.002f, .decay = 0.07f},
              .drive = 1.5f,
              .vibrato = 0.02f,
              .vibratoRate = 40.0f});
  // Both ends of this glide are 1.5 times those of the main tone (3300 to 2200, 420 to 280), so
  // the interval between them holds all the way down.
  add(s, Tone{.length = 0.2f, .pitch = {3300.0f, 420.0f}, .amp = 0.3f, .env = {.attack = 0.002f, .decay = 0.05f}});
  add(s, n,
      {.length = 0.02f,
       .amp = 0.2f,
       .env = {.attack = 0.0005f, .decay = 0.01f},
       .filter = Filter::High,
       .cutoff = Glide::fixed(6000.0f)});
  return s;
}

// A narrow noise band with a fast wobble falls together with a strongly driven tone, so noise and
// pitch sink as one.
Samples scifiHit(Noise& n) {
  Samples s = silence(0.25f);
  add(s, n,
      {.length = 0.24f,
       .amp = 3.0f,
       .env = {.attack = 0.002f, .decay = 0.08f},
       .filter = Filter::Band,
       .cutoff = {3000.0f, 600.0f},
       .q = 4.0f,
       .wobble = 0.8f,
       .wobbleRate = 55.0f});
  add(s, Tone{.length = 0.2f,
              .pitch = {900.0f, 150.0f},
              .amp = 0.5f,
              .env = {.attack = 0.002f, .decay = 0.06f},
              .drive = 2.0f});
  return s;
}

Samples goldShot(Noise& n) {
  Samples s = silence(0.35f);
  add(s, Tone{.length = 0.15f, .pitch = {140.0f, 60.0f}, .amp = 0.8f, .env = {.attack = 0.002f, .decay = 0.05f}});
  add(s, n,
      {.length = 0.06f,
       .amp = 1.2f,
       .env = {.attack = 0.0008f, .decay = 0.02f},
       .filter = Filter::Band,
       .cutoff = Glide::fixed(2000.0f),
       .q = 1.0f});
  // The ratios 2.45, 3.98 and 5.4 are not whole multiples of the pitch, and such partials sound
  // like struck metal rather than a musical note. The second lies at 620 * 2.45 = 1519 Hz.
  addBell(s, 0.0f, 0.35f, 620.0f, 0.35f, {.attack = 0.001f, .decay = 0.12f},
          {{1.0f, 1.0f}, {2.45f, 0.6f, 0.8f}, {3.98f, 0.4f, 0.6f}, {5.4f, 0.25f, 0.5f}});
  return s;
}

Samples goldHit(Noise& n) {
  Samples s = silence(0.4f);
  addBell(s, 0.0f, 0.4f, kA6, 0.6f, {.attack = 0.001f, .decay = 0.15f},
          {{1.0f, 1.0f}, {1.5f, 0.5f, 0.8f}, {2.76f, 0.3f, 0.5f}});
  add(s, n,
      {.length = 0.03f,
       .amp = 0.8f,
       .env = {.attack = 0.0005f, .decay = 0.01f},
       .filter = Filter::Band,
       .cutoff = Glide::fixed(4000.0f),
       .q = 1.0f});
  return s;
}

// A high crack, a longer noise tail and a driven low tone; the tail fills the whole 0.2 s.
Samples pistolShot(Noise& n) {
  Samples s = silence(0.2f);
  add(s, n,
      {.length = 0.05f,
       .amp = 1.0f,
       .env = {.attack = 0.0005f, .decay = 0.012f},
       .filter = Filter::High,
       .cutoff = Glide::fixed(2500.0f)});
  add(s, n,
      {.length = 0.2f,
       .amp = 0.6f,
       .env = {.attack = 0.001f, .hold = 0.005f, .decay = 0.06f},
       .cutoff = Glide::fixed(1500.0f)});
  add(s, Tone{.length = 0.12f,
              .pitch = {210.0f, 70.0f},
              .amp = 0.8f,
              .env = {.attack = 0.001f, .decay = 0.035f},
              .drive = 0.8f});
  return s;
}

// A dull thud: the noise cutoff sits at 700 Hz and the tone stays below 160 Hz.
Samples pistolHit(Noise& n) {
  Samples s = silence(0.14f);
  add(s, n, {.length = 0.12f, .amp = 1.0f, .env = {.attack = 0.001f, .decay = 0.03f}, .cutoff = Glide::fixed(700.0f)});
  add(s, Tone{.length = 0.12f, .pitch = {160.0f, 90.0f}, .amp = 0.7f, .env = {.attack = 0.001f, .decay = 0.04f}});
  return s;
}

Samples waterShot(Noise& n) {
  Samples s = silence(0.26f);
  add(s, n,
      {.length = 0.26f,
       .amp = 2.0f,
       .env = {.attack = 0.01f, .hold = 0.05f, .decay = 0.06f},
       .filter = Filter::Band,
       .cutoff = {600.0f, 2600.0f},
       .q = 2.5f,
       .wobble = 0.6f,
       .wobbleRate = 26.0f});
  // The tone climbs along with the noise band above it, so the jet seems to rise as a whole.
  add(s, Tone{.length = 0.2f, .pitch = {300.0f, 520.0f}, .amp = 0.15f, .env = {.attack = 0.005f, .decay = 0.05f}});
  return s;
}

Samples waterHit(Noise& n) {
  Samples s = silence(0.35f);
  add(s, n, {.length = 0.3f, .amp = 0.9f, .env = {.attack = 0.002f, .decay = 0.08f}, .cutoff = {3000.0f, 800.0f}});
  for (int i = 0; i < 6; ++i) {
    // One draw sets both ends of the glide, so each droplet rises exactly an octave, such as 500
    // to 1000 Hz. The random delay of at most 0.015 s is below the 0.04 s spacing, so droplets
    // keep their order.
    const float f = n.range(400.0f, 700.0f);
    add(s, Tone{.start = 0.02f + 0.04f * static_cast<float>(i) + n.range(0.0f, 0.015f),
                .length = 0.04f,
                .pitch = {f, 2.0f * f},
                .amp = 0.35f,
                .env = {.attack = 0.002f, .decay = 0.012f}});
  }
  return s;
}

Samples candyShot(Noise&) {
  Samples s = silence(0.2f);
  add(s, Tone{.length = 0.16f,
              .pitch = {380.0f, 1150.0f},
              .amp = 0.9f,
              .env = {.attack = 0.003f, .decay = 0.06f},
              .vibrato = 0.05f,
              .vibratoRate = 18.0f});
  add(s, Tone{.length = 0.06f, .pitch = Glide::fixed(1500.0f), .amp = 0.3f, .env = {.attack = 0.001f, .decay = 0.02f}});
  return s;
}

Samples candyHit(Noise& n) {
  Samples s = silence(0.3f);
  addBell(s, 0.0f, 0.2f, kA6, 0.6f, {.attack = 0.001f, .decay = 0.07f}, {{1.0f, 1.0f}, {2.0f, 0.2f}});
  // The second bell is a major third above the first and overlaps it from 0.06 s. It ends exactly
  // at the 0.3 s buffer length.
  addBell(s, 0.06f, 0.24f, kCs7, 0.6f, {.attack = 0.001f, .decay = 0.07f}, {{1.0f, 1.0f}, {2.0f, 0.2f}});
  add(s, n, {.length = 0.1f, .amp = 0.3f, .env = {.attack = 0.002f, .decay = 0.03f}, .cutoff = Glide::fixed(1200.0f)});
  return s;
}

Samples buttonClick(Noise& n) {
  Samples s = silence(0.05f);
  add(s, Tone{.length = 0.03f, .pitch = {1900.0f, 1300.0f}, .amp = 0.8f, .env = {.attack = 0.0005f, .decay = 0.006f}});
  add(s, n,
      {.length = 0.008f,
       .amp = 0.5f,
       .env = {.attack = 0.0005f, .decay = 0.002f},
       .filter = Filter::High,
       .cutoff = Glide::fixed(5000.0f)});
  return s;
}

Samples juicePour(Noise& n) {
  Samples s = silence(0.9f);
  // A gurgling stream rising in pitch as the box fills, with bubbles popping on top.
  add(s, n,
      {.length = 0.9f,
       .amp = 2.0f,
       .env = {.attack = 0.06f, .hold = 0.5f, .decay = 0.12f},
       .filter = Filter::Band,
       .cutoff = {500.0f, 1400.0f},
       .q = 3.0f,
       .wobble = 0.6f,
       .wobbleRate = 17.0f});
  for (int i = 0; i < 9; ++i) {
    // Bubbles climb with the stream: the factor grows from 1 to 1.64 at the ninth, moving the
    // random range from 500-900 Hz to 820-1476 Hz.
    const float f = n.range(500.0f, 900.0f) * (1.0f + 0.08f * static_cast<float>(i));
    add(s, Tone{.start = 0.05f + 0.085f * static_cast<float>(i) + n.range(0.0f, 0.02f),
                .length = 0.05f,
                .pitch = {f, 1.8f * f},
                .amp = 0.3f,
                .env = {.attack = 0.002f, .decay = 0.015f}});
  }
  return s;
}

Samples winJingle(Noise&) {
  Samples s = silence(1.3f);
  constexpr float kG4 = 392.0f, kA5 = 880.0f;
  const std::array<float, 6> notes{kG4, kC5, kE5, kG5, kE5, kC6};
  // Start times pair with notes by index, so both arrays must change together. The last note runs
  // from 0.62 s for 0.68 s, which uses up the 1.3 s buffer exactly.
  const std::array<float, 6> at{0.0f, 0.12f, 0.24f, 0.36f, 0.5f, 0.62f};
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const bool last = i + 1 == notes.size();
    addBell(s, at[i], last ? 0.68f : 0.25f, notes[i], 0.6f, {.attack = 0.004f, .decay = last ? 0.25f : 0.09f},
            {{1.0f, 1.0f}, {2.0f, 0.25f, 0.6f}, {3.0f, 0.08f, 0.4f}});
  }
  add(s, Tone{.start = 0.62f,
              .length = 0.66f,
              .pitch = Glide::fixed(kA5),
              .amp = 0.12f,
              .env = {.attack = 0.03f, .decay = 0.25f}});
  return s;
}

Samples fanfare(Noise&) {
  Samples s = silence(1.4f);
  // Two short calls and a held chord, brassy from the drive.
  const std::array<float, 4> call{kG5, kG5, kG5, kC6};
  // The short calls last 0.09 s and start 0.1 s apart, leaving a small gap that keeps the repeated
  // note from merging into one.
  const std::array<float, 4> at{0.0f, 0.1f, 0.2f, 0.36f};
  for (std::size_t i = 0; i < call.size(); ++i) {
    const bool last = i + 1 == call.size();
    add(s, Tone{.start = at[i],
                .length = last ? 1.0f : 0.09f,
                .pitch = Glide::fixed(call[i]),
                .amp = 0.6f,
                .env = {.attack = 0.008f, .hold = last ? 0.3f : 0.03f, .decay = last ? 0.25f : 0.03f},
                .drive = 0.9f,
                .vibrato = last ? 0.005f : 0.0f,
                .vibratoRate = 5.0f});
  }
  // The factors 0.5 and 2 cancel, so the middle value is plain kG5. The chord is C, E and G under
  // the high C, and starts with it at 0.36 s.
  for (const float f : {kE5, kG5 * 0.5f * 2.0f, kC5}) {
    add(s, Tone{.start = 0.36f,
                .length = 1.0f,
                .pitch = Glide::fixed(f),
                .amp = 0.3f,
                .env = {.attack = 0.02f, .hold = 0.3f, .decay = 0.25f},
                .drive = 0.6f});
  }
  return s;
}

// A loop of `bars` bars of four beats: a soft bass on each bar, a pad chord and a bell melody;
// every note ends inside the loop, so its ends meet in silence.
struct Tune {
  float beat;                 // seconds
  std::array<float, 4> bass;  // one per bar
  // Three notes for each of the four bars, in Hz like the bass and melody.
  std::array<std::array<float, 3>, 4> chords;
  std::array<float, 16> melody;  // one per beat, 0 a rest
  float bellDecay;
};

// The buffer lasts sixteen beats: at 0.5 s a beat, a bar is 2 s and the loop 8 s. Envelopes of
// bass and pad are fractions of a bar, so they stretch with the tempo.
Samples music(const Tune& t) {
  const float bar = 4.0f * t.beat;
  Samples s = silence(4.0f * bar);
  for (std::size_t b = 0; b < 4; ++b) {
    const float at = static_cast<float>(b) * bar;
    // Stopping at 95% of the bar leaves a gap before the next one, 0.1 s for a 2 s bar, and keeps
    // the fourth bar inside the loop.
    add(s, Tone{.start = at,
                .length = bar * 0.95f,
                .pitch = Glide::fixed(t.bass[b]),
                .amp = 0.5f,
                .env = {.attack = 0.02f, .hold = bar * 0.3f, .decay = bar * 0.2f},
                .drive = 0.3f});
    for (const float f : t.chords[b]) {
      // The slow attack, a fifth of a bar, lets the pad swell in behind the bass instead of
      // striking with it.
      add(s, Tone{.start = at,
                  .length = bar * 0.95f,
                  .pitch = Glide::fixed(f),
                  .amp = 0.12f,
                  .env = {.attack = bar * 0.2f, .hold = bar * 0.3f, .decay = bar * 0.15f},
                  .vibrato = 0.003f,
                  .vibratoRate = 4.0f});
    }
  }
  for (std::size_t i = 0; i < t.melody.size(); ++i) {
    if (t.melody[i] <= 0.0f) continue;
    // A note may ring for two beats but not beyond the loop. At 0.5 s a beat, a note on the last
    // beat starts at 7.5 s, is cut to 0.5 * 0.95 = 0.475 s and ends at 7.975 s of 8 s.
    addBell(s, static_cast<float>(i) * t.beat,
            std::min(t.beat * 2.0f, 4.0f * bar - static_cast<float>(i) * t.beat) * 0.95f, t.melody[i], 0.35f,
            {.attack = 0.004f, .decay = t.bellDecay}, {{1.0f, 1.0f}, {2.0f, 0.2f, 0.5f}});
  }
  return s;
}

// An 8 s loop over the chords C, A minor, F and G. Doubling or halving a constant moves it by an
// octave, so kA3 * 0.5 is the 110 Hz bass.
Samples dayMusic(Noise&) {
  constexpr float kC3 = 130.81f, kF3 = 174.61f, kG3 = 196.0f, kA3 = 220.0f, kC4 = 261.63f, kE4 = 329.63f;
  constexpr float kF4 = 349.23f, kG4 = 392.0f, kA4 = 440.0f, kD5 = 587.33f, kA5 = 880.0f;
  return music(
      {.beat = 0.5f,
       .bass = {kC3, kA3 * 0.5f, kF3, kG3},
       .chords = {{{kC4, kE4, kG4}, {kA3, kC4, kE4}, {kF4 * 0.5f * 2.0f, kA4, kC5}, {kG3 * 2.0f, kB5 * 0.5f, kD5}}},
       .melody = {kE5, 0, kG5, kE5, kC5, 0, kE5, 0, kF4 * 2.0f, kA5, kG5, 0, kD5, kE5, kD5, 0},
       .bellDecay = 0.18f});
}

// Slower and darker than the day tune: 0.625 s a beat makes a 10 s loop, it begins on A minor, has
// more rests, and its bells decay about twice as long.
Samples nightMusic(Noise&) {
  constexpr float kA2 = 110.0f, kD3 = 146.83f, kE3 = 164.81f, kF3 = 174.61f, kA3 = 220.0f, kC4 = 261.63f;
  constexpr float kD4 = 293.66f, kE4 = 329.63f, kF4 = 349.23f, kA4 = 440.0f, kD5 = 587.33f, kA5 = 880.0f;
  return music(
      {.beat = 0.625f,
       .bass = {kA2, kF3 * 0.5f * 2.0f, kD3, kE3},
       .chords = {{{kA3, kC4, kE4}, {kF3 * 2.0f, kA4, kC5}, {kD4, kF4, kA4}, {kE4, kA4 * 0.5f * 2.0f, kB5 * 0.5f}}},
       .melody = {kA5, 0, kE5, 0, kC6, 0, kA5, 0, kD5 * 2.0f, 0, kC6, kA5, kB5, 0, kE5, 0},
       .bellDecay = 0.35f});
}

struct Recipe {
  std::string_view name;
  // One signature for all generators lets the table hold them as plain function pointers, which is
  // why those without noise still take the parameter.
  Samples (*make)(Noise&);
  float peak;  // of full scale; a shot, a burst and a pop starting together stay about at full scale
};

// Row order matters in three ways: row i fills sounds_[i], it sets the order of building, and it
// picks the noise seed. A row inserted in the middle therefore changes the noise of all rows after
// it.
const std::array kRecipes{
    Recipe{sounds::kPop, pop, 0.35f},
    Recipe{sounds::kShot, shot, 0.68f},
    Recipe{sounds::kFruitBurst, fruitBurst, 0.5f},
    Recipe{sounds::kGlassBreak, glassBreak, 0.7f},
    Recipe{sounds::kIceHit, iceHit, 0.55f},
    Recipe{sounds::kIceBreak, iceBreak, 0.75f},
    Recipe{sounds::kBombBlast, bombBlast, 0.75f},
    Recipe{sounds::kBombDebris, bombDebris, 0.6f},
    Recipe{sounds::kCoinDing, coinDing, 0.6f},
    Recipe{sounds::kDiamondChime, diamondChime, 0.6f},
    Recipe{sounds::kPiggyCrack, piggyCrack, 0.65f},
    Recipe{sounds::kCheer, cheer, 0.7f},
    Recipe{sounds::kCoinShower, coinShower, 0.6f},
    Recipe{sounds::kGunChange, gunChange, 0.7f},
    Recipe{sounds::kCoinTick, coinTick, 0.35f},
    Recipe{sounds::kScifiShot, scifiShot, 0.6f},
    Recipe{sounds::kScifiHit, scifiHit, 0.65f},
    Recipe{sounds::kGoldShot, goldShot, 0.75f},
    Recipe{sounds::kGoldHit, goldHit, 0.6f},
    Recipe{sounds::kPistolShot, pistolShot, 0.75f},
    Recipe{sounds::kPistolHit, pistolHit, 0.7f},
    Recipe{sounds::kWaterShot, waterShot, 0.6f},
    Recipe{sounds::kWaterHit, waterHit, 0.65f},
    Recipe{sounds::kCandyShot, candyShot, 0.6f},
    Recipe{sounds::kCandyHit, candyHit, 0.55f},
    Recipe{sounds::kButtonClick, buttonClick, 0.45f},
    Recipe{sounds::kJuicePour, juicePour, 0.55f},
    Recipe{sounds::kWinJingle, winJingle, 0.6f},
    Recipe{sounds::kFanfare, fanfare, 0.6f},
    // The music last: the longest to build, and under everything else.
    Recipe{sounds::kDayMusic, dayMusic, 0.16f},
    Recipe{sounds::kNightMusic, nightMusic, 0.16f},
};

// Shot and hit per gun number, 0 the default gun.
constexpr std::array<std::string_view, 6> kGunShots{sounds::kShot,       sounds::kScifiShot, sounds::kGoldShot,
                                                    sounds::kPistolShot, sounds::kWaterShot, sounds::kCandyShot};
// Must keep the same length and gun order as kGunShots, since gunIndex limits the index by the
// size of that array alone.
constexpr std::array<std::string_view, 6> kGunHits{sounds::kFruitBurst, sounds::kScifiHit, sounds::kGoldHit,
                                                   sounds::kPistolHit,  sounds::kWaterHit, sounds::kCandyHit};

// Clamping comes before the cast, because a negative int turned into size_t would become a huge
// index. So -1 gives 0 and 9 gives 5.
std::size_t gunIndex(int gunNo) {
  return static_cast<std::size_t>(std::clamp(gunNo, 0, static_cast<int>(kGunShots.size()) - 1));
}

}  // namespace

// After this the vector itself never changes, only the sounds it points to, so the worker can fill
// entries while other threads look names up.
SoundLibrary::SoundLibrary() {
  sounds_.reserve(kRecipes.size());
  for (const Recipe& r : kRecipes) sounds_.push_back(std::make_shared<sf::Sound>(std::string(r.name)));
}

// Destroying a thread that is still joinable ends the program, hence the join. The build loop has
// no early stop, so this can wait for all remaining recipes; the members the worker uses are still
// alive meanwhile.
SoundLibrary::~SoundLibrary() {
  if (worker_.joinable()) worker_.join();
}

// The static local is constructed once, even when several threads make the first call, and its
// destructor joins the worker at normal program exit.
SoundLibrary& SoundLibrary::shared() {
  static SoundLibrary library;
  return library;
}

// Runs on the worker, on the caller of synthesize, or on both at once, until no recipe is left to
// claim.
void SoundLibrary::synthesizeNext() {
  // fetch_add returns the old value and raises it in one step, so no two threads get the same row.
  // next_ counts claims, not finished sounds, and ends up above the table size, because each
  // caller leaves on a claim that fails.
  for (std::size_t i = next_.fetch_add(1); i < kRecipes.size(); i = next_.fetch_add(1)) {
    // Each sound has its own seed, so the order and the thread that builds them do not matter.
    std::uint32_t seed = 0x5EEDu;
    // Steps a linear congruential generator i times; unsigned arithmetic wraps modulo 2^32. Row 0
    // keeps 24301, and row 1 gets 24301 * 1664525 + 1013904223, which wraps to 2808820584.
    for (std::size_t k = 0; k < i; ++k) seed = seed * 1664525u + 1013904223u;
    Noise noise(seed);
    const Recipe& r = kRecipes[i];
    const sf::Sound built = finish(std::string(r.name), r.make(noise), r.peak);
    // The samples are copied into the sound made by the constructor rather than replacing its
    // pointer, so everyone who already holds that sound gets them.
    sounds_[i]->provide(std::vector<std::int16_t>(built.samples().begin(), built.samples().end()));
  }
}

// Takes part in the building itself, so with a worker running the two share the remaining rows.
// The wait is needed because an exhausted next_ still leaves rows that the worker has claimed but
// not finished.
void SoundLibrary::synthesize() {
  synthesizeNext();
  while (!ready()) std::this_thread::yield();  // the worker finishes the one it holds
}

void SoundLibrary::startSynthesis() {
  // A finished thread stays joinable until it is joined, so this check also stops a restart after
  // the work is done. worker_ is tested and set without a lock, so calls must not overlap.
  if (!worker_.joinable()) worker_ = std::thread([this] { synthesizeNext(); });
}

// Asks the sounds rather than next_, which already counts a recipe while it is still being built.
bool SoundLibrary::ready() const {
  return std::all_of(sounds_.begin(), sounds_.end(), [](const auto& s) { return s->ready(); });
}

// A linear search by exact name, which suits a table this small. A match is returned whether or
// not its samples have been built.
std::shared_ptr<const sf::Sound> SoundLibrary::find(std::string_view name) const {
  for (const auto& s : sounds_) {
    if (s->name() == name) return s;
  }
  return nullptr;
}

// With the clamped index and a recipe for each listed name, the result is not null for any number:
// -3 gives the default gun's shot, 9 the candy gun's.
std::shared_ptr<const sf::Sound> SoundLibrary::gunShot(int gunNo) const { return find(kGunShots[gunIndex(gunNo)]); }

std::shared_ptr<const sf::Sound> SoundLibrary::gunHit(int gunNo) const { return find(kGunHits[gunIndex(gunNo)]); }

}  // namespace content
