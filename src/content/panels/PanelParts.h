#pragma once
#include <glm/vec2.hpp>

namespace sf {
class Label;
class Scene;
class SceneObject;
}  // namespace sf

namespace content {

struct Panels;

// One panel each; they fill their part of `Panels`. Root creation order is draw order.
void buildFeedbackLayer(sf::Scene& scene, Panels& p);
void buildGameplayPanel(sf::Scene& scene, Panels& p);
/// Returns the juice box's final-score label, which the HUD's `scoring` keeps up to date.
sf::Label& buildLevelCompleteBoxes(sf::Scene& scene, Panels& p);
void buildScoreCorner(sf::Scene& scene, Panels& p, sf::Label& finalScore);
void buildWinPanel(sf::Scene& scene, Panels& p);
void buildLosePanel(sf::Scene& scene, Panels& p);
void buildMenuPanel(sf::Scene& scene, Panels& p);
void buildShopPanel(sf::Scene& scene, Panels& p);
void buildStorePrompt(sf::Scene& scene, Panels& p);
void buildSettingsPanel(sf::Scene& scene, Panels& p);
void buildDebugLabels(sf::Scene& scene, Panels& p);

/// A coin and a balance label in a white pill; returns the label.
sf::Label& coinBalance(sf::Scene& scene, const char* name, sf::SceneObject* parent, glm::vec2 center);

}  // namespace content
