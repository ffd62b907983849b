/*
 * Hands out loop handles counting up from 1, so none is the 0 that means no loop, and counts
 * running loops even when plays are not recorded.
 */
#include "engine/media/SilentAudioDevice.h"

#include "engine/media/Sound.h"

namespace sf {

void SilentAudioDevice::start(const Sound& sound, float volume) {
  if (keep_ == Keep::Plays) plays_.push_back({sound.name(), volume, masterVolume()});
}

int SilentAudioDevice::startLoop(const Sound& sound, float volume) {
  start(sound, volume);
  ++loopsPlaying_;
  return nextLoop_++;
}

void SilentAudioDevice::stopLoopOn(int /*handle*/) { --loopsPlaying_; }

}  // namespace sf
