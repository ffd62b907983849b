#pragma once
#include <string>
#include <utility>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace sf {

/// A picture from the app's picture library (`sf::pictures()`, a 3D model the renderer draws
/// once into a texture), by its name, fitted into its UiElement's rectangle with its aspect
/// kept. Drawn multiplied by `tint`; a name the library lacks draws nothing.
class Picture : public Component {
 public:
  std::string source;
  glm::vec4 tint{1.0f};

  Picture() = default;
  explicit Picture(std::string name) : source(std::move(name)) {}
};

}  // namespace sf
