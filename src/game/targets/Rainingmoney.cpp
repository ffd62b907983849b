/*
 * Each call to `spawn()` yields either an ordinary copy, drawn from the templates that the level
 * band in `obj` opens up, or an enemy once the counted spawns reach `afterobjS`. The counters,
 * `obj` and the drawn interval are class-wide, so all instances advance one schedule. An enemy
 * restarts that schedule with a fresh interval.
 */
#include "game/targets/Rainingmoney.h"

#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "game/state/Saturating.h"
#include "game/targets/Spawning.h"

namespace game {

void Rainingmoney::describe(sf::Fields& fields) {
  fields("pos", pos);
  fields("gameplaycanvas", gameplaycanvas);
}

void Rainingmoney::startUp() {
  extraspawnedS = false;
  afterobjS = random().range(enemyIntervalminS, enemyIntervalmaxS);
  spawnextraS = random().range(15, 35);
  spawnobjS = 0;
  spawnobjextraS = 0;
}

// Bands include their upper level: 5 gives 1, 6 gives 2. Above 30 `obj` keeps its last value.
void Rainingmoney::frameStep() {
  const std::int32_t level = GameManagerShared::level;
  if (level <= 5) {
    obj = 1;
  } else if (level <= 10) {
    obj = 2;
  } else if (level <= 20) {
    obj = 3;
  } else if (level <= 30) {
    obj = 4;
  }
}

void Rainingmoney::spawn() {
  // With `afterobjS` at 4, four counted copies pass and the fifth call makes the enemy. Equality
  // suffices because the count rises by one.
  if (spawnobjS == afterobjS) {
    spawnEnemyS();
    return;
  }
  // No band met yet leaves obj at 0, and the draw from [0, 0) takes the first template.
  const sf::Template* tpl = drawTemplate(*this, my_Objects, obj, "Rainingmoney my_Objects", warnedOrdinary_);
  if (tpl == nullptr) return;
  spawnCopy(*this, *tpl, pos);
  if (gameplaycanvas != nullptr && gameplaycanvas->isActive()) spawnobjS = saturatingAdd(spawnobjS, 1);
}

void Rainingmoney::spawnEnemyS() {
  const auto all = static_cast<std::int32_t>(enemy_Objects.size());
  if (const sf::Template* tpl = drawTemplate(*this, enemy_Objects, all, "Rainingmoney enemy_Objects", warnedEnemy_)) {
    spawnCopy(*this, *tpl, pos);
  }
  spawnobjS = 0;
  afterobjS = random().range(enemyIntervalminS, enemyIntervalmaxS);
}

void Rainingmoney::spawnExtraS() {
  const auto all = static_cast<std::int32_t>(extra_Objects.size());
  if (const sf::Template* tpl = drawTemplate(*this, extra_Objects, all, "Rainingmoney extra_Objects", warnedExtra_)) {
    spawnCopy(*this, *tpl, pos);
  }
  extraspawnedS = true;
  spawnobjextraS = 0;
}

}  // namespace game
