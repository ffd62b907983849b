/*
 * Each fixed step turns the shared speed into bar fill, colour and multiplier, then moves the
 * shown score towards multiplier times hits. While the pointer is up, it also lets xp and speed
 * sink. The bar must be filled before xptextf() runs, because that method reads the fill back.
 */
#include "game/flow/xpindicator.h"

#include <cstdint>

#include <glm/vec4.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "engine/core/TextFormat.h"
#include "engine/media/Animator.h"
#include "engine/ui/FillImage.h"
#include "engine/ui/Label.h"
#include "game/state/Saturating.h"

namespace game {

void xpindicator::describe(sf::Fields& fields) {
  fields("XpBar", XpBar);
  fields("xptext", xptext);
  fields("scoretext", scoretext);
  fields("complement", complement);
  fields("comp", comp);
}

void xpindicator::fixedStep() {
  // Read before xptextf() can change it, so a new multiplier affects the score target one step
  // later.
  const std::int32_t m = ScoreMultiplier;
  const std::int32_t s = controller1Shared::score;

  // Speed 5 gives 0 and a yellow bar; speed 10 gives 1, which removes the green and leaves red at
  // half fill.
  incr = powermoverShared::speed * 0.2f - 1.0f;
  XpBar->setFillAmount((powermoverShared::speed - 5.0f) * 0.1f);
  const glm::vec4 colour(0.9f, 1.0f - incr, 0.0f, 1.0f);
  XpBar->color = colour;
  xptext->color = colour;
  scoretext->text = sf::formatInt(RealScore);
  xptextf();

  // The product is taken in 64 bits because it can exceed 32. A score of 3 at x2 is reached one
  // point per step up to 6; a lower multiplier never takes points back.
  if (static_cast<std::int64_t>(RealScore) < static_cast<std::int64_t>(m) * s) {
    RealScore = saturatingAdd(RealScore, 1);
  }

  if (!mouseDown && controller1Shared::xp > 5.0f && randomspawnShared::producet >= 0.2f) {
    controller1Shared::xp -= 0.012f;
    powermoverShared::speed -= 0.012f;
    randomspawnShared::producet += 0.000816f;
  }

  if (RealScore >= highscore) highscore = RealScore;
}

// A fill exactly on a limit keeps the lower multiplier.
void xpindicator::xptextf() {
  const float f = XpBar->fillAmount();
  if (f <= tuning.x1UpTo) {
    xptext->text = "x1";
    ScoreMultiplier = 1;
  } else if (f <= tuning.x2UpTo) {
    xptext->text = "x2";
    ScoreMultiplier = 2;
  } else if (f <= tuning.x3UpTo) {
    xptext->text = "x3";
    ScoreMultiplier = 3;
  } else if (f <= tuning.x4UpTo) {
    xptext->text = "x4";
    ScoreMultiplier = 4;
  } else if (f <= 1.0f) {
    xptext->text = "x5";
    ScoreMultiplier = 5;
  }
}

void xpindicator::complementText() {
  const int draw = random().range(1, 6);
  comp->play("companim");
  switch (draw) {
    case 1: complement->text = "EXCELLENT !"; break;
    case 2: complement->text = "BULL'S EYE !"; break;
    case 3: complement->text = "NAILED IT !"; break;
    case 4: complement->text = "COOOL !"; break;
    case 5: complement->text = "NICE SHOT !"; break;
    default: break;
  }
}

void xpindicator::pointerPressed() { mouseDown = true; }

void xpindicator::pointerReleased() { mouseDown = false; }

void xpindicator::disabled() { mouseDown = false; }

}  // namespace game
