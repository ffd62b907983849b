#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"

namespace sf {
class AudioSource;
class Component;
class Scene;
struct Template;
}  // namespace sf

namespace game::fx {

/// Seconds a burst object lives after its burst.
inline constexpr float kBurstLifetime = 1.5f;
/// Tag of the volumes that end moving objects.
inline constexpr const char* kDestructTag = "destruct";

/// A copy of `tpl` at `at`, identity rotation, no parent; nothing when the field is unset.
void spawnEffect(sf::Scene& scene, const sf::Template* tpl, glm::vec3 at);
/// Plays `source` when the field is set.
void playSound(sf::AudioSource* source);
/// A vibration request of `milliseconds`, skipped while the player has vibration off.
void vibrate(const sf::Component& self, std::int64_t milliseconds);

/// Calls `fn(body)` for each direct child of `obj` that has a rigid body, in child order.
template <class F>
void forEachPiece(const sf::SceneObject& obj, F&& fn) {
  const std::vector<sf::SceneObject*> children = obj.children();
  for (sf::SceneObject* child : children) {
    if (auto* body = child->get<sf::RigidBody>()) fn(*body);
  }
}

/// The piece's collider on (it may ride its target switched off), gravity on, then the explosion push of a strength
/// drawn from [minForce, maxForce], centred on `self`'s object, with no lift.
void throwPiece(const sf::Component& self, sf::RigidBody& piece, float minForce, float maxForce, float radius);

/// A bomb's blast: its sound, its effect where it stands, the log line, its removal.
void blastBomb(const sf::Component& bomb, const sf::Template* splator, sf::AudioSource* blastsound);

/// A celebration: the cheer, the log line, then the confetti at `pos`.
void celebrate(const sf::Component& self, const sf::Template* confeti, const sf::SceneObject* pos,
               sf::AudioSource* hurray);

}  // namespace game::fx
