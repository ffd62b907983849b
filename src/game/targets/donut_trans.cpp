/*
 * Waits for a scale threshold, then rebuilds its list of tagged objects and logs on every frame.
 */
#include "game/targets/donut_trans.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace game {

void donut_trans::describe(sf::Fields& fields) { fields("torus003", torus003); }

void donut_trans::frameStep() {
  if (torus003 == nullptr || torus003->localScale().x < 150.0f) return;
  log().write("trans");
  // Without clearing, the handles from earlier frames would pile up and be reported again.
  donut.clear();
  for (sf::SceneObject* found : scene().findWithTag("donut")) donut.push_back(found->ref());
  // The donuts keep their colour: each is only reported.
  for ([[maybe_unused]] const sf::ObjRef& each : donut) log().write("no color");
}

}  // namespace game
