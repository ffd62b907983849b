#pragma once
#include <array>
#include <vector>

#include <glm/vec3.hpp>

namespace sf {
class Animator;
class Scene;
class SceneObject;
struct Template;
}  // namespace sf

namespace game {
class Rainingmoney;
class background;
class creater2;
class randomspawn;
class weather;
}  // namespace game

namespace content {

/// A drawn object: the registered mesh and material of those names, placed in the world
/// (rotation as Euler degrees).
sf::SceneObject& placeShape(sf::Scene& scene, const char* name, const char* mesh, const char* material, glm::vec3 pos,
                            glm::vec3 euler = glm::vec3(0.0f), glm::vec3 scale = glm::vec3(1.0f));

/// A still day backdrop (sky, rolling hills, clouds and birds) for scenes without play.
void buildBackdrop(sf::Scene& scene);

/// Where the field's parts stand (world units, field plane z = 0).
namespace field {
/// Barrel centres; their mouths face down and tilt outward.
inline constexpr glm::vec3 kBarrelLeft{-1.6f, 4.0f, 0.0f};
inline constexpr glm::vec3 kBarrelRight{1.6f, 4.0f, 0.0f};
inline constexpr float kBarrelTilt = 12.0f;
/// Spawn points just below the barrels' mouths: the tops of the two columns.
inline constexpr glm::vec3 kSpawnLeft{-1.72f, 3.2f, 0.0f};
inline constexpr glm::vec3 kSpawnRight{1.72f, 3.2f, 0.0f};
/// Tops of the "destruct" volumes, below the bottom edge.
inline constexpr float kDestructTop = -6.0f;
}  // namespace field

/// Everything of the field that the scene's wiring connects to the flow objects and panels.
/// Fields inside the field are set; `creater2.gameplaycanvas` and
/// `Rainingmoney.gameplaycanvas` stay null for the wiring.
struct FieldParts {
  // spacialmechanism.daybackground / nightbackground.
  sf::SceneObject* daybackground = nullptr;
  sf::SceneObject* nightbackground = nullptr;

  sf::SceneObject* background = nullptr;
  game::background* backgroundComponent = nullptr;
  sf::SceneObject* cloudLayer = nullptr;
  std::vector<sf::SceneObject*> clouds;  // tagged "cloud", with cloudMotion
  std::vector<sf::SceneObject*> birds;   // with birdmotion
  sf::SceneObject* screenleft = nullptr;

  /// weather.snow; inactive until the weather shows it.
  sf::SceneObject* snow = nullptr;
  game::weather* weather = nullptr;

  /// The barrels (randomspawn.barrel1/2 and levelup.barrel1/2 are their animators).
  sf::SceneObject* barrel1 = nullptr;
  sf::SceneObject* barrel2 = nullptr;
  sf::Animator* barrel1Animator = nullptr;
  sf::Animator* barrel2Animator = nullptr;

  /// randomspawn.spawner1/2; each carries a `creater2` and a `Rainingmoney`. Live targets are
  /// their children.
  sf::SceneObject* spawner1 = nullptr;
  sf::SceneObject* spawner2 = nullptr;
  std::array<game::creater2*, 2> creater2s{};
  std::array<game::Rainingmoney*, 2> rainingmoney{};

  /// The spawn clock's object (levelup.randomspawner); no target lives under it.
  sf::SceneObject* randomspawner = nullptr;
  game::randomspawn* randomspawn = nullptr;

  /// Trigger volumes tagged "destruct" below the field.
  std::vector<sf::SceneObject*> destruct;

  /// For confetistarter.confeti / safeeffect.confeti.
  const sf::Template* confetti = nullptr;
};

/// The playing field: the day and night backdrops, drifting clouds and birds, the snow, the
/// two barrels near the top with their spawners and the spawn clock, and the removal volumes.
FieldParts buildField(sf::Scene& scene);

}  // namespace content
