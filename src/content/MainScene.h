#pragma once

namespace sf {
class Scene;
}

namespace content {

void buildMainScene(sf::Scene& scene);

}  // namespace content
