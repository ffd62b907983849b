#pragma once
#include <cstddef>
#include <memory>

namespace sf {

class Log;
class Sound;

/// The app's sound output, installed as an engine service
/// (`engine.services().set<AudioDevice>(...)`). Every sound plays at its own volume times the
/// master volume.
class AudioDevice {
 public:
  AudioDevice() = default;
  virtual ~AudioDevice() = default;
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  /// Starts `sound` at `volume` (clamped to 0..1); plays of the same sound may overlap.
  void play(const Sound& sound, float volume);
  /// Starts `sound` looping at `volume` until `stopLoop`, on a channel no other play takes;
  /// returns its handle, or 0 when it cannot start now (its samples are not there yet, or
  /// every loop channel is taken).
  [[nodiscard]] int loop(const Sound& sound, float volume);
  /// Stops the loop of that handle (0 does nothing).
  void stopLoop(int handle) {
    if (handle != 0) stopLoopOn(handle);
  }
  /// Holds every sound playing now where it is (the app left the foreground); a second call
  /// does nothing. The game stands still meanwhile, so nothing new is asked to play.
  void pause() {
    if (!paused_) pauseAll();
    paused_ = true;
  }
  /// Lets the held sounds play on.
  void resume() {
    if (paused_) resumeAll();
    paused_ = false;
  }
  [[nodiscard]] bool paused() const { return paused_; }
  /// Frees what the device rebuilds on demand (low memory); returns the bytes freed.
  virtual std::size_t releaseCaches() { return 0; }
  /// Sets the master volume, clamped to 0..1; it applies to sounds already playing as well.
  void setMasterVolume(float volume);
  /// The master volume, 0..1 (1 at start).
  [[nodiscard]] float masterVolume() const { return master_; }
  /// Silences every sound (playing or to come) without touching the master volume; a second
  /// call with the same value does nothing.
  void setMuted(bool muted) {
    if (muted == muted_) return;
    muted_ = muted;
    masterChanged();
  }
  [[nodiscard]] bool muted() const { return muted_; }
  /// What the output scales every sound by: the master volume, or 0 while muted.
  [[nodiscard]] float outputVolume() const { return muted_ ? 0.0f : master_; }
  /// True when the sounds reach a speaker: the device then needs their samples.
  [[nodiscard]] virtual bool audible() const { return false; }
  /// Sounds audible now (a device that plays nothing has none).
  [[nodiscard]] virtual int playingCount() const { return 0; }

 protected:
  /// Backend: start `sound` at `volume` (already clamped), scaled by `outputVolume()`.
  virtual void start(const Sound& sound, float volume) = 0;
  /// Backend: start a loop (volume clamped); its handle, never 0, or 0 when it cannot.
  virtual int startLoop(const Sound& sound, float volume) = 0;
  virtual void stopLoopOn(int handle) = 0;
  /// Backend: the master volume or the mute changed.
  virtual void masterChanged() {}
  /// Backend: hold or release every channel.
  virtual void pauseAll() {}
  virtual void resumeAll() {}

 private:
  float master_ = 1.0f;
  bool muted_ = false;
  bool paused_ = false;
};

/// Clamps a volume to 0..1 (NaN gives 0).
[[nodiscard]] float clampVolume(float volume);

/// The real device when one can be opened (SDL2_mixer), else a `SilentAudioDevice` after one
/// log line saying why: the game then runs on without sound.
[[nodiscard]] std::unique_ptr<AudioDevice> openAudioDevice(Log& log);

}  // namespace sf
