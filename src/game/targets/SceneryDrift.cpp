/*
 * Restores scenery to its saved place at start-up, drifts it each frame and records where it was
 * on removal. Removal during a scene unload goes through `SceneryPositions`, which groups the
 * writes; any other removal writes at once.
 */
#include "game/targets/SceneryDrift.h"

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TextFormat.h"
#include "game/targets/SceneryPositions.h"
#include "platform/common/SaveStore.h"

namespace game {

// Home has to be taken before `startUp()` moves the object to its saved place.
void SceneryDrift::created() { pos = object().position(); }

void SceneryDrift::startUp() {
  const std::string key = sf::formatInt(number());
  glm::vec3& posEnd = savedPosition();
  sf::SaveStore* store = engine().services().find<sf::SaveStore>();
  posEnd = store != nullptr ? store->load(key, pos) : pos;
  // NaN fails every comparison, so the origin test below would let it through to the object's
  // position.
  if (!std::isfinite(posEnd.x) || !std::isfinite(posEnd.y) || !std::isfinite(posEnd.z)) {
    log().write("saved position under key \"" + key + "\" is not finite; " + object().name() + " starts at home");
    posEnd = pos;
  }
  // A position within about 0.00001 of the origin counts as unset and gives home: x = 0.000005
  // squares to 2.5e-11, below the limit.
  const bool atOrigin = glm::dot(posEnd, posEnd) < 1e-10f;
  object().setPosition(atOrigin ? pos : posEnd);
}

void SceneryDrift::frameStep() {
  object().setPosition(object().position() + glm::vec3(-speed * deltaTime(), 0.0f, 0.0f));
}

void SceneryDrift::triggerContact(sf::SceneObject& other) {
  if (other.tag() == "screenleft") object().setPosition(pos);
}

void SceneryDrift::removed() {
  glm::vec3& posEnd = savedPosition();
  posEnd = object().position();
  sf::SaveStore* store = engine().services().find<sf::SaveStore>();
  if (store == nullptr) return;
  if (scene().unloading()) {
    scene().system<SceneryPositions>().add(*store, sf::formatInt(number()), posEnd);
    return;
  }
  // A failed write was logged by the store; the scenery just starts from the older position.
  static_cast<void>(store->save(sf::formatInt(number()), posEnd));
}

}  // namespace game
