#pragma once
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/media/AnimationClip.h"
#include "engine/media/Animator.h"
#include "engine/media/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/effects/bombblast.h"
#include "game/effects/brok_glash.h"
#include "game/effects/explosion.h"
#include "game/effects/fexplode.h"
#include "game/effects/soundforextra.h"
#include "game/flow/GameManager.h"
#include "game/flow/xpindicator.h"
#include "game/shooting/allgunmech.h"
#include "game/shooting/controller1.h"
#include "game/shooting/controller2.h"
#include "game/shooting/scifimech.h"
#include "support/GameFixture.h"

namespace shootingtest {

using sftest::GameFixture;

/// Where the rig's gun aims: its ray runs from the origin along -X.
inline constexpr glm::vec3 kInFront{-5.0f, 0.0f, 0.0f};

/// An animator that knows the states the shooting code plays (unknown states would log).
inline sf::Animator& animator(GameFixture& f, const std::string& name, std::initializer_list<const char*> states) {
  auto& a = f.add(name).with<sf::Animator>();
  const auto clip = std::make_shared<const sf::AnimationClip>();
  a.addState("idle", clip);
  for (const char* s : states) a.addState(s, clip);
  return a;
}

inline sf::AudioSource* sound(sf::SceneObject& on, const std::string& name) {
  return &on.add<sf::AudioSource>(GameFixture::sound(name));
}

/// The smallest play scene around one shooting controller: its gun, animators, flashes, sounds,
/// the ice template, a GameManager that only ends runs, the shop guns' mechanism with one shop
/// gun (hidden: the default gun is shown) and an XP meter that only shows compliments.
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
  sf::Template ice;
  sf::Template aura = GameFixture::templ("aura");

  explicit Rig(GameFixture& fixture, const std::string& name = "shooter", int framtoflash = 1) : f(fixture) {
    // Each freeze copy holds one piece, so its burst removes it 1.5 s later.
    ice = GameFixture::templ("ice", "", [](sf::SceneObject& o) {
      o.add<game::fexplode>();
      sf::SceneObject& piece = o.scene().create("shard", &o);
      piece.add<sf::RigidBody>(1.0f);
    });
    f.build([&] { wire(name, framtoflash); });
  }

  void wire(const std::string& name, int framtoflash) {
    auto obj = f.add(name);
    self = &obj.object();
    c = &obj.template with<Controller>();
    c->framtoflash = framtoflash;
    auto gun = f.add(name + " aim");
    c->gun = &gun.object();
    gunAnim = c->Gun = &animator(f, name + " Gun", {"hit", "freezvibrate", "freezblast", "dead"});
    gun2Anim = c->Gun2 = &animator(f, name + " Gun2", {"dead"});
    if constexpr (std::is_same_v<Controller, game::controller1>) {
      hairpin = c->hairpin = &animator(f, name + " hairpin", {"hairpin"});
    } else {
      hairpin = c->hairpin2 = &animator(f, name + " hairpin2", {"hairpin2"});
    }
    xpcounter = c->xpcounter = &animator(f, name + " xpcounter", {"xppop"});
    c->muzzleflash = &f.add(name + " muzzleflash").inactive().object();
    c->whiteflash = &f.add(name + " whiteflash").inactive().object();
    controllerObj = c->controller = &f.add(name + " tap control").object();
    c->nerfMesh = &f.add(name + " nerf").object();
    c->freezObject = &ice;

    auto sounds = f.add(name + " sounds");
    c->bombblast = sound(sounds, "bombblast");
    c->fruitburst = sound(sounds, "fruitburst");
    c->gunsound = sound(sounds, "gunsound");
    c->glassbreak = sound(sounds, "glassbreak");
    c->icebreak = sound(sounds, "icebreak");
    c->icehit = sound(sounds, "icehit");

    // Never started (inactive): EndGame and its "endit" work without the rest of the level.
    auto flow = f.add(name + " GameManagers").inactive();
    gm = &flow.template with<game::GameManager>();
    gm->gameplaymenu = &f.add(name + " gameplay").object();
    gm->faildmenu = &f.add(name + " failed").inactive().object();
    c->GameManagers = &flow.object();

    auto mech = f.add(name + " Allgunmech");
    auto& all = mech.template with<game::allgunmech>();
    shopGun = all.scifigun = &f.add(name + " scifigun").inactive().object();
    auto& sci = shopGun->add<game::scifimech>();
    sci.Aura = &aura;
    sci.Pos = shopGun;
    sci.gun2 = &f.add(name + " scifigun2").inactive().object();
    sci.missSoundtrack = sound(*shopGun, "scifi shot");
    sci.hitSoundtrack = sound(*shopGun, "scifi hit");
    c->Allgunmech = &mech.object();

    auto meter = f.add(name + " xpbar");
    auto& xp = meter.template with<game::xpindicator>();
    xp.setEnabled(false);  // no fixed steps: only the compliment is used here
    comp = xp.comp = &animator(f, name + " comp", {"companim"});
    complement = xp.complement = &meter.template with<sf::Label>();
    c->xpbar = &meter.object();
  }

  /// Shows the shop gun in place of the default one.
  void showShopGun() {
    c->nerfMesh->deactivate();
    shopGun->activate();
  }

  /// The ice copies on the gun, by creation order of the current or last freeze.
  sf::SceneObject* copy(int i) const { return f.scene().resolve(c->freezeCopy(i)); }
};

/// A target in front of the gun: a solid sphere with that name and tag.
inline sf::SceneObject& target(GameFixture& f, const std::string& name, const std::string& tag = "",
                               glm::vec3 at = kInFront) {
  auto obj = f.add(name).tagged(tag).at(at);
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
