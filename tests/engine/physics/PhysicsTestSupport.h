#pragma once
#include <ostream>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "support/EngineFixture.h"

// In each test file's own unnamed namespace, where GoogleTest's printer finds it next to the
// file's case structs: parameterised cases print as their name.
namespace {
template <class Case>
requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
}  // namespace

namespace sftest {

/// Journal of trigger contacts ("<object>><other>@<frame>") and pointer hooks.
class ContactRecorder : public sf::Component {
 public:
  explicit ContactRecorder(std::vector<std::string>& journal) : journal_(journal) {}
  void triggerContact(sf::SceneObject& other) override {
    journal_.push_back(object().name() + ">" + other.name() + "@" + std::to_string(time().frame()));
  }
  void pointerPressed() override { journal_.push_back(object().name() + ".pressed"); }
  void pointerReleased() override { journal_.push_back(object().name() + ".released"); }

 private:
  std::vector<std::string>& journal_;
};

/// `n` frames of exactly one fixed step each.
inline void fixedFrames(EngineFixture& f, int n) {
  for (int i = 0; i < n; ++i) f.frame(0.02f);
}

/// An object at `position` with a collider.
inline sf::SceneObject& withCollider(EngineFixture& f, std::string name, glm::vec3 position, sf::ColliderShape shape,
                                     bool trigger = false, glm::quat rotation = glm::quat(1, 0, 0, 0)) {
  sf::SceneObject& o = f.add(std::move(name));
  o.setPosition(position);
  o.setRotation(rotation);
  o.add<sf::Collider>(shape, trigger);
  return o;
}

/// A dynamic sphere (1 kg unless told) at `position`.
inline sf::SceneObject& ball(EngineFixture& f, std::string name, glm::vec3 position, float radius, bool gravity = true,
                             float mass = 1.0f) {
  sf::SceneObject& o = withCollider(f, std::move(name), position, sf::ColliderShape::sphere(radius));
  o.add<sf::RigidBody>(mass).setUseGravity(gravity);
  return o;
}

/// Names a parameterised case after its `name` field.
struct CaseName {
  template <class T>
  std::string operator()(const testing::TestParamInfo<T>& info) const {
    return info.param.name;
  }
};

inline glm::quat degreesAbout(glm::vec3 axis, float degrees) { return glm::angleAxis(glm::radians(degrees), axis); }

}  // namespace sftest
