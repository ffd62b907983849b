#pragma once
#include <glm/vec3.hpp>

namespace sf {
class Scene;
class SceneObject;
}  // namespace sf

namespace content {

/// A drawn object: the registered mesh and material of those names, placed in the world
/// (rotation as Euler degrees).
sf::SceneObject& placeShape(sf::Scene& scene, const char* name, const char* mesh, const char* material, glm::vec3 pos,
                            glm::vec3 euler = glm::vec3(0.0f), glm::vec3 scale = glm::vec3(1.0f));

/// The day backdrop behind the field: sky, rolling hills, clouds and birds.
void buildBackdrop(sf::Scene& scene);

/// The playing field: the backdrop, the two barrels near the top (mouths down, tilted outward)
/// and the two guns at the side edges facing each other.
void buildField(sf::Scene& scene);

}  // namespace content
