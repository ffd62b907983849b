/*
 * Checks that a run's end state repeats under the same seed and changes under another. Each run
 * builds a fresh engine, loads a floor and a spawner, steps at a fixed rate and then hashes where
 * everything ended up. The hash takes values in visiting order, so a change in object order shows
 * up as well as a change in a value.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/media/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"

namespace {

// FNV-1a over the bytes of every live object's placement and every particle.
struct Hash {
  std::uint64_t value = 1469598103934665603ull;
  void add(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) value = (value ^ p[i]) * 1099511628211ull;
  }
  // Hashes raw bytes, so equality is bitwise: 0.0f and -0.0f count as different. Pass only types
  // without pointers or padding, whose bytes could vary between equal runs.
  template <class T>
  void add(const T& v) {
    add(&v, sizeof v);
  }
};

// Random spawns of falling bodies and bursts, bodies hitting a floor, a blast part-way: every
// layer that draws from the generator or integrates over time.
struct Spawner : sf::Component {
  int left = 40;
  void frameStep() override {
    if (left-- <= 0) return;
    auto& body = scene().create("piece");
    body.setPosition({random().range(-2.0f, 2.0f), random().range(3.0f, 6.0f), 0.0f});
    body.add<sf::Collider>(sf::ColliderShape::sphere(random().range(0.1f, 0.3f)));
    body.add<sf::RigidBody>(random().range(0.5f, 2.0f));
    if (random().range(0, 3) == 0) {
      sf::ParticleSettings juice;
      juice.burst = random().range(5, 20);
      juice.lifetime = {0.5f, 1.5f};
      juice.speed = {1.0f, 3.0f};
      juice.coneAngle = 60.0f;
      body.add<sf::ParticleEmitter>(juice);
    }
    // `left` is already decremented here: it reads 39 on the first spawn and 10 on the thirtieth,
    // so the blast comes once, with ten spawns still to follow.
    if (left == 10) {
      for (sf::SceneObject* o : scene().findWithTag("")) {
        if (auto* rb = o->get<sf::RigidBody>()) rb->addExplosionForce(400.0f, {0, 0, 0}, 4.0f);
      }
    }
  }
};

std::uint64_t runOnce(std::uint64_t seed) {
  sf::Engine engine(seed);
  engine.log().setEcho(false);
  engine.scenes().registerScene("run", [](sf::Scene& s) {
    auto& floor = s.create("floor");
    floor.setPosition({0, -4, 0});
    floor.add<sf::Collider>(sf::ColliderShape::box({10, 0.5f, 2}));
    s.create("spawner").add<Spawner>();
  });
  engine.scenes().load("run");
  // Four seconds at 60 steps a second is about 240 frames, well past the 40 that spawn.
  engine.run(4.0f, 1.0f / 60.0f);
  Hash h;
  engine.scene().forEachObject([&](sf::SceneObject& o) {
    h.add(o.position());
    h.add(o.rotation());
    if (auto* e = o.get<sf::ParticleEmitter>()) {
      for (const sf::Particle& p : e->particles()) {
        h.add(p.position);
        h.add(p.size);
      }
    }
  });
  return h.value;
}

TEST(Determinism, TheSameSeedGivesTheSameRunAndAnotherSeedAnother) {
  const std::uint64_t first = runOnce(7);
  EXPECT_EQ(runOnce(7), first);
  EXPECT_NE(runOnce(8), first);
}

}  // namespace
