#include "content/guns/MuzzleFlash.h"

#include <glm/geometric.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/Tracers.h"
#include "game/shooting/ShootingController.h"

namespace content::guns {

void MuzzleFlash::describe(sf::Fields& fields) { fields("shooter", shooter); }

void MuzzleFlash::enabled() {
  const Look* shown = nullptr;
  for (const Look& look : looks) {
    if (look.model && look.model->isActive() && look.muzzle) {
      shown = &look;
      break;
    }
  }
  if (!shown) return;
  const glm::vec3 from = shown->muzzle->position();
  object().setPosition(from);
  if (auto* renderer = object().get<sf::Renderer>()) renderer->setTint(shown->color);
  if (!shooter || !shooter->gun) return;
  // The shot has been resolved by the time the flash goes on: follow it to what it hit.
  const glm::vec3 along = -shooter->gun->right();
  const glm::vec3 to = shooter->hit ? shooter->hit->point : from + along * missLength;
  // A target right at the muzzle gets the flash alone.
  if (glm::dot(to - from, along) <= 0.0f) return;
  sf::Tracers::add(scene(), from, to, shown->color, tracerSeconds);
}

}  // namespace content::guns
