#pragma once

namespace sf {
class Scene;
}

namespace sftest {

/// A field scene with one of everything the game shows: hills, clouds, birds, both barrels,
/// the fruit, both guns with a tracer between them, bomb, ice, glass, rewards, juice
/// particles and a HUD with a panel, a button and labels. Needs the game's meshes registered;
/// the caller adds the camera.
void buildShowcase(sf::Scene& scene);

}  // namespace sftest
