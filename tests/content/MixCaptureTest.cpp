/*
 * Plays a minute of the game through the real mixer into a raw file, then measures that file. A
 * wrapper around the mixer notes which sounds reached it, first in play and then in a pile-up of
 * all the rest. The order matters: SDL's variables are set before the device opens, the wrapper is
 * installed before the scene loads, and the device is removed before the file is read. The game is
 * held back to the pace at which samples are written, so the test takes about as long as the play
 * it records.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "content/MainScene.h"
#include "content/Scenes.h"
#include "content/UiNames.h"
#include "content/audio/SoundLibrary.h"
#include "engine/core/SceneObject.h"
#include "engine/media/MixerAudioDevice.h"
#include "engine/media/Sound.h"
#include "engine/physics/Physics.h"
#include "game/shooting/controller1.h"
#include "game/shooting/controller2.h"
#include "support/GameFixture.h"

namespace {

namespace ui = content::ui;
using sftest::GameFixture;

// The real mixer, noting each sound it was given with its samples there (so it reached the mix).
class HeardDevice final : public sf::AudioDevice {
 public:
  explicit HeardDevice(std::unique_ptr<sf::MixerAudioDevice> real) : real_(std::move(real)) {}
  std::set<std::string> heard;

 protected:
  // The sound is passed on whether or not its samples are ready, but noted only if they are.
  void start(const sf::Sound& sound, float volume) override {
    if (sound.ready()) heard.insert(sound.name());
    real_->play(sound, volume);
  }
  int startLoop(const sf::Sound& sound, float volume) override {
    const int handle = real_->loop(sound, volume);
    // A handle of 0 means that no loop was started, so the sound does not count as heard.
    if (handle != 0) heard.insert(sound.name());
    return handle;
  }
  void stopLoopOn(int handle) override { real_->stopLoop(handle); }
  void masterChanged() override { real_->setMasterVolume(masterVolume()); }
  void pauseAll() override { real_->pause(); }
  void resumeAll() override { real_->resume(); }

 private:
  std::unique_ptr<sf::MixerAudioDevice> real_;
};

// Reads the file as 16-bit samples in the machine's own byte order. The count is rounded down, so
// an odd last byte is dropped, and a file that cannot be opened gives an empty list.
std::vector<std::int16_t> readRaw(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return samples;
}

// An error counts as size 0, so the waits below treat a file that does not exist yet like an empty
// one.
std::uintmax_t fileSize(const std::string& path) {
  std::error_code ec;
  const auto n = std::filesystem::file_size(path, ec);
  return ec ? 0 : n;
}

// Returns null for a missing name instead of aborting, since the loop polls for buttons that may
// not be there at that moment.
sf::SceneObject* named(GameFixture& f, std::string_view name) {
  sf::SceneObject* found = nullptr;
  f.scene().forEachObject([&](sf::SceneObject& o) {
    if (!found && o.name() == name) found = &o;
  });
  return found;
}

bool shown(GameFixture& f, std::string_view name) {
  const sf::SceneObject* o = named(f, name);
  return o && o->isActiveInHierarchy();
}

// A minute of the real game through SDL's disk driver, kept in step with the audio clock so the
// sounds land where they would in play: a player taps the gun whose ray meets a fruit, claims
// each won level and plays on. Then every sound of the library not heard yet is started in one
// pile-up. No sample of the capture may reach full scale.
TEST(MixCapture, AMinuteOfPlayNeverReachesFullScaleAndEverySoundIsHeard) {
  // The process id keeps test runs that go on at the same time out of each other's files.
  const std::string file = testing::TempDir() + "/splatfall-mix-" + std::to_string(getpid()) + ".raw";
  // SDL reads these when the audio device opens, so they must be set before the mixer is made.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  GameFixture f(GameFixture::Store::File, 3);
  std::string error;
  auto mixer = sf::MixerAudioDevice::open(error);
  ASSERT_TRUE(mixer) << error;
  // Waits for the first bytes, for at most 2000 sleeps of a millisecond, so a driver that writes
  // nothing fails the test instead of hanging it.
  for (int waited = 0; fileSize(file) == 0 && waited < 2000; ++waited) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_GT(fileSize(file), 0u) << "the disk driver writes " << file;
  auto owned = std::make_unique<HeardDevice>(std::move(mixer));
  // Ownership moves to the engine's services next; this reference stays valid until the device is
  // removed from them.
  HeardDevice& device = *owned;
  f.engine.services().set<sf::AudioDevice>(std::move(owned));
  content::SoundLibrary::shared().startSynthesis();
  // A low maximum lets levels be won within the minute, so the winning sounds get their turn.
  ASSERT_TRUE(f.store().save("healthbarmaxValue", 3));
  content::registerScenes(f.engine);
  f.load(content::kMainScene);

  constexpr int kFrames = 60 * 60;
  // Two bytes per sample, one channel: a rate of 48000 would give 800 samples, or 1600 bytes, a
  // frame.
  constexpr std::uintmax_t kBytesPerFrame = sf::Sound::kSampleRate / 60 * 2;
  // Measured after the load, so the audio written during the setup does not count as time the game
  // has to catch up with.
  const std::uintmax_t startBytes = fileSize(file);
  for (int frame = 0; frame < kFrames; ++frame) {
    // The game waits for the audio clock: one frame per 1/60 s of samples written.
    for (int waited = 0;
         fileSize(file) < startBytes + kBytesPerFrame * static_cast<std::uintmax_t>(frame) && waited < 2000; ++waited) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Checked only every 30th frame, so the menu stays up for a moment; the claim button gets
    // every 60th. Each tap stands in for that turn's frame, hence the continue.
    if (shown(f, ui::kPlayButton) && frame % 30 == 0) {
      f.tap(*named(f, ui::kPlayButton));
      continue;
    }
    if (shown(f, ui::kClaimButton) && frame % 60 == 0) {
      f.tap(*named(f, ui::kClaimButton));
      continue;
    }
    bool tapped = false;
    if (shown(f, ui::kTapLeft)) {
      // The left side goes first, and the right is tried only if the left found no fruit, so there
      // is one shot per frame at most.
      for (int side = 0; side < 2 && !tapped; ++side) {
        game::ShootingController* c = nullptr;
        f.scene().forEachObject([&](sf::SceneObject& o) {
          if (side == 0 && o.get<game::controller1>()) c = o.get<game::controller1>();
          if (side == 1 && o.get<game::controller2>()) c = o.get<game::controller2>();
        });
        if (!c) continue;
        const auto hit = sf::Physics::rayCast(f.scene(), c->gun->position(), -c->gun->right(), c->range);
        if (hit && (hit->object->tag() == "score10" || hit->object->tag() == "score15")) {
          f.tap(*named(f, side == 0 ? ui::kTapLeft : ui::kTapRight));
          tapped = true;
        }
      }
    }
    if (!tapped) f.frame();
  }
  // A copy taken before the pile-up, so the last check can tell what the play itself brought out.
  const std::set<std::string> heardInPlay = device.heard;

  // The rest at once, over whatever still plays.
  for (const auto& sound : content::SoundLibrary::shared().all()) {
    if (!device.heard.contains(sound->name())) device.play(*sound, 1.0f);
  }
  // Three more seconds of samples, so the pile-up is in the capture before it closes.
  const std::uintmax_t end = fileSize(file) + 3 * sf::Sound::kSampleRate * 2;
  for (int waited = 0; fileSize(file) < end && waited < 5000; ++waited) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Copied because the device is gone after the next line.
  const std::set<std::string> heard = device.heard;
  f.engine.services().remove<sf::AudioDevice>();  // closes the capture
  unsetenv("SDL_DISKAUDIOFILE");
  unsetenv("SDL_AUDIODRIVER");

  const std::vector<std::int16_t> capture = readRaw(file);
  std::remove(file.c_str());
  // Sixty seconds of play plus the three of the pile-up; a shorter capture would mean that part of
  // the mix was never measured.
  ASSERT_GT(capture.size(), static_cast<std::size_t>(63 * sf::Sound::kSampleRate));
  int fullScale = 0;
  double sum = 0.0;
  for (const std::int16_t s : capture) {
    // Both -32767 and -32768 count as full scale at the negative end.
    fullScale += s >= 32767 || s <= -32767 ? 1 : 0;
    sum += static_cast<double>(s) * s;
  }
  EXPECT_EQ(fullScale, 0);
  const double rms = std::sqrt(sum / static_cast<double>(capture.size())) / 32767.0;
  // An RMS of 0.01 is -40 dBFS. Without this floor a silent capture would pass the full-scale
  // check.
  EXPECT_GT(rms, 0.01) << "the capture is not near silence";
  for (const auto& sound : content::SoundLibrary::shared().all()) {
    EXPECT_TRUE(heard.contains(sound->name())) << sound->name();
  }
  std::string inPlay;
  for (const std::string& name : heardInPlay) inPlay += (inPlay.empty() ? "" : ", ") + name;
  std::printf("capture %.1f s, rms %.1f dBFS, %zu sounds heard in play: %s\n",
              static_cast<double>(capture.size()) / sf::Sound::kSampleRate, 20.0 * std::log10(rms), heardInPlay.size(),
              inPlay.c_str());
  // Checked against the copy from the play, so the pile-up cannot stand in for a sound the game
  // failed to trigger.
  for (const char* name : {"gun shot", "fruit burst", "pop", "button click", "juice pour", "win jingle", "coin tick",
                           "coin shower", "day music"}) {
    EXPECT_TRUE(heardInPlay.contains(name)) << name << " in a minute of play";
  }
}

}  // namespace
