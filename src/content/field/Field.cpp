/*
 * Places the playing field's objects in a scene and gathers pointers to them for later wiring. The
 * field is put together from scenery, two barrels, a spawner per column, a clock that drives them
 * and the removal volumes below. Barrels and spawners have to exist before the clock, which is
 * given pointers to them. The returned struct owns none of the scene objects, so its pointers are
 * useful just as long as those objects live. A separate still backdrop uses the same shape helper
 * but involves no spawners or clock.
 */
#include "content/field/Field.h"

#include <glm/gtc/quaternion.hpp>

#include "content/anim/ClipLibrary.h"
#include "content/audio/SoundLibrary.h"
#include "content/meshes/MeshLibrary.h"
#include "content/scenery/Scenery.h"
#include "content/targets/TargetLibrary.h"
#include "engine/core/Scene.h"
#include "engine/media/Animator.h"
#include "engine/media/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "game/targets/Rainingmoney.h"
#include "game/targets/creater2.h"
#include "game/targets/randomspawn.h"

namespace content {

// The object is created without a parent, so its local scale is also its scale in the world.
// Angles come in as degrees and are converted here.
sf::SceneObject& placeShape(sf::Scene& scene, const char* name, const char* mesh, const char* material, glm::vec3 pos,
                            glm::vec3 euler, glm::vec3 scale) {
  auto& obj = scene.create(name);
  obj.setPosition(pos);
  obj.setRotation(glm::quat(glm::radians(euler)));
  obj.setLocalScale(scale);
  obj.add<sf::Renderer>(content::mesh(mesh), content::material(material));
  return obj;
}

void buildBackdrop(sf::Scene& scene) {
  scene.system<sf::RenderSettings>().sky = sf::Sky::day();
  // Depth comes from z: the hills stand between -1.5 and -4, the clouds behind them at -6 and -7.
  placeShape(scene, "hill back", "hill_dark", kToonMaterial, {2.6f, -5.6f, -4.0f}, {}, {9.0f, 5.0f, 3.0f});
  placeShape(scene, "hill left", "hill", kToonMaterial, {-3.0f, -5.8f, -2.5f}, {}, {8.0f, 4.4f, 3.0f});
  placeShape(scene, "hill right", "hill", kToonMaterial, {4.2f, -6.2f, -1.5f}, {}, {6.0f, 3.6f, 3.0f});
  placeShape(scene, "cloud a", "cloud", kUnlitMaterial, {-2.6f, 4.4f, -6.0f}, {}, glm::vec3(1.3f));
  // Half a turn about y shows the same cloud mesh from behind, so the two clouds don't look alike.
  placeShape(scene, "cloud b", "cloud", kUnlitMaterial, {3.0f, 2.6f, -7.0f}, {0, 180, 0}, glm::vec3(1.1f));
  placeShape(scene, "bird a", "bird", kToonMaterial, {0.2f, 3.4f, -3.0f}, {0, 0, 8}, glm::vec3(0.9f));
  placeShape(scene, "bird b", "bird", kToonMaterial, {0.9f, 3.0f, -3.5f}, {0, 0, -6}, glm::vec3(0.7f));
}

namespace {

struct Barrel {
  sf::SceneObject* object;
  sf::Animator* animator;
};

Barrel barrel(sf::Scene& scene, const char* name, glm::vec3 pos, Side side) {
  // The sign tips each mouth outward. At -12 degrees about z, straight down becomes roughly
  // (-0.21, -0.98), so the left barrel points down and to the left, towards its spawn point at x =
  // -1.72.
  const float tilt = side == Side::Left ? -field::kBarrelTilt : field::kBarrelTilt;
  auto& obj = placeShape(scene, name, "barrel", kToonMaterial, pos, {0, 0, tilt});
  auto& animator = obj.add<sf::Animator>();
  addBarrelStates(animator, side);
  return {&obj, &animator};
}

// A barrel's spawner: both spawners of the column, the spawn point as a child. It keeps an
// identity rotation and unit scale, so the copies under it stand as their templates say.
sf::SceneObject& spawner(sf::Scene& scene, const char* name, glm::vec3 mouth, FieldParts& parts, int index) {
  const TargetLibrary& lib = TargetLibrary::shared();
  auto& obj = scene.create(name);
  obj.setPosition(mouth);
  auto& pos = scene.create("spawn point", &obj);
  auto& main = obj.add<game::creater2>();
  // The spawn point is given no offset, so it sits at the spawner's own position, and both
  // components share it.
  main.pos = &pos;
  main.my_Objects = lib.fruit();
  main.enemy_Objects = lib.enemies();
  main.extra_Objects = lib.extras();
  auto& money = obj.add<game::Rainingmoney>();
  money.pos = &pos;
  money.my_Objects = lib.rainingMoney();
  money.enemy_Objects = lib.rainingEnemies();
  money.extra_Objects = lib.extras();
  // `index` must be 0 or 1, as the arrays have two slots; the left column uses 0 and the right 1.
  // The components are recorded here because the return value carries just their object.
  parts.creater2s[static_cast<std::size_t>(index)] = &main;
  parts.rainingmoney[static_cast<std::size_t>(index)] = &money;
  return obj;
}

sf::SceneObject& destructVolume(sf::Scene& scene, const char* name, float x) {
  auto& obj = scene.create(name);
  obj.setTag("destruct");
  const glm::vec3 half(2.2f, 1.5f, 2.5f);
  // The centre lies half a height below the wanted top: -6 - 1.5 = -7.5, so the box spans y from
  // -9 to -6.
  obj.setPosition({x, field::kDestructTop - half.y, 0.0f});
  obj.add<sf::Collider>(sf::ColliderShape::box(half), true);
  return obj;
}

}  // namespace

FieldParts buildField(sf::Scene& scene) {
  FieldParts parts;
  scene.system<sf::RenderSettings>().sky = sf::Sky::day();
  const TargetLibrary& lib = TargetLibrary::shared();
  // Points at the library's own template, not at a copy.
  parts.confetti = &lib.confetti();

  parts.daybackground = &buildDayBackdrop(scene);
  parts.nightbackground = &buildNightBackdrop(scene);
  Drifters drifters = buildDrifters(scene);
  parts.background = drifters.background;
  parts.backgroundComponent = drifters.backgroundComponent;
  parts.cloudLayer = drifters.cloudLayer;
  parts.clouds = std::move(drifters.clouds);
  parts.birds = std::move(drifters.birds);
  parts.screenleft = drifters.screenleft;

  const Barrel left = barrel(scene, "barrel left", field::kBarrelLeft, Side::Left);
  const Barrel right = barrel(scene, "barrel right", field::kBarrelRight, Side::Right);
  parts.barrel1 = left.object;
  parts.barrel2 = right.object;
  parts.barrel1Animator = left.animator;
  parts.barrel2Animator = right.animator;

  parts.spawner1 = &spawner(scene, "spawner1", field::kSpawnLeft, parts, 0);
  parts.spawner2 = &spawner(scene, "spawner2", field::kSpawnRight, parts, 1);

  // The clock has its own object, apart from the spawners whose children are the live targets, so
  // acting on those children leaves it alone.
  parts.randomspawner = &scene.create("randomspawner");
  auto& pop = parts.randomspawner->add<sf::AudioSource>(SoundLibrary::shared().find(sounds::kPop));
  auto& clock = parts.randomspawner->add<game::randomspawn>();
  clock.spawner1 = parts.spawner1;
  clock.spawner2 = parts.spawner2;
  // The clock takes the barrels' animators but the spawners' objects, so the two pairs aren't
  // interchangeable.
  clock.barrel1 = left.animator;
  clock.barrel2 = right.animator;
  clock.pop = &pop;
  parts.randomspawn = &clock;

  // With a half width of 2.2 around x = -1.9 and 1.9, the volumes cover -4.1 to 0.3 and -0.3 to
  // 4.1. They overlap in the middle, which leaves no gap for a target to fall through.
  parts.destruct = {&destructVolume(scene, "destruct left", -1.9f), &destructVolume(scene, "destruct right", 1.9f)};

  // In front of the field, over the falling targets.
  const Snow snow = buildSnow(scene);
  parts.snow = snow.snow;
  parts.weather = snow.weather;
  return parts;
}

}  // namespace content
