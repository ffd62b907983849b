#pragma once
#include <vector>

#include "engine/core/Wiring.h"

namespace sf {
class Scene;
}

namespace content {

/// Builds "main_scene": its objects in their creation order, then `mainSceneWiring()` applied.
void buildMainScene(sf::Scene& scene);

/// The rows that connect the main scene's builders: the flow objects to the panels, the field
/// and the guns, the spawners and guns to the HUD, the celebrations to their sounds.
[[nodiscard]] std::vector<sf::Wire> mainSceneWiring();

}  // namespace content
