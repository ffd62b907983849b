#include "game/shop/gunchanger.h"

#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"

namespace game {

void gunchanger::describe(sf::Fields& fields) { fields("nerf2", nerf2); }

void gunchanger::startUp() { changeit(); }

void gunchanger::changeit() {
  // A part without a renderer has nothing to switch.
  for (sf::SceneObject* part : object().children()) {
    if (auto* renderer = part->get<sf::Renderer>()) renderer->setVisible(false);
  }
  if (auto* next = nerf2 ? nerf2->get<gunchanger>() : nullptr) next->setEnabled(true);
}

}  // namespace game
