/*
 * Starts the assigned audio source on each enable; null means silence.
 */
#include "content/audio/PlayOnShow.h"

#include "engine/media/AudioSource.h"

namespace content {

void PlayOnShow::enabled() {
  if (source) source->play();
}

}  // namespace content
