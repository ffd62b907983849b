#include "content/guns/GunKit.h"

#include <initializer_list>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "content/effects/EffectTemplates.h"
#include "content/meshes/MeshLibrary.h"
#include "engine/core/Scene.h"
#include "engine/media/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Renderer.h"
#include "game/effects/fexplode.h"
#include "game/effects/splatordestroy.h"

namespace content::guns {

namespace {

struct Shard {
  glm::vec3 pos;
  glm::vec3 size;
  glm::vec3 euler;
};

// Shards around the gun body, in the gun's space relative to the ice's origin; the first layer
// covers the body and the grip, the others the barrel, the top, the back and the underside.
const std::array<std::initializer_list<Shard>, GunKit::kIceLayers> kLayers{{
    {{{-0.16f, 0.05f, 0.02f}, {0.44f, 0.36f, 0.36f}, {10, 20, 15}},
     {{0.16f, 0.07f, 0.03f}, {0.38f, 0.32f, 0.34f}, {-15, 30, -10}},
     {{-0.26f, -0.3f, 0.02f}, {0.26f, 0.36f, 0.28f}, {5, -20, 20}}},
    {{{0.46f, 0.04f, 0.02f}, {0.3f, 0.24f, 0.26f}, {25, 10, 5}},
     {{0.66f, 0.0f, 0.03f}, {0.22f, 0.2f, 0.22f}, {-10, 40, 30}}},
    {{{-0.06f, 0.3f, 0.04f}, {0.32f, 0.22f, 0.28f}, {0, 35, -20}},
     {{0.26f, 0.27f, -0.02f}, {0.24f, 0.2f, 0.24f}, {20, -25, 10}}},
    {{{-0.46f, 0.1f, 0.02f}, {0.26f, 0.32f, 0.3f}, {-20, 10, 25}},
     {{-0.42f, -0.12f, 0.05f}, {0.22f, 0.22f, 0.22f}, {30, 30, 0}}},
    {{{0.2f, -0.16f, 0.05f}, {0.26f, 0.22f, 0.26f}, {-5, -30, 35}},
     {{-0.1f, -0.48f, 0.03f}, {0.22f, 0.2f, 0.22f}, {15, 15, -15}}},
}};

sf::ParticleSettings auraBase(glm::vec4 color) {
  sf::ParticleSettings s = effects::spray(16, {0.25f, 0.45f}, {0.05f, 0.11f}, {1.2f, 2.6f});
  s.gravityFactor = 0.0f;
  s.color = color;
  s.colorOverLife.keys = {{0.0f, glm::vec4(1.0f)}, {1.0f, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)}};
  s.sizeOverLife.keys = {{0.0f, 1.0f}, {1.0f, 0.3f}};
  return s;
}

sf::ParticleSettings auraOf(std::size_t gun) {
  switch (gun) {
    case 0: {  // sci-fi: a fast cyan spark ring
      sf::ParticleSettings s = auraBase({0.45f, 0.95f, 1.0f, 1.0f});
      s.burst = 20;
      s.speed = {2.2f, 3.4f};
      return s;
    }
    case 1: {  // gold: slow glitter that sinks
      sf::ParticleSettings s = auraBase({1.0f, 0.82f, 0.25f, 1.0f});
      s.speed = {0.6f, 1.6f};
      s.lifetime = {0.4f, 0.7f};
      s.gravityFactor = 0.15f;
      return s;
    }
    case 2: {  // pistol: a grey puff of smoke
      sf::ParticleSettings s = auraBase({0.85f, 0.85f, 0.88f, 0.8f});
      s.burst = 8;
      s.speed = {0.3f, 0.7f};
      s.size = {0.12f, 0.2f};
      s.sizeOverLife.keys = {{0.0f, 0.6f}, {1.0f, 1.6f}};
      return s;
    }
    case 3: {  // water: droplets that fall
      sf::ParticleSettings s = auraBase({0.4f, 0.75f, 1.0f, 0.95f});
      s.burst = 14;
      s.speed = {1.4f, 2.4f};
      s.gravityFactor = 0.35f;
      s.sizeOverLife.keys = {{0.0f, 1.0f}, {1.0f, 0.8f}};
      return s;
    }
    default: {  // candy: pink sprinkles
      sf::ParticleSettings s = auraBase({1.0f, 0.5f, 0.8f, 1.0f});
      s.burst = 18;
      s.gravityFactor = 0.2f;
      s.colorOverLife.keys = {
          {0.0f, glm::vec4(1.0f)}, {0.5f, {1.0f, 1.0f, 1.0f, 1.0f}}, {1.0f, {1.0f, 1.0f, 1.0f, 0.0f}}};
      return s;
    }
  }
}

constexpr std::array<const char*, 5> kAuraNames{"scifi aura", "gold aura", "pistol aura", "water aura", "candy aura"};

// The sizes above are the shards' cores; the drawn shards are this much larger.
constexpr float kShardScale = 1.3f;

}  // namespace

GunKit::GunKit() {
  ice.name = "gun ice";
  ice.localPosition = {0.12f, 0.08f, 0.0f};
  ice.build = [this](sf::SceneObject& root) { buildIce(root); };
  for (std::size_t i = 0; i < auras.size(); ++i) {
    auras[i].name = kAuraNames[i];
    auras[i].build = [i](sf::SceneObject& root) {
      root.add<sf::ParticleEmitter>(auraOf(i));
      root.add<game::splatordestroy>();
    };
  }
}

void GunKit::buildIce(sf::SceneObject& root) {
  auto& burst = root.add<game::fexplode>();
  burst.minForce = 22.0f;
  burst.maxForce = 36.0f;
  burst.radius = 3.0f;
  const auto& layer = kLayers[iceCopies_++ % kIceLayers];
  int n = 0;
  for (const Shard& s : layer) {
    auto& shard = root.scene().create("shard " + std::to_string(n++), &root);
    shard.setLocalPosition(s.pos);
    shard.setLocalRotation(glm::quat(glm::radians(s.euler)));
    shard.setLocalScale(s.size * kShardScale);
    shard.add<sf::Renderer>(content::mesh("guns/ice_shard"), content::material(kIceMaterial));
    // A trigger: the layers overlap, and a solid shard would push the others off the gun.
    shard.add<sf::Collider>(sf::ColliderShape::sphere(0.5f), true);
    shard.add<sf::RigidBody>(0.1f);
  }
}

}  // namespace content::guns
