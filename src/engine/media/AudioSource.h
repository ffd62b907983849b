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

  /// A source with no sound yet.
  AudioSource() = default;
  /// A source for `s` at volume `v`.
  explicit AudioSource(std::shared_ptr<const Sound> s, float v = 1.0f) : sound(std::move(s)), volume(v) {}

  /// Starts the sound once more; earlier plays go on (they overlap).
  void play();
};

}  // namespace sf
