/*
 * Declares the builder that fills a scene with the loading screen.
 */
#pragma once

namespace sf {
class Scene;
}

namespace content {

void buildLoadingScene(sf::Scene& scene);

}  // namespace content
