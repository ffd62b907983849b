/*
 * Builds the play field without the rest of the main scene, sets targets at chosen places and
 * renders the result to PNG files. Each test sets the shared game state first, then builds the
 * field, switches parts on or off, lines up its targets, lets a little time pass and saves. The
 * shared helper returns the renderer together with the field's parts, and the renderer may be
 * null, so each test checks it before going on. What the picture shows is judged by eye.
 */
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "content/UiNames.h"
#include "content/field/Field.h"
#include "content/meshes/MeshLibrary.h"
#include "content/targets/TargetLibrary.h"
#include "engine/core/Camera.h"
#include "engine/core/Scene.h"
#include "engine/gl/OffscreenRenderer.h"
#include "engine/render/RgbaImage.h"
#include "game/effects/bombblast.h"
#include "game/effects/brok_glash.h"
#include "game/effects/explosion.h"
#include "game/state/SharedState.h"
#include "game/targets/Rainingmoney.h"
#include "game/targets/creater2.h"
#include "game/targets/powermover.h"
#include "support/GameFixture.h"

namespace {

namespace ui = content::ui;

using content::TargetLibrary;
using sftest::GameFixture;

// The field in play, as a player sees it, written to /tmp/field-<name>.png: by day with a row
// of every kind in the two columns, and by night on the special level with the snow.
struct Picture {
  std::unique_ptr<sf::OffscreenRenderer> renderer;
  // Points into the fixture's scene, so it is of use just as long as that fixture lives.
  content::FieldParts parts;
};

Picture field(GameFixture& f) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  Picture p;
  p.renderer = sf::OffscreenRenderer::create(f.engine.log());
  // Comes before the build, which places shapes by name.
  content::registerMeshes();
  f.build([&] {
    auto& camera = f.scene().create("Main Camera");
    camera.setPosition({0.0f, 0.0f, 14.7f});
    camera.add<sf::Camera>();
    p.parts = content::buildField(f.scene());
    auto& gameplay = f.scene().create(ui::kGameplayCanvas);
    // The canvas is created after the field, so the link from these components to it has to be
    // made here.
    for (auto* c : p.parts.creater2s) c->gameplaycanvas = &gameplay;
    for (auto* r : p.parts.rainingmoney) r->gameplaycanvas = &gameplay;
    // Where the guns stand, for scale.
    content::placeShape(f.scene(), "gun left", "gun1", content::kToonMaterial, {-2.45f, -2.0f, 0.3f});
    content::placeShape(f.scene(), "gun right", "gun1", content::kToonMaterial, {2.45f, -2.0f, 0.3f}, {0, 180, 0});
  });
  // A frame of zero length lets the new scene run once without any time passing, so nothing has
  // moved when the test takes over.
  f.frame(0.0f);
  return p;
}

// Copies in the columns at the given heights, still (the clock's own targets keep falling).
void lineUp(GameFixture& f, const content::FieldParts& parts,
            const std::vector<std::pair<const char*, glm::vec3>>& row) {
  for (const auto& [name, at] : row) {
    const sf::Template* t = TargetLibrary::shared().find(name);
    // A fatal assertion returns from this helper alone; the calling test carries on.
    ASSERT_NE(t, nullptr) << name;
    // The sign of x picks the column: below zero goes under the first spawner, zero and above
    // under the second. The position is then set explicitly, so the copy does not stay where its
    // spawner stands.
    auto& copy = f.scene().instantiate(*t, at.x < 0 ? *parts.spawner1 : *parts.spawner2);
    copy.setPosition(at);
    // Without its mover the copy stays at the given height while time runs for the rest of the
    // scene. Kinds that have no such component are left as they are.
    if (auto* mover = copy.get<game::powermover>()) mover->setEnabled(false);
  }
}

void save(Picture& p, GameFixture& f, const std::string& name) {
  const sf::RgbaImage img = p.renderer->render(f.engine, {720, 1280});
  ASSERT_FALSE(img.empty());
  const std::string path = "/tmp/field-" + name + ".png";
  ASSERT_TRUE(img.writePng(path)) << path;
}

