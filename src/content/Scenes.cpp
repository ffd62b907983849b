/*
 * Fills the mesh library, then gives the engine's scene manager a build function under each of two
 * scene names.
 */
#include "content/Scenes.h"

#include "content/LoadingScene.h"
#include "content/MainScene.h"
#include "content/meshes/MeshLibrary.h"
#include "engine/core/Engine.h"

namespace content {

void registerScenes(sf::Engine& engine) {
  registerMeshes();
  engine.scenes().registerScene(kLoadingScene, buildLoadingScene);
  engine.scenes().registerScene(kMainScene, buildMainScene);
}

}  // namespace content
