// Where controller2 departs from controller1, and how the two share one run.
#include <string>
#include <vector>

#include <SDL_keycode.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ShootingRig.h"
#include "engine/media/ParticleEmitter.h"
#include "game/shooting/GunKeys.h"

namespace {

using shootingtest::GameFixture;
using shootingtest::Rig;
using testing::ElementsAre;
using testing::IsEmpty;

using Shared = game::controller1Shared;
using Speed = game::powermoverShared;
using Journal = std::vector<std::string>;

// What the world looked like when a reaction's effect was made.
struct Snapshot {
  // The sounds since the tap began, because both helpers clear the audio log right before OnTouch.
  Journal sounds;
  Journal xpcounter;
  // Starts false, so an effect that was never made reads like a switched-off controller; the check
  // on sounds beside it tells the two apart.
  bool controllerActive = false;
};

// Hangs a template on the fruit whose callback runs while its copy is being made, so the snapshot
// is taken in the middle of OnTouch and shows which steps came before the effect.
template <class Controller>
Snapshot fruitBurstSeen(GameFixture& f, Rig<Controller>& r) {
  Snapshot seen;
  sf::Template splat = GameFixture::templ("splat", "", [&](sf::SceneObject&) {
    seen.sounds = f.played();
    seen.xpcounter = r.xpcounter->playedStates();
  });
  shootingtest::fruit(f).splator = &splat;
  f.frame();
  f.audio().clear();
  r.c->OnTouch();
  EXPECT_THAT(f.played(), ElementsAre(shootingtest::kFruitBurst, shootingtest::kShot));
  return seen;
}

// Works like fruitBurstSeen, but also notes whether the controller object was still on. After the
// tap it is off with either controller, so only the moment inside the callback separates them.
template <class Controller>
Snapshot bombBlastSeen(GameFixture& f, Rig<Controller>& r) {
  Snapshot seen;
  sf::Template blast = GameFixture::templ("blast", "", [&](sf::SceneObject&) {
    seen.sounds = f.played();
    seen.controllerActive = r.controllerObj->isActive();
  });
  shootingtest::bomb(f).splator = &blast;
  f.frame();
  f.audio().clear();
  r.c->OnTouch();
  EXPECT_FALSE(r.controllerObj->isActive());
  return seen;
}

TEST(Differences, AFruitBurstsAfterItsSoundsThroughController1AndBeforeThemThroughController2) {
  {
    GameFixture f;
    Rig<game::controller1> r(f);
    const Snapshot seen = fruitBurstSeen(f, r);
    EXPECT_THAT(seen.sounds, ElementsAre(shootingtest::kFruitBurst, shootingtest::kShot));
    EXPECT_THAT(seen.xpcounter, ElementsAre("xppop"));
  }
  {
    GameFixture f;
    Rig<game::controller2> r(f);
    const Snapshot seen = fruitBurstSeen(f, r);
    // Empty here although the helper has already checked that both sounds did follow: the splat
    // came before them. The xppop animation comes earlier still, in both controllers.
    EXPECT_THAT(seen.sounds, IsEmpty());
    EXPECT_THAT(seen.xpcounter, ElementsAre("xppop"));
  }
}

TEST(Differences, ABombBlastsAfterTheSwitchOffThroughController1AndBeforeItThroughController2) {
  {
    GameFixture f;
    Rig<game::controller1> r(f);
    const Snapshot seen = bombBlastSeen(f, r);
    EXPECT_FALSE(seen.controllerActive);
    EXPECT_THAT(seen.sounds, ElementsAre(shootingtest::kBombBlast, "bomb own")) << "the bomb sounds before its effect";
  }
  {
    GameFixture f;
    Rig<game::controller2> r(f);
    const Snapshot seen = bombBlastSeen(f, r);
    EXPECT_TRUE(seen.controllerActive);
    EXPECT_THAT(seen.sounds, ElementsAre(shootingtest::kBombBlast, "bomb own")) << "the bomb sounds before its effect";
  }
}

// controller2 runs alone with values that controller1 would change: a score of 12 to clear at
// start-up, and a speed of 3 and an xp of 2 below the floor of 5. With nothing touching them,
// exact float comparison is right.
TEST(Differences, Controller2NeitherClearsTheScoreNorHoldsTheFloorsNorMovesThePaceNorLogs) {
  GameFixture f;
  Shared::score = 12;
  Rig<game::controller2> r(f);
  Rig<game::controller1> left(f);
  left.c->setEnabled(false);  // the left gun's controller1 would do all of it
  Speed::speed = 3.0f;
  Shared::xp = 2.0f;
  Shared::normalspawn = false;
  f.runFrames(10);
  EXPECT_EQ(Shared::score, 12);
  EXPECT_EQ(Speed::speed, 3.0f);
  EXPECT_EQ(Shared::xp, 2.0f);
  EXPECT_EQ(game::randomspawnShared::producet, 1.1f);

  Shared::xp = 5.0f;
  shootingtest::breakable(f, "snowsplator", "ice own");
  f.frame();
  // Cleared before the taps, so a line logged at the freeze would show as well; controller1 logs
  // "freez" there.
  f.clearLog();
  // The first tap breaks the ice, freezes the gun and counts as 1; the other four bring brake to
  // 5, and the next frame thaws.
  for (int i = 0; i < 5; ++i) r.c->OnTouch();
  const std::size_t shards = r.copy(0)->children().size();  // the copy that bursts
  ASSERT_GT(shards, 0u);
  f.frame();
  EXPECT_FALSE(r.c->frozen());
  std::vector<std::string> lines = {"Fexplode called"};
  lines.insert(lines.end(), shards, "explodede by force");  // one push per shard
  EXPECT_EQ(f.logLines(), lines) << "only the ice's own lines";
}

// The right gun's hit writes the shared values (xp 5 + 2 = 7, normalspawn off), and the left gun's
// controller1 reads them in the next frame to raise speed, without having been tapped itself.
TEST(Differences, Controller2FeedsController1sValuesAndController1MovesThePace) {
  GameFixture f;
  Rig<game::controller1> left(f);
  Rig<game::controller2> right(f);
  shootingtest::fruit(f);
  f.frame();
  right.c->OnTouch();
  EXPECT_FLOAT_EQ(Shared::xp, 7.0f);
  EXPECT_FALSE(Shared::normalspawn);
  f.frame();
  EXPECT_FLOAT_EQ(Speed::speed, 5.0f + GameFixture::kDt * 3.5f) << "controller1's per-frame step";
  EXPECT_THAT(left.gunAnim->playedStates(), IsEmpty());
}

// The freeze and its brake count belong to one controller, unlike xp and juicebar, which both
// share. The fruit stands where the ice stood, at the point where the two rays cross, so the left
// gun's tap can reach it.
TEST(Differences, EachControllerCountsItsOwnFreeze) {
  GameFixture f;
  Rig<game::controller1> left(f);
  Rig<game::controller2> right(f);
  shootingtest::breakable(f, "snowsplator", "ice own");
  f.frame();
  right.c->OnTouch();
  ASSERT_TRUE(right.c->frozen());
  shootingtest::fruit(f);
  left.c->OnTouch();
  EXPECT_FALSE(left.c->frozen());
  EXPECT_FLOAT_EQ(left.c->brake, 0.0f);
  EXPECT_FLOAT_EQ(Shared::juicebar, 1.0f) << "the left gun shot";
  EXPECT_FLOAT_EQ(right.c->brake, 1.0f);
  EXPECT_EQ(right.copy(0)->parent(), right.self);
}

// Checked while compiling: a key constant that drifts from SDL's code stops the build instead of
// leaving a gun that ignores its key.
static_assert(game::kKeyA == SDLK_a && game::kKeyL == SDLK_l && game::kKeySpace == SDLK_SPACE);
static_assert(game::kKeyLeft == SDLK_LEFT && game::kKeyRight == SDLK_RIGHT);

// A key press takes the road of a tap: the tap control's Button, then OnTouch.
TEST(GunKeys, EachGunsKeysAndSpaceReachOnTouchThroughItsTapControl) {
  GameFixture f;
  Rig<game::controller1> left(f);
  Rig<game::controller2> right(f);
  auto& leftTap = f.add("left tap").ui({200, 1700}).with<sf::Button>([&] { left.c->OnTouch(); });
  auto& rightTap = f.add("right tap").ui({880, 1700}).with<sf::Button>([&] { right.c->OnTouch(); });
  game::bindGunKeys(leftTap, rightTap);
  f.frame();

  struct Case {
    const char* name;
    std::int32_t key;
    std::size_t leftShots;
    std::size_t rightShots;
  };
  const Case cases[] = {
      {"A", game::kKeyA, 1, 0},         {"Left", game::kKeyLeft, 1, 0},   {"L", game::kKeyL, 0, 1},
      {"Right", game::kKeyRight, 0, 1}, {"Space", game::kKeySpace, 1, 1}, {"S", 's', 0, 0},
  };
  for (const Case& k : cases) {
    // The journals grow across the cases, so the counts from before the press are subtracted.
    const std::size_t l = left.gunAnim->playedStates().size();
    const std::size_t r = right.gunAnim->playedStates().size();
    f.engine.input().queueKey({k.key});
    f.frame();
    EXPECT_EQ(left.gunAnim->playedStates().size() - l, k.leftShots) << k.name;
    EXPECT_EQ(right.gunAnim->playedStates().size() - r, k.rightShots) << k.name;
  }
  // Six shots: one each for A, Left, L and Right, and two for Space. S is bound to nothing and
  // adds none.
  EXPECT_THAT(f.played(), ElementsAre(shootingtest::kShot, shootingtest::kShot, shootingtest::kShot,
                                      shootingtest::kShot, shootingtest::kShot, shootingtest::kShot));

  f.tap(leftTap.object());
  EXPECT_EQ(left.gunAnim->playedStates().size(), 4u) << "a tap on the control: the same road";
  // With the left control hidden, Space still reaches the right gun: L, Right and Space gave three
  // shots, this press the fourth.
  leftTap.object().deactivate();
  f.engine.input().queueKey({game::kKeySpace});
  f.frame();
  EXPECT_EQ(left.gunAnim->playedStates().size(), 4u) << "a hidden control answers no key";
  EXPECT_EQ(right.gunAnim->playedStates().size(), 4u);
}

}  // namespace
