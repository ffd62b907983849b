/*
 * Runs particle emitters inside fresh engine fixtures and checks the particles they hold after
 * known amounts of time. Each test fills in settings, often starting from one shared burst,
 * attaches an emitter to an object and drives it by frames or steps. The first frame starts the
 * emitter, so a frame of zero length yields the burst at age zero; tests that trace motion or
 * lifetimes begin that way. Expected values come from the settings or from a copy of the particles
 * taken at the start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/media/ParticleEmitter.h"
#include "engine/physics/Physics.h"
#include "support/EngineFixture.h"

using sf::Particle;
using sf::ParticleEmitter;
using sf::ParticleSettings;
using sftest::EngineFixture;

namespace {

// The fixed 5 s lifetime outlasts every test that keeps it, so no particle dies there and the live
// count stays equal to what was spawned. Tests about death or random ranges override it.
ParticleSettings burstOf(int n, int maxParticles = 256) {
  ParticleSettings s;
  s.burst = n;
  s.maxParticles = maxParticles;
  s.lifetime = {5.0f, 5.0f};
  s.shape = sf::VelocityShape::Box;
  s.velocityMin = {-2, 1, -1};
  s.velocityMax = {2, 3, 1};
  return s;
}

TEST(ParticleEmitter, BurstSpawnsItsCountBoundedByTheMaximum) {
  struct Case {
    const char* name;
    int burst;
    int max;
    int extra;  // emit(extra) after the start
    std::size_t live;
  };
  // The maximum bounds the live total, not each call: "emit capped" asks for 10 + 5 = 15 and holds
  // 12. A maximum of zero means no particles at all, not an unlimited number.
  const Case cases[] = {
      {"plain", 12, 100, 0, 12},      {"capped", 40, 16, 0, 16}, {"emit adds", 5, 100, 7, 12},
      {"emit capped", 10, 12, 5, 12}, {"no max", 10, 0, 0, 0},   {"empty", 0, 100, 0, 0},
  };
  for (const Case& c : cases) {
    EngineFixture f;
    auto& fx = f.add("fx").add<ParticleEmitter>(burstOf(c.burst, c.max));
    f.frame();
    // Comes after the frame so that the burst is already in place; with an extra of 0 it must add
    // nothing.
    fx.emit(c.extra);
    EXPECT_EQ(fx.particles().size(), c.live) << c.name;
  }
}

TEST(ParticleEmitter, WhenFullTheParticleNearestItsEndMakesRoom) {
  EngineFixture f;
  ParticleSettings s = burstOf(4, 4);
  // Lifetimes differ while the ages are equal after one frame, so the particle nearest its end is
  // the one with the shortest lifetime.
  s.lifetime = {1.0f, 3.0f};
  auto& fx = f.add("fx").add<ParticleEmitter>(s);
  f.frame();
  // Lifetimes are copied because the emitter's own list changes with the next emit.
  std::vector<float> before;
  for (const Particle& p : fx.particles()) before.push_back(p.lifetime);
  fx.emit(1);
  ASSERT_EQ(fx.particles().size(), 4u);
  std::vector<float> after;
  for (const Particle& p : fx.particles()) after.push_back(p.lifetime);
  const float shortest = *std::min_element(before.begin(), before.end());
  // Counts are compared instead of testing for absence, so two particles sharing the shortest
  // lifetime would still pass when just one of them is replaced.
  EXPECT_EQ(std::count(after.begin(), after.end(), shortest), std::count(before.begin(), before.end(), shortest) - 1);
  // The burst has aged by one frame and emit() runs no time, so age zero marks the newcomer alone.
  EXPECT_EQ(
      std::count_if(fx.particles().begin(), fx.particles().end(), [](const Particle& p) { return p.age == 0.0f; }), 1);
}

TEST(ParticleEmitter, ParticlesDieAtTheirLifetime) {
  EngineFixture f;
  ParticleSettings s = burstOf(50);
  s.lifetime = {0.2f, 1.0f};
  auto& fx = f.add("fx").add<ParticleEmitter>(s);
  f.frame(0.0f);  // start-up: the burst, before any time passes
  std::vector<float> lifetimes;
  for (const Particle& p : fx.particles()) lifetimes.push_back(p.lifetime);
  ASSERT_EQ(lifetimes.size(), 50u);

  // Summed frame by frame, as the ages grow, so that rounding stays close to theirs; multiplying
  // the frame count by the step could differ near a boundary.
  float elapsed = 0.0f;
  for (int i = 0; i < 70; ++i) {
    f.frame();
    elapsed += EngineFixture::kDt;
    // The comparison is strict: a particle whose lifetime equals the elapsed time already counts
    // as dead. The loop has to run past the longest lifetime, 1 s, for the emitter to end up
    // empty.
    const auto expected = std::count_if(lifetimes.begin(), lifetimes.end(), [&](float l) { return l > elapsed; });
    ASSERT_EQ(static_cast<std::ptrdiff_t>(fx.particles().size()), expected) << "after " << elapsed << " s";
    for (const Particle& p : fx.particles()) ASSERT_LT(p.age, p.lifetime);
  }
  EXPECT_TRUE(fx.particles().empty());
  EXPECT_FALSE(fx.isAlive());
}

TEST(ParticleEmitter, VelocityChangesOnlyByGravityTimesItsFactor) {
  const float factors[] = {0.0f, 0.5f, 1.0f};
  for (float factor : factors) {
    EngineFixture f;
    ParticleSettings s = burstOf(8);
    s.gravityFactor = factor;
    auto& fx = f.add("fx").add<ParticleEmitter>(s);
    f.frame(0.0f);
    // A copy, since the step below updates the particles in place. Nothing spawns or dies in 0.5
    // s, so index i means the same particle before and after.
    const std::vector<Particle> start(fx.particles().begin(), fx.particles().end());
    f.step(0.5f);
    ASSERT_EQ(fx.particles().size(), start.size());
    const glm::vec3 g = fx.gravity() * factor;
    for (std::size_t i = 0; i < start.size(); ++i) {
      const Particle& p = fx.particles()[i];
      // The particle's own age is used instead of 0.5, so a step that does not divide the time
      // evenly cannot skew the expected path.
      const float t = p.age;
      // The closed form for constant acceleration. The tight tolerance needs an integration that
      // is exact for it: plain Euler steps would be off by g·t·dt/2, about 0.04 at 9.81, 0.5 s and
      // a step of 1/60 s.
      const glm::vec3 expected = start[i].position + start[i].velocity * t + g * (0.5f * t * t);
      EXPECT_NEAR(glm::distance(p.position, expected), 0.0f, 1e-4f) << "factor " << factor;
      EXPECT_NEAR(glm::distance(p.velocity, start[i].velocity + g * t), 0.0f, 1e-4f) << "factor " << factor;
    }
  }
}

TEST(ParticleEmitter, FallsWithTheWorldGravityUnlessGivenItsOwn) {
  struct Case {
    const char* name;
    std::optional<glm::vec3> own;
    glm::vec3 velocity;  // after 0.5 s, from rest, with world gravity (2, 0, 0)
  };
  // Velocity is acceleration times 0.5 s: (2, 0, 0) gives (1, 0, 0), and the emitter's own (0, -4,
  // 0) gives (0, -2, 0). The second result has no x part, so an own gravity replaces the world's
  // and is not added to it.
  const Case cases[] = {{"world", std::nullopt, {1, 0, 0}}, {"own", glm::vec3(0, -4, 0), {0, -2, 0}}};
  for (const Case& c : cases) {
    EngineFixture f;
    sf::Physics::setGravity(f.engine, {2, 0, 0});
    ParticleSettings s = burstOf(1);
    s.velocityMin = s.velocityMax = glm::vec3(0.0f);
    auto& fx = f.add("fx").add<ParticleEmitter>(s);
    if (c.own) fx.setGravity(*c.own);
    f.frame(0.0f);
    f.step(0.5f);
    EXPECT_NEAR(glm::distance(fx.particles()[0].velocity, c.velocity), 0.0f, 1e-4f) << c.name;
  }
}

TEST(ParticleEmitter, TheSameSeedGivesTheSameParticles) {
  // Looping, a cone and ranges for speed, size and lifetime make many values depend on the seed.
  // The 1.3 s run crosses cycle ends at 0.5 and 1.0 s, so restarts must repeat as well.
  auto run = [](std::uint64_t seed) {
    EngineFixture f(seed);
    ParticleSettings s = burstOf(10);
    s.rate = 30.0f;
    s.duration = 0.5f;
    s.loop = true;
    s.shape = sf::VelocityShape::Cone;
    s.speed = {1.0f, 4.0f};
    s.size = {0.1f, 0.3f};
    s.lifetime = {0.3f, 1.2f};
    auto& fx = f.add("fx").add<ParticleEmitter>(s);
    f.step(1.3f);
    return std::vector<Particle>(fx.particles().begin(), fx.particles().end());
  };
  auto same = [](const std::vector<Particle>& a, const std::vector<Particle>& b) {
    // The size check comes first because this form of std::equal reads b for as long as a lasts.
    // Values are compared exactly: a repeated run must match bit for bit, not nearly.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const Particle& x, const Particle& y) {
             return x.position == y.position && x.velocity == y.velocity && x.size == y.size && x.age == y.age &&
                    x.lifetime == y.lifetime && x.color == y.color;
           });
  };
  const auto a = run(7);
  ASSERT_FALSE(a.empty());
  EXPECT_TRUE(same(a, run(7)));
  EXPECT_FALSE(same(a, run(8)));
}

TEST(ParticleEmitter, ContinuousEmissionFollowsTheRateForTheDuration) {
  struct Case {
    const char* name;
    bool loop;
    float seconds;
    std::size_t live;
  };
  // 20 per second (at 0, 0.05, ...) in cycles of 0.99 s, lifetime 10 s: nothing dies, so the
  // count is what was emitted.
  const Case cases[] = {{"half way", false, 0.52f, 11}, {"one cycle", false, 2.0f, 20}, {"looping", true, 1.5f, 37}};
  for (const Case& c : cases) {
    EngineFixture f;
    ParticleSettings s;
    s.rate = 20.0f;
    s.burst = c.loop ? 3 : 0;
    s.duration = 0.99f;
    s.loop = c.loop;
    s.lifetime = {10.0f, 10.0f};
    auto& fx = f.add("fx").add<ParticleEmitter>(s);
    f.step(c.seconds);
    EXPECT_EQ(fx.particles().size(), c.live) << c.name;
    EXPECT_EQ(fx.isEmitting(), c.loop || c.seconds < 0.99f) << c.name;
  }
}

// A cycle of `duration` at `rate` emits at 0, 1/rate, ... up to but not at its end: the same
// count at every frame rate, also when the duration is a whole number of intervals.
TEST(ParticleEmitter, ACycleEmitsTheSameCountAtEveryFrameRate) {
  struct Case {
    const char* name;
    float rate;
    float duration;
    std::size_t count;
  };
  // The count is rate × duration rounded up: 20 × 0.99 = 19.8 gives 20, while 20 × 0.5 gives
  // exactly 10. Whole products are the delicate ones: 0.3f is stored slightly above 0.3, so a bare
  // comparison could let a fourth emission in at the very end.
  const Case cases[] = {{"20/s for 0.5 s", 20.0f, 0.5f, 10},
                        {"10/s for 0.3 s", 10.0f, 0.3f, 3},
                        {"30/s for 0.7 s", 30.0f, 0.7f, 21},
                        {"12/s for 1 s", 12.0f, 1.0f, 12},
                        {"20/s for 0.99 s", 20.0f, 0.99f, 20}};
  for (const Case& c : cases) {
    for (const float fps : {10.0f, 30.0f, 50.0f, 60.0f, 90.0f, 120.0f, 144.0f}) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(static_cast<int>(fps)) + " fps");
      EngineFixture f;
      ParticleSettings s;
      s.rate = c.rate;
      s.duration = c.duration;
      s.lifetime = {10.0f, 10.0f};
      auto& fx = f.add("fx").add<ParticleEmitter>(s);
      f.frame(0.0f);
      // 1.5 s outlasts the longest cycle here, 1 s, so emission has ended at every frame rate,
      // while the 10 s lifetime keeps everything countable.
      f.step(1.5f, 1.0f / fps);
      EXPECT_FALSE(fx.isEmitting());
      EXPECT_EQ(fx.particles().size(), c.count);
    }
  }
}

TEST(ParticleEmitter, ConeVelocitiesStayInsideTheCone) {
  EngineFixture f;
  ParticleSettings s = burstOf(200);
  s.shape = sf::VelocityShape::Cone;
  s.coneDirection = {1, 0, 0};
  s.coneAngle = 20.0f;
  s.speed = {2.0f, 3.0f};
  auto& fx = f.add("fx").add<ParticleEmitter>(s);
  f.frame(0.0f);
  for (const Particle& p : fx.particles()) {
    const float speed = glm::length(p.velocity);
    EXPECT_GE(speed, 2.0f - 1e-4f);
    EXPECT_LE(speed, 3.0f + 1e-4f);
    // With the axis along +X, x / speed is the cosine of the angle to the axis, which must be at
    // least cos 20° ≈ 0.94. The angle is thus measured from the axis to the side, not across the
    // whole opening.
    EXPECT_GE(p.velocity.x / speed, std::cos(glm::radians(20.0f)) - 1e-5f);
  }
}

TEST(ParticleEmitter, WorldSpaceParticlesStayBehindAMovingEmitterLocalOnesFollow) {
  for (auto space : {sf::SimulationSpace::World, sf::SimulationSpace::Local}) {
    EngineFixture f;
    auto& obj = f.add("fx");
    obj.setPosition({1, 2, 0});
    ParticleSettings s = burstOf(1);
    // Without velocity or gravity a particle can only move by following its emitter.
    s.velocityMin = s.velocityMax = {0, 0, 0};
    s.gravityFactor = 0.0f;
    s.space = space;
    auto& fx = obj.add<ParticleEmitter>(s);
    f.frame();
    obj.translate({5, 0, 0});
    f.frame();
    // Positions are stored in the simulation space, so both cases go through particleToWorld()
    // before they are compared.
    const glm::vec3 world = glm::vec3(fx.particleToWorld() * glm::vec4(fx.particles()[0].position, 1.0f));
    const glm::vec3 expected = space == sf::SimulationSpace::World ? glm::vec3(1, 2, 0) : glm::vec3(6, 2, 0);
    EXPECT_NEAR(glm::distance(world, expected), 0.0f, 1e-5f);
  }
}

TEST(ParticleEmitter, ColourAndSizeFollowTheirKeysOverLife) {
  EngineFixture f;
  ParticleSettings s = burstOf(1);
  s.lifetime = {1.0f, 1.0f};
  s.size = {0.2f, 0.2f};
  s.color = {1.0f, 0.5f, 0.0f, 1.0f};
  // Keys multiply the starting values. At half life the alpha is 1 × 0.5, green stays 0.5 × 1, and
  // the size is 0.2 × 2 = 0.4; at 0.75 they give alpha 0.25 and size 0.2 × 2.5 = 0.5.
  s.colorOverLife.keys = {{0.0f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}};
  s.sizeOverLife.keys = {{0.0f, 1.0f}, {1.0f, 3.0f}};
  auto& fx = f.add("fx").add<ParticleEmitter>(s);
  f.frame(0.0f);
  f.step(0.5f);
  ASSERT_EQ(fx.particles().size(), 1u);
  const Particle& p = fx.particles()[0];
  EXPECT_NEAR(p.color.w, 0.5f, 1e-3f);
  EXPECT_FLOAT_EQ(p.color.y, 0.5f);
  EXPECT_NEAR(p.size, 0.4f, 1e-3f);
  f.step(0.25f);  // read again after a step: the colour and size follow the new age
  ASSERT_EQ(fx.particles().size(), 1u);
  EXPECT_NEAR(fx.particles()[0].color.w, 0.25f, 1e-3f);
  EXPECT_NEAR(fx.particles()[0].size, 0.5f, 1e-3f);
}

}  // namespace

namespace {

TEST(ParticleEmitter, AnIdleEmitterGivesBackItsBuffersAndPlaysAgainAfterwards) {
  EngineFixture f;
  ParticleSettings s = burstOf(20, 64);
  s.lifetime = {0.1f, 0.1f};
  auto& fx = f.add("fx").add<ParticleEmitter>(s);
  f.frame();
  ASSERT_EQ(fx.particles().size(), 20u);
  EXPECT_EQ(fx.releaseSpare(), 0u) << "live particles keep their buffer";
  EXPECT_EQ(fx.particles().size(), 20u);
  f.step(0.5f);
  ASSERT_TRUE(fx.particles().empty());
  // The buffer is sized for the maximum of 64, not for the 20 that lived. At least that many bytes
  // come back; a second call finds nothing left.
  EXPECT_GE(fx.releaseSpare(), 64 * sizeof(Particle));
  EXPECT_EQ(fx.releaseSpare(), 0u);
  // Playing again has to rebuild the released buffer, and the burst appears at once, without a
  // frame in between.
  fx.play();
  EXPECT_EQ(fx.particles().size(), 20u);
}

}  // namespace
