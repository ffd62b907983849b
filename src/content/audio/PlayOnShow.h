#pragma once
#include "engine/core/Component.h"

namespace sf {
class AudioSource;
}

namespace content {

/// Plays `source` each time its object shows; a looping source plays for as long as the
/// object stays shown (the source stops its loop when it is hidden).
class PlayOnShow : public sf::Component {
 public:
  sf::AudioSource* source = nullptr;

  void enabled() override;
};

}  // namespace content
