#include <gtest/gtest.h>

#include "LevelFlowScene.h"
#include "content/UiNames.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Label.h"
#include "support/GameFixture.h"

namespace {

using flowtest::LevelFlowScene;
namespace ui = content::ui;
using sftest::GameFixture;

// A player who taps the left gun whenever a fruit is the first thing on its ray.
struct Player {
  GameFixture& f;
  int shots = 0;

  sf::SceneObject& obj(std::string_view name) { return LevelFlowScene::obj(f, name); }
  bool fruitInLine() {
    sf::SceneObject& gun = obj("gun");
    const auto hit = sf::Physics::rayCast(f.scene(), gun.position(), -gun.right(), 100.0f);
    return hit && hit->object->tag() == "score10";
  }
  /// Plays until `done()` holds or `seconds` of game time have passed.
  template <class Done>
  void playUntil(Done done, float seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0f) && !done(); ++frame) {
      if (fruitInLine()) {
        f.tap(obj(ui::kTapLeft));
        ++shots;
      } else {
        f.frame();
      }
    }
  }
};

TEST(LevelRoad, OneLevelFromTheFirstTapToTheReloadOfTheNext) {
  GameFixture f(GameFixture::Store::File);
  LevelFlowScene::define(f);
  f.load("main_scene");
  Player player{f};
  f.tap(player.obj(ui::kPlayButton));
  EXPECT_FALSE(player.obj(ui::kMenuCanvas).isActive());

  // Shooting fills the level bar; 8 s after it is full the sequence starts, and the win panel
  // follows 6.8 s later.
  player.playUntil([&] { return !player.obj("randomspawner").isActive(); }, 120.0f);
  ASSERT_FALSE(player.obj("randomspawner").isActive()) << "the level never completed, " << player.shots << " shots";
  EXPECT_GE(game::controller1Shared::juicebar, 20.0f);
  EXPECT_GT(game::xpindicatorShared::RealScore, 0);
  f.runFor(6.9f);
  ASSERT_TRUE(player.obj(ui::kWinPanel).isActive());

  // One claim adds the award, which counts up one coin per fixed step, and returns to the
  // menu 2 s later with the next level.
  // 30, and 10 more when the multiplier was at x5 as the sequence started.
  const int award = game::coincollectionShared::coinIncr;
  EXPECT_TRUE(award == 30 || award == 40) << award;
  f.tap(player.obj(ui::kClaimButton));
  EXPECT_EQ(game::coincollectionShared::coinspr, award);
  f.runFor(1.0f);
  EXPECT_EQ(game::coincollectionShared::coins, award);
  f.runFor(0.9f);
  EXPECT_EQ(game::GameManagerShared::level, 1);
  f.runFor(0.2f);
  EXPECT_EQ(game::GameManagerShared::level, 2);
  EXPECT_EQ(f.store().load("level", 0), 2);
  EXPECT_EQ(f.store().load("coins", 0), award);
  EXPECT_EQ(f.store().load("difficulty", 0), 3) << "the first completed level unlocks the third fruit";
  EXPECT_EQ(f.store().load("healthbarmaxValue", 0), 25);
  EXPECT_EQ(LevelFlowScene::part<sf::Label>(&player.obj(ui::kMenuLevel)).text, "LEVEL 2");
  EXPECT_TRUE(player.obj(ui::kMenuCanvas).isActive()) << "the next level opens on the menu";
  EXPECT_TRUE(player.obj("grapes").isActive()) << "the unlock display shows the next fruit";
}

}  // namespace
