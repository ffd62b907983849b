/*
 * Changes the scene's look in one call: mechanism() retitles the first level label, tints both
 * level labels yellow and swaps which score displays, bars and background are active. It
 * dereferences all eight fields directly, so each must be bound before the call.
 */
#include "game/flow/spacialmechanism.h"

#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"

namespace game {

void spacialmechanism::describe(sf::Fields& fields) {
  fields("leveltext", leveltext);
  fields("leveltext2", leveltext2);
  fields("score", score);
  fields("scoring", scoring);
  fields("healthbar", healthbar);
  fields("spacialbar", spacialbar);
  fields("nightbackground", nightbackground);
  fields("daybackground", daybackground);
}

void spacialmechanism::mechanism() {
  constexpr glm::vec4 kYellow{1.0f, 1.0f, 0.0f, 1.0f};
  leveltext->text = "Raining Money";
  leveltext->color = kYellow;
  leveltext2->color = kYellow;
  score->deactivate();
  spacialbar->activate();
  healthbar->deactivate();
  scoring->deactivate();
  nightbackground->activate();
  daybackground->deactivate();
}

}  // namespace game
