/*
 * Renders the UI panels over the field in several states and writes each picture to a PNG for
 * viewing by eye. Every table entry pairs a name with a function that opens panels and sets shared
 * game values, plus the time to run before the picture is taken. The parameterised test builds a
 * new scene per entry, runs one frame, applies the state, runs on and renders offscreen. It checks
 * only that a picture was made and written, so a changed layout does not fail it.
 */
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "content/field/Field.h"
#include "content/meshes/MeshLibrary.h"
#include "content/panels/Panels.h"
#include "engine/core/Camera.h"
#include "engine/core/Scene.h"
#include "engine/gl/OffscreenRenderer.h"
#include "engine/media/Animator.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiSystem.h"
#include "game/flow/scoring.h"
#include "game/flow/xpindicator.h"
#include "game/shop/buygun.h"
#include "game/state/SharedState.h"
#include "support/GameFixture.h"

namespace {

using content::Panels;
using sftest::GameFixture;

// Each panel over the field, as a player would see it, written to /tmp/panel-<name>.png.
struct Shot {
  const char* name;
  std::function<void(Panels&)> show;
  // Game time between show and the picture, so that animations and bars that climb over several
  // frames can get there. The fuller the juice bar, the longer the run: 3 s for 14, 4.2 s for 20.
  float seconds;
};

// The menu is active from the start, so it must be closed here or it would share the picture with
// the gameplay canvas.
void play(Panels& p) {
  game::GameManagerShared::level = 4;
  game::GameManagerShared::spacialvar = 5;
  p.menuCanvas->deactivate();
  p.gameplayCanvas->activate();
}

// Call it after play(), which sets level 4; the 5 set here has to come last.
void special(Panels& p) {
  game::GameManagerShared::level = 5;
  // leveltext and leveltext2 are separate labels, so the text and the yellow go on both.
  for (sf::Label* l : {p.leveltext, p.leveltext2}) {
    l->text = "Raining Money";
    l->color = {1.0f, 1.0f, 0.0f, 1.0f};
  }
  p.score->deactivate();
  p.spacialbar->activate();
  p.healthbarObject->deactivate();
  p.scoring->deactivate();
  p.spacialimage->deactivate();
}

void won(Panels& p) {
  p.gameplayCanvas->deactivate();
  p.menuCanvas->deactivate();
  p.levelupcanvas->activate();
}

// The name serves as both file name and test name, so it must be unique, even after '-' has become
// '_'.
const Shot kShots[] = {
    {"menu", [](Panels& p) { p.leveltext->text = "LEVEL 4"; }, 0.2f},
    {"store",
     [](Panels& p) {
       p.storefade->activate();
       p.storeAnimator->play("store");
     },
     0.6f},
    {"gameplay",
     [](Panels& p) {
       play(p);
       game::controller1Shared::juicebar = 9.0f;
       game::controller1Shared::score = 40;
       game::powermoverShared::speed = 12.0f;
       game::controller1Shared::xp = 12.0f;
       game::xpindicatorShared::highscore = 250;
       // Set directly, since no pointer event is sent here. The compliment started next fades in
       // and out again, and the 0.4 s run catches it while it is visible.
       p.xpindicator->mouseDown = true;
       p.xpindicator->complementText();
     },
     0.4f},
    {"gameplay-special",
     [](Panels& p) {
       play(p);
       special(p);
       game::controller1Shared::juicebar = 14.0f;
     },
     3.0f},
    {"gameplay-full",
     [](Panels& p) {
       play(p);
       game::controller1Shared::juicebar = 20.0f;
     },
     4.2f},
    {"win",
     [](Panels& p) {
       won(p);
       p.juicebox->activate();
       p.grapes->activate();
       game::unlockbarShared::fillvalue = 0.6f;
       game::coincollectionShared::coinspr = 330;
       game::coincollectionShared::coinIncr = 40;
       p.bunchcoin->activate();
       p.scoringComponent->score->text = "1240";
     },
     0.3f},
    {"win-special",
     [](Panels& p) {
       won(p);
       p.spacailup->activate();
       game::coincollectionShared::coinspr = 95;
       game::coincollectionShared::coinIncr = 37;
     },
     0.3f},
    {"lose",
     [](Panels& p) {
       p.menuCanvas->deactivate();
       p.faildmenu->activate();
     },
     0.2f},
    {"shop",
     [](Panels& p) {
       p.menuCanvas->deactivate();
       p.shopcanvas->activate();
       // Slot 2 normally costs 300. At price 0 and without its tag it is pictured beside guns that
       // still show a price.
       p.buyguns[2]->price = 0;
       p.buyguns[2]->tag->deactivate();
       game::coincollectionShared::coinspr = 1250;
     },
     0.2f},
    {"settings",
     [](Panels& p) {
       p.menuCanvas->deactivate();
       p.settingcanvas->activate();
       p.debugLabels->activate();
     },
     0.2f},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Shot.
// Failures then print the name instead of the raw bytes.
void PrintTo(const Shot& shot, std::ostream* os) { *os << shot.name; }

class PanelPictures : public ::testing::TestWithParam<Shot> {};

TEST_P(PanelPictures, RendersOverTheField) {
  // The final 0 keeps a driver already set in the environment. The variable must be set before the
  // renderer is created.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  GameFixture f;
  auto renderer = sf::OffscreenRenderer::create(f.engine.log());
  ASSERT_NE(renderer, nullptr) << "no GL ES context (SDL offscreen)";
  content::registerMeshes();
  Panels p;
  f.build([&] {
    auto& camera = f.scene().create("Main Camera");
    camera.setPosition({0.0f, 0.0f, 14.7f});
    camera.add<sf::Camera>();
    content::buildField(f.scene());
    p = content::buildPanels(f.scene());
  });
  f.frame();
  GetParam().show(p);
  f.runFor(GetParam().seconds);
  // The same 9:16 shape as the 1080 by 1920 canvas, at two thirds of its size.
  const sf::RgbaImage img = renderer->render(f.engine, {720, 1280});
  const std::string path = std::string("/tmp/panel-") + GetParam().name + ".png";
  ASSERT_FALSE(img.empty());
  ASSERT_TRUE(img.writePng(path)) << path;
}

INSTANTIATE_TEST_SUITE_P(Panels, PanelPictures, ::testing::ValuesIn(kShots),
                         [](const ::testing::TestParamInfo<Shot>& shot) {
                           // Test names may hold only letters, digits and underscores, so
                           // "gameplay-special" becomes "gameplay_special". The PNG keeps the
                           // dash.
                           std::string n = shot.param.name;
                           for (char& c : n) c = c == '-' ? '_' : c;
                           return n;
                         });

}  // namespace
