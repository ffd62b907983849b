/*
 * Clamps volumes before they reach a backend, and picks the backend at start, falling back to a
 * silent device if the mixer does not open.
 */
#include "engine/media/AudioDevice.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/StderrCapture.h"
#include "engine/media/MixerAudioDevice.h"
#include "engine/media/SilentAudioDevice.h"

namespace sf {

// NaN fails both comparisons and ends at 0.
float clampVolume(float volume) { return volume > 1.0f ? 1.0f : (volume > 0.0f ? volume : 0.0f); }

void AudioDevice::play(const Sound& sound, float volume) { start(sound, clampVolume(volume)); }

int AudioDevice::loop(const Sound& sound, float volume) { return startLoop(sound, clampVolume(volume)); }

void AudioDevice::setMasterVolume(float volume) {
  // Stored before the hook runs, so a backend that reads outputVolume() there gets the new value.
  master_ = clampVolume(volume);
  masterChanged();
}

std::unique_ptr<AudioDevice> openAudioDevice(Log& log) {
  std::string error;
  // Without a sound card the library's probes print many lines of their own: said in one.
  StderrCapture capture;
  auto mixer = MixerAudioDevice::open(error);
  const std::string said = firstLineOf(capture.finish());
  if (!said.empty()) log.write("audio: the sound library said: " + said);
  if (mixer) return mixer;
  log.write("audio: no output device (" + error + "), running without sound");
  return std::make_unique<SilentAudioDevice>(SilentAudioDevice::Keep::Nothing);
}

}  // namespace sf
