#pragma once
#include <memory>
#include <utility>

#include "engine/core/Component.h"
#include "engine/media/Sound.h"

namespace sf {

/// Plays its sound through the app's `AudioDevice` service; with no device installed (or no
/// sound set) `play()` does nothing.
class AudioSource : public Component {
 public:
  std::shared_ptr<const Sound> sound;
  /// This source's volume, 0..1, times the device's master volume.
  float volume = 1.0f;
  /// `play()` starts the sound looping, once, until `stop()` or the source stops being live;
  /// a loop that cannot start yet (its samples still being built) starts in a later frame.
  bool loop = false;

  /// A source with no sound yet.
  AudioSource() = default;
  /// A source for `s` at volume `v`.
  explicit AudioSource(std::shared_ptr<const Sound> s, float v = 1.0f) : sound(std::move(s)), volume(v) {}

  /// Starts the sound once more; earlier plays go on (they overlap). A loop already playing
  /// plays on.
  void play();
  /// Stops this source's loop.
  void stop();

  void frameStep() override;
  void disabled() override { stop(); }

 private:
  bool looping_ = false;  // a loop is wanted
  int handle_ = 0;        // the device's loop, 0 while none plays
};

}  // namespace sf
