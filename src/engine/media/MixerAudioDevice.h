#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/media/AudioDevice.h"
#include "engine/media/Limiter.h"

struct Mix_Chunk;

namespace sf {

/// Sound through SDL2_mixer: opens the audio device at 44.1 kHz, 16-bit, with enough channels
/// for overlapping plays, and converts each `Sound` to a mixer chunk once (cached by its id).
/// The master volume scales every channel's volume. Channels mix at half their volume, so a
/// pile-up has room before 16 bits clip; the mixed output gets the gain back through a
/// `Limiter`, which keeps it below full scale. One instance per app: the mixer is global.
class MixerAudioDevice : public AudioDevice {
 public:
  static constexpr int kChannels = 32;
  /// The first channels are kept for loops, which the other plays never take over.
  static constexpr int kLoopChannels = 2;
  /// The channels' share of their volume in the mix; the limiter's make-up gain undoes it.
  static constexpr float kHeadroom = 0.5f;

  /// Opens the device; nullptr with `error` set when there is no audio output.
  [[nodiscard]] static std::unique_ptr<MixerAudioDevice> open(std::string& error);
  /// Only `open` can make the key: the device must be opened first.
  class OpenKey {
    friend class MixerAudioDevice;
    OpenKey() = default;
  };
  /// Wraps a device `open` has opened.
  MixerAudioDevice(OpenKey, int frequency, std::uint16_t format, int channels);
  /// Stops every sound, frees the chunks and closes the device.
  ~MixerAudioDevice() override;

  /// Number of sounds converted so far.
  [[nodiscard]] std::size_t cachedSounds() const { return cache_.size(); }
  /// Number of channels playing now.
  [[nodiscard]] int playingChannels() const;
  [[nodiscard]] int playingCount() const override { return playingChannels(); }
  [[nodiscard]] bool audible() const override { return true; }
  /// Frees the converted sounds no channel is playing; they convert again on their next play.
  std::size_t releaseCaches() override;

 protected:
  void start(const Sound& sound, float volume) override;
  int startLoop(const Sound& sound, float volume) override;
  void stopLoopOn(int handle) override;
  void masterChanged() override;
  void pauseAll() override;
  void resumeAll() override;

 private:
  struct Chunk {
    std::vector<std::uint8_t> pcm;  // in the device's format; the chunk points into it
    Mix_Chunk* chunk = nullptr;
  };
  [[nodiscard]] Mix_Chunk* chunkFor(const Sound& sound);
  [[nodiscard]] int freeChannel(int from, int to) const;
  void playOn(int channel, Mix_Chunk* chunk, float volume, int loops);

  int frequency_;
  std::uint16_t format_;
  int outputChannels_;
  std::unordered_map<std::uint64_t, Chunk> cache_;
  std::vector<float> channelVolume_;  // each channel's own play volume, before the master
  Limiter limiter_;                   // runs on the mixer's thread only
};

}  // namespace sf
