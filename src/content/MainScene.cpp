#include "content/MainScene.h"

#include "content/field/Field.h"
#include "engine/core/Camera.h"
#include "engine/core/Scene.h"

namespace content {

void buildMainScene(sf::Scene& scene) {
  // The field plane is z = 0; at 40 degrees the camera sees about 6 x 10.7 units of it.
  auto& camera = scene.create("Main Camera");
  camera.setPosition({0.0f, 0.0f, 14.7f});
  camera.add<sf::Camera>();
  buildField(scene);
}

}  // namespace content
