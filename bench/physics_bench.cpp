// Cost of one physics step and of one ray cast in a field like the game's: half the live
// bodies are dynamic spheres falling (put back on top once they drop out), half kinematic
// targets moved by their transforms every step, above a trigger that catches what falls. Ray
// casts go next to a bare Bullet ray test on the same world.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <vector>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace {

constexpr float kStep = 0.02f;
using Clock = std::chrono::steady_clock;

double micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

struct Field {
  sf::Engine engine;
  std::vector<sf::SceneObject*> falling;
  std::vector<sf::SceneObject*> targets;
  std::mt19937 rng{7};

  explicit Field(int bodies) {
    engine.log().setEcho(false);
    engine.scenes().registerScene("field", [this, bodies](sf::Scene& s) {
      std::uniform_real_distribution<float> x(-4.0f, 4.0f), y(0.0f, 12.0f), z(-1.0f, 1.0f);
      sf::SceneObject& floor = s.create("catcher");
      floor.setPosition({0, -12, 0});
      floor.add<sf::Collider>(sf::ColliderShape::box({20, 1, 20}), true);
      for (int i = 0; i < bodies; ++i) {
        sf::SceneObject& o = s.create("body");
        o.setPosition({x(rng), y(rng), z(rng)});
        if (i % 2 == 0) {
          o.add<sf::Collider>(sf::ColliderShape::sphere(0.3f));
          o.add<sf::RigidBody>(0.5f);
          falling.push_back(&o);
        } else {
          o.add<sf::Collider>(i % 4 == 1 ? sf::ColliderShape::sphere(0.4f)
                                         : sf::ColliderShape::box({0.3f, 0.3f, 0.3f}));
          targets.push_back(&o);
        }
      }
    });
    engine.scenes().load("field");
    engine.frame(0.0f);
  }

  sf::PhysicsWorld& world() { return engine.scene().system<sf::PhysicsWorld>(); }

  // What the game does between steps: targets drift down, fallen spheres go back on top.
  void move() {
    for (sf::SceneObject* t : targets) {
      t->translate({0, -0.02f, 0});
      if (t->position().y < -8.0f) t->translate({0, 20, 0});
    }
    for (sf::SceneObject* f : falling) {
      if (f->position().y < -10.0f) {
        f->setPosition({f->position().x, 12, f->position().z});
        f->get<sf::RigidBody>()->setVelocity({0, 0, 0});
      }
    }
  }
};

void PhysicsStep(benchmark::State& state) {
  Field field(static_cast<int>(state.range(0)));
  sf::PhysicsWorld& world = field.world();
  for (int i = 0; i < 100; ++i) {  // settle into the steady state
    field.move();
    world.fixedUpdate(kStep);
  }
  for (auto _ : state) {
    field.move();
    world.fixedUpdate(kStep);
  }
  state.counters["colliders"] = static_cast<double>(world.colliderCount());
}
BENCHMARK(PhysicsStep)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

// The engine's ray cast against a bare Bullet ray test on the same world, ray for ray.
void RayCast(benchmark::State& state) {
  Field field(static_cast<int>(state.range(0)));
  sf::PhysicsWorld& world = field.world();
  for (int i = 0; i < 100; ++i) {
    field.move();
    world.fixedUpdate(kStep);
  }
  std::uniform_real_distribution<float> aimX(-4.0f, 4.0f), aimY(-6.0f, 12.0f);
  std::vector<glm::vec3> aims(256);
  for (auto& a : aims) a = {aimX(field.rng), aimY(field.rng), 0.0f};
  std::size_t next = 0;
  std::int64_t hits = 0;
  std::vector<double> engineUs, bareUs;
  const btDiscreteDynamicsWorld& bullet = world.bulletWorld();
  for (auto _ : state) {
    // From a gun at the side of the field, as a tap fires it.
    const glm::vec3 gun{-6.0f, -4.0f, 6.0f};
    const glm::vec3 aim = aims[next++ % aims.size()];
    auto start = Clock::now();
    const auto hit = sf::Physics::rayCast(field.engine.scene(), gun, aim - gun, 50.0f);
    const double e = micros(Clock::now() - start);
    hits += hit.has_value();
    benchmark::DoNotOptimize(hit);
    const glm::vec3 end = gun + glm::normalize(aim - gun) * 50.0f;
    const btVector3 from(gun.x, gun.y, gun.z), to(end.x, end.y, end.z);
    start = Clock::now();
    btCollisionWorld::ClosestRayResultCallback bare(from, to);
    bare.m_collisionFilterGroup = btBroadphaseProxy::DefaultFilter;
    bare.m_collisionFilterMask = btBroadphaseProxy::DefaultFilter | btBroadphaseProxy::KinematicFilter;
    bare.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // as exact as the engine's
    bullet.rayTest(from, to, bare);
    benchmark::DoNotOptimize(bare.m_collisionObject);
    bareUs.push_back(micros(Clock::now() - start));
    engineUs.push_back(e);
    state.SetIterationTime(e * 1e-6);
  }
  state.counters["hit_ratio"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
  std::sort(engineUs.begin(), engineUs.end());
  std::sort(bareUs.begin(), bareUs.end());
  state.counters["median_us"] = engineUs[engineUs.size() / 2];
  state.counters["bare_median_us"] = bareUs[bareUs.size() / 2];
  state.counters["x_bare"] = engineUs[engineUs.size() / 2] / bareUs[bareUs.size() / 2];
}
BENCHMARK(RayCast)->Arg(50)->Arg(500)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
