#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/media/AudioDevice.h"

namespace sf {

/// Plays nothing. Tests have it record every play in order (a loop's start as a play); a run
/// without sound keeps none, as the record would grow for as long as the app runs.
class SilentAudioDevice : public AudioDevice {
 public:
  enum class Keep : std::uint8_t { Plays, Nothing };
  explicit SilentAudioDevice(Keep keep = Keep::Plays) : keep_(keep) {}

  struct Play {
    std::string sound;
    float volume;        ///< the play's own volume, clamped
    float masterVolume;  ///< the master volume at that moment
    friend bool operator==(const Play&, const Play&) = default;
  };

  /// Every play so far, oldest first (none with `Keep::Nothing`).
  [[nodiscard]] const std::vector<Play>& plays() const { return plays_; }
  /// Forgets the plays recorded so far.
  void clear() { plays_.clear(); }
  /// Loops started and not stopped.
  [[nodiscard]] int loopsPlaying() const { return loopsPlaying_; }

 protected:
  void start(const Sound& sound, float volume) override;
  int startLoop(const Sound& sound, float volume) override;
  void stopLoopOn(int handle) override;

 private:
  Keep keep_;
  std::vector<Play> plays_;
  int nextLoop_ = 1;
  int loopsPlaying_ = 0;
};

}  // namespace sf
