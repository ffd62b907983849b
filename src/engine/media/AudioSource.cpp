/*
 * Forwards plays to the device found at call time; the wish for a loop is kept apart from its
 * handle, so a start that returned 0 is tried again by `frameStep`.
 */
#include "engine/media/AudioSource.h"

#include "engine/core/Engine.h"
#include "engine/media/AudioDevice.h"

namespace sf {

void AudioSource::play() {
  if (!sound) return;
  auto* device = engine().services().find<AudioDevice>();
  if (!device) return;
  if (!loop) {
    device->play(*sound, volume);
    return;
  }
  looping_ = true;
  if (handle_ == 0) handle_ = device->loop(*sound, volume);
}

void AudioSource::stop() {
  looping_ = false;
  if (handle_ == 0) return;
  if (auto* device = engine().services().find<AudioDevice>()) device->stopLoop(handle_);
  handle_ = 0;
}

void AudioSource::frameStep() {
  if (looping_ && handle_ == 0) play();
}

}  // namespace sf
