/*
 * Fills in the steps that the shared shooting code leaves open and runs the pace of the run. Each
 * frame applies the floors first, then the thaw, then the pacing, which therefore starts from
 * floored values unless the thaw step changes them.
 */
#include "game/shooting/controller1.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/media/Animator.h"
#include "game/effects/bombblast.h"
#include "game/effects/explosion.h"

namespace game {

void controller1::describe(sf::Fields& fields) {
  ShootingController::describe(fields);
  fields("hairpin", hairpin);
}

void controller1::startUp() { score = 0; }

void controller1::frameStep() {
  if (powermoverShared::speed < 5.0f) powermoverShared::speed = 5.0f;
  if (xp < 5.0f) xp = 5.0f;
  thawStep();
  paceRegulation();
}

void controller1::paceRegulation() {
  float& speed = powermoverShared::speed;
  float& producet = randomspawnShared::producet;
  const float dt = deltaTime();
  // `normalspawn` picks the direction allowed: slowing when set, speeding up when clear. Both
  // branches move `producet` by 0.068 per unit of speed, the opposite way. With `dt` 0.02, slowing
  // takes 0.04 off the speed and adds 0.00272.
  if (speed > xp && normalspawn) {
    speed = speed - 2.0f * dt;
    producet = producet + (dt * 0.068f) * 2.0f;
  } else if (!normalspawn && speed < xp) {
    speed = speed + dt * 3.5f;
    producet = producet + (dt * -0.068f) * 3.5f;
  }
}

void controller1::hairpinShot() {
  if (hairpin) hairpin->play("hairpin");
}

void controller1::burstFruit(sf::SceneObject& h, explosion& fruit) {
  fruitSounds(h);
  Animations();
  target = h.ref();
  fruit.Explode();
}

void controller1::blastBomb(game::bombblast& bomb) {
  if (controller) controller->deactivate();
  bomb.bombBlast();
}

void controller1::trace(std::string_view line) { log().write(line); }

}  // namespace game
