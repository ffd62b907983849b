/*
 * Keeps a tree of objects whose paths, effective activity and world transforms are worked out by
 * walking the parent links on each call, so nothing needs refreshing when an ancestor moves.
 * Changes to a flag or a parent reach the scene only when the effective activity changes with
 * them.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Scene.h"

namespace sf {

SceneObject::SceneObject(Scene& scene, ObjRef ref, std::string name)
    : scene_(scene), ref_(ref), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

std::string SceneObject::path() const {
  std::string p = name_;
  for (const SceneObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
  return p;
}

bool SceneObject::isActiveInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->parent_) {
    if (!o->active_) return false;
  }
  return true;
}

bool SceneObject::isRemovalRequested() const {
  for (const SceneObject* o = this; o; o = o->parent_) {
    if (o->removalRequested_) return true;
  }
  return false;
}

void SceneObject::activate() {
  if (active_) return;
  active_ = true;
  // Under an inactive ancestor the flag is stored but the scene is not told, as the object stays
  // inactive in effect.
  if (isActiveInHierarchy()) scene_.refreshActivation(*this);
}

void SceneObject::deactivate() {
  if (!active_) return;
  // Read before the flag is cleared; afterwards the answer would be false in every case.
  const bool wasActive = isActiveInHierarchy();
  active_ = false;
  if (wasActive) scene_.sleepSubtree(*this);
}

SceneObject* SceneObject::child(std::string_view name) const {
  auto it = std::find_if(children_.begin(), children_.end(), [&](SceneObject* c) { return c->name_ == name; });
  return it == children_.end() ? nullptr : *it;
}

void SceneObject::setParent(SceneObject* parent, bool keepWorld) {
  if (parent == parent_) return;
  // The world placement and activity must be read before relinking, since all three go through
  // parent_.
  const glm::vec3 pos = position();
  const glm::quat rot = rotation();
  const bool wasActive = isActiveInHierarchy();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  // Only position and rotation are kept; the local scale stays as it was, so the world scale
  // follows the new parent.
  if (keepWorld) {
    setPosition(pos);
    setRotation(rot);
  }
  const bool nowActive = isActiveInHierarchy();
  if (wasActive && !nowActive) scene_.sleepSubtree(*this);
  if (!wasActive && nowActive) scene_.refreshActivation(*this);
}

glm::vec3 SceneObject::position() const {
  if (!parent_) return localPosition_;
  // Scale first, then rotate, then move: local (1, 0, 0) under an unrotated parent at (10, 0, 0)
  // with scale 2 gives (12, 0, 0).
  return parent_->position() + parent_->rotation() * (parent_->worldScale() * localPosition_);
}

void SceneObject::setPosition(glm::vec3 world) {
  if (!parent_) {
    localPosition_ = world;
    return;
  }
  const glm::vec3 s = parent_->worldScale();
  const glm::vec3 rel = glm::inverse(parent_->rotation()) * (world - parent_->position());
  // Undoes position() in reverse order. An axis the parent scales to 0 cannot be inverted, so its
  // local value becomes 0 instead of a division by zero.
  localPosition_ = glm::vec3(s.x != 0.0f ? rel.x / s.x : 0.0f, s.y != 0.0f ? rel.y / s.y : 0.0f,
                             s.z != 0.0f ? rel.z / s.z : 0.0f);
}

glm::quat SceneObject::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void SceneObject::setRotation(glm::quat world) {
  localRotation_ = parent_ ? glm::inverse(parent_->rotation()) * world : world;
}

glm::vec3 SceneObject::worldScale() const { return parent_ ? parent_->worldScale() * localScale_ : localScale_; }

glm::mat4 SceneObject::worldMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), position()) * glm::mat4_cast(rotation());
  return glm::scale(m, worldScale());
}

glm::vec3 SceneObject::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 SceneObject::up() const { return rotation() * glm::vec3(0, 1, 0); }
glm::vec3 SceneObject::forward() const { return rotation() * glm::vec3(0, 0, 1); }

void SceneObject::turn(glm::vec3 localAxis, float degrees) {
  // Multiplying on the right turns about the object's own axes. The axis may have any length
  // except zero.
  localRotation_ = localRotation_ * glm::angleAxis(glm::radians(degrees), glm::normalize(localAxis));
}

void SceneObject::attach(std::unique_ptr<Component> c) {
  c->object_ = this;
  Component& ref = *c;
  // The object is linked and the component stored before the scene hears of it; `ref` is used from
  // here on because `c` has been moved from.
  components_.push_back(std::move(c));
  scene_.componentAttached(ref);
}

}  // namespace sf
