/*
 * Builds the day and night backdrops, the drifting clouds and birds, and the snow with the weather
 * component that controls it. Each builder creates its objects in the given scene and returns
 * references or plain pointers to them. The night backdrop and the snow are left inactive for
 * later use. The night reaches the clouds only through their "cloud" tag, which buildDrifters sets
 * and NightSky searches for, so the two must agree on that word.
 */
#include "content/scenery/Scenery.h"

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "content/field/Field.h"
#include "content/meshes/MeshLibrary.h"
#include "content/meshes/Palette.h"
#include "content/meshes/SceneryMeshes.h"
#include "content/scenery/NightSky.h"
#include "engine/core/Scene.h"
#include "engine/media/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/effects/snowflask.h"
#include "game/flow/weather.h"
#include "game/targets/background.h"
#include "game/targets/birdmotion.h"
#include "game/targets/cloudMotion.h"

namespace content {

namespace {

// buildNightBackdrop registers meshes under these two names before it passes them to hills().
constexpr const char* kNightHill = "hill_night";
constexpr const char* kNightHillDark = "hill_night_dark";

// Day and night share this one layout, so a change of backdrop keeps the hills in place and swaps
// only the meshes. `front` serves the left and right hills, `back` the far one.
void hills(sf::Scene& scene, sf::SceneObject& parent, const char* front, const char* back) {
  struct Hill {
    const char* name;
    bool back;
    glm::vec3 pos;
    glm::vec3 scale;
  };
  const Hill kHills[] = {
      {"hill back", true, {2.6f, -5.6f, -4.0f}, {9.0f, 5.0f, 3.0f}},
      {"hill left", false, {-3.0f, -5.8f, -2.5f}, {8.0f, 4.4f, 3.0f}},
      {"hill right", false, {4.2f, -6.2f, -1.5f}, {6.0f, 3.6f, 3.0f}},
  };
  for (const Hill& h : kHills) {
    auto& obj = placeShape(scene, h.name, h.back ? back : front, kToonMaterial, h.pos, {}, h.scale);
    obj.setParent(&parent);
  }
}

}  // namespace

sf::SceneObject& buildDayBackdrop(sf::Scene& scene) {
  auto& day = scene.create("daybackground");
  hills(scene, day, "hill", "hill_dark");
  return day;
}

sf::SceneObject& buildNightBackdrop(sf::Scene& scene) {
  // Must come before hills() below, which places shapes by these names.
  addMesh(kNightHill, [] { return meshes::hill(sf::rgb(0x2E5A4A)); });
  addMesh(kNightHillDark, [] { return meshes::hill(sf::rgb(0x1F3E3C)); });
  auto& night = scene.create("nightbackground");
  // Made inactive before NightSky is added, because that component's enabled() changes the sky of
  // the whole scene.
  night.deactivate();
  night.add<NightSky>();
  placeShape(scene, "moon", "moon", kUnlitMaterial, {0.0f, 3.8f, -9.0f}, {}, glm::vec3(1.4f)).setParent(&night);
  // A few bright gold stars over the sky's own faint ones.
  const glm::vec3 kStars[] = {{-2.9f, 6.0f, -8.0f}, {-0.6f, 4.7f, -8.0f}, {3.4f, 2.6f, -8.0f},
                              {-3.6f, 2.0f, -8.0f}, {0.6f, 6.6f, -8.0f},  {-1.8f, 0.9f, -8.0f}};
  float size = 0.22f;
  for (const glm::vec3& p : kStars) {
    // The turn in degrees comes from the star's own x, so the stars do not all point the same way:
    // x = -2.9 gives -37.7.
    auto& star = placeShape(scene, "gold star", "star", kFlatMaterial, p, {0, 0, p.x * 13.0f}, glm::vec3(size));
    if (auto* r = star.get<sf::Renderer>()) r->setTint(glm::vec4(palette::kGold, 1.0f));
    star.setParent(&night);
    // Grows by 0.05 per star and drops back to 0.18 once past 0.3, so the six sizes run 0.22,
    // 0.27, 0.32, 0.18, 0.23, 0.28.
    size = size > 0.3f ? 0.18f : size + 0.05f;
  }
  hills(scene, night, kNightHill, kNightHillDark);
  return night;
}

Drifters buildDrifters(sf::Scene& scene) {
  Drifters d;
  d.background = &scene.create("background");
  d.backgroundComponent = &d.background->add<game::background>();
  d.cloudLayer = &scene.create("cloud layer");
  // The background component is given the layer, not the single clouds; each cloud moves by its
  // own cloudMotion.
  d.backgroundComponent->clouds = d.cloudLayer;
  d.backgroundComponent->speed = 0.05f;

  // Homes stagger from the right edge outward: a cloud sent home comes back from the right.
  struct Cloud {
    glm::vec3 pos;
    float scale;
    float speed;
  };
  const Cloud kClouds[] = {
      {{-2.4f, 5.0f, -7.0f}, 1.3f, 0.22f}, {{2.3f, 2.8f, -7.5f}, 1.1f, 0.18f}, {{5.6f, 6.2f, -8.0f}, 1.5f, 0.25f},
      {{8.5f, 3.8f, -6.5f}, 1.0f, 0.3f},   {{11.0f, 5.6f, -7.0f}, 1.2f, 0.2f}, {{14.0f, 1.8f, -8.0f}, 1.4f, 0.24f},
  };
  // Numbers follow the table order, here 100 to 105. They serve as save numbers, so a reordered
  // table gives a cloud another one's number, and more than 20 clouds would run into the birds'
  // range at 120.
  std::int32_t number = kFirstCloudNumber;
  for (const Cloud& c : kClouds) {
    auto& cloud = placeShape(scene, "cloud", "cloud", kUnlitMaterial, c.pos, {}, glm::vec3(c.scale));
    cloud.setParent(d.cloudLayer);
    // NightSky finds the clouds to tint by this tag.
    cloud.setTag("cloud");
    cloud.add<sf::Collider>(sf::ColliderShape::sphere(0.6f), true);
    auto& motion = cloud.add<game::cloudMotion>();
    motion.speed = c.speed;
    motion.cloudvar = number++;
    d.clouds.push_back(&cloud);
  }

  struct Bird {
    glm::vec3 pos;
    float scale;
    float speed;
    float tilt;
  };
  const Bird kBirds[] = {
      {{0.6f, 3.3f, -3.0f}, 0.8f, 0.9f, 8.0f},
      {{1.3f, 2.9f, -3.5f}, 0.65f, 0.85f, -6.0f},
      {{6.0f, 4.2f, -3.2f}, 0.7f, 1.1f, 4.0f},
      {{9.0f, 1.6f, -4.0f}, 0.6f, 0.75f, -4.0f},
  };
  // Restarts the count for the birds, which take 120 to 123.
  number = kFirstBirdNumber;
  for (const Bird& b : kBirds) {
    // The bird mesh faces +x; these fly toward -x.
    auto& bird = placeShape(scene, "bird", "bird", kToonMaterial, b.pos, {0, 180, b.tilt}, glm::vec3(b.scale));
    bird.add<sf::Collider>(sf::ColliderShape::sphere(0.3f), true);
    auto& motion = bird.add<game::birdmotion>();
    motion.speed = b.speed;
    motion.birdvar = number++;
    d.birds.push_back(&bird);
  }

  // Beyond the left edge of the deepest layer, tall and deep enough for every path. The scenery
  // is made of triggers (no ray or tap meets it), so this volume is solid; it stays behind the
  // guns' plane, so no shot meets it either.
  d.screenleft = &scene.create("screenleft");
  d.screenleft->setTag("screenleft");
  // The depth of -5.5 lies between the birds, at -3 to -4, and the clouds, at -6.5 to -8, since
  // one volume has to serve both.
  d.screenleft->setPosition({-8.5f, 3.0f, -5.5f});
  d.screenleft->add<sf::Collider>(sf::ColliderShape::box({1.0f, 7.0f, 4.0f}));
  return d;
}

// Two objects: the snow, which is switched on and off, and the weather, which does the switching.
Snow buildSnow(sf::Scene& scene) {
  Snow s;
  s.snow = &scene.create("snow");
  s.snow->deactivate();
  s.snow->setPosition({0.0f, 6.2f, 0.8f});
  sf::ParticleSettings flakes;
  flakes.rate = 26.0f;
  flakes.duration = 1.0f;
  flakes.loop = true;
  // Room to spare: 26 flakes a second living at most 11 seconds make about 286 alive at once.
  flakes.maxParticles = 500;
  // Long enough to cross the view: without gravity the slowest flake falls at 0.9, so even 8
  // seconds take it 7.2 down from its start at 6.2.
  flakes.lifetime = {8.0f, 11.0f};
  flakes.size = {0.035f, 0.085f};
  flakes.spawnBox = {3.6f, 0.1f, 1.2f};
  flakes.shape = sf::VelocityShape::Box;
  flakes.velocityMin = {-0.25f, -1.5f, -0.05f};
  flakes.velocityMax = {0.2f, -0.9f, 0.05f};
  flakes.gravityFactor = 0.0f;
  flakes.color = glm::vec4(1.0f, 1.0f, 1.0f, 0.9f);
  // Fades in over the first 5% of a flake's life and out over the last 10%, so flakes neither pop
  // up nor vanish abruptly.
  flakes.colorOverLife.keys = {
      {0.0f, glm::vec4(1, 1, 1, 0)}, {0.05f, glm::vec4(1.0f)}, {0.9f, glm::vec4(1.0f)}, {1.0f, glm::vec4(1, 1, 1, 0)}};
  s.snow->add<sf::ParticleEmitter>(flakes);
  s.snow->add<game::snowflask>();
  // On an object of its own, which stays active while the snow is hidden.
  s.weatherObject = &scene.create("weather");
  s.weather = &s.weatherObject->add<game::weather>();
  s.weather->snow = s.snow;
  return s;
}

}  // namespace content
