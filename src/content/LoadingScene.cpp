#include "content/LoadingScene.h"

#include "engine/core/Camera.h"
#include "engine/core/Scene.h"
#include "game/ui/loadingscreen.h"

namespace content {

void buildLoadingScene(sf::Scene& scene) {
  auto& camera = scene.create("Main Camera");
  camera.setPosition({0.0f, 0.0f, 14.7f});
  camera.add<sf::Camera>();
  scene.create("loading").add<game::loadingscreen>();
}

}  // namespace content
