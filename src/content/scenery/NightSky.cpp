/*
 * Swaps the scene-wide sky and the tint of objects tagged "cloud" as the component goes live or
 * down; going down sets fixed day values, not whatever was there before.
 */
#include "content/scenery/NightSky.h"

#include "engine/core/Scene.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

namespace content {

void NightSky::enabled() {
  scene().system<sf::RenderSettings>().sky = sf::Sky::night();
  tintClouds(cloudTint);
}

void NightSky::disabled() {
  scene().system<sf::RenderSettings>().sky = sf::Sky::day();
  tintClouds(glm::vec4(1.0f));
}

void NightSky::tintClouds(glm::vec4 tint) {
  for (sf::SceneObject* cloud : scene().findWithTag("cloud")) {
    if (auto* r = cloud->get<sf::Renderer>()) r->setTint(tint);
  }
}

}  // namespace content
