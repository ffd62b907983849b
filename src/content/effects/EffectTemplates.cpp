/*
 * Makes the templates for hit effects, broken targets and confetti. Each function returns a
 * template whose build callback holds its own copies of the parameters and fills a root object
 * when it is run. Most go through one wrapper that adds the common components around the effect's
 * own content. Particle effects start from the same basic spray, override what differs and then
 * attach it with the softer gravity, while flat shapes are child objects that a FadeOut scales and
 * fades. Shards and confetti set up their roots themselves, because they need other components.
 */
#include "content/effects/EffectTemplates.h"

#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "content/effects/FadeOut.h"
#include "content/meshes/MeshLibrary.h"
#include "content/meshes/Palette.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/media/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/effects/confettidestroy.h"
#include "game/effects/effects.h"
#include "game/effects/glassburst.h"
#include "game/effects/splatordestroy.h"

namespace content::effects {

namespace {

// Effects fall under their own gravity: a burst leaves the world's at -50, far too hard for drops.
constexpr glm::vec3 kEffectGravity{0.0f, -9.81f, 0.0f};

// Full alpha from 0 to `hold`, then down to zero alpha at 1. Keep `hold` between 0 and 1 so the
// keys stay in ascending order.
sf::Track<glm::vec4> fadeTrack(float hold) {
  sf::Track<glm::vec4> t;
  t.keys = {{0.0f, glm::vec4(1.0f)}, {hold, glm::vec4(1.0f)}, {1.0f, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)}};
  return t;
}

// Attach emitters through this helper: gravity is set on the component, not in the settings, so a
// bare `add` would leave it out.
sf::ParticleEmitter& emitter(sf::SceneObject& obj, const sf::ParticleSettings& s) {
  auto& e = obj.add<sf::ParticleEmitter>(s);
  e.setGravity(kEffectGravity);
  return e;
}

sf::SceneObject& flatShape(sf::SceneObject& parent, const char* name, const char* mesh, glm::vec4 tint,
                           glm::vec3 localPos, float degrees, float scale) {
  auto& obj = parent.scene().create(name, &parent);
  obj.setLocalPosition(localPos);
  obj.setLocalRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
  obj.setLocalScale(glm::vec3(scale));
  obj.add<sf::Renderer>(content::mesh(mesh), content::material(kFlatMaterial)).setTint(tint);
  return obj;
}

// The scales are factors on the object's own scale, and the end opacity is fixed at zero. FadeOut
// overwrites the tint's alpha, so `fromOpacity` decides the starting opacity, whatever alpha the
// shape was created with.
FadeOut& fade(sf::SceneObject& obj, float seconds, float fromScale, float toScale, float fromOpacity) {
  auto& f = obj.add<FadeOut>();
  f.seconds = seconds;
  f.fromScale = fromScale;
  f.toScale = toScale;
  f.fromOpacity = fromOpacity;
  f.toOpacity = 0.0f;
  return f;
}

// Puts `game::effects` before the specific content and `game::splatordestroy` after it. The stored
// callback isn't used up by a call, so one template can be built repeatedly.
sf::Template effect(std::string name, std::function<void(sf::SceneObject&)> build) {
  sf::Template t;
  t.name = std::move(name);
  t.build = [build = std::move(build)](sf::SceneObject& root) {
    root.add<game::effects>();
    build(root);
    root.add<game::splatordestroy>();
  };
  return t;
}

}  // namespace

// Sets just the shared basics; callers change the rest afterwards, as confetti does when it
// narrows the cone from 180 to 50.
sf::ParticleSettings spray(int count, sf::FloatRange lifetime, sf::FloatRange size, sf::FloatRange speed) {
  sf::ParticleSettings s;
  s.burst = count;
  s.duration = 0.05f;
  s.lifetime = lifetime;
  s.size = size;
  s.coneAngle = 180.0f;
  s.speed = speed;
  return s;
}

sf::Template juice(std::string name, glm::vec3 color) {
  return effect(std::move(name), [color](sf::SceneObject& root) {
    sf::ParticleSettings s = spray(34, {0.45f, 0.8f}, {0.09f, 0.2f}, {2.0f, 4.5f});
    s.spawnBox = glm::vec3(0.15f);
    s.color = glm::vec4(color, 1.0f);
    s.colorOverLife = fadeTrack(0.6f);
    s.sizeOverLife.keys = {{0.0f, 1.0f}, {1.0f, 0.5f}};
    emitter(root, s);
  });
}

sf::Template splat(std::string name, glm::vec3 color, float degrees) {
  return effect(std::move(name), [color, degrees](sf::SceneObject& root) {
    auto& decal = flatShape(root, "splat", "splat", glm::vec4(color, 0.85f), {0.0f, 0.0f, -0.45f}, degrees, 1.25f);
    // Grows from 1.25 * 0.7 = 0.875 to 1.25 * 1.25, about 1.56. Fading over the whole effect
    // lifetime means the decal has nearly vanished by the time it is removed.
    fade(decal, kSplatLifetime, 0.7f, 1.25f, 0.85f);
  });
}

sf::Template crystals(std::string name, glm::vec3 color) {
  return effect(std::move(name), [color](sf::SceneObject& root) {
    sf::ParticleSettings s = spray(40, {0.35f, 0.7f}, {0.05f, 0.14f}, {2.5f, 5.5f});
    s.spawnBox = glm::vec3(0.3f);
    s.gravityFactor = 0.6f;
    s.color = glm::vec4(color, 1.0f);
    s.colorOverLife = fadeTrack(0.5f);
    emitter(root, s);
    // A short glint in front of the crystals: it swells from 0.54 to 1.26 and is gone after 0.18
    // s, before the shortest-lived crystal at 0.35 s.
    auto& flash = flatShape(root, "glint", "star", glm::vec4(1.0f), {0.0f, 0.0f, 0.3f}, 0.0f, 0.9f);
    fade(flash, 0.18f, 0.6f, 1.4f, 1.0f);
  });
}

