/*
 * Titles the level once at start-up, then eases the shown fill up to the shared hit count each
 * frame.
 */
#include "game/flow/juicebar.h"

#include "engine/core/Fields.h"
#include "engine/core/TextFormat.h"
#include "engine/media/Animator.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/state/SharedState.h"

namespace game {

void juicebar::describe(sf::Fields& fields) {
  fields("leveltext", leveltext);
  fields("juiceslider", juiceslider);
  fields("juice", juice);
}

void juicebar::startUp() {
  if (GameManagerShared::level != GameManagerShared::spacialvar) {
    leveltext->text = "level " + sf::formatInt(GameManagerShared::level);
  } else {
    leveltext->text = "Raining Money";
  }
}

void juicebar::frameStep() {
  // Climbs 5 units a second, so a gain of 3 takes about 0.6 s; the last step may slightly pass the
  // target.
  if (value < controller1Shared::juicebar) value += deltaTime() * 5.0f;
  juiceslider->setValue(value);
  if (juiceslider->value() == juiceslider->maxValue()) juice->play("pop");
}

}  // namespace game
