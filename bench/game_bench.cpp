// The real main scene stepped headless: one frame (logic and physics, no drawing) at a typical
// and a heavy load, next to a bare Bullet world stepping the same bodies; the level-end save
// on a real file; a reload of the scene. Frame figures are per-frame median and 99th
// percentile (counters in microseconds), not the mean Google Benchmark prints as Time.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "content/Scenes.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "game/effects/explosion.h"
#include "game/save/SaveLoad.h"
#include "game/targets/creater2.h"
#include "game/targets/powermover.h"
#include "support/GameFixture.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFixedStep = 0.02f;

double micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// Median and 99th percentile of per-iteration times, as counters.
void percentiles(benchmark::State& state, std::vector<double> us, const char* prefix = "") {
  if (us.empty()) return;
  std::sort(us.begin(), us.end());
  const auto at = [&](double q) {
    return us[std::min(us.size() - 1, static_cast<std::size_t>(q * static_cast<double>(us.size())))];
  };
  state.counters[std::string(prefix) + "median_us"] = at(0.5);
  state.counters[std::string(prefix) + "p99_us"] = at(0.99);
}

// The main scene in play, held at a number of live targets with a fruit burst every half
// second (each burst lives 1.5 s, so three are in flight).
struct LiveScene {
  sftest::GameFixture f{sftest::GameFixture::Store::File};
  std::vector<game::creater2*> spawners;
  std::size_t wanted;
  std::int64_t frames = 0;
  std::mt19937 rng{11};

  explicit LiveScene(std::size_t targets) : wanted(targets) {
    content::registerScenes(f.engine);
    f.load(content::kMainScene);
    if (sf::SceneObject* play = f.scene().find("play button")) f.tap(*play);
    f.scene().forEachObject([&](sf::SceneObject& o) {
      if (auto* s = o.get<game::creater2>()) spawners.push_back(s);
    });
    for (int i = 0; i < 240; ++i) step();  // into the steady state
  }

  std::vector<sf::SceneObject*> targets() const {
    std::vector<sf::SceneObject*> out;
    for (game::creater2* s : spawners) {
      for (sf::SceneObject* t : s->object().children()) {
        if (!t->isRemovalRequested() && t->get<game::powermover>()) out.push_back(t);
      }
    }
    return out;
  }

  // What the player and the spawn clock would add, outside the timed frame.
  void keepLoad() {
    if (spawners.empty()) return;
    auto live = targets();
    for (std::size_t i = live.size(); i < wanted; ++i) spawners[i % spawners.size()]->spawn();
    if (frames % 30 == 0) {
      for (sf::SceneObject* t : live) {
        if (t->tag() != "score10" && t->tag() != "score15") continue;
        if (auto* e = t->get<game::explosion>()) {
          e->Explode();
          break;
        }
      }
    }
  }

  Clock::duration step() {
    keepLoad();
    const auto start = Clock::now();
    f.engine.frame(sftest::GameFixture::kDt);
    const auto took = Clock::now() - start;
    ++frames;
    return took;
  }
};

// Bare Bullet: the same shapes, kinds and collision groups as the scene's colliders, the
// kinematic ones moved down the field each step as the game moves its targets.
struct BareWorld {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<btRigidBody*> movers;
  float fall = 0.0f;

  BareWorld(sf::Scene& scene, float fallPerStep) : fall(fallPerStep) {
    world.setGravity({0, -9.81f, 0});
    scene.forEachObject([&](sf::SceneObject& o) {
      for (const auto& comp : o.components()) {
        auto* c = dynamic_cast<sf::Collider*>(comp.get());
        if (!c || !c->inWorld()) continue;
        add(*c);
      }
    });
  }

