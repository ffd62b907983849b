#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Wiring.h"

namespace sf {
class Scene;
}

namespace content {

/// Builds "main_scene": its objects in their creation order, then `mainSceneWiring()` applied
/// and checked (`sf::wireScene`).
void buildMainScene(sf::Scene& scene);

/// The parts of the main scene, for a test scene that needs only some of them.
struct MainSceneParts {
  bool field = true;         // backdrops, barrels and spawners, removal volumes, snow
  bool guns = true;          // both guns with their controllers
  bool panels = true;        // every UI panel
  bool flow = true;          // the flow objects: save records, level flow, shop, menus, ads
  bool celebrations = true;  // confetti and sounds of the level-complete boxes (with field and panels)
  /// With `flow`: only the flow objects of these names ("save and load", "GameManager",
  /// "levelup", "spacialmechanism", "shopmech", "uiScript", "adsmanager", "gunchange"); empty:
  /// all of them. The controls are bound only with all of them.
  std::vector<std::string_view> flowObjects = {};

  [[nodiscard]] bool wholeFlow() const { return flow && flowObjects.empty(); }
  [[nodiscard]] bool whole() const { return field && guns && panels && wholeFlow() && celebrations; }
};

/// Builds the chosen parts as `buildMainScene` builds them, in its order; a step joining parts
/// runs when they are all there. Applies the rows among the built objects (logging, as
/// `sf::wireScene` does, a row that does not apply); the unset check runs for the whole scene.
void buildMainSceneParts(sf::Scene& scene, const MainSceneParts& parts);

/// The rows that connect the main scene's builders: the flow objects to the panels, the field
/// and the guns, the spawners and guns to the HUD, the celebrations to their sounds.
[[nodiscard]] std::vector<sf::Wire> mainSceneWiring();

}  // namespace content
