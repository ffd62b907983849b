#pragma once
#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/core/Input.h"

namespace app {

/// What a player's hands reach: pointer events at window pixels and the app's close button.
/// The run's input router is the real one; the autoplay acts only through this.
class Fingers {
 public:
  virtual ~Fingers() = default;

  /// A pointer event at a window pixel.
  virtual void pointer(sf::PointerEvent::Kind kind, glm::vec2 windowPos, std::int32_t id) = 0;
  /// The player closes the app.
  virtual void quit() = 0;
  /// Window pixel of a canvas point, for the engine's current window.
  [[nodiscard]] virtual glm::vec2 toWindow(glm::vec2 canvasPos) const = 0;
  /// Canvas point of the close control of a full-screen ad.
  [[nodiscard]] virtual glm::vec2 adCloseButton() const = 0;
};

}  // namespace app