  void add(const sf::Collider& c) {
    const sf::SceneObject& o = c.object();
    const glm::vec3 s = glm::abs(o.worldScale());
    const sf::ColliderShape& sh = c.shape();
    std::unique_ptr<btCollisionShape> shape;
    if (sh.kind == sf::ColliderShape::Kind::Box) {
      shape = std::make_unique<btBoxShape>(
          btVector3(sh.halfExtents.x * s.x, sh.halfExtents.y * s.y, sh.halfExtents.z * s.z));
    } else if (sh.kind == sf::ColliderShape::Kind::Capsule) {
      const float r = sh.radius * std::max(s.x, s.z);
      shape = std::make_unique<btCapsuleShape>(r, std::max(0.01f, sh.height * s.y - 2 * r));
    } else {
      shape = std::make_unique<btSphereShape>(sh.radius * std::max({s.x, s.y, s.z}));
    }
    const auto* rb = o.get<sf::RigidBody>();
    const bool dynamic = !c.isKinematic() && rb;
    const float mass = dynamic ? rb->mass() : 0.0f;
    btVector3 inertia(0, 0, 0);
    if (dynamic) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
    const glm::vec3 p = o.position() + o.rotation() * (c.center() * o.worldScale());
    const glm::quat q = o.rotation();
    info.m_startWorldTransform = btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z));
    auto body = std::make_unique<btRigidBody>(info);
    int flags = body->getCollisionFlags();
    if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    int group = btBroadphaseProxy::KinematicFilter;
    int mask = btBroadphaseProxy::DefaultFilter | btBroadphaseProxy::SensorTrigger;
    if (c.isTrigger()) {
      group = btBroadphaseProxy::SensorTrigger;
      mask = btBroadphaseProxy::DefaultFilter | btBroadphaseProxy::KinematicFilter;
    } else if (dynamic) {
      group = btBroadphaseProxy::DefaultFilter;
      mask = btBroadphaseProxy::AllFilter;
    }
    if (!dynamic) {
      flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
      body->setActivationState(DISABLE_DEACTIVATION);
    }
    // Targets and the pieces inside them ride down the field together.
    for (const sf::SceneObject* a = &o; a; a = a->parent()) {
      if (a->get<game::powermover>()) {
        movers.push_back(body.get());
        break;
      }
    }
    body->setCollisionFlags(flags);
    world.addRigidBody(body.get(), group, mask);
    shapes.push_back(std::move(shape));
    bodies.push_back(std::move(body));
  }

  void step() {
    for (btRigidBody* b : movers) {
      btTransform t = b->getWorldTransform();
      t.getOrigin() += btVector3(0, -fall, 0);
      if (t.getOrigin().y() < -8.0f) t.getOrigin() += btVector3(0, 16, 0);
      b->setWorldTransform(t);
      b->activate(true);
    }
    world.stepSimulation(kFixedStep, 0);
  }
};

