/*
 * Builds a playable level on top of `LevelFlowScene`, with falling targets, a gun, menus and coins
 * made from the game's own components. `PlayTemplates` makes the targets. `PlayScene::define`
 * registers the builder for "main_scene"; `build` runs the level flow's builder first, then finds
 * its panels and manager by name and wires spawners, gun, meter, menus and ads to them. Input
 * enters through buttons: the tap zone calls the gun, play calls the menu script, and claim calls
 * the coins and then the menu script. The spawners keep pointers into the caller's templates,
 * which must therefore outlive the scene.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "LevelFlowScene.h"
#include "engine/core/Template.h"
#include "engine/media/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Button.h"
#include "engine/ui/FillImage.h"
#include "game/ads/MyAdsManager.h"
#include "game/effects/bombblast.h"
#include "game/effects/explosion.h"
#include "game/flow/xpindicator.h"
#include "game/shooting/allgunmech.h"
#include "game/shooting/controller1.h"
#include "game/shop/coincollection.h"
#include "game/targets/Rainingmoney.h"
#include "game/targets/creater2.h"
#include "game/targets/powermover.h"
#include "game/targets/randomspawn.h"
#include "game/targets/rotation.h"
#include "game/ui/uiScript.h"

namespace flowtest {

/// The targets of the play scene: one fruit kind (two pieces inside a solid sphere) and a bomb.
struct PlayTemplates {
  sf::Template fruit;
  sf::Template bomb;

  PlayTemplates() {
    fruit = sftest::GameFixture::templ("apple", "score10", [](sf::SceneObject& root) {
      root.add<sf::Collider>(sf::ColliderShape::sphere(0.45f));
      auto& burst = root.add<game::explosion>();
      // Equal limits leave the burst force no spread, so it is 200 for every burst.
      burst.minForce = burst.maxForce = 200.0f;
      burst.radius = 2.0f;
      root.add<game::rotation>().speed = 90.0f;
      root.add<game::powermover>();
      // The pieces reach out to 0.12 + 0.1 = 0.22, well inside the 0.45 sphere around them, and a
      // gap of 0.04 keeps them from touching each other.
      for (float x : {-0.12f, 0.12f}) {
        auto& piece = root.scene().create("piece", &root);
        piece.setLocalPosition({x, 0.0f, 0.0f});
        piece.add<sf::Collider>(sf::ColliderShape::sphere(0.1f), true);
        // Without gravity the pieces do not drop out of the fruit on their own while it falls.
        piece.add<sf::RigidBody>(0.2f).setUseGravity(false);
      }
    });
    // A bomb has the same outer size as the fruit but no pieces, no spin and no `explosion`;
    // `bombblast` takes that part.
    bomb = sftest::GameFixture::templ("bomb", "", [](sf::SceneObject& root) {
      root.add<sf::Collider>(sf::ColliderShape::sphere(0.45f));
      root.add<game::bombblast>();
      root.add<game::powermover>();
    });
  }
};

/// The level flow of LevelFlowScene plus what a player meets in a level: the spawn clock and
/// both barrel spawners, the left gun with `controller1` and its tap control, the XP meter,
/// the win panel's coins with the claim control, the menus and the ad glue.
struct PlayScene {
  static void define(sftest::GameFixture& f, const PlayTemplates& t) {
    // Both captures are references and the builder runs when the scene is loaded, so the fixture
    // and the templates must still be alive at every load, including a reload.
    f.defineScene("main_scene", [&f, &t](sf::Scene&) { build(f, t); });
  }

  static void build(sftest::GameFixture& f, const PlayTemplates& t) {
    // Has to come first: the lookups below abort the test run if a name such as "gameplaycanvas"
    // or "randomspawner" does not exist yet.
    LevelFlowScene::build(f);
    sf::SceneObject& gameplay = LevelFlowScene::obj(f, "gameplaycanvas");
    sf::SceneObject& win = LevelFlowScene::obj(f, "levelupcanvas");
    auto& gm = LevelFlowScene::gm(f);

    // Two barrels above the field; targets fall past the gun's ray at y = -2.
    auto& clock = LevelFlowScene::obj(f, "randomspawner").add<game::randomspawn>();
    clock.pop = &f.add("pop").with<sf::AudioSource>(sftest::GameFixture::sound("pop"));
    clock.barrel1 = &animatorWith(f, "barrel1 anim", {"idle", "barrelin"});
    clock.barrel2 = &animatorWith(f, "barrel2 anim", {"idle", "barrelin"});
    // Collects the two spawner objects made in the loop, so that the clock can be linked to them
    // once both exist.
    sf::SceneObject* spawners[2] = {};
    for (int i = 0; i < 2; ++i) {
      const float x = i == 0 ? -1.6f : 1.6f;
      auto spawner = f.add(i == 0 ? "spawner1" : "spawner2");
      auto& main = spawner.with<game::creater2>();
      // Both points carry the same name, and `obj()` returns the first match, so the second
      // barrel's point cannot be found by name; go through `pos`.
      main.pos = &f.add("spawn point").at({x, 4.0f, 0.0f}).object();
      // The lists repeat one template, so whichever entry is used, the same kind of fruit or bomb
      // falls.
      main.my_Objects = {&t.fruit, &t.fruit};
      main.enemy_Objects = {&t.bomb, &t.bomb};
      main.extra_Objects = {&t.fruit};
      main.gameplaycanvas = &gameplay;
      auto& money = spawner.with<game::Rainingmoney>();
      // The money rain drops from the same point as the normal targets of its barrel.
      money.pos = main.pos;
      money.my_Objects = {&t.fruit, &t.fruit, &t.fruit, &t.fruit};
      money.enemy_Objects = {&t.bomb};
      money.gameplaycanvas = &gameplay;
      spawners[i] = &spawner.object();
    }
    clock.spawner1 = spawners[0];
    clock.spawner2 = spawners[1];

    // The left gun: its local -X points across the field.
    auto& meter = f.add("xpbar").with<game::xpindicator>();
    meter.XpBar = &f.add("xpfill").with<sf::FillImage>();
    meter.xptext = &f.add("xptext").with<sf::Label>();
    meter.scoretext = &f.add("scoretext").with<sf::Label>();
    meter.complement = &f.add("complement").with<sf::Label>();
    meter.comp = &animatorWith(f, "comp", {"idle", "companim"});
    auto& shooter = f.add("controller1").with<game::controller1>();
    shooter.gun = &f.add("gun").at({-2.45f, -2.0f, 0.0f}).object();
    // Half a turn about Y makes local -X point along world +X. From x = -2.45 at y = -2 the shot
    // line then passes below both spawn points, at x = -1.6 and x = 1.6.
    shooter.gun->turn({0.0f, 1.0f, 0.0f}, 180.0f);
    shooter.Gun = &animatorWith(f, "Gun", {"idle", "hit", "freezvibrate", "freezblast", "dead"});
    shooter.Gun2 = &animatorWith(f, "Gun2", {"idle", "dead"});
    shooter.hairpin = &animatorWith(f, "hairpin", {"idle", "hairpin"});
    shooter.muzzleflash = &f.add("muzzleflash").inactive().object();
    shooter.whiteflash = &f.add("whiteflash").inactive().object();
    shooter.xpcounter = &animatorWith(f, "xpcounter", {"idle", "xppop"});
    shooter.xpbar = &meter.object();
    shooter.controller = gm.controller;
    shooter.GameManagers = &gm.object();
    shooter.Allgunmech = &f.add("allgunmech").with<game::allgunmech>().object();
    shooter.nerfMesh = &LevelFlowScene::obj(f, "nerf");
    // Each pair joins the address of a `controller1` field with the name of its sound, so
    // assigning through `field` sets the shooter itself. Only the first entry spells out
    // `std::pair`; the element type is deduced from it and the others convert.
    for (auto [field, name] : {std::pair{&shooter.gunsound, "gunsound"}, {&shooter.fruitburst, "fruitburst"},
                               {&shooter.bombblast, "bombblast"}, {&shooter.glassbreak, "glassbreak"},
                               {&shooter.icebreak, "icebreak"}, {&shooter.icehit, "icehit"}}) {
      *field = &f.add(name).with<sf::AudioSource>(sftest::GameFixture::sound(name));
    }
    auto tapZone = f.add("tap left", &gameplay).ui({270.0f, 1100.0f}, {540.0f, 1200.0f});
    // The button calls the same `OnTouch()` as a tap in play, so tests can fire through the
    // pointer path.
    tapZone.with<sf::Button>([&shooter] { shooter.OnTouch(); });

    // Menus, the win panel's coins and the claim control.
    auto& ads = f.add("adsmanager").with<game::MyAdsManager>();
    ads.GameMangerobj = gm.object().ref();
    // The ads get the very panel that `GameManager` uses as its lose menu, and `ui` below shares
    // its `storefade`, so the scripts act on the same objects.
    ads.loosecanvas = gm.faildmenu->ref();
    auto& ui = f.add("ui").with<game::uiScript>();
    ui.menuCanvas = &f.add("menu").object();
    ui.gameplayCanvas = &gameplay;
    ui.shopcanvas = &f.add("shop").inactive().object();
    ui.settingcanvas = &f.add("settings").inactive().object();
    ui.GM = &gm.object();
    ui.bunchcoin = &f.add("bunchcoin", &win).inactive().object();
    ui.storefade = gm.storefade;
    ui.adsmanager = &ads.object();
    auto& coins = f.add("coins", &win).with<game::coincollection>();
    coins.coincountertext = &f.add("coincounter", &win).with<sf::Label>();
    coins.coinIncrtext = &f.add("coinincr", &win).with<sf::Label>();
    // Created under the menu panel, so `ui.menuCanvas` must already be set here.
    auto play = f.add("play", ui.menuCanvas).ui({540.0f, 1200.0f});
    play.with<sf::Button>([&ui] { ui.play(); });
    auto claim = f.add("claim", &win).ui({540.0f, 1500.0f});
    claim.with<sf::Button>([&coins, &ui] {
      // The award is added before the claim step runs; keep this order, which the menu scene's
      // claim control uses as well.
      coins.coinadd();
      ui.claim();
    });
  }
};

}  // namespace flowtest
