#pragma once
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace sftest {

/// An engine with one empty scene loaded, stepped by a fixed dt. Add objects with `add()`,
/// then `frame()` / `step(seconds)`.
struct EngineFixture {
  static constexpr float kDt = 1.0f / 60.0f;
  sf::Engine engine;

  explicit EngineFixture(std::uint64_t seed = 1) : engine(seed) {
    engine.log().setEcho(false);
    engine.scenes().registerScene("test", [](sf::Scene&) {});
    engine.scenes().load("test");
    engine.frame(0.0f);
  }

  sf::Scene& scene() { return engine.scene(); }
  sf::SceneObject& add(std::string name, sf::SceneObject* parent = nullptr) {
    return scene().create(std::move(name), parent);
  }
  /// One frame of `dt` seconds.
  void frame(float dt = kDt) { engine.frame(dt); }
  /// Frames of `dt` until `seconds` have passed.
  void step(float seconds, float dt = kDt) { engine.run(seconds, dt); }
};

}  // namespace sftest
