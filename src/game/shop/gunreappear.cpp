#include "game/shop/gunreappear.h"

#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"

namespace game {

void gunreappear::describe(sf::Fields& fields) { fields("nerf2", nerf2); }

void gunreappear::startUp() { changeit(); }

void gunreappear::changeit() {
  // A part without a renderer has nothing to switch.
  for (sf::SceneObject* part : object().children()) {
    if (auto* renderer = part->get<sf::Renderer>()) renderer->setVisible(true);
  }
  if (auto* next = nerf2 ? nerf2->get<gunreappear>() : nullptr) next->setEnabled(true);
}

}  // namespace game
