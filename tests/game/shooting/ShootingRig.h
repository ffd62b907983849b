#pragma once
#include <cstdlib>
#include <optional>
#include <string>
#include <type_traits>

#include <glm/vec3.hpp>

#include "content/MainScene.h"
#include "content/audio/SoundLibrary.h"
#include "engine/core/Scene.h"
#include "engine/media/Animator.h"
#include "engine/media/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/effects/bombblast.h"
#include "game/effects/brok_glash.h"
#include "game/effects/explosion.h"
#include "game/effects/soundforextra.h"
#include "game/flow/GameManager.h"
#include "game/flow/xpindicator.h"
#include "game/shooting/allgunmech.h"
#include "game/shooting/controller1.h"
#include "game/shooting/controller2.h"
#include "support/GameFixture.h"

namespace shootingtest {

using sftest::GameFixture;

/// The controllers' own sounds, as the content names them.
inline const std::string kShot{content::sounds::kShot};
inline const std::string kFruitBurst{content::sounds::kFruitBurst};
inline const std::string kBombBlast{content::sounds::kBombBlast};
inline const std::string kGlassBreak{content::sounds::kGlassBreak};
inline const std::string kIceHit{content::sounds::kIceHit};
inline const std::string kIceBreak{content::sounds::kIceBreak};

/// The name of the sci-fi gun's muzzle effect copies.
inline constexpr const char* kScifiAura = "scifi aura";
/// The name of the ice copies a freeze puts on the gun.
inline constexpr const char* kIce = "gun ice";

inline sf::AudioSource* sound(sf::SceneObject& on, const std::string& name) {
  return &on.add<sf::AudioSource>(GameFixture::sound(name));
}

/// The main scene's guns and panels with the GameManager alone of the flow objects, from the
/// content's own builders and rows. The GameManager is inactive and never starts, so EndGame and
/// its "endit" work without the level's save load; the HUD stays hidden (the menu is up), so the
/// XP meter takes no fixed steps and only its compliment is used here.
inline void buildGuns(GameFixture& f) {
  f.build([&] {
    content::buildMainSceneParts(f.scene(), {.field = false, .celebrations = false, .flowObjects = {"GameManager"}});
    if (sf::SceneObject* gm = f.scene().find("GameManager")) gm->deactivate();
  });
}

/// The component a test needs; a scene without it is a broken fixture.
template <class T>
T& need(T* component) {
  if (!component) std::abort();
  return *component;
}

/// The point where both guns' rays cross: midway between their aims.
inline glm::vec3 inLine(GameFixture& f) {
  const glm::vec3 left = need(f.scene().findByPath("left gun/gun")).position();
  const glm::vec3 right = need(f.scene().findByPath("right gun/gun")).position();
  return (left + right) * 0.5f;
}

inline constexpr const char* kLeftController = "left gun/gunholder1/left gun controller";
inline constexpr const char* kRightController = "right gun/gunholder2/right gun controller";

/// One shooting controller of the main scene's guns (controller1 on the left gun, controller2 on
/// the right one) and what the tests watch around it; the first rig of a fixture builds the guns.
template <class Controller>
struct Rig {
  GameFixture& f;
  Controller* c = nullptr;
  sf::SceneObject* self = nullptr;
  sf::Animator* gunAnim = nullptr;
  sf::Animator* gun2Anim = nullptr;
  sf::Animator* hairpin = nullptr;
  sf::Animator* xpcounter = nullptr;
  sf::Animator* comp = nullptr;
  sf::Label* complement = nullptr;
  sf::SceneObject* controllerObj = nullptr;
  sf::SceneObject* shopGun = nullptr;
  game::GameManager* gm = nullptr;

  /// `framtoflash` replaces the controller's own count when given.
  explicit Rig(GameFixture& fixture, std::optional<int> framtoflash = std::nullopt) : f(fixture) {
    if (!f.scene().findByPath("left gun")) buildGuns(f);
    constexpr bool left = std::is_same_v<Controller, game::controller1>;
    self = &need(f.scene().findByPath(left ? kLeftController : kRightController));
    c = &need(self->get<Controller>());
    if (framtoflash) c->framtoflash = *framtoflash;
    gunAnim = c->Gun;
    gun2Anim = c->Gun2;
    if constexpr (left) {
      hairpin = c->hairpin;
    } else {
      hairpin = c->hairpin2;
    }
    xpcounter = c->xpcounter;
    controllerObj = c->controller;
    shopGun = need(need(c->Allgunmech).template get<game::allgunmech>()).scifigun;
    gm = &need(need(c->GameManagers).template get<game::GameManager>());
    auto& xp = need(need(c->xpbar).template get<game::xpindicator>());
    comp = xp.comp;
    complement = xp.complement;
  }

  /// Shows the sci-fi gun in place of the default one on both sides, as a purchase leaves them
  /// (a right model shown alone is hidden again by its follower).
  void showShopGun() {
    for (const char* path : {kLeftController, kRightController}) {
      const auto& other = need(need(f.scene().findByPath(path)).template get<game::ShootingController>());
      other.nerfMesh->deactivate();
      need(need(other.Allgunmech).template get<game::allgunmech>()).scifigun->activate();
    }
  }

  /// The ice copies on the gun, by creation order of the current or last freeze.
  sf::SceneObject* copy(int i) const { return f.scene().resolve(c->freezeCopy(i)); }
};

/// A target in both guns' line of fire (or at `at`): a solid sphere with that name and tag.
inline sf::SceneObject& target(GameFixture& f, const std::string& name, const std::string& tag = "",
                               std::optional<glm::vec3> at = std::nullopt) {
  auto obj = f.add(name).tagged(tag).at(at ? *at : inLine(f));
  obj.with<sf::Collider>(sf::ColliderShape::sphere(0.5f));
  return obj;
}

inline game::explosion& fruit(GameFixture& f, const std::string& tag = "score10", const std::string& name = "apple") {
  return target(f, name, tag).add<game::explosion>();
}

inline game::soundforextra& extra(GameFixture& f, const std::string& name, const std::string& tag = "extras") {
  sf::SceneObject& obj = target(f, name, tag);
  auto& s = obj.add<game::soundforextra>();
  s.sound = sound(obj, "extra break");
  return s;
}

inline game::brok_glash& breakable(GameFixture& f, const std::string& tag, const std::string& ownSound) {
  sf::SceneObject& obj = target(f, tag.empty() ? "glass" : "ice target", tag);
  auto& b = obj.add<game::brok_glash>();
  b.blastsound = sound(obj, ownSound);
  return b;
}

inline game::bombblast& bomb(GameFixture& f) {
  sf::SceneObject& obj = target(f, "bomb");
  auto& b = obj.add<game::bombblast>();
  b.blastsound = sound(obj, "bomb own");
  return b;
}

}  // namespace shootingtest
