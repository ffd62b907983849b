/*
 * Draws a template and turns it into a registered copy, in two steps so that callers can skip the
 * second when the draw gives nullptr. The caller owns the `warned` flag, which limits logging to
 * one line per flag, whatever the cause.
 */
#include "game/targets/Spawning.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/TextFormat.h"
#include "game/targets/LiveTargets.h"

namespace game {

const sf::Template* drawTemplate(sf::Component& owner, const std::vector<const sf::Template*>& templates,
                                 std::int32_t count, std::string_view what, bool& warned, bool reportLow) {
  const auto size = static_cast<std::int32_t>(
      std::min<std::size_t>(templates.size(), std::numeric_limits<std::int32_t>::max()));
  if (size == 0) {
    if (!warned) owner.log().write(std::string(what) + " has no templates; spawn skipped");
    warned = true;
    return nullptr;
  }
  // With 5 templates, a count of 8 gives 5 and indexes 0 to 4; a count of 2 gives indexes 0 and 1.
  const std::int32_t eligible = std::min(count, size);
  if (!warned && (count > size || (reportLow && count < 1))) {
    owner.log().write(std::string(what) + " count " + sf::formatInt(count) + " does not fit its " +
                      sf::formatInt(size) + " templates; drawing from " + sf::formatInt(std::max(eligible, 1)));
    warned = true;
  }
  const sf::Template* tpl = templates[static_cast<std::size_t>(owner.random().range(0, eligible))];
  if (tpl == nullptr && !warned) {
    owner.log().write(std::string(what) + " has an empty entry; spawn skipped");
    warned = true;
  }
  return tpl;
}

sf::SceneObject& spawnCopy(sf::Component& owner, const sf::Template& tpl, const sf::SceneObject* pos) {
  sf::SceneObject& copy = owner.scene().instantiate(tpl, owner.object());
  // With no `pos`, the copy stays where instantiation put it.
  if (pos != nullptr) copy.setPosition(pos->position());
  // Registration comes last because `LiveTargets` reads the kind from the finished copy's tag and
  // components.
  owner.scene().system<LiveTargets>().add(copy);
  return copy;
}

}  // namespace game
