/*
 * Simulates particles on the CPU. Each frame step first ages and moves the live ones, then walks
 * through the frame's time to emit new ones at their exact birth moments. `spawn` only queues into
 * `incoming_`; whoever causes spawning must finish with `admitIncoming`, which merges the queue
 * under the `maxParticles` limit. Colour and size are left stale by these steps, marked through
 * `settled_`, and worked out when `particles` is read.
 */
#include "engine/media/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WorldGravity.h"

namespace sf {

namespace {
// A frame longer than this many cycles of a tiny looping duration emits only that many.
constexpr int kMaxCyclesPerFrame = 64;
constexpr float kTwoPi = 6.28318530718f;

// Emissions of one bounded cycle: at 0, 1/rate, ... before its end. An emission within a
// thousandth of an interval of the end counts as at the end, so rounding in the running sums
// cannot add one at some frame rates and not at others.
int emissionsPerCycle(float rate, float duration) {
  // Rate 10 over 1 s gives ceil(9.999) = 10 emissions, at 0, 0.1, ... 0.9.
  return static_cast<int>(std::ceil(static_cast<double>(duration) * static_cast<double>(rate) - 1e-3));
}
}  // namespace

void ParticleEmitter::play() {
  // Reserves the full limit up front, so that admitting particles during play need not reallocate.
  particles_.reserve(static_cast<std::size_t>(std::max(settings.maxParticles, 0)));
  emitting_ = true;
  startCycle(0.0f);
  admitIncoming();
}

void ParticleEmitter::stop() { emitting_ = false; }

void ParticleEmitter::emit(int n) {
  for (int i = 0; i < n; ++i) spawn(0.0f);
  admitIncoming();
}

glm::mat4 ParticleEmitter::particleToWorld() const {
  return settings.space == SimulationSpace::Local ? object().worldMatrix() : glm::mat4(1.0f);
}

void ParticleEmitter::startUp() {
  if (settings.playOnStart) play();
}

void ParticleEmitter::frameStep() {
  const float dt = deltaTime();
  // Written as a negation so that a NaN step is turned away along with zero and negative ones.
  if (!(dt > 0.0f)) return;
  settled_ = false;
  const glm::vec3 g = stepGravity_ = simulationGravity();
  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle fills the gap and `i` stays put, so the moved one gets its own step
      // next. This is why the order is not kept.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    // The position must move before the velocity changes: the formula takes the velocity at the
    // start of the step.
    p.position += p.velocity * dt + g * (0.5f * dt * dt);
    p.velocity += g * dt;
    ++i;
  }

  // Emission over this frame's time [0, dt]; a particle born at t is already dt - t old.
  const ParticleSettings& s = settings;
  float t = 0.0f;
  for (int guard = 0; emitting_ && guard < kMaxCyclesPerFrame; ++guard) {
    const bool bounded = s.duration > 0.0f;
    const float left = s.duration - cycleTime_;
    // With duration 1, `cycleTime_` 0.95 and a step of 0.1, the first segment is 0.05 long; a
    // looping emitter then starts its next cycle with a burst already 0.05 s old. A duration of 0
    // or less never ends the cycle.
    const bool cycleEnds = bounded && left <= dt - t;
    const float seg = cycleEnds ? std::max(left, 0.0f) : dt - t;
    if (s.rate > 0.0f) {
      const float interval = 1.0f / s.rate;
      const int cap = bounded ? emissionsPerCycle(s.rate, s.duration) : std::numeric_limits<int>::max();
      while (untilNext_ < seg && cycleEmitted_ < cap) {
        // At rate 100 and a step of 0.025 from a fresh cycle, births fall at 0, 0.01 and 0.02,
        // with ages 0.025, 0.015 and 0.005; `untilNext_` carries 0.005 into the next frame.
        spawn(dt - (t + untilNext_));
        ++cycleEmitted_;
        untilNext_ += interval;
      }
      untilNext_ -= seg;
    }
    t += seg;
    cycleTime_ += seg;
    if (cycleEnds) {
      if (s.loop) {
        startCycle(dt - t);
      } else {
        emitting_ = false;
      }
    }
    if (t >= dt) break;
  }
  admitIncoming();
}

void ParticleEmitter::startCycle(float age) {
  cycleTime_ = 0.0f;
  untilNext_ = 0.0f;
  cycleEmitted_ = 0;
  for (int i = 0; i < settings.burst; ++i) spawn(age);
}

