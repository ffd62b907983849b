#pragma once
#include <string>
#include <vector>

#include "engine/media/AudioDevice.h"

namespace sf {

/// Plays nothing and records every play in order: for tests and runs without sound.
class SilentAudioDevice : public AudioDevice {
 public:
  struct Play {
    std::string sound;
    float volume;        ///< the play's own volume, clamped
    float masterVolume;  ///< the master volume at that moment
    friend bool operator==(const Play&, const Play&) = default;
  };

  /// Every play so far, oldest first.
  [[nodiscard]] const std::vector<Play>& plays() const { return plays_; }
  /// Forgets the plays recorded so far.
  void clear() { plays_.clear(); }

 protected:
  void start(const Sound& sound, float volume) override;

 private:
  std::vector<Play> plays_;
};

}  // namespace sf
