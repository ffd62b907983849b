/*
 * Chooses between an enemy, an extra and an ordinary copy on each `spawn()` call, using counters
 * shared by all instances. Ordinary copies advance both counters, and only while the gameplay
 * canvas is active. Each special spawn resets just its own counter.
 */
#include "game/targets/creater2.h"

#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "game/state/Saturating.h"
#include "game/targets/Spawning.h"

namespace game {

void creater2::describe(sf::Fields& fields) {
  fields("pos", pos);
  fields("gameplaycanvas", gameplaycanvas);
}

void creater2::startUp() {
  extraspawned = false;
  afterobj = random().range(enemyIntervalmin, enemyIntervalmax);
  spawnextra = random().range(15, 35);
  spawnobj = 0;
  spawnobjextra = 0;
}

void creater2::spawn() {
  // The enemy check comes first: when both are due, this call makes the enemy and the next one the
  // extra, since the extra's counter is left alone.
  if (spawnobj == afterobj) {
    spawnEnemy();
    return;
  }
  if (spawnobjextra == spawnextra && !extraspawned) {
    spawnExtra();
    return;
  }
  const sf::Template* tpl = drawTemplate(*this, my_Objects, difficulty, "creater2 my_Objects", warnedFruit_, true);
  if (tpl == nullptr) return;
  spawnCopy(*this, *tpl, pos);
  if (gameplaycanvas != nullptr && gameplaycanvas->isActive()) {
    spawnobj = saturatingAdd(spawnobj, 1);
    spawnobjextra = saturatingAdd(spawnobjextra, 1);
  }
}

void creater2::spawnEnemy() {
  if (const sf::Template* tpl = drawTemplate(*this, enemy_Objects, enemy, "creater2 enemy_Objects", warnedEnemy_,
                                             true)) {
    spawnCopy(*this, *tpl, pos);
  }
  // The schedule moves on even when nothing could be copied, so ordinary spawns go on.
  spawnobj = 0;
  afterobj = random().range(enemyIntervalmin, enemyIntervalmax);
}

void creater2::spawnExtra() {
  const auto all = static_cast<std::int32_t>(extra_Objects.size());
  if (const sf::Template* tpl = drawTemplate(*this, extra_Objects, all, "creater2 extra_Objects", warnedExtra_)) {
    spawnCopy(*this, *tpl, pos);
  }
  // Set even when no template could be drawn, so a failed draw is not retried until `startUp()`
  // clears the flag.
  extraspawned = true;
  spawnobjextra = 0;
}

}  // namespace game
