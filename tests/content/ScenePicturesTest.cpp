/*
 * Plays the main scene by simulated taps up to chosen moments and draws one picture of each. Every
 * table entry has two steps: the first fills the save before the scene loads, the second taps and
 * runs time after it. The parameterised test calls them around the load and then renders once, so
 * the picture shows the state in which the second step stopped. The helpers look objects up in the
 * loaded scene and so need it loaded first. The assertions cover a renderer, a non-empty image and
 * a written file; the look itself is left to a person's eye.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "content/Scenes.h"
#include "content/UiNames.h"
#include "content/targets/TargetLibrary.h"
#include "engine/core/Scene.h"
#include "engine/gl/OffscreenRenderer.h"
#include "engine/physics/Physics.h"
#include "engine/render/RgbaImage.h"
#include "game/shooting/ShootingController.h"
#include "support/GameFixture.h"

namespace {

namespace ui = content::ui;

using sftest::GameFixture;

// The first object met with this name wins. A missing name aborts the whole test program, because
// there is no object to return a reference to.
sf::SceneObject& named(GameFixture& f, std::string_view name) {
  sf::SceneObject* found = nullptr;
  f.scene().forEachObject([&](sf::SceneObject& o) {
    if (!found && o.name() == name) found = &o;
  });
  if (!found) std::abort();
  return *found;
}

// Taps a gun whenever fruit or an extra is the first thing on its ray, as a player would.
void play(GameFixture& f, float seconds) {
  // Sixty rounds per second, cut to a whole number: 0.5 gives 30. A round either taps or runs one
  // plain frame.
  for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
    bool tapped = false;
    for (const char* side : {"left", "right"}) {
      sf::SceneObject* gun = nullptr;
      f.scene().forEachObject([&](sf::SceneObject& o) {
        auto* c = o.get<game::ShootingController>();
        // The sign of x tells the guns apart: for "left" the right-hand side is true, so x < 0
        // matches; for "right" it is false, so x >= 0 matches.
        if (c && c->gun && (c->gun->position().x < 0.0f) == (side[0] == 'l')) gun = c->gun;
      });
      // One tap per round at most. The left gun is asked first, so the right one fires when the
      // left has nothing to hit.
      if (!gun || tapped) continue;
      // The guns shoot along their negative right axis. Just the nearest hit counts, so anything
      // else in front of a fruit holds the shot back.
      const auto hit = sf::Physics::rayCast(f.scene(), gun->position(), -gun->right(), 100.0f);
      const std::string tag = hit ? hit->object->tag() : "";
      if (tag == "score10" || tag == "score15" || tag == "extras") {
        f.tap(named(f, std::string("tap ") + side));
        tapped = true;
      }
    }
    if (!tapped) f.frame();
  }
}

// Plays until the bar has filled and the bonus time runs, then `seconds` more.
void playIntoBonusTime(GameFixture& f, float seconds) {
  // Sixty rounds of half a second cap the wait at 30 seconds of play, so the loop ends even if the
  // bar stays inactive.
  for (int i = 0; i < 60 && !named(f, "bonus bar").isActiveInHierarchy(); ++i) play(f, 0.5f);
  play(f, seconds);
}

// A bomb put on the left gun's line and shot, `frames` frames ago.
void shootABomb(GameFixture& f, int frames) {
  sf::SceneObject* gun = nullptr;
  f.scene().forEachObject([&](sf::SceneObject& o) {
    auto* c = o.get<game::ShootingController>();
    if (c && c->gun && c->gun->position().x < 0.0f) gun = c->gun;
  });
  if (!gun) std::abort();
  const sf::Template* bomb = content::TargetLibrary::shared().find("bomb");
  if (!bomb) std::abort();
  // Taking the gun's own height puts the bomb on its line of fire. A frame runs between placing it
  // and the tap.
  f.scene().instantiate(*bomb, glm::vec3(-0.9f, gun->position().y, 0.0f));
  f.frame();
  f.tap(named(f, ui::kTapLeft));
  f.runFrames(frames);
}

struct Picture {
  const char* name;
  std::function<void(GameFixture&)> setUp;  // before the scene loads: what the save holds
  std::function<void(GameFixture&)> reach;  // taps and time until the moment to show
};

// `name` becomes both the file name and the test's suffix, so it must be unique and hold nothing
// but letters, digits and underscores.
const Picture kPictures[] = {
    {"gameplay", [](GameFixture&) {},
     [](GameFixture& f) {
       f.tap(named(f, ui::kPlayButton));
       play(f, 9.0f);
     }},
    {"raining_money", [](GameFixture& f) { (void)f.store().save("level", 3); },
     [](GameFixture& f) {
       f.tap(named(f, ui::kPlayButton));
       play(f, 9.0f);
     }},
    {"shop", [](GameFixture& f) { (void)f.store().save("coins", 2600); },
     [](GameFixture& f) {
       f.tap(named(f, ui::kStoreLaterButton));
       f.tap(named(f, ui::kShopButton));
       f.tap(named(f, ui::buyButton(ui::kPistol)));
       f.runFor(0.3f);
       f.tap(named(f, ui::buyButton(ui::kScifi)));
       f.runFor(0.5f);
     }},
    {"hint", [](GameFixture&) {},
     [](GameFixture& f) {
       f.tap(named(f, ui::kPlayButton));
       f.runFor(2.2f);
     }},
    {"bonus_time", [](GameFixture& f) { (void)f.store().save("healthbarmaxValue", 4); },
     [](GameFixture& f) {
       f.tap(named(f, ui::kPlayButton));
       playIntoBonusTime(f, 2.6f);
     }},
    {"bomb_flash", [](GameFixture& f) { (void)f.store().save("level", 2); },
     [](GameFixture& f) {
       f.tap(named(f, ui::kPlayButton));
       play(f, 4.0f);
       shootABomb(f, 3);
     }},
    {"settings", [](GameFixture&) {},
     [](GameFixture& f) {
       f.tap(named(f, ui::kSettingsButton));
       f.runFor(0.5f);
     }},
    {"win", [](GameFixture& f) { (void)f.store().save("healthbarmaxValue", 4); },
     [](GameFixture& f) {
       f.tap(named(f, ui::kPlayButton));
       play(f, 24.0f);
       f.tap(named(f, ui::kClaimButton));
       f.runFor(0.3f);
     }},
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as the raw bytes of the struct.
void PrintTo(const Picture& p, std::ostream* os) { *os << p.name; }

class ScenePictures : public ::testing::TestWithParam<Picture> {};

// The real main scene at moments a player reaches, written to /tmp/scene-<name>.png.
TEST_P(ScenePictures, RendersTheRealScene) {
  // The final 0 keeps a driver already set in the environment. The variable has to be in place
  // before SDL starts its video, hence before the renderer is created.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  GameFixture f(GameFixture::Store::File, 7);
  auto renderer = sf::OffscreenRenderer::create(f.engine.log());
  ASSERT_NE(renderer, nullptr) << "no GL ES context (SDL offscreen)";
  content::registerScenes(f.engine);
  GetParam().setUp(f);
  f.load(content::kMainScene);
  GetParam().reach(f);
  const sf::RgbaImage img = renderer->render(f.engine, {540, 960});
  ASSERT_FALSE(img.empty());
  const std::string path = std::string("/tmp/scene-") + GetParam().name + ".png";
  ASSERT_TRUE(img.writePng(path)) << path;
}

// The last argument names the cases by picture, such as
// MainScene/ScenePictures.RendersTheRealScene/shop, instead of by index.
INSTANTIATE_TEST_SUITE_P(MainScene, ScenePictures, ::testing::ValuesIn(kPictures),
                         [](const ::testing::TestParamInfo<Picture>& p) { return std::string(p.param.name); });

}  // namespace
