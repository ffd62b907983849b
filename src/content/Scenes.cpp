#include "content/Scenes.h"

#include "content/LoadingScene.h"
#include "content/MainScene.h"
#include "engine/core/Engine.h"

namespace content {

void registerScenes(sf::Engine& engine) {
  engine.scenes().registerScene(kLoadingScene, buildLoadingScene);
  engine.scenes().registerScene(kMainScene, buildMainScene);
}

}  // namespace content
