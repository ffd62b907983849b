// The real main scene stepped headless: one frame (logic and physics, no drawing) at a typical
// and a heavy load, next to a bare Bullet world stepping a copy of the engine's world; the level-end save
// on a real file; a reload of the scene. Frame figures are per-frame median and 99th
// percentile (counters in microseconds), not the mean Google Benchmark prints as Time.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <sqlite3.h>

#include "content/Scenes.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneSystem.h"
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

// Bare Bullet: a second world holding what the engine's world holds right after each of its
// steps (the same bodies, shapes, trigger zones, poses, velocities, filters and sleep states),
// stepped once from there with Bullet's own narrow phase. `capture` copies by value (no
// pointer into the engine's world is kept), `step` brings the copy in and steps it.
class BareMirror {
 public:
  BareMirror() { world_.setGravity({0, 0, 0}); }

  void capture(const btDiscreteDynamicsWorld& from) {
    gravity_ = from.getGravity();
    captured_.clear();
    const btCollisionObjectArray& objects = from.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
      const btRigidBody* b = btRigidBody::upcast(objects[i]);
      if (!b) continue;
      Copy c;
      c.key = b;
      c.build.shape = b->getCollisionShape()->getShapeType();
      c.build.margin = b->getCollisionShape()->getMargin();
      if (const auto* box = dynamic_cast<const btBoxShape*>(b->getCollisionShape())) {
        c.build.size = box->getHalfExtentsWithMargin();
      } else if (const auto* capsule = dynamic_cast<const btCapsuleShape*>(b->getCollisionShape())) {
        c.build.size = {capsule->getRadius(), 2 * capsule->getHalfHeight(), 0};
      } else if (const auto* sphere = dynamic_cast<const btSphereShape*>(b->getCollisionShape())) {
        c.build.size = {sphere->getRadius(), 0, 0};
      }
      c.build.invMass = b->getInvMass();
      c.build.inertia = b->getLocalInertia();
      c.build.collisionFlags = b->getCollisionFlags();
      c.build.flags = b->getFlags();
      c.build.group = b->getBroadphaseHandle()->m_collisionFilterGroup;
      c.build.mask = b->getBroadphaseHandle()->m_collisionFilterMask;
      c.pose = b->getWorldTransform();
      c.interpolation = b->getInterpolationWorldTransform();
      c.linear = b->getLinearVelocity();
      c.angular = b->getAngularVelocity();
      c.gravity = b->getGravity();
      c.activation = b->getActivationState();
      c.deactivationTime = b->getDeactivationTime();
      captured_.push_back(c);
    }
    pending_ = true;
  }

  /// Brings the last capture in and steps once; the step's time, zero without a capture.
  Clock::duration step(float dt) {
    if (!std::exchange(pending_, false)) return {};
    world_.setGravity(gravity_);
    std::unordered_map<const void*, Body> kept;
    for (const Copy& c : captured_) {
      auto old = bodies_.find(c.key);
      Body body;
      if (old != bodies_.end() && old->second.build == c.build) {
        body = std::move(old->second);
        bodies_.erase(old);
      } else {
        body = make(c.build);
      }
      btRigidBody& b = *body.body;
      b.setWorldTransform(c.pose);
      b.setInterpolationWorldTransform(c.interpolation);
      b.setLinearVelocity(c.linear);
      b.setAngularVelocity(c.angular);
      b.setGravity(c.gravity);
      b.forceActivationState(c.activation);
      b.setDeactivationTime(c.deactivationTime);
      kept.emplace(c.key, std::move(body));
    }
    for (auto& [key, body] : bodies_) world_.removeRigidBody(body.body.get());
    bodies_ = std::move(kept);
    const auto start = Clock::now();
    world_.stepSimulation(dt, 0);
    return Clock::now() - start;
  }

  [[nodiscard]] std::size_t bodies() const { return bodies_.size(); }

  ~BareMirror() {
    for (auto& [key, body] : bodies_) world_.removeRigidBody(body.body.get());
  }
  BareMirror(const BareMirror&) = delete;
  BareMirror& operator=(const BareMirror&) = delete;

 private:
  // What a body is built from; any change rebuilds it.
  struct Build {
    int shape = 0;
    btVector3 size{0, 0, 0};
    btScalar margin = 0, invMass = 0;
    btVector3 inertia{0, 0, 0};
    int collisionFlags = 0, flags = 0, group = 0, mask = 0;
    bool operator==(const Build& o) const {
      return shape == o.shape && size == o.size && margin == o.margin && invMass == o.invMass && inertia == o.inertia &&
             collisionFlags == o.collisionFlags && flags == o.flags && group == o.group && mask == o.mask;
    }
  };
  struct Copy {
    const void* key = nullptr;  // the engine's body, only compared
    Build build;
    btTransform pose, interpolation;
    btVector3 linear, angular, gravity;
    int activation = 0;
    btScalar deactivationTime = 0;
  };
  struct Body {
    Build build;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btRigidBody> body;
  };

  Body make(const Build& b) {
    Body out;
    out.build = b;
    if (b.shape == BOX_SHAPE_PROXYTYPE) {
      out.shape = std::make_unique<btBoxShape>(b.size);
    } else if (b.shape == CAPSULE_SHAPE_PROXYTYPE) {
      out.shape = std::make_unique<btCapsuleShape>(b.size.x(), b.size.y());
    } else {
      out.shape = std::make_unique<btSphereShape>(b.size.x());
    }
    out.shape->setMargin(b.margin);
    const btScalar mass = b.invMass > 0 ? 1 / b.invMass : 0;
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, out.shape.get(), b.inertia);
    out.body = std::make_unique<btRigidBody>(info);
    out.body->setCollisionFlags(b.collisionFlags);
    out.body->setFlags(b.flags);
    world_.addRigidBody(out.body.get(), b.group, b.mask);
    return out;
  }

  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
  std::unordered_map<const void*, Body> bodies_;
  std::vector<Copy> captured_;
  btVector3 gravity_{0, 0, 0};
  bool pending_ = false;
};

