/*
 * Picks the feedback for one shot from what it hit: a bomb, then ice, then a bursting target, the
 * first match deciding. The number shown is the change between the caller's tally and one taken
 * here, so the hit must be scored before `landed` runs. Unset fields just skip their own effect.
 */
#include "game/effects/HitFeedback.h"

#include <algorithm>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/CameraShake.h"
#include "engine/core/Fields.h"
#include "engine/core/Scene.h"
#include "engine/core/TextFormat.h"
#include "engine/ui/FloatingText.h"
#include "engine/ui/ScreenFlash.h"
#include "engine/ui/UiSystem.h"
#include "game/effects/bombblast.h"
#include "game/effects/explosion.h"
#include "game/state/SharedState.h"

namespace game {

namespace {

constexpr glm::vec3 kBombRed{1.0f, 0.23f, 0.19f};
constexpr glm::vec3 kIceWhite{1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kScoreInk{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kCoinInk{1.0f, 0.79f, 0.24f, 1.0f};

}  // namespace

HitFeedback::Tally HitFeedback::Tally::now() { return {controller1Shared::score, coincollectionShared::coinIncr}; }

void HitFeedback::describe(sf::Fields& fields) {
  fields("flash", flash);
  fields("shake", shake);
  fields("popups", popups);
}

void HitFeedback::landed(const sf::SceneObject& target, Tally before) {
  if (target.get<bombblast>()) {
    if (flash) flash->flash(kBombRed, 0.6f, 0.45f);
    if (shake) shake->shake(0.22f, 0.4f);
    return;
  }
  if (target.tag() == "snowsplator") {
    if (flash) flash->flash(kIceWhite, 0.7f, 0.3f);
    return;
  }
  // Only a target that can burst gets a number.
  if (!target.get<explosion>()) return;
  const Tally after = Tally::now();
  // The shown score climbs to the hit score times the multiplier (x1 before the meter's first step).
  const std::int32_t score = (after.score - before.score) * std::max(xpindicatorShared::ScoreMultiplier, 1);
  // Coins win over score, so one hit shows one number. With no coins gained, a score going from 10
  // to 12 at multiplier 3 shows "+6"; no gain shows nothing.
  if (after.coins > before.coins) popUp(target, after.coins - before.coins, true);
  else if (score > 0) popUp(target, score, false);
}

void HitFeedback::popUp(const sf::SceneObject& target, std::int32_t amount, bool coins) {
  if (!popup || !popups) return;
  const auto point = scene().system<sf::UiSystem>().worldToCanvas(target.position());
  // A target with no canvas point is dropped before the copy is made, so no unplaced label is left
  // under `popups`.
  if (!point) return;
  auto& copy = scene().instantiate(*popup, *popups);
  if (auto* text = copy.get<sf::FloatingText>()) {
    text->show("+" + sf::formatInt(amount), coins ? kCoinInk : kScoreInk, *point);
  }
}

}  // namespace game