sf::Template dust(std::string name, glm::vec3 color) {
  return effect(std::move(name), [color](sf::SceneObject& root) {
    sf::ParticleSettings s = spray(16, {0.7f, 1.2f}, {0.25f, 0.45f}, {0.3f, 0.9f});
    s.spawnBox = glm::vec3(0.25f);
    s.gravityFactor = 0.0f;
    s.color = glm::vec4(color, 0.55f);
    s.colorOverLife = fadeTrack(0.2f);
    s.sizeOverLife.keys = {{0.0f, 0.6f}, {1.0f, 1.6f}};
    emitter(root, s);
  });
}

// Skips the `effect` wrapper, so the root gets neither `game::effects` nor `game::splatordestroy`.
// The pieces are captured by value and remain available for each build.
sf::Template shards(std::string name, std::vector<PieceMesh> pieces, sf::MaterialHandle material) {
  sf::Template t;
  t.name = std::move(name);
  t.build = [pieces = std::move(pieces), material](sf::SceneObject& root) {
    root.add<sf::Collider>(sf::ColliderShape::sphere(0.45f));
    addPieces(root, pieces, material, 0.1f);
    auto& burst = root.add<game::glassburst>();
    burst.minForce = 22.0f;
    burst.maxForce = 40.0f;
    burst.radius = 2.0f;
  };
  return t;
}

sf::Template blast(std::string name) {
  return effect(std::move(name), [](sf::SceneObject& root) {
    sf::ParticleSettings fire = spray(46, {0.3f, 0.6f}, {0.25f, 0.5f}, {3.0f, 7.0f});
    fire.spawnBox = glm::vec3(0.2f);
    fire.gravityFactor = 0.0f;
    fire.color = glm::vec4(1.0f, 0.75f, 0.25f, 1.0f);
    fire.colorOverLife.keys = {{0.0f, glm::vec4(1.0f)},
                               {0.4f, glm::vec4(1.0f, 0.45f, 0.2f, 1.0f)},
                               {1.0f, glm::vec4(0.4f, 0.2f, 0.15f, 0.0f)}};
    fire.sizeOverLife.keys = {{0.0f, 0.6f}, {1.0f, 1.4f}};
    emitter(root, fire);

    // The root already carries the fire's emitter, so the smoke gets a child object of its own.
    auto& smoke = root.scene().create("smoke", &root);
    // The longest smoke life, 1.4 s, just fits within `kSplatLifetime` of 1.5 s; a longer one
    // would be cut off when the effect is removed.
    sf::ParticleSettings s = spray(22, {0.8f, 1.4f}, {0.45f, 0.8f}, {0.8f, 2.0f});
    s.spawnBox = glm::vec3(0.3f);
    // A negative factor turns the downward pull into a slow rise.
    s.gravityFactor = -0.08f;
    s.color = glm::vec4(0.32f, 0.3f, 0.34f, 0.8f);
    s.colorOverLife = fadeTrack(0.3f);
    s.sizeOverLife.keys = {{0.0f, 0.5f}, {1.0f, 1.5f}};
    emitter(smoke, s);

    auto& flash = flatShape(root, "flash", "star", glm::vec4(1.0f, 0.95f, 0.7f, 1.0f), {0.0f, 0.0f, 0.4f}, 0.0f, 1.2f);
    fade(flash, 0.1f, 0.8f, 1.5f, 1.0f);
    auto& ring = flatShape(root, "shock wave", "ring", glm::vec4(1.0f, 0.9f, 0.7f, 0.9f), {0.0f, 0.0f, 0.2f}, 0.0f,
                           1.0f);
    // The ring outlasts the 0.1 s flash and spreads to ten times its starting size, from 0.4 to 4.
    fade(ring, 0.45f, 0.4f, 4.0f, 0.9f);
  });
}

// Built without the `effect` wrapper because it ends with `game::confettidestroy`, which allows a
// longer life than the hit effects have.
sf::Template confetti(std::string name) {
  sf::Template t;
  t.name = std::move(name);
  t.build = [](sf::SceneObject& root) {
    root.add<game::effects>();
    const glm::vec3 colours[] = {palette::kAccent, palette::kGold, sf::rgb(0x3FBF5A), sf::rgb(0x2EA8FF),
                                 sf::rgb(0xFF4F9A)};
    // Settings hold a single colour, so each of the five colours gets a child with its own
    // emitter, 120 pieces in total. Their longest life of 4.5 s stays below `kConfettiLifetime`.
    for (const glm::vec3& c : colours) {
      auto& part = root.scene().create("confetti", &root);
      sf::ParticleSettings s = spray(24, {2.5f, 4.5f}, {0.08f, 0.15f}, {4.0f, 8.0f});
      s.spawnBox = glm::vec3(0.2f);
      s.coneAngle = 50.0f;
      s.gravityFactor = 0.35f;
      s.color = glm::vec4(c, 1.0f);
      s.colorOverLife = fadeTrack(0.75f);
      emitter(part, s);
    }
    root.add<game::confettidestroy>();
  };
  return t;
}

}  // namespace content::effects
