#pragma once
#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/ObjRef.h"
#include "engine/core/Routine.h"
#include "engine/physics/Physics.h"

namespace sf {
class Animator;
class AudioSource;
class SceneObject;
struct Template;
}  // namespace sf

namespace game {

class bombblast;
class explosion;

/// What both shooting controllers share: a tap shoots one ray from `gun` or, while the gun is
/// frozen, counts towards thawing it; the hit object's kind decides the sounds, the reactions
/// and the changes to the run's shared values (`controller1`'s). Five ice copies cover a
/// frozen gun; the per-frame thaw step takes them off one tap at a time.
class ShootingController : public sf::Component {
 public:
  /// Length of the shot ray, world units.
  float range = 100.0f;
  /// Aim: the ray starts at its world position and runs along its local -X.
  sf::SceneObject* gun = nullptr;
  /// The fired gun: "hit", "freezvibrate", "freezblast", "dead"; speed held at 1.5.
  sf::Animator* Gun = nullptr;
  /// The other gun: "dead" on a bomb hit.
  sf::Animator* Gun2 = nullptr;
  sf::SceneObject* muzzleflash = nullptr;
  /// Frames each flash routine counts before its flash goes off.
  int framtoflash = 1;
  /// Taps counted while frozen; 5 or more thaws the gun in the next per-frame step.
  float brake = 0.0f;
  /// The ice piece put on the gun five times when it freezes; carries an `fexplode`.
  const sf::Template* freezObject = nullptr;
  sf::AudioSource* bombblast = nullptr;
  sf::AudioSource* fruitburst = nullptr;
  sf::AudioSource* gunsound = nullptr;
  sf::AudioSource* glassbreak = nullptr;
  sf::AudioSource* icebreak = nullptr;
  sf::AudioSource* icehit = nullptr;
  sf::Animator* xpcounter = nullptr;
  /// Carries the `xpindicator`.
  sf::SceneObject* xpbar = nullptr;
  sf::SceneObject* whiteflash = nullptr;
  /// Deactivated on a bomb hit. Not this object or an ancestor: the white flash must still run.
  sf::SceneObject* controller = nullptr;
  /// Carries the `GameManager`.
  sf::SceneObject* GameManagers = nullptr;
  /// Carries the `allgunmech`.
  sf::SceneObject* Allgunmech = nullptr;
  /// The default gun's model: while it is active the controller plays its own sounds.
  sf::SceneObject* nerfMesh = nullptr;
  /// Carries the `HitFeedback` told what each shot hit.
  sf::SceneObject* feedback = nullptr;
  /// The last ray cast; its object is valid only within the frame of the shot.
  std::optional<sf::RayHit> hit;

  void describe(sf::Fields& fields) override;
  /// One tap: a shot, or one thawing tap while frozen.
  void OnTouch();
  /// "xppop" on the XP counter.
  void Animations();

  /// The gun is frozen.
  [[nodiscard]] bool frozen() const { return freez; }
  /// The copies of the current or last freeze, in order of creation.
  [[nodiscard]] sf::ObjRef freezeCopy(int index) const;

 protected:
  /// Play the second animator's state of every shot.
  virtual void hairpinShot() = 0;
  /// A fruit hit's sounds, "xppop", `target` and its burst, in the controller's own order.
  virtual void burstFruit(sf::SceneObject& h, explosion& fruit) = 0;
  /// A bomb hit's blast and the switch-off of `controller`, in the controller's own order.
  virtual void blastBomb(game::bombblast& bomb) = 0;
  /// A line of the freeze and thaw trace; silent unless the controller logs it.
  virtual void trace(std::string_view /*line*/) {}

  /// Per-frame: the gun's speed, the thaw and the freeze-copy removal.
  void thawStep();

  void Shoot();
  sf::Routine DoFlash();
  sf::Routine DoFreez();
  /// Shows `flash`, counts `framtoflash` + 1 frame waits, hides it.
  sf::Routine flashFrames(sf::SceneObject* flash);
  void Gunfreez();
  void freezmech();
  void normal();
  void freezexplode();
  void Score();
  void complement();
  void extracounting();
  void EndGame();

  /// `gunsound` with the default gun shown, else the shop gun's shot sound.
  void shotSound();
  /// The fruit's hit sound; none for an extra.
  void fruitSounds(const sf::SceneObject& h);

  bool freez = false;
  sf::ObjRef instance, instance1, instance2, instance3, instance4;
  sf::ObjRef target;
};

}  // namespace game