// Copies the engine's world into a BareMirror after each physics step (it joins the scene
// after the PhysicsWorld, so it runs after it); the time it takes is kept apart.
class MirrorHook : public sf::SceneSystem {
 public:
  explicit MirrorHook(sf::Scene& scene) : SceneSystem(scene) {}
  void fixedUpdate(float /*dt*/) override {
    const auto start = Clock::now();
    mirror.capture(scene().system<sf::PhysicsWorld>().bulletWorld());
    spent += Clock::now() - start;
  }
  BareMirror mirror;
  Clock::duration spent{};
};

// The main scene in play, held at a number of live targets with a fruit burst every half
// second (each burst lives 1.5 s, so three are in flight).
struct LiveScene {
  sftest::GameFixture f{sftest::GameFixture::Store::File};
  std::vector<game::creater2*> spawners;
  std::size_t wanted;
  std::int64_t frames = 0;
  std::mt19937 rng{11};

  MirrorHook* hook = nullptr;

  explicit LiveScene(std::size_t targets) : wanted(targets) {
    content::registerScenes(f.engine);
    f.load(content::kMainScene);
    hook = &f.scene().system<MirrorHook>();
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

  // The frame's time, the mirror's copying left out; then the bare step of the same world.
  struct Times {
    double frameUs, bareUs;
  };
  Times step() {
    keepLoad();
    hook->spent = {};
    const auto start = Clock::now();
    f.engine.frame(sftest::GameFixture::kDt);
    const auto took = Clock::now() - start - hook->spent;
    ++frames;
    return {micros(took), micros(hook->mirror.step(kFixedStep))};
  }
};

void MainSceneFrame(benchmark::State& state) {
  LiveScene live(static_cast<std::size_t>(state.range(0)));
  std::vector<double> us, stepping, bare;
  us.reserve(1 << 16);
  double liveSum = 0;
  for (auto _ : state) {
    const auto t = live.step();
    us.push_back(t.frameUs);
    if (t.bareUs > 0) {
      stepping.push_back(t.frameUs);
      bare.push_back(t.bareUs);
    }
    state.SetIterationTime(t.frameUs * 1e-6);
    liveSum += static_cast<double>(live.targets().size());
  }
  percentiles(state, us);
  state.counters["targets"] = liveSum / static_cast<double>(std::max<std::size_t>(1, us.size()));
  state.counters["bodies"] = static_cast<double>(live.hook->mirror.bodies());
  if (bare.empty()) return;
  // Frames that ran a physics step, against the bare steps of the same worlds.
  std::sort(stepping.begin(), stepping.end());
  std::sort(bare.begin(), bare.end());
  state.counters["bare_bullet_us"] = bare[bare.size() / 2];
  state.counters["x_bare"] = stepping[stepping.size() / 2] / bare[bare.size() / 2];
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
  auto& world = scene.system<sf::PhysicsWorld>();
  BareMirror bare;
  std::vector<double> engineUs, bareUs;
  for (auto _ : state) {
    for (sf::SceneObject* k : kinematic) {
      k->translate({0, -0.04f, 0});
      if (k->position().y < -8.0f) k->translate({0, 16, 0});
    }
    for (sf::SceneObject* d : dynamic) {
      if (d->position().y < -8.0f) d->translate({0, 16, 0});
    }
    const auto start = Clock::now();
    world.fixedUpdate(kFixedStep);
    const double e = micros(Clock::now() - start);
    bare.capture(world.bulletWorld());
    engineUs.push_back(e);
    bareUs.push_back(micros(bare.step(kFixedStep)));
    state.SetIterationTime(e * 1e-6);
  }
  percentiles(state, engineUs);
  std::sort(engineUs.begin(), engineUs.end());
  std::sort(bareUs.begin(), bareUs.end());
  state.counters["bare_median_us"] = bareUs[bareUs.size() / 2];
  state.counters["x_bare"] = engineUs[engineUs.size() / 2] / bareUs[bareUs.size() / 2];
}
BENCHMARK(PhysicsOverhead)->Arg(50)->Arg(200)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Bare SQLite: `rows` key/value rows replaced in one transaction, WAL and synchronous=FULL, on
// a file next to the save; the median of `rounds` commits, in microseconds.
double bareCommits(const std::string& path, std::size_t rows, int rounds) {
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return 0;
  sqlite3_exec(db,
               "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; CREATE TABLE IF NOT EXISTS kv(k TEXT PRIMARY KEY, v)",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* put = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv VALUES(?, ?)", -1, &put, nullptr);
  std::vector<double> us;
  for (int r = 0; r < rounds; ++r) {
    const auto start = Clock::now();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (std::size_t i = 0; i < rows; ++i) {
      const std::string key = "record" + std::to_string(i);
      sqlite3_bind_text(put, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int(put, 2, r);
      sqlite3_step(put);
      sqlite3_reset(put);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    us.push_back(micros(Clock::now() - start));
  }
  sqlite3_finalize(put);
  sqlite3_close(db);
  std::sort(us.begin(), us.end());
  return us[us.size() / 2];
}

// `SaveLoad::Save` at the end of a level, on a real file with full durability, next to bare
// SQLite committing as many rows as the save holds.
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
  const std::size_t rows = f.store().records().size();
  const double bare = bareCommits(f.savePath() + ".bare", rows, 200);
  std::sort(us.begin(), us.end());
  state.counters["rows"] = static_cast<double>(rows);
  state.counters["bare_median_us"] = bare;
  state.counters["x_bare"] = us[us.size() / 2] / bare;
}
BENCHMARK(LevelEndSave)->UseManualTime()->Unit(benchmark::kMillisecond);

// A reload of the main scene, as between levels: old scene out, new one built and started;
// on a real save file and on an in-memory store.
void SceneReload(benchmark::State& state) {
  sftest::GameFixture f{state.range(0) != 0 ? sftest::GameFixture::Store::File : sftest::GameFixture::Store::Memory};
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
BENCHMARK(SceneReload)->ArgName("file")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
