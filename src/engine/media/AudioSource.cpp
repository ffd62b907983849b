#include "engine/media/AudioSource.h"

#include "engine/core/Engine.h"
#include "engine/media/AudioDevice.h"

namespace sf {

void AudioSource::play() {
  if (!sound) return;
  if (auto* device = engine().services().find<AudioDevice>()) device->play(*sound, volume);
}

}  // namespace sf