TEST(FieldPictures, ByDayWithEveryKindInFlight) {
  GameFixture f;
  // Set before the field is built and runs its first frame, so its components meet these values
  // from the start.
  game::GameManagerShared::level = 6;
  game::GameManagerShared::spacialvar = 7;
  game::creater2Shared::difficulty = 7;
  game::creater2Shared::enemy = 2;
  Picture p = field(f);
  ASSERT_NE(p.renderer, nullptr) << "no GL ES context (SDL offscreen)";
  p.parts.randomspawner->deactivate();
  lineUp(f, p.parts,
         {{"apple", {-1.72f, 2.3f, 0}},
          {"bomb", {-1.72f, 1.0f, 0}},
          {"lemon", {-1.72f, -0.2f, 0}},
          {"guava", {-1.72f, -3.2f, 0}},
          {"grapes", {1.72f, 2.4f, 0}},
          {"glass", {1.72f, 1.05f, 0}},
          {"pineapple", {1.72f, -0.35f, 0}},
          {"orange", {1.72f, -3.4f, 0}},
          {"ice", {-1.72f, -4.5f, 0}},
          {"papaya", {1.72f, -4.7f, 0}}});
  f.runFor(0.5f);
  // Added half a second after the others and then set off, so that with 0.08 s more to run the
  // picture catches its burst early.
  lineUp(f, p.parts, {{"golden apple", {1.72f, -2.0f, 0}}});
  f.frame();
  if (auto* e = f.scene().find("golden apple")->get<game::explosion>()) e->Explode();
  f.runFor(0.08f);
  save(p, f, "day");
}

TEST(FieldPictures, AFruitBurstsAndABombBlasts) {
  GameFixture f;
  game::GameManagerShared::level = 2;
  game::GameManagerShared::spacialvar = 3;
  Picture p = field(f);
  ASSERT_NE(p.renderer, nullptr) << "no GL ES context (SDL offscreen)";
  p.parts.randomspawner->deactivate();
  lineUp(f, p.parts, {{"orange", {-1.72f, 1.0f, 0}}, {"bomb", {1.72f, -1.0f, 0}}, {"ice", {-1.72f, -2.0f, 0}}});
  f.frame();
  for (const char* name : {"orange", "bomb", "ice"}) {
    sf::SceneObject* t = f.scene().find(name);
    ASSERT_NE(t, nullptr);
    // Each kind breaks through a component of its own. All three are tried on every target and the
    // absent ones skipped, so one loop serves fruit, bomb and ice.
    if (auto* e = t->get<game::explosion>()) e->Explode();
    if (auto* b = t->get<game::bombblast>()) b->bombBlast();
    if (auto* g = t->get<game::brok_glash>()) g->Brackg();
  }
  f.runFor(0.12f);
  save(p, f, "burst");
}

TEST(FieldPictures, ByNightOnTheSpecialLevelWithSnow) {
  GameFixture f;
  game::GameManagerShared::level = 5;
  game::GameManagerShared::spacialvar = 5;
  Picture p = field(f);
  ASSERT_NE(p.renderer, nullptr) << "no GL ES context (SDL offscreen)";
  // The test makes the switch to night itself: night background on, day background off, snow on.
  p.parts.nightbackground->activate();
  p.parts.daybackground->deactivate();
  p.parts.snow->activate();
  p.parts.randomspawner->deactivate();
  // Seven seconds let the snow get well under way before the row is placed; the targets themselves
  // are just 0.3 s old in the picture.
  f.runFor(7.0f);
  // "pig", "gullak" and other kinds may occur more than once, which is why a row is a list of
  // pairs and not a map by name.
  lineUp(f, p.parts,
         {{"pig", {-1.72f, 2.2f, 0}},
          {"diamond1", {-1.72f, 0.6f, 0}},
          {"bomb", {-1.72f, -0.8f, 0}},
          {"gullak", {-1.72f, -3.6f, 0}},
          {"diamond2", {1.72f, 2.3f, 0}},
          {"gullak", {1.72f, 0.8f, 0}},
          {"glass", {1.72f, -0.6f, 0}},
          {"pig", {1.72f, -3.4f, 0}}});
  f.runFor(0.3f);
  save(p, f, "night");
}

}  // namespace
