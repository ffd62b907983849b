/*
 * Turns a touch into a shot or, while the gun is frozen, into a blow on the ice. Shoot() casts a
 * ray and acts on the tag and components of what it hits: fruit scores, snow glass freezes the
 * gun, a bomb ends the game. Gunfreez() sets `freez` and makes five ice copies; further touches
 * raise `brake`, which thawStep() reads to remove copies one at a time until normal() resets both
 * at five.
 */
#include "game/shooting/ShootingController.h"

#include <array>
#include <string>
#include <utility>

#include "engine/core/Fields.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/media/Animator.h"
#include "engine/media/AudioSource.h"
#include "game/effects/bombblast.h"
#include "game/effects/brok_glash.h"
#include "game/effects/explosion.h"
#include "game/effects/fexplode.h"
#include "game/effects/soundforextra.h"
#include "game/flow/GameManager.h"
#include "game/flow/xpindicator.h"
#include "game/shooting/allgunmech.h"
#include "game/shooting/vibration.h"
#include "game/state/Saturating.h"
#include "game/state/SharedState.h"

namespace game {

namespace {

// A null source is skipped, so an unbound sound field stays silent instead of stopping the shot.
void play(sf::AudioSource* source) {
  if (source) source->play();
}

void play(sf::Animator* animator, std::string_view state) {
  if (animator) animator->play(state);
}

// A null object and a missing component both give null, so callers need a single test.
template <class T>
T* on(const sf::SceneObject* obj) {
  return obj ? obj->get<T>() : nullptr;
}

}  // namespace

void ShootingController::describe(sf::Fields& fields) {
  fields("gun", gun);
  fields("Gun", Gun);
  fields("Gun2", Gun2);
  fields("muzzleflash", muzzleflash);
  fields("bombblast", bombblast);
  fields("fruitburst", fruitburst);
  fields("gunsound", gunsound);
  fields("glassbreak", glassbreak);
  fields("icebreak", icebreak);
  fields("icehit", icehit);
  fields("xpcounter", xpcounter);
  fields("xpbar", xpbar);
  fields("whiteflash", whiteflash);
  fields("controller", controller);
  fields("GameManagers", GameManagers);
  fields("Allgunmech", Allgunmech);
  fields("nerfMesh", nerfMesh);
}

// An index outside 0 to 4 gives an empty reference.
sf::ObjRef ShootingController::freezeCopy(int index) const {
  const std::array<sf::ObjRef, 5> copies{instance, instance1, instance2, instance3, instance4};
  return index >= 0 && index < 5 ? copies[static_cast<std::size_t>(index)] : sf::ObjRef{};
}

void ShootingController::OnTouch() {
  if (!freez) {
    if (controller1Shared::vibrate) vibration::Vibrate(engine(), 55);
    play(Gun, "hit");
    hairpinShot();
    Shoot();
    startRoutine(DoFlash());
    if (auto* mech = on<allgunmech>(Allgunmech)) mech->gunflash();
    // Shoot() may have frozen the gun just now. That same touch then goes on to freezmech() and
    // counts as the first blow, so from a brake of 0 four more touches reach 5.
    if (!freez) return;
  }
  freezmech();
}

void ShootingController::Shoot() {
  // The ray runs along the gun's negative right axis. Without a gun the shot is treated as a miss.
  hit = gun ? sf::Physics::rayCast(scene(), gun->position(), -gun->right(), range) : std::nullopt;
  if (!hit) {
    shotSound();
    controller1Shared::normalspawn = true;
    return;
  }
  sf::SceneObject& h = *hit->object;

  // This branch does not return, so an extra also goes through the component tests below.
  if (h.tag() == "extras") {
    // On the special level the award depends on the object's name; on other levels it is one flat
    // amount.
    if (GameManagerShared::level == GameManagerShared::spacialvar) {
      extracounting();
    } else {
      coincollectionShared::coinIncr = saturatingAdd(coincollectionShared::coinIncr, tuning.extraAward);
    }
    if (auto* extra = h.get<soundforextra>()) extra->breaksound();
    shotSound();
  }

  // All three are looked up before any of them is acted on. The branches are separate, so an
  // object carrying two of these components gets both effects.
  auto* glass = h.get<brok_glash>();
  auto* fruit = h.get<explosion>();
  auto* bomb = h.get<game::bombblast>();

  if (fruit) {
    controller1Shared::normalspawn = false;
    burstFruit(h, *fruit);
    // The limit is tested before the addition, so xp can pass it: 14 becomes 16 and then stays.
    if (controller1Shared::xp < 15.0f) controller1Shared::xp = controller1Shared::xp + 2.0f;
    Score();
    if (xpindicatorShared::ScoreMultiplier == 5) complement();
  }

  if (glass) {
    glass->Brackg();
    // Only this tag freezes the gun and costs xp; other glass just breaks and flashes white.
    if (h.tag() == "snowsplator") {
      play(glassbreak);
      Gunfreez();
      controller1Shared::normalspawn = true;
      // Tested before the subtraction, so xp can land under 5: 6 drops to 2.7, while 5 is left
      // alone.
      if (controller1Shared::xp > 5.0f) controller1Shared::xp = controller1Shared::xp - 3.3f;
    }
    startRoutine(DoFreez());
  }

  if (bomb) {
    play(bombblast);
    play(Gun, "dead");
    play(Gun2, "dead");
    blastBomb(*bomb);
    startRoutine(DoFreez());
    callAfter("EndGame", 0.0f, [this] { EndGame(); });
  }
}

// With the nerf mesh active the sound comes from this object's own source; otherwise the gun
// mechanism picks it.
void ShootingController::shotSound() {
  if (nerfMesh && nerfMesh->isActive()) {
    play(gunsound);
  } else if (auto* mech = on<allgunmech>(Allgunmech)) {
    mech->missSound();
  }
}

void ShootingController::fruitSounds(const sf::SceneObject& h) {
  // Shoot() plays the shot sound for extras itself, so playing it here would double it.
  if (h.tag() == "extras") return;
  if (nerfMesh && nerfMesh->isActive()) {
    play(fruitburst);
    play(gunsound);
  } else if (auto* mech = on<allgunmech>(Allgunmech)) {
    mech->hitSound();
  }
}

void ShootingController::Animations() { play(xpcounter, "xppop"); }

void ShootingController::Score() {
  // The juice bar grows on each call, even when the target is gone or has neither score tag and
  // the score stays put.
  controller1Shared::juicebar = controller1Shared::juicebar + 1.0f;
  const sf::SceneObject* t = scene().resolve(target);
  if (!t) return;
  if (t->tag() == "score10") controller1Shared::score = saturatingAdd(controller1Shared::score, 1);
  if (t->tag() == "score15") controller1Shared::score = saturatingAdd(controller1Shared::score, 2);
}

void ShootingController::complement() {
  if (auto* meter = on<xpindicator>(xpbar)) meter->complementText();
}

void ShootingController::extracounting() {
  static constexpr std::array<std::pair<std::string_view, std::int32_t>, 4> kBonus{{
      {"pig", 1},
      {"diamond1", 2},
      {"diamond2", 3},
      {"gullak", 4},
  }};
  // Relies on Shoot() having stored a hit. The names differ, so at most one entry matches, and an
  // unlisted name adds nothing.
  const std::string& name = hit->object->name();
  for (const auto& [extra, coins] : kBonus) {
    if (name == extra) coincollectionShared::coinIncr = saturatingAdd(coincollectionShared::coinIncr, coins);
  }
}

void ShootingController::Gunfreez() {
  vibration::Vibrate(engine(), 100);
  // Without a template the gun still freezes, and the references stay as they were.
  if (freezObject) {
    for (sf::ObjRef* copy : {&instance, &instance1, &instance2, &instance3, &instance4}) {
      *copy = scene().instantiate(*freezObject, object()).ref();
    }
  }
  trace("freez");
  freez = true;
}

void ShootingController::freezmech() {
  play(Gun, "freezvibrate");
  brake = brake + 1.0f;
  play(icehit);
}

void ShootingController::thawStep() {
  if (Gun) Gun->speed = 1.5f;
  // `brake` moves in whole steps, so the exact float comparisons below hold. normal() sets it back
  // to 0, so none of them match in the call that ends the freeze.
  if (brake >= 5.0f) {
    trace("brake=5 calling normal");
    play(Gun, "freezblast");
    normal();
  }
  // A copy that is gone, or was never made (a stored count before any freeze), resolves to
  // nothing and is skipped.
  if (brake == 1.0f) scene().destroy(instance1);
  if (brake == 2.0f) scene().destroy(instance2);
  if (brake == 3.0f) scene().destroy(instance3);
  if (brake == 4.0f) scene().destroy(instance4);
}

// Clears the count along with the flag; a leftover count would shorten the next freeze.
void ShootingController::normal() {
  freez = false;
  brake = 0.0f;
  trace("calling freezexplode");
  freezexplode();
}

void ShootingController::freezexplode() {
  trace("freezexplodes played");
  // `instance` is the copy thawStep() never destroys: it is kept for this final burst.
  if (auto* ice = on<fexplode>(scene().resolve(instance))) ice->Fexplode();
  play(icebreak);
}

sf::Routine ShootingController::DoFlash() { return flashFrames(muzzleflash); }

// Shows the white flash only; the freeze itself is set by Gunfreez().
sf::Routine ShootingController::DoFreez() { return flashFrames(whiteflash); }

sf::Routine ShootingController::flashFrames(sf::SceneObject* flash) {
  if (flash) flash->activate();
  int framesFlashed = 0;
  // The bound is inclusive, so a `framtoflash` of 2 keeps the flash up for three frame waits.
  while (framesFlashed <= framtoflash) {
    framesFlashed += 1;
    co_await sf::nextFrame();
  }
  if (flash) flash->deactivate();
}

void ShootingController::EndGame() {
  if (auto* flow = on<GameManager>(GameManagers)) flow->EndGame();
}

}  // namespace game
