#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace sf {

/// A ray in world space; `direction` is unit length.
struct Ray {
  glm::vec3 origin;
  glm::vec3 direction;
};

/// Perspective camera on its object: looks along the object's -Z (forward is +Z, so a
/// camera at z = +d with identity rotation looks at the z = 0 plane).
class Camera : public Component {
 public:
  float fovY = 40.0f;  // degrees
  float nearPlane = 0.1f;
  float farPlane = 100.0f;

  [[nodiscard]] glm::mat4 view() const;
  [[nodiscard]] glm::mat4 projection(float aspect) const;
  /// The ray through a window pixel of a viewport (x, y, w, h in window pixels, y down).
  [[nodiscard]] Ray screenRay(glm::vec2 windowPos, glm::vec4 viewport) const;
  /// Window pixel of a world point within the viewport (y down).
  [[nodiscard]] glm::vec2 worldToScreen(glm::vec3 world, glm::vec4 viewport) const;

  /// The scene's first live camera, or nullptr.
  static Camera* main(const Scene& scene);
};

}  // namespace sf
