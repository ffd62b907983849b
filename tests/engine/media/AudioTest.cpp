/*
 * Tests sound playback without real output. Most tests install a SilentAudioDevice as the engine's
 * AudioDevice service, trigger AudioSource components and read back what the device recorded. The
 * rest check volume clamping, sample conversion in Sound, and the fallback taken when no audio
 * driver opens.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

#include "engine/media/AudioDevice.h"
#include "engine/media/AudioSource.h"
#include "engine/media/SilentAudioDevice.h"
#include "engine/media/Sound.h"
#include "support/EngineFixture.h"

using sf::AudioDevice;
using sf::AudioSource;
using sf::SilentAudioDevice;
using sf::Sound;
using sftest::EngineFixture;
using Play = SilentAudioDevice::Play;

namespace {

// 441 samples are 10 ms at 44100 per second. The tests look only at the name and the volume, so a
// constant level is enough.
std::shared_ptr<const Sound> blip(const char* name) {
  return std::make_shared<const Sound>(name, std::vector<std::int16_t>(441, 1000));
}

// The services take ownership. Moving the unique_ptr does not move the device itself, so the
// reference taken beforehand stays valid for as long as the engine keeps that service.
SilentAudioDevice& installSilent(EngineFixture& f) {
  auto owned = std::make_unique<SilentAudioDevice>();
  SilentAudioDevice& device = *owned;
  f.engine.services().set<AudioDevice>(std::move(owned));
  return device;
}

TEST(Audio, SilentDeviceRecordsEveryPlayInOrderWithTheMasterAtThatMoment) {
  EngineFixture f;
  SilentAudioDevice& device = installSilent(f);
  auto& pop = f.add("pop").add<AudioSource>(blip("pop"), 0.8f);
  auto& shot = f.add("shot").add<AudioSource>(blip("shot"), 1.5f);

  pop.play();
  device.setMasterVolume(0.5f);
  shot.play();
  shot.play();  // overlapping plays of one source are all kept
  shot.play();
  device.setMasterVolume(0.25f);
  pop.play();

  // Each entry holds the name, the source's volume and the master volume when it was played. The
  // shot's volume of 1.5 is recorded as 1, and later master changes leave earlier entries alone.
  const std::vector<Play> expected = {
      {"pop", 0.8f, 1.0f}, {"shot", 1.0f, 0.5f}, {"shot", 1.0f, 0.5f}, {"shot", 1.0f, 0.5f}, {"pop", 0.8f, 0.25f}};
  EXPECT_EQ(device.plays(), expected);
}

TEST(Audio, ALoopingSourceStartsOnceAndStopsWhenItsObjectIsHidden) {
  EngineFixture f;
  SilentAudioDevice& device = installSilent(f);
  auto& obj = f.add("music");
  auto& music = obj.add<AudioSource>(blip("music"), 0.5f);
  music.loop = true;
  music.play();
  // The repeated play is ignored while the loop runs: the record below holds a single entry,
  // unlike the overlapping one-shots of the test above.
  music.play();
  f.frame();
  EXPECT_EQ(device.plays(), (std::vector<Play>{{"music", 0.5f, 1.0f}}));
  EXPECT_EQ(device.loopsPlaying(), 1);
  obj.deactivate();
  EXPECT_EQ(device.loopsPlaying(), 0);
  obj.activate();
  f.frame();
  EXPECT_EQ(device.loopsPlaying(), 0) << "hidden and shown again, it waits for the next play";
  music.play();
  EXPECT_EQ(device.loopsPlaying(), 1);
}

// NaN needs a case of its own: every comparison with it is false, so a clamp built from plain
// comparisons could let it through. It is expected to mute.
TEST(Audio, MasterVolumeIsClampedToTheUnitRange) {
  struct Case {
    const char* name;
    float set;
    float master;
  };
  const Case cases[] = {{"inside", 0.3f, 0.3f},
                        {"below", -1.0f, 0.0f},
                        {"above", 7.0f, 1.0f},
                        {"nan", std::numeric_limits<float>::quiet_NaN(), 0.0f}};
  for (const Case& c : cases) {
    SilentAudioDevice device;
    device.setMasterVolume(c.set);
    EXPECT_EQ(device.masterVolume(), c.master) << c.name;
  }
}

TEST(Audio, PlayWithoutADeviceOrASoundDoesNothing) {
  EngineFixture f;
  auto& source = f.add("s").add<AudioSource>(blip("pop"));
  source.play();  // no device installed
  f.frame();

  SilentAudioDevice& device = installSilent(f);
  auto& mute = f.add("mute").add<AudioSource>();
  mute.play();
  // Empty for two reasons: the source without a sound plays nothing, and the earlier play without
  // a device was dropped rather than queued. The same source works afterwards, so it finds a
  // device installed later.
  EXPECT_TRUE(device.plays().empty());
  source.play();
  EXPECT_EQ(device.plays().size(), 1u);
}

TEST(Audio, FloatSamplesBecomeClampedPcm) {
  const std::vector<float> in = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 3.0f, -3.0f};
  const Sound s = Sound::fromFloat("t", in);
  const std::vector<std::int16_t> out(s.samples().begin(), s.samples().end());
  // Scaling is by 32767 in both directions, so -1 becomes -32767 and not -32768. 0.5 gives
  // 16383.5, which rounds to 16384, and 3 is clamped to 1 before it can overflow 16 bits.
  EXPECT_EQ(out, (std::vector<std::int16_t>{0, 16384, -16384, 32767, -32767, 32767, -32767}));
  EXPECT_NEAR(Sound("n", std::vector<std::int16_t>(22050)).duration(), 0.5f, 1e-6f);
  // The same name and samples still give a different id, so an id stands for one Sound object's
  // creation and not for its content.
  EXPECT_NE(s.id(), Sound::fromFloat("t", in).id());
}

TEST(Audio, NoOutputDeviceFallsBackToSilenceWithOneLogLine) {
  // SDL picks its driver from this variable when audio is opened, so it has to be set before
  // openAudioDevice. It is removed right after, so that later tests in this process do not inherit
  // it.
  setenv("SDL_AUDIODRIVER", "no-such-audio-driver", 1);
  sf::Log log;
  log.setEcho(false);
  sf::LogCapture lines(log);
  std::unique_ptr<AudioDevice> device = sf::openAudioDevice(log);
  unsetenv("SDL_AUDIODRIVER");

  auto* silent = dynamic_cast<SilentAudioDevice*>(device.get());
  ASSERT_NE(silent, nullptr);
  ASSERT_EQ(lines.lines().size(), 1u);
  EXPECT_NE(lines.lines()[0].find("without sound"), std::string::npos) << lines.lines()[0];
  device->play(*blip("pop"), 1.0f);
  // This fallback device keeps no record of plays, unlike one the tests construct themselves.
  EXPECT_TRUE(silent->plays().empty()) << "the game goes on, silently, with no record growing for the whole run";
}

}  // namespace