void ParticleEmitter::spawn(float age) {
  const ParticleSettings& s = settings;
  Random& rng = random();
  Particle p;
  p.lifetime = rng.range(s.lifetime.min, s.lifetime.max);
  p.startSize = rng.range(s.size.min, s.size.max);
  // Braces evaluate left to right, so the draws come in a fixed order. Reordering any draw in here
  // changes what a given seed produces.
  const glm::vec3 offset{rng.range(-s.spawnBox.x, s.spawnBox.x), rng.range(-s.spawnBox.y, s.spawnBox.y),
                         rng.range(-s.spawnBox.z, s.spawnBox.z)};
  const glm::vec3 v = drawVelocity();
  if (s.space == SimulationSpace::World) {
    const glm::quat r = object().rotation();
    p.position = object().position() + r * offset;
    p.velocity = r * v;
  } else {
    p.position = offset;
    p.velocity = v;
  }
  // Every draw is made even for a particle that is dead on arrival, so the sequence stays put.
  if (age >= p.lifetime || s.maxParticles <= 0) return;
  // Catches up on the part of the frame since birth, with the same formula and gravity as the live
  // particles.
  if (age > 0.0f) {
    p.position += p.velocity * age + stepGravity_ * (0.5f * age * age);
    p.velocity += stepGravity_ * age;
  }
  p.age = age;
  incoming_.push_back(p);
}

void ParticleEmitter::admitIncoming() {
  if (incoming_.empty()) return;
  settled_ = false;
  const std::size_t max = static_cast<std::size_t>(std::max(settings.maxParticles, 0));
  // Full: the newest effect matters more than the particles closest to fading out.
  if (incoming_.size() >= max) {
    // The batch alone fills the limit: its last `max` entries replace everything. A limit of 0
    // leaves the buffer empty.
    particles_.assign(incoming_.end() - static_cast<std::ptrdiff_t>(max), incoming_.end());
    incoming_.clear();
    return;
  }
  // With a limit of 256, 250 live and 10 incoming, room is 6, so 4 live particles are overwritten
  // and 6 appended. The inner min keeps the unsigned subtraction from wrapping if the limit was
  // lowered below the live count.
  const std::size_t room = max - std::min(max, particles_.size());
  if (incoming_.size() > room) {
    const std::size_t replace = std::min(incoming_.size() - room, particles_.size());
    const auto cut = particles_.begin() + static_cast<std::ptrdiff_t>(replace);
    // Moves the `replace` particles with the least time left to the front, unsorted, which costs
    // less than a full sort.
    std::nth_element(particles_.begin(), cut - 1, particles_.end(),
                     [](const Particle& a, const Particle& b) { return a.lifetime - a.age < b.lifetime - b.age; });
    std::copy(incoming_.begin(), incoming_.begin() + static_cast<std::ptrdiff_t>(replace), particles_.begin());
    particles_.insert(particles_.end(), incoming_.begin() + static_cast<std::ptrdiff_t>(replace), incoming_.end());
  } else {
    particles_.insert(particles_.end(), incoming_.begin(), incoming_.end());
  }
  incoming_.clear();
}

std::span<const Particle> ParticleEmitter::particles() const {
  if (!settled_) {
    for (Particle& p : particles_) settle(p);
    settled_ = true;
  }
  return particles_;
}

void ParticleEmitter::settle(Particle& p) const {
  // A lifetime of 0 counts as the end of life, which avoids dividing by zero.
  const float life = p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f;
  p.color = settings.color * settings.colorOverLife.sample(life, glm::vec4(1.0f));
  p.size = p.startSize * settings.sizeOverLife.sample(life, 1.0f);
}

glm::vec3 ParticleEmitter::drawVelocity() {
  const ParticleSettings& s = settings;
  Random& rng = random();
  if (s.shape == VelocityShape::Box) {
    return {rng.range(s.velocityMin.x, s.velocityMax.x), rng.range(s.velocityMin.y, s.velocityMax.y),
            rng.range(s.velocityMin.z, s.velocityMax.z)};
  }
  const float len = glm::length(s.coneDirection);
  const glm::vec3 dir = len > 0.0f ? s.coneDirection / len : glm::vec3(0.0f, 1.0f, 0.0f);
  // Uniform over the cap of the unit sphere within the cone.
  const float cosMax = std::cos(glm::radians(std::clamp(s.coneAngle, 0.0f, 180.0f)));
  // Equal steps in the cosine cover equal areas of the sphere. At a cone angle of 90 degrees, half
  // the draws have a cosine above 0.5 and so lie within 60 degrees of the axis.
  const float cosT = rng.range(cosMax, 1.0f);
  const float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
  const float phi = rng.range(0.0f, kTwoPi);
  // The helper must not be nearly parallel to `dir`, or the cross product would shrink towards
  // zero and could not be normalised.
  const glm::vec3 helper = std::abs(dir.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
  const glm::vec3 u = glm::normalize(glm::cross(dir, helper));
  const glm::vec3 w = glm::cross(dir, u);
  const glm::vec3 d = dir * cosT + (u * std::cos(phi) + w * std::sin(phi)) * sinT;
  return d * rng.range(s.speed.min, s.speed.max);
}

glm::vec3 ParticleEmitter::gravity() const { return gravityOverride_ ? *gravityOverride_ : worldGravity(engine()); }

glm::vec3 ParticleEmitter::simulationGravity() const {
  const glm::vec3 g = gravity() * settings.gravityFactor;
  if (settings.space == SimulationSpace::World) return g;
  // The conjugate undoes the object's rotation, so gravity still points the same way in the world
  // once the particles are mapped back.
  return glm::conjugate(object().rotation()) * g;
}

}  // namespace sf
