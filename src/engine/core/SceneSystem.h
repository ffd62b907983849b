#pragma once
#include <glm/vec2.hpp>

namespace sf {

class Scene;
class SceneObject;

/// A per-scene service built on demand by `Scene::system<T>()` (physics world, UI canvas
/// registry, ...). Lives until its scene is unloaded, after every component's `removed()`.
class SceneSystem {
 public:
  explicit SceneSystem(Scene& scene) : scene_(scene) {}
  virtual ~SceneSystem() = default;
  SceneSystem(const SceneSystem&) = delete;
  SceneSystem& operator=(const SceneSystem&) = delete;

  /// Once per fixed step, after every component's `fixedStep()`.
  virtual void fixedUpdate(float /*dt*/) {}
  /// Pointer hit test at a window position (pixels, origin top left); nullptr when nothing
  /// of this system takes the pointer there. Systems are asked in ascending `pickOrder()`.
  virtual SceneObject* pick(glm::vec2 /*windowPos*/) { return nullptr; }
  [[nodiscard]] virtual int pickOrder() const { return 1000; }

  [[nodiscard]] Scene& scene() const { return scene_; }

 private:
  Scene& scene_;
};

}  // namespace sf
