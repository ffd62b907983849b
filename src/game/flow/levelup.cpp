/*
 * Plays the win as a chain of delayed calls, each step scheduling the next. Counted from
 * `levelupgunanim`, the guns play at 2 s, the juice box or its special version shows at 2.8 s and
 * the win panel at 6.8 s. Separately, `newopen` shows the item that belongs to the current stage.
 * Special levels skip both that item and the unlock step.
 */
#include "game/flow/levelup.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TextFormat.h"
#include "engine/media/Animator.h"
#include "game/flow/unlockbar.h"
#include "game/state/SharedState.h"

namespace game {

namespace {

bool specialLevel() { return GameManagerShared::level == GameManagerShared::spacialvar; }

}  // namespace

void levelup::describe(sf::Fields& fields) {
  fields("randomspawner", randomspawner);
  fields("barrel1", barrel1);
  fields("barrel2", barrel2);
  fields("nerf1", nerf1);
  fields("nerf2", nerf2);
  fields("gameplaycanvas", gameplaycanvas);
  fields("juicebox", juicebox);
  fields("spacailup", spacailup);
  fields("levelupcanvas", levelupcanvas);
  fields("orange", orange);
  fields("grapes", grapes);
  fields("pineapple", pineapple);
  fields("guava", guava);
  fields("papaya", papaya);
  fields("unlockfillbargraphic", unlockfillbargraphic);
  fields("spacialimage", spacialimage);
  fields("scoring", scoring);
}

// `GameManager` also calls `newopen` from its own start-up, so it has to bear being run twice.
void levelup::startUp() { newopen(); }

void levelup::newopen() {
  if (specialLevel()) {
    // A special level shows no unlock item, and from level 3 on it hides these two objects as
    // well.
    if (GameManagerShared::level >= 3) {
      spacialimage->deactivate();
      scoring->deactivate();
    }
    return;
  }
  switch (creater2Shared::difficulty) {
    case 2:
      orange->activate();
      log().write("orange is active");
      break;
    case 3:
      grapes->activate();
      log().write(sf::formatFloat(unlockbarShared::fillvalue));
      log().write("grapes is active");
      break;
    case 4:
      pineapple->activate();
      log().write(sf::formatFloat(unlockbarShared::fillvalue));
      log().write("pineapple is active");
      break;
    case 5:
      guava->activate();
      log().write(sf::formatFloat(unlockbarShared::fillvalue));
      log().write("guava is active");
      break;
    case 6:
      papaya->activate();
      log().write("papaya is active");
      break;
    // Other stages have no item to show.
    default: break;
  }
}

void levelup::newobjset() {}

void levelup::levelupgunanim() {
  // Done at once rather than with the delayed steps, so the spawner is already off during the 2 s
  // wait.
  randomspawner->deactivate();
  callAfter("levelupplay", 2.0f, [this] { levelupplay(); });
}

void levelup::levelupplay() {
  barrel1->play("barrel out");
  barrel2->play("barrel out");
  nerf1->play("levelupgun");
  nerf2->play("levelupgun2");
  // Special levels leave the unlock progress as it was.
  if (!specialLevel()) unlockfillbar();
  gameplaycanvas->deactivate();
  callAfter("juice", 0.8f, [this] { juice(); });
}

void levelup::juice() {
  // The level is compared again here, so `level` and `spacialvar` must not change while the
  // sequence runs.
  if (specialLevel()) {
    spacailup->activate();
  } else {
    juicebox->activate();
  }
  callAfter("levelupcanvascall", 4.0f, [this] { levelupcanvascall(); });
}

void levelup::levelupcanvascall() { levelupcanvas->activate(); }

// The stage is read again before each test: a bar filled by one step lets the next stage's
// bar take its step in the same call.
void levelup::unlockfillbar() {
  // The object must carry an `unlockbar`: the result is used without a null test, even at stages
  // that fill nothing.
  auto& bar = *unlockfillbargraphic->get<unlockbar>();
  // Stage 2 has an item in `newopen` but no bar step here.
  if (creater2Shared::difficulty == 2) return;
  if (creater2Shared::difficulty == 3) {
    bar.fillfruitgrapes();
    log().write("calling fill grapesfruit");
  }
  // If the grapes step moved the stage from 3 to 4, this test now passes and the pineapple bar
  // steps too. Keep the tests in rising order and do not turn them into a `switch` or `else if`.
  if (creater2Shared::difficulty == 4) {
    bar.fillfruitpine();
    log().write("calling fill  pines apple fruit");
  }
  if (creater2Shared::difficulty == 5) {
    bar.fillfruitguava();
    log().write("calling fill  guava fruit");
  }
  if (creater2Shared::difficulty == 6) {
    bar.fillfruitpapaya();
    log().write("calling fill  papaya fruit");
  }
}

}  // namespace game
