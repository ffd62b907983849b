/*
 * Runs MixerAudioDevice on SDL_mixer with drivers that need no sound hardware. With the dummy
 * driver the tests count playing channels and cached chunks; with the disk driver they measure the
 * samples actually written. The channels are split into kLoopChannels at the low end for loops and
 * the rest for one-shots, and many of the expected counts follow from that split. The driver is
 * chosen through an environment variable, so it has to be set before the device is opened.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/Log.h"
#include "engine/media/MixerAudioDevice.h"
#include "engine/media/Sound.h"

using sf::MixerAudioDevice;
using sf::Sound;

namespace {

// The tones of 2 s are there to outlast the checks, so that no channel falls silent while playing
// ones are being counted.
Sound tone(const char* name, float seconds, float amplitude) {
  std::vector<float> s(static_cast<std::size_t>(seconds * Sound::kSampleRate));
  for (std::size_t i = 0; i < s.size(); ++i) {
    s[i] = amplitude * std::sin(6.2831853f * 440.0f * static_cast<float>(i) / Sound::kSampleRate);
  }
  return Sound::fromFloat(name, s);
}

// A failure to open is reported here, but a null pointer is still returned, so each caller has to
// check it before use. The variable stays set after the call.
std::unique_ptr<MixerAudioDevice> openWith(const char* driver) {
  setenv("SDL_AUDIODRIVER", driver, 1);
  std::string error;
  auto device = MixerAudioDevice::open(error);
  EXPECT_TRUE(device) << driver << ": " << error;
  return device;
}

TEST(MixerAudio, OverlappingPlaysShareOneConvertedChunk) {
  auto device = openWith("dummy");
  ASSERT_TRUE(device);
  const Sound a = tone("a", 2.0f, 0.3f);
  const Sound b = tone("b", 2.0f, 0.3f);
  device->play(a, 1.0f);
  device->play(a, 1.0f);
  device->play(a, 0.5f);
  EXPECT_EQ(device->playingChannels(), 3);
  EXPECT_EQ(device->cachedSounds(), 1u);
  device->play(b, 1.0f);
  EXPECT_EQ(device->cachedSounds(), 2u);
  // Asks for more plays than there are channels. The count must stop at the channels open to
  // one-shots, leaving those kept for loops unused.
  for (int i = 0; i < MixerAudioDevice::kChannels + 5; ++i) device->play(b, 1.0f);
  EXPECT_EQ(device->playingChannels(), MixerAudioDevice::kChannels - MixerAudioDevice::kLoopChannels)
      << "the oldest make room, none is refused";
}

TEST(MixerAudio, ALoopKeepsItsChannelUntilStoppedAndASoundNotBuiltYetWaits) {
  auto device = openWith("dummy");
  ASSERT_TRUE(device);
  Sound pending("music");
  // Handle 0 means that no loop was started. Neither call may cache the empty sound, or the
  // samples provided later would never be heard.
  EXPECT_EQ(device->loop(pending, 1.0f), 0) << "no samples yet";
  device->play(pending, 1.0f);
  EXPECT_EQ(device->playingChannels(), 0);
  EXPECT_EQ(device->cachedSounds(), 0u);
  const Sound built = tone("music", 0.5f, 0.2f);
  pending.provide({built.samples().begin(), built.samples().end()});
  const int handle = device->loop(pending, 1.0f);
  EXPECT_NE(handle, 0);
  const Sound shot = tone("shot", 2.0f, 0.3f);
  // Enough one-shots to overrun their own channels, which is when a loop's channel would be taken
  // if it were not kept apart.
  for (int i = 0; i < MixerAudioDevice::kChannels + 5; ++i) device->play(shot, 1.0f);
  SDL_Delay(600);  // longer than the loop's sound
  // The tones of 2 s are still playing after the 600 ms wait, so the count is all one-shot
  // channels plus the loop, which has passed its own 0.5 s and started again.
  EXPECT_EQ(device->playingChannels(), MixerAudioDevice::kChannels - MixerAudioDevice::kLoopChannels + 1)
      << "the loop plays on, and no play took its channel";
  device->stopLoop(handle);
  EXPECT_EQ(device->playingChannels(), MixerAudioDevice::kChannels - MixerAudioDevice::kLoopChannels);
}

TEST(MixerAudio, PauseHoldsEveryChannelAndResumeLetsThemPlayOn) {
  auto device = openWith("dummy");
  ASSERT_TRUE(device);
  const Sound a = tone("a", 2.0f, 0.3f);
  device->play(a, 1.0f);
  device->play(a, 1.0f);
  // The mixer marks a paused channel with the tick count, which reads as "not paused" while
  // it is still 0 (the first millisecond after the device opened).
  while (SDL_GetTicks() == 0) SDL_Delay(1);
  device->pause();
  // Pausing twice must have no further effect: the single resume() below is enough to let both
  // channels go.
  device->pause();
  EXPECT_TRUE(device->paused());
  EXPECT_EQ(Mix_Paused(-1), 2);
  EXPECT_EQ(device->playingChannels(), 2) << "held, not stopped";
  device->resume();
  EXPECT_FALSE(device->paused());
  EXPECT_EQ(Mix_Paused(-1), 0);
  EXPECT_EQ(device->playingChannels(), 2);
}

TEST(MixerAudio, ReleasingTheCacheKeepsWhatPlaysAndConvertsTheRestAgain) {
  auto device = openWith("dummy");
  ASSERT_TRUE(device);
  const Sound a = tone("a", 2.0f, 0.3f);
  const Sound b = tone("b", 0.5f, 0.3f);
  device->play(a, 1.0f);
  device->play(b, 1.0f);
  // One-shots take channels from kLoopChannels upwards, so a has the first and b the next. Halting
  // b's channel leaves its chunk cached but unused.
  Mix_HaltChannel(MixerAudioDevice::kLoopChannels + 1);  // b is done
  // Returns the bytes freed. Only b's chunk can go, since the mixer still reads a's, and its size
  // equals that of b's samples: 22050 of 2 bytes, or 44100 bytes.
  EXPECT_EQ(device->releaseCaches(), b.samples().size_bytes());
  EXPECT_EQ(device->cachedSounds(), 1u);
  EXPECT_EQ(device->playingChannels(), 1) << "a plays on from its kept chunk";
  device->play(b, 1.0f);
  EXPECT_EQ(device->cachedSounds(), 2u);
  EXPECT_EQ(device->playingChannels(), 2);
}

struct Level {
  float peak;  // of the written samples, full scale 1
  float rms;   // over the tone's length
};

/// Plays a 0.2 s tone of amplitude 0.5 through the disk driver and measures what was written.
Level recordTone(float master, float volume, const std::string& file) {
  // Both variables are read when the disk driver opens, so they come before openWith. The delay of
  // 0 keeps the driver from pacing its writes.
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);
  {
    // The inner block ends the device's life before the file is read, so that the output is closed
    // and complete by then.
    auto device = openWith("disk");
    if (!device) return {};
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    // The file holds bare samples with no header. Reading it as one stream of 16-bit values is
    // right only for this format and a single channel.
    EXPECT_EQ(format, AUDIO_S16SYS);
    EXPECT_EQ(channels, 1);
    device->setMasterVolume(master);
    // The tone is a temporary that is gone after this statement, so the device has to play from
    // its own converted chunk.
    device->play(tone("tone", 0.2f, 0.5f), volume);
    // Waits for the channel to finish, but for no more than about 5 s, so a stuck device cannot
    // hang the test.
    for (int waited = 0; device->playingChannels() > 0 && waited < 5000; waited += 10) SDL_Delay(10);
    SDL_Delay(100);  // the last mixed buffer reaches the file
  }
  unsetenv("SDL_DISKAUDIOFILE");
  std::ifstream in(file, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  std::remove(file.c_str());

  Level level{0.0f, 0.0f};
  double sum = 0.0;
  for (std::int16_t s : samples) {
    level.peak = std::max(level.peak, std::abs(static_cast<float>(s)) / 32767.0f);
    sum += static_cast<double>(s) * s;
  }
  // Divides by the tone's own 8820 samples rather than by the file's length, because the silence
  // recorded around the tone would pull the average down.
  level.rms = static_cast<float>(std::sqrt(sum / (0.2 * Sound::kSampleRate))) / 32767.0f;
  return level;
}

// Master and volume multiply: 0.5 and 0.5 leave a quarter, so the peak drops from 0.5 to 0.125.
// The RMS of a sine is its peak divided by the square root of 2, about 0.354 at full level, and
// checking it as well catches a tone that is cut short or has gaps.
TEST(MixerAudio, MasterVolumeScalesTheSamplesWritten) {
  struct Case {
    const char* name;
    float master;
    float volume;
    float gain;  // expected level relative to the tone
  };
  const Case cases[] = {{"full", 1.0f, 1.0f, 1.0f},
                        {"half master", 0.5f, 1.0f, 0.5f},
                        {"half master, half volume", 0.5f, 0.5f, 0.25f},
                        {"muted", 0.0f, 1.0f, 0.0f}};
  const std::string dir = testing::TempDir();
  for (const Case& c : cases) {
    // The process id keeps test runs going on at the same time from writing to one another's file.
    const std::string file = dir + "/splatfall-mixer-" + std::to_string(getpid()) + ".raw";
    const Level l = recordTone(c.master, c.volume, file);
    EXPECT_NEAR(l.peak, 0.5f * c.gain, 0.01f) << c.name;
    EXPECT_NEAR(l.rms, 0.5f * c.gain / std::sqrt(2.0f), 0.01f) << c.name;
  }
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
