#include "content/field/Field.h"

#include <glm/gtc/quaternion.hpp>

#include "content/meshes/MeshLibrary.h"
#include "engine/core/Scene.h"
#include "engine/gfx/RenderSettings.h"
#include "engine/gfx/Renderer.h"

namespace content {

sf::SceneObject& placeShape(sf::Scene& scene, const char* name, const char* mesh, const char* material, glm::vec3 pos,
                            glm::vec3 euler, glm::vec3 scale) {
  auto& obj = scene.create(name);
  obj.setPosition(pos);
  obj.setRotation(glm::quat(glm::radians(euler)));
  obj.setLocalScale(scale);
  obj.add<sf::Renderer>(content::mesh(mesh), content::material(material));
  return obj;
}

void buildBackdrop(sf::Scene& scene) {
  scene.system<sf::RenderSettings>().sky = sf::Sky::day();
  placeShape(scene, "hill back", "hill_dark", kToonMaterial, {2.6f, -5.6f, -4.0f}, {}, {9.0f, 5.0f, 3.0f});
  placeShape(scene, "hill left", "hill", kToonMaterial, {-3.0f, -5.8f, -2.5f}, {}, {8.0f, 4.4f, 3.0f});
  placeShape(scene, "hill right", "hill", kToonMaterial, {4.2f, -6.2f, -1.5f}, {}, {6.0f, 3.6f, 3.0f});
  placeShape(scene, "cloud a", "cloud", kUnlitMaterial, {-2.6f, 4.4f, -6.0f}, {}, glm::vec3(1.3f));
  placeShape(scene, "cloud b", "cloud", kUnlitMaterial, {3.0f, 2.6f, -7.0f}, {0, 180, 0}, glm::vec3(1.1f));
  placeShape(scene, "bird a", "bird", kToonMaterial, {0.2f, 3.4f, -3.0f}, {0, 0, 8}, glm::vec3(0.9f));
  placeShape(scene, "bird b", "bird", kToonMaterial, {0.9f, 3.0f, -3.5f}, {0, 0, -6}, glm::vec3(0.7f));
}

void buildField(sf::Scene& scene) {
  buildBackdrop(scene);
  placeShape(scene, "barrel left", "barrel", kToonMaterial, {-1.6f, 4.0f, 0.0f}, {0, 0, -12});
  placeShape(scene, "barrel right", "barrel", kToonMaterial, {1.6f, 4.0f, 0.0f}, {0, 0, 12});
  placeShape(scene, "gun left", "gun1", kToonMaterial, {-2.45f, -2.0f, 0.3f});
  placeShape(scene, "gun right", "gun1", kToonMaterial, {2.45f, -2.0f, 0.3f}, {0, 180, 0});
}

}  // namespace content
