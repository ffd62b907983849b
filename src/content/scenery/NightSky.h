#pragma once
#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace content {

/// On the night backdrop: while it is live the scene's sky and light are the night's and the
/// clouds are tinted by moonlight; when it goes, the day comes back.
class NightSky : public sf::Component {
 public:
  glm::vec4 cloudTint{0.55f, 0.6f, 0.85f, 1.0f};

  void enabled() override;
  void disabled() override;

 private:
  void tintClouds(glm::vec4 tint);
};

}  // namespace content
