#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/ObjRef.h"

namespace sf {

class Scene;

/// An entity of a scene: name, tag, active flag, transform and components. Owned by its
/// scene; its address is stable until its removal takes effect.
class SceneObject {
 public:
  SceneObject(Scene& scene, ObjRef ref, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  [[nodiscard]] Scene& scene() const { return scene_; }
  [[nodiscard]] ObjRef ref() const { return ref_; }
  [[nodiscard]] const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  [[nodiscard]] const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  /// Names from the root down, joined by '/': identifies the object across scene loads.
  [[nodiscard]] std::string path() const;

  // Activation.
  /// Sets the own active flag; objects that become active in the hierarchy get their
  /// components created / enabled / queued for start-up.
  void activate();
  /// Clears the own active flag; live components below get `disabled()` and their routines stop.
  void deactivate();
  void setActive(bool on) { on ? activate() : deactivate(); }
  /// The own flag.
  [[nodiscard]] bool isActive() const { return active_; }
  /// Own flag and every ancestor's.
  [[nodiscard]] bool isActiveInHierarchy() const;
  /// Removal was requested for it or an ancestor (it is still readable until the frame ends).
  [[nodiscard]] bool isRemovalRequested() const;

  // Hierarchy.
  [[nodiscard]] SceneObject* parent() const { return parent_; }
  [[nodiscard]] const std::vector<SceneObject*>& children() const { return children_; }
  /// First direct child of that name, or nullptr.
  [[nodiscard]] SceneObject* child(std::string_view name) const;
  /// Moves under `parent` (nullptr: a root); keeps the world placement when `keepWorld`. Hooks
  /// follow the new parent's activity: moving under an inactive parent disables, and back enables.
  void setParent(SceneObject* parent, bool keepWorld = true);

  // Transform. Local values are relative to the parent.
  [[nodiscard]] glm::vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(glm::vec3 p) { localPosition_ = p; }
  [[nodiscard]] glm::quat localRotation() const { return localRotation_; }
  void setLocalRotation(glm::quat q) { localRotation_ = q; }
  [[nodiscard]] glm::vec3 localScale() const { return localScale_; }
  void setLocalScale(glm::vec3 s) { localScale_ = s; }
  [[nodiscard]] glm::vec3 position() const;
  void setPosition(glm::vec3 world);
  [[nodiscard]] glm::quat rotation() const;
  void setRotation(glm::quat world);
  /// Product of the local scales up the hierarchy.
  [[nodiscard]] glm::vec3 worldScale() const;
  [[nodiscard]] glm::mat4 worldMatrix() const;
  [[nodiscard]] glm::vec3 right() const;
  [[nodiscard]] glm::vec3 up() const;
  [[nodiscard]] glm::vec3 forward() const;
  /// Turns about an axis given in local space, by degrees.
  void turn(glm::vec3 localAxis, float degrees);
  /// Moves by a world-space offset.
  void translate(glm::vec3 worldOffset) { setPosition(position() + worldOffset); }

  // Components.
  /// Adds a component; outside a scene build or template copy its hooks start at once.
  template <class T, class... Args>
  T& add(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& c = *owned;
    attach(std::move(owned));
    return c;
  }
  /// First component of type T (or derived), or nullptr.
  template <class T>
  [[nodiscard]] T* get() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  void attach(std::unique_ptr<Component> c);

  Scene& scene_;
  ObjRef ref_;
  std::string name_;
  std::string tag_;
  bool active_ = true;
  bool removalRequested_ = false;
  bool swept_ = false;  // inside the removal sweep: hooks still see it, look-ups no longer do
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace sf
