#pragma once
#include <functional>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace sf {

class SceneObject;

/// A named factory for a fresh object tree. A copy gets the template's name and tag and
/// local placement; `build` adds the components and children to the new root.
struct Template {
  std::string name;
  std::string tag;
  glm::vec3 localPosition{0.0f};
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale{1.0f};
  std::function<void(SceneObject& root)> build;
};

}  // namespace sf
