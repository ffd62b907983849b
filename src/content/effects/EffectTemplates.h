#pragma once
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "content/targets/Pieces.h"
#include "engine/core/Template.h"
#include "engine/media/ParticleEmitter.h"

namespace content::effects {

/// Seconds a splat, blast or burst effect lives (its `splatordestroy`).
inline constexpr float kSplatLifetime = 1.5f;
/// Seconds the confetti lives (its `confettidestroy`).
inline constexpr float kConfettiLifetime = 5.0f;

/// A one-shot spray of `count` particles thrown all round: where every hit effect starts.
[[nodiscard]] sf::ParticleSettings spray(int count, sf::FloatRange lifetime, sf::FloatRange size, sf::FloatRange speed);

/// Juice drops flying out of a burst, in `color`.
[[nodiscard]] sf::Template juice(std::string name, glm::vec3 color);
/// A flat splat a little behind the burst that grows and fades, turned `degrees` about z.
[[nodiscard]] sf::Template splat(std::string name, glm::vec3 color, float degrees);
/// Sparkling crystals: cold cyan for ice, pale white for glass.
[[nodiscard]] sf::Template crystals(std::string name, glm::vec3 color);
/// A slow puff of frost or glass dust.
[[nodiscard]] sf::Template dust(std::string name, glm::vec3 color);
/// The broken object of a glass or ice target: `glassburst` throws its pieces at once.
[[nodiscard]] sf::Template shards(std::string name, std::vector<PieceMesh> pieces, sf::MaterialHandle material);
/// The bomb's blast: a flash, fire and smoke, a shock-wave ring.
[[nodiscard]] sf::Template blast(std::string name);
/// Confetti in the party colours, gone after `kConfettiLifetime`.
[[nodiscard]] sf::Template confetti(std::string name);

}  // namespace content::effects
