/*
 * Polls the level flow each frame for the pending "levelup" call and draws the time left, keeping
 * no timer of its own.
 */
#include "game/flow/BonusTime.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TextFormat.h"
#include "engine/ui/FillImage.h"
#include "engine/ui/Label.h"
#include "game/flow/GameManager.h"

namespace game {

void BonusTime::describe(sf::Fields& fields) {
  fields("GameManagers", GameManagers);
  fields("bar", bar);
  fields("fill", fill);
  fields("countdown", countdown);
}

void BonusTime::frameStep() {
  const auto* flow = GameManagers ? GameManagers->get<GameManager>() : nullptr;
  const auto left = flow ? flow->callTimeLeft("levelup") : std::nullopt;
  if (!left) {
    // Forgetting the length lets the next wait start from a full bar.
    total_ = 0.0f;
    if (bar && bar->isActive()) bar->deactivate();
    return;
  }
  const float remaining = std::max(*left, 0.0f);
  // The first reading becomes the full length, floored so the division below never meets zero.
  // With 8 s first seen, 6 s left fills 0.75.
  if (total_ <= 0.0f) total_ = std::max(remaining, 1e-3f);
  if (bar && !bar->isActive()) bar->activate();
  if (fill) fill->setFillAmount(remaining / total_);
  // Rounded up, so 7.2 s shows 8.
  if (countdown) countdown->text = sf::formatInt(static_cast<std::int64_t>(std::ceil(remaining)));
}

}  // namespace game
