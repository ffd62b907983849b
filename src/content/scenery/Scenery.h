#pragma once
#include <cstdint>
#include <vector>

namespace sf {
class Scene;
class SceneObject;
}  // namespace sf

namespace game {
class background;
class weather;
}  // namespace game

namespace content {

/// The drifting scenery: clouds in a layer that `background` keeps in place, birds, and the
/// "screenleft" volume beyond the left edge that sends each of them home.
struct Drifters {
  sf::SceneObject* background = nullptr;
  game::background* backgroundComponent = nullptr;
  sf::SceneObject* cloudLayer = nullptr;
  std::vector<sf::SceneObject*> clouds;
  std::vector<sf::SceneObject*> birds;
  sf::SceneObject* screenleft = nullptr;
};

/// First save number of the clouds and of the birds (their keys share the gun-tag space,
/// so they stay clear of "2" to "7").
inline constexpr std::int32_t kFirstCloudNumber = 100;
inline constexpr std::int32_t kFirstBirdNumber = 120;

/// "daybackground": the rolling hills under the day sky (the sky itself is the scene's).
sf::SceneObject& buildDayBackdrop(sf::Scene& scene);
/// "nightbackground", inactive: a moon, gold stars and dark hills; while active, the night sky.
sf::SceneObject& buildNightBackdrop(sf::Scene& scene);
Drifters buildDrifters(sf::Scene& scene);

struct Snow {
  /// The snow effect (`snowflask`), inactive until the weather shows it.
  sf::SceneObject* snow = nullptr;
  sf::SceneObject* weatherObject = nullptr;
  game::weather* weather = nullptr;
};
Snow buildSnow(sf::Scene& scene);

}  // namespace content
