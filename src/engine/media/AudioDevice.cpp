#include "engine/media/AudioDevice.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/media/MixerAudioDevice.h"
#include "engine/media/SilentAudioDevice.h"

namespace sf {

float clampVolume(float volume) { return volume > 1.0f ? 1.0f : (volume > 0.0f ? volume : 0.0f); }

void AudioDevice::play(const Sound& sound, float volume) { start(sound, clampVolume(volume)); }

int AudioDevice::loop(const Sound& sound, float volume) { return startLoop(sound, clampVolume(volume)); }

void AudioDevice::setMasterVolume(float volume) {
  master_ = clampVolume(volume);
  masterChanged();
}

std::unique_ptr<AudioDevice> openAudioDevice(Log& log) {
  std::string error;
  if (auto mixer = MixerAudioDevice::open(error)) return mixer;
  log.write("audio: no output device (" + error + "), running without sound");
  return std::make_unique<SilentAudioDevice>(SilentAudioDevice::Keep::Nothing);
}

}  // namespace sf