void MainSceneFrame(benchmark::State& state) {
  LiveScene live(static_cast<std::size_t>(state.range(0)));
  std::vector<double> us;
  us.reserve(1 << 16);
  double liveSum = 0;
  for (auto _ : state) {
    const double t = micros(live.step());
    us.push_back(t);
    state.SetIterationTime(t * 1e-6);
    liveSum += static_cast<double>(live.targets().size());
  }
  percentiles(state, us);
  state.counters["targets"] = liveSum / static_cast<double>(std::max<std::size_t>(1, us.size()));

  // A bare Bullet world of the bodies the scene has now, stepped as often as the frames step.
  std::size_t colliders = 0;
  live.f.scene().forEachObject([&](sf::SceneObject& o) {
    for (const auto& c : o.components()) colliders += dynamic_cast<sf::Collider*>(c.get()) != nullptr;
  });
  BareWorld bare(live.f.scene(), game::powermoverShared::speed * kFixedStep);
  for (int i = 0; i < 50; ++i) bare.step();
  std::vector<double> bareUs;
  for (int i = 0; i < 2000; ++i) {
    const auto start = Clock::now();
    bare.step();
    bareUs.push_back(micros(Clock::now() - start));
  }
  std::sort(bareUs.begin(), bareUs.end());
  std::sort(us.begin(), us.end());
  const double perFrame = sftest::GameFixture::kDt / kFixedStep;  // fixed steps per frame
  const double bareMedian = bareUs[bareUs.size() / 2] * perFrame;
  state.counters["bodies"] = static_cast<double>(bare.bodies.size());
  state.counters["bare_bullet_us"] = bareMedian;
  state.counters["x_bare"] = us[us.size() / 2] / bareMedian;
}
BENCHMARK(MainSceneFrame)->Arg(20)->Arg(200)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The engine's physics step against bare Bullet for the same bodies: half dynamic spheres,
// half kinematic targets moved down each step, three trigger zones they pass through.
void PhysicsOverhead(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  sf::Engine engine;
  engine.log().setEcho(false);
  engine.scenes().registerScene("field", [n](sf::Scene& s) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-4.0f, 4.0f), y(-6.0f, 6.0f), z(-1.0f, 1.0f);
    for (int i = 0; i < 3; ++i) {
      sf::SceneObject& zone = s.create("zone");
      zone.setPosition({-4.0f + 4.0f * static_cast<float>(i), -2.0f, 0});
      zone.add<sf::Collider>(sf::ColliderShape::box({1.5f, 1.0f, 2.0f}), true);
    }
    for (int i = 0; i < n; ++i) {
      sf::SceneObject& o = s.create("body");
      o.setPosition({x(rng), y(rng), z(rng)});
      o.add<sf::Collider>(i % 4 == 1 ? sf::ColliderShape::box({0.3f, 0.3f, 0.3f}) : sf::ColliderShape::sphere(0.35f));
      if (i % 2 == 0) o.add<sf::RigidBody>(0.5f).setUseGravity(false);
    }
  });
  engine.scenes().load("field");
  engine.frame(0.0f);
  sf::Scene& scene = engine.scene();
  std::vector<sf::SceneObject*> kinematic, dynamic;
  scene.forEachObject([&](sf::SceneObject& o) {
    if (o.name() != "body") return;
    (o.get<sf::RigidBody>() ? dynamic : kinematic).push_back(&o);
  });
  for (sf::SceneObject* d : dynamic) d->get<sf::RigidBody>()->setVelocity({0, -2.0f, 0});
  BareWorld bare(scene, 0.04f);
  bare.movers.clear();
  for (auto& b : bare.bodies) {
    if (b->isStaticOrKinematicObject() && !(b->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE))
      bare.movers.push_back(b.get());
    if (!b->isStaticOrKinematicObject()) {
      b->setLinearVelocity({0, -2.0f, 0});
      b->setGravity({0, 0, 0});
    }
  }
  auto& world = scene.system<sf::PhysicsWorld>();
  auto moveEngine = [&] {
    for (sf::SceneObject* k : kinematic) {
      k->translate({0, -0.04f, 0});
      if (k->position().y < -8.0f) k->translate({0, 16, 0});
    }
    for (sf::SceneObject* d : dynamic) {
      if (d->position().y < -8.0f) d->translate({0, 16, 0});
    }
  };
  auto moveBare = [&] {
    for (auto& b : bare.bodies) {
      if (b->isStaticOrKinematicObject()) continue;
      if (b->getWorldTransform().getOrigin().y() < -8.0f) {
        btTransform t = b->getWorldTransform();
        t.getOrigin() += btVector3(0, 16, 0);
        b->setWorldTransform(t);
      }
    }
  };
  std::vector<double> engineUs, bareUs;
  for (auto _ : state) {
    moveEngine();
    auto start = Clock::now();
    world.fixedUpdate(kFixedStep);
    const double e = micros(Clock::now() - start);
    moveBare();
    start = Clock::now();
    bare.step();
    const double b = micros(Clock::now() - start);
    engineUs.push_back(e);
    bareUs.push_back(b);
    state.SetIterationTime(e * 1e-6);
  }
  percentiles(state, engineUs);
  std::sort(engineUs.begin(), engineUs.end());
  std::sort(bareUs.begin(), bareUs.end());
  state.counters["bare_median_us"] = bareUs[bareUs.size() / 2];
  state.counters["x_bare"] = engineUs[engineUs.size() / 2] / bareUs[bareUs.size() / 2];
}
BENCHMARK(PhysicsOverhead)->Arg(50)->Arg(200)->UseManualTime()->Unit(benchmark::kMicrosecond);

// `SaveLoad::Save` at the end of a level, on a real file with full durability.
void LevelEndSave(benchmark::State& state) {
  sftest::GameFixture f{sftest::GameFixture::Store::File};
  content::registerScenes(f.engine);
  f.load(content::kMainScene);
  sf::SceneObject* holder = f.scene().find("save and load");
  game::SaveLoad* save = holder ? holder->get<game::SaveLoad>() : nullptr;
  if (!save) {
    state.SkipWithError("no SaveLoad in the main scene");
    return;
  }
  std::vector<double> us;
  for (auto _ : state) {
    ++game::coincollectionShared::coinspr;
    const auto start = Clock::now();
    save->Save();
    const double t = micros(Clock::now() - start);
    us.push_back(t);
    state.SetIterationTime(t * 1e-6);
  }
  percentiles(state, us);
}
BENCHMARK(LevelEndSave)->UseManualTime()->Unit(benchmark::kMillisecond);

// A reload of the main scene, as between levels: old scene out, new one built and started.
void SceneReload(benchmark::State& state) {
  sftest::GameFixture f{sftest::GameFixture::Store::File};
  content::registerScenes(f.engine);
  f.load(content::kMainScene);
  std::vector<double> us;
  for (auto _ : state) {
    const auto start = Clock::now();
    f.load(content::kMainScene);
    const double t = micros(Clock::now() - start);
    us.push_back(t);
    state.SetIterationTime(t * 1e-6);
  }
  percentiles(state, us);
}
BENCHMARK(SceneReload)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
