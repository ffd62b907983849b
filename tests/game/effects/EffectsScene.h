#pragma once
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/media/ParticleEmitter.h"
#include "engine/media/SilentAudioDevice.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "support/GameFixture.h"
#include "support/RecordingVibrator.h"

namespace effectstest {

/// Seconds of one physics step; frames of exactly this length run one step each.
inline constexpr float kStep = 0.02f;

/// Runs `call` once, inside the next frame's frame step, as a shot would.
class InFrame : public sf::Component {
 public:
  std::function<void()> call;
  void frameStep() override {
    if (!call) return;
    auto c = std::exchange(call, nullptr);
    c();
  }
};

/// Runs `fn` inside the next frame (which runs).
inline void duringFrame(sftest::GameFixture& f, std::function<void()> fn, float dt = kStep) {
  auto& runner = f.add("in frame").with<InFrame>();
  runner.call = std::move(fn);
  f.frame(dt);
}

/// An effect template: a particle emitter on a root of that name.
inline sf::Template effect(std::string name) {
  return sftest::GameFixture::templ(std::move(name), "", [](sf::SceneObject& o) { o.add<sf::ParticleEmitter>(); });
}

/// A piece of a burst object: a child with a solid sphere and a 1 kg rigid body.
inline sf::SceneObject& piece(sf::SceneObject& parent, std::string name, glm::vec3 local, bool gravity) {
  sf::SceneObject& p = parent.scene().create(std::move(name), &parent);
  p.setLocalPosition(local);
  p.add<sf::Collider>(sf::ColliderShape::sphere(0.25f));
  p.add<sf::RigidBody>(1.0f).setUseGravity(gravity);
  return p;
}

/// Names of every live object in creation order.
inline std::vector<std::string> objectNames(const sf::Scene& scene) {
  std::vector<std::string> names;
  scene.forEachObject([&](sf::SceneObject& o) { names.push_back(o.name()); });
  return names;
}

/// Every live object of that name, in creation order.
inline std::vector<sf::SceneObject*> named(const sf::Scene& scene, const std::string& name) {
  std::vector<sf::SceneObject*> found;
  scene.forEachObject([&](sf::SceneObject& o) {
    if (o.name() == name) found.push_back(&o);
  });
  return found;
}

/// The component of type T on `obj`; a test that needs it stops when it is missing.
template <class T>
T& part(const sf::SceneObject& obj) {
  T* c = obj.get<T>();
  if (!c) std::abort();
  return *c;
}

// The fixture's own accessors, checked, so the optimiser sees no path through a null service.
inline std::vector<std::string> played(sftest::GameFixture& f) {
  auto* audio = dynamic_cast<sf::SilentAudioDevice*>(f.engine.services().find<sf::AudioDevice>());
  if (!audio) std::abort();
  std::vector<std::string> names;
  for (const auto& p : audio->plays()) names.push_back(p.sound);
  return names;
}
inline std::vector<std::int64_t> vibrations(sftest::GameFixture& f) {
  auto* vibrator = dynamic_cast<sf::RecordingVibrator*>(f.engine.services().find<sf::Vibrator>());
  if (!vibrator) std::abort();
  return vibrator->durations();
}

/// `n` frames of one physics step each.
inline void steps(sftest::GameFixture& f, int n) {
  for (int i = 0; i < n; ++i) f.frame(kStep);
}

}  // namespace effectstest
