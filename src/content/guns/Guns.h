#pragma once
#include <array>
#include <cstddef>
#include <vector>

#include "content/guns/GunModels.h"

namespace sf {
class Animator;
class Scene;
class SceneObject;
}  // namespace sf

namespace game {
class allgunmech;
class buygun;
class controller1;
class controller2;
class gunchanger;
class gunreappear;
}  // namespace game

namespace content::guns {

class GunKit;
class TapLock;

/// One gun at a side edge of the field.
struct GunSide {
  /// The holder: its animator plays every gun state ("idle", "hit", "freezvibrate",
  /// "freezblast", "dead", "levelupgun" on the left, "levelupgun2" on the right). It is the
  /// controllers' Gun / Gun2, GameManager's gunholder1 / gunholder2 and levelup's nerf1 / nerf2.
  sf::SceneObject* holder = nullptr;
  sf::Animator* animator = nullptr;
  /// The aim (the controller's `gun`): the ray runs along its local -X across the field.
  sf::SceneObject* aim = nullptr;
  /// The hammer, shared by the six models.
  sf::Animator* hairpin = nullptr;
  sf::SceneObject* muzzleflash = nullptr;
  /// The models by gun number (0 the default gun .. 5 candy); only the default gun is shown at
  /// start. The left ones are shopmechanism's fields, the right ones follow them.
  std::array<sf::SceneObject*, kModels> models{};
  /// The object of this side's controller, parent of the freeze ice.
  sf::SceneObject* controllerObject = nullptr;
  /// This side's allgunmech (knows this side's five shop models) and its object.
  sf::SceneObject* allgunmechObject = nullptr;
  game::allgunmech* allgunmech = nullptr;
  /// Hide / show the parts of a model and its twin on the other side; disabled until enabled,
  /// by gun number.
  std::array<game::gunchanger*, kModels> gunchangers{};
  std::array<game::gunreappear*, kModels> gunreappears{};
};

/// What one buy button shows and hides, so that after the purchase only the bought gun's
/// model is shown on each side.
struct BuySlot {
  sf::SceneObject* GunL = nullptr;
  sf::SceneObject* GunR = nullptr;
  sf::SceneObject* Gunholder = nullptr;
  std::vector<sf::SceneObject*> other;
};

/// The guns of the main scene and everything the scene's wiring connects to them. Fields of
/// the controllers that point into the HUD or the flow (xpcounter, xpbar, GameManagers) are
/// left unset.
struct GunParts {
  static constexpr std::size_t kShopGuns = 5;

  GunSide left;
  GunSide right;
  game::controller1* controller1 = nullptr;
  game::controller2* controller2 = nullptr;
  /// Both controllers' `controller` (and GameManager's): deactivated by a bomb hit, it locks
  /// the tap controls given to `tapLock` until the run resumes.
  sf::SceneObject* controller = nullptr;
  TapLock* tapLock = nullptr;
  /// A white veil over the field, shared by both controllers.
  sf::SceneObject* whiteflash = nullptr;
  /// Per buy slot, in shop order: sci-fi, gold, pistol, water, candy.
  std::array<BuySlot, kShopGuns> buySlots;
  /// Owns the ice and muzzle-effect templates.
  GunKit* kit = nullptr;
};

/// Builds both guns with their models, controllers and effects as root objects of `scene`
/// (call inside the scene's build).
GunParts buildGuns(sf::Scene& scene);

/// Puts a buy slot's objects on a buy button.
void applyBuySlot(const BuySlot& slot, game::buygun& button);

}  // namespace content::guns
