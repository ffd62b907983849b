/*
 * Runs the panel builders in draw order over one `Panels`, which is returned by value and holds
 * plain pointers.
 */
#include "content/panels/Panels.h"

#include "content/panels/PanelParts.h"
#include "engine/core/Scene.h"

namespace content {

Panels buildPanels(sf::Scene& scene) {
  Panels p;
  buildFeedbackLayer(scene, p);
  buildGameplayPanel(scene, p);
  // Must come before buildScoreCorner(), which takes this label by reference.
  sf::Label& finalScore = buildLevelCompleteBoxes(scene, p);
  buildScoreCorner(scene, p, finalScore);
  buildWinPanel(scene, p);
  buildLosePanel(scene, p);
  buildMenuPanel(scene, p);
  buildShopPanel(scene, p);
  buildStorePrompt(scene, p);
  buildSettingsPanel(scene, p);
  buildDebugLabels(scene, p);
  return p;
}

}  // namespace content
