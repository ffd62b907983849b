#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace content {

/// Over `seconds` from its start-up, scales its object from `fromScale` to `toScale` times its
/// rest scale and fades the object's renderer from `fromOpacity` to `toOpacity`; then holds.
class FadeOut : public sf::Component {
 public:
  float seconds = 1.0f;
  float fromScale = 1.0f;
  float toScale = 1.0f;
  float fromOpacity = 1.0f;
  float toOpacity = 0.0f;

  void startUp() override;
  void frameStep() override;

 private:
  void apply();

  float age_ = 0.0f;
  glm::vec3 rest_{1.0f};
};

}  // namespace content
