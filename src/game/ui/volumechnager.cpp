#include "game/ui/volumechnager.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/media/AudioDevice.h"
#include "engine/ui/Slider.h"

namespace game {

void volumechnager::describe(sf::Fields& fields) { fields("slider", slider); }

void volumechnager::frameStep() {
  auto* audio = engine().services().find<sf::AudioDevice>();
  if (!audio) return;
  const float volume = slider->value();
  // A slider can hold NaN (its clamp lets it through); the device would turn that into silence.
  if (!std::isfinite(volume)) return;
  audio->setMasterVolume(volume);
}

}  // namespace game
