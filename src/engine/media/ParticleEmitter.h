#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/media/Track.h"

namespace sf {

/// A closed range drawn uniformly (both bounds included).
struct FloatRange {
  float min = 0.0f;
  float max = 0.0f;
};

/// One live particle, laid out for the renderer. Positions and velocities are in world space,
/// or in the emitter object's local space when it simulates locally.
struct Particle {
  glm::vec3 position{0.0f};
  float size = 0.0f;
  glm::vec4 color{1.0f};
  glm::vec3 velocity{0.0f};
  float age = 0.0f;
  float lifetime = 0.0f;
  float startSize = 0.0f;
};

/// Where particles live: world space leaves them behind a moving emitter, local space
/// carries them along with it.
enum class SimulationSpace : std::uint8_t { World, Local };

/// How start velocities are drawn.
enum class VelocityShape : std::uint8_t {
  Cone,  ///< a direction within `coneAngle` of `coneDirection`, at a speed from `speed`
  Box,   ///< each axis from `velocityMin` .. `velocityMax`
};

/// Everything that shapes an effect; a plain value, so content code keeps presets.
struct ParticleSettings {
  int burst = 0;            ///< particles emitted at the start of each cycle
  float rate = 0.0f;        ///< particles per second while emitting
  float duration = 1.0f;    ///< seconds of one emission cycle
  bool loop = false;        ///< start a new cycle (burst included) when one ends
  bool playOnStart = true;  ///< `play()` at start-up
  int maxParticles = 256;   ///< live particles at most; when full a new one replaces the one nearest its end

  FloatRange lifetime{1.0f, 1.0f};  ///< seconds
  FloatRange size{0.1f, 0.1f};      ///< start size, world units
  glm::vec3 spawnBox{0.0f};         ///< half extents of the box (emitter space) particles start in

  VelocityShape shape = VelocityShape::Cone;
  glm::vec3 coneDirection{0.0f, 1.0f, 0.0f};  ///< emitter space
  float coneAngle = 30.0f;                    ///< half angle, degrees
  FloatRange speed{1.0f, 1.0f};
  glm::vec3 velocityMin{0.0f};  ///< emitter space
  glm::vec3 velocityMax{0.0f};

  float gravityFactor = 1.0f;  ///< 0 flies straight, 1 falls with the emitter's gravity

  glm::vec4 color{1.0f};           ///< start colour, multiplied by `colorOverLife`
  Track<glm::vec4> colorOverLife;  ///< keys at 0..1 of each particle's life; empty: white
  Track<float> sizeOverLife;       ///< factors on the start size at 0..1 of life; empty: 1

  SimulationSpace space = SimulationSpace::World;
};

/// CPU particles: bursts and continuous emission, simulated in `frameStep` (they are only
/// seen, so they move at the display rate; the motion under constant gravity is integrated
/// exactly, so the frame rate does not change a path). Every draw comes from the engine's
/// `Random`, so a seed fixes the effect.
class ParticleEmitter : public Component {
 public:
  ParticleSettings settings;

  /// An emitter with default settings (set `settings` before start-up).
  ParticleEmitter() = default;
  /// An emitter with these settings.
  explicit ParticleEmitter(ParticleSettings s) : settings(std::move(s)) {}

  /// Starts a new emission cycle now: emits the burst, then emits at `rate` for `duration`.
  void play();
  /// Ends emission; the live particles run out their lives.
  void stop();
  /// Emits `n` particles now (still bounded by `maxParticles`).
  void emit(int n);
  /// Removes every live particle.
  void clear() { particles_.clear(); }
  /// Low memory: an emitter with no live particle gives back its buffers (its next play
  /// reserves them again); returns the bytes freed.
  std::size_t releaseSpare() {
    if (!particles_.empty() || !incoming_.empty()) return 0;
    const std::size_t bytes = (particles_.capacity() + incoming_.capacity()) * sizeof(Particle);
    std::vector<Particle>().swap(particles_);
    std::vector<Particle>().swap(incoming_);
    return bytes;
  }

  /// True while a cycle is emitting.
  [[nodiscard]] bool isEmitting() const { return emitting_; }
  /// True while emitting or while particles are still alive.
  [[nodiscard]] bool isAlive() const { return emitting_ || !particles_.empty(); }
  /// The live particles, contiguous, in no particular order. Their colour and size are worked
  /// out here, from their age and the settings as they are now, once per change.
  [[nodiscard]] std::span<const Particle> particles() const;
  /// Maps particle positions to world space (identity for world-space simulation).
  [[nodiscard]] glm::mat4 particleToWorld() const;

  /// Makes the particles fall with this world gravity (times `gravityFactor`) instead of the
  /// engine's `worldGravity`.
  void setGravity(glm::vec3 g) { gravityOverride_ = g; }
  /// The world gravity in use: the one set here, else the engine's `worldGravity`.
  [[nodiscard]] glm::vec3 gravity() const;

  /// Plays when `playOnStart` is set.
  void startUp() override;
  /// Ages and moves the particles, removes the dead, emits what the frame's time brings.
  void frameStep() override;

 private:
  void startCycle(float age);
  void spawn(float age);
  void admitIncoming();
  void settle(Particle& p) const;
  [[nodiscard]] glm::vec3 drawVelocity();
  [[nodiscard]] glm::vec3 simulationGravity() const;

  // Mutable for the colour and size, settled only when read: a run without drawing skips them.
  mutable std::vector<Particle> particles_;
  mutable bool settled_ = true;
  std::vector<Particle> incoming_;  // spawned this pass, admitted together so a full buffer is sorted out once
  std::optional<glm::vec3> gravityOverride_;
  glm::vec3 stepGravity_{0.0f};  // in simulation space, taken once per frame step
  bool emitting_ = false;
  float cycleTime_ = 0.0f;
  float untilNext_ = 0.0f;  // seconds until the next continuous emission
  int cycleEmitted_ = 0;    // continuous emissions of the current cycle
};

}  // namespace sf
