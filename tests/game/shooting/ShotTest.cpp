// The road of one tap, the same through both controllers.
#include <string>
#include <type_traits>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ShootingRig.h"

namespace {

using shootingtest::GameFixture;
using shootingtest::Rig;
using testing::ElementsAre;
using testing::IsEmpty;

using Shared = game::controller1Shared;
using Coins = game::coincollectionShared;
using Flow = game::GameManagerShared;
using Journal = std::vector<std::string>;

// Holds nothing: each test makes its own GameFixture and Rig<TypeParam>, so a test can start
// afresh for each row of a table.
template <class Controller>
class Shot : public testing::Test {};
using Controllers = testing::Types<game::controller1, game::controller2>;
TYPED_TEST_SUITE(Shot, Controllers);

// The overload is picked by the pointer's type alone; the pointer is never read. The two
// controllers play differently named states on their hairpin animators.
std::string secondState(const game::controller1*) { return "hairpin"; }
std::string secondState(const game::controller2*) { return "hairpin2"; }

// A miss still shoots: animation, sound, the tap's 55 and the muzzle flash, but no white flash and
// an empty hit. normalspawn starts false here because a miss has to turn it on.
TYPED_TEST(Shot, AMissPlaysTheShownGunsShotSoundAndLetsThePaceSettle) {
  struct Case {
    const char* name;
    bool shopGun;
    bool vibrate;
    Journal sounds;
    std::vector<std::int64_t> vibrations;
    std::size_t auras;
  };
  const Case cases[] = {
      {"default gun", false, true, {shootingtest::kShot}, {55}, 0},
      {"shop gun", true, true, {"scifi shot"}, {55}, 1},
      {"vibration off", false, false, {shootingtest::kShot}, {}, 0},
  };
  for (const Case& k : cases) {
    GameFixture f;
    Rig<TypeParam> r(f);
    if (k.shopGun) r.showShopGun();
    Shared::vibrate = k.vibrate;
    Shared::normalspawn = false;
    shootingtest::target(f, "far away", "", glm::vec3{-150.0f, 0.0f, 0.0f});  // beyond the range of 100
    f.frame();
    f.audio().clear();

    r.c->OnTouch();
    EXPECT_EQ(f.played(), k.sounds) << k.name;
    EXPECT_EQ(f.vibrator().durations(), k.vibrations) << k.name;
    EXPECT_TRUE(Shared::normalspawn) << k.name;
    EXPECT_THAT(r.gunAnim->playedStates(), ElementsAre("hit")) << k.name;
    EXPECT_EQ(r.hairpin->playedStates(), Journal{secondState(r.c)}) << k.name;
    EXPECT_TRUE(r.c->muzzleflash->isActive()) << k.name;
    EXPECT_FALSE(r.c->whiteflash->isActive()) << k.name;
    std::size_t auras = 0;
    f.scene().forEachObject([&](sf::SceneObject& o) { auras += o.name() == shootingtest::kScifiAura; });
    EXPECT_EQ(auras, k.auras) << k.name << ": the shop gun's muzzle effect";
    EXPECT_FALSE(r.c->hit.has_value()) << k.name;
  }
}

// Only the score depends on the tag: score10 adds 1, score15 adds 2, the others tried here add 0.
// xp goes from 5 to 7 and juicebar from 0 to 1 in each case.
TYPED_TEST(Shot, AFruitHitRaisesXpJuiceAndScoreByItsTag) {
  struct Case {
    const char* tag;
    int score;
  };
  for (const Case k : {Case{"score10", 1}, Case{"score15", 2}, Case{"power", 0}, Case{"", 0}}) {
    GameFixture f;
    Rig<TypeParam> r(f);
    Shared::vibrate = true;
    shootingtest::fruit(f, k.tag);
    f.frame();
    f.audio().clear();

    r.c->OnTouch();
    EXPECT_FALSE(Shared::normalspawn) << k.tag;
    EXPECT_FLOAT_EQ(Shared::xp, 7.0f) << k.tag;
    EXPECT_FLOAT_EQ(Shared::juicebar, 1.0f) << k.tag;
    EXPECT_EQ(Shared::score, k.score) << k.tag;
    EXPECT_THAT(f.played(), ElementsAre(shootingtest::kFruitBurst, shootingtest::kShot)) << k.tag;
    EXPECT_THAT(f.vibrator().durations(), ElementsAre(55, 45)) << k.tag << ": the tap, then the burst";
    EXPECT_THAT(r.xpcounter->playedStates(), ElementsAre("xppop")) << k.tag;
    EXPECT_THAT(r.comp->playedStates(), IsEmpty()) << k.tag << ": no compliment below x5";
  }
}

// The shown gun's own hit sound takes the place of the controller's fruit burst, and its shot
// sound follows.
TYPED_TEST(Shot, AFruitHitWithAShopGunPlaysItsHitThenShotSound) {
  GameFixture f;
  Rig<TypeParam> r(f);
  r.showShopGun();
  shootingtest::fruit(f);
  f.frame();
  f.audio().clear();
  r.c->OnTouch();
  EXPECT_THAT(f.played(), ElementsAre("scifi hit", "scifi shot"));
}

// The limit is tested before the 2 is added, so 14 still becomes 16, while 15 and 16 stay as they
// are.
TYPED_TEST(Shot, XpClimbsByTwoBelowFifteen) {
  struct Case {
    float start;
    std::vector<float> after;  // one fruit hit each
  };
  const Case cases[] = {
      {5.0f, {7.0f, 9.0f, 11.0f, 13.0f, 15.0f, 15.0f}},
      {14.0f, {16.0f, 16.0f}},
  };
  for (const Case& k : cases) {
    GameFixture f;
    Rig<TypeParam> r(f);
    Shared::xp = k.start;
    // No frame runs between the hits, so nothing but the hits can move xp.
    for (std::size_t i = 0; i < k.after.size(); ++i) {
      shootingtest::fruit(f);  // the last one's collider is off since its burst
      r.c->OnTouch();
      EXPECT_FLOAT_EQ(Shared::xp, k.after[i]) << "from " << k.start << ", hit " << i + 1;
    }
  }
}

TYPED_TEST(Shot, EveryFruitHitAtTheTopMultiplierShowsACompliment) {
  GameFixture f;
  Rig<TypeParam> r(f);
  game::xpindicatorShared::ScoreMultiplier = 5;
  for (int i = 0; i < 2; ++i) {
    shootingtest::fruit(f);
    r.c->OnTouch();
  }
  EXPECT_THAT(r.comp->playedStates(), ElementsAre("companim", "companim"));
  EXPECT_FALSE(r.complement->text.empty());
}

// The award starts at 30. On the special level (here level 3 with spacialvar 3) the exact name
// decides: pig 1, diamond1 2, diamond2 3, gullak 4, with Pig and diamond10 adding nothing. On
// level 2 the name plays no part and the extra adds 10.
TYPED_TEST(Shot, AnExtraAddsToTheCoinAwardByLevelAndName) {
  struct Case {
    const char* name;
    bool special;
    int added;
  };
  const Case cases[] = {
      {"pig", true, 1},       {"diamond1", true, 2}, {"diamond2", true, 3},   {"gullak", true, 4}, {"Pig", true, 0},
      {"diamond10", true, 0}, {"coin", true, 0},     {"diamond2", false, 10}, {"pig", false, 10},
  };
  for (const Case& k : cases) {
    GameFixture f;
    Rig<TypeParam> r(f);
    Flow::level = k.special ? 3 : 2;
    Flow::spacialvar = 3;
    shootingtest::extra(f, k.name);
    f.frame();
    f.audio().clear();
    r.c->OnTouch();
    EXPECT_EQ(Coins::coinIncr, 30 + k.added) << k.name << (k.special ? " on the special level" : "");
    EXPECT_THAT(f.played(), ElementsAre("extra break", shootingtest::kShot)) << k.name;
    EXPECT_TRUE(Shared::normalspawn) << k.name << ": an extra alone leaves the spawn mode";
    EXPECT_FLOAT_EQ(Shared::xp, 5.0f) << k.name;
  }
}

// One object carries both reactions. The extra pays its ordinary-level 10 (30 to 40), the fruit
// raises xp and juicebar and turns normalspawn off, and the burst sound is left out.
TYPED_TEST(Shot, AnExtraThatIsAlsoAFruitKeepsTheShotSoundAndCountsAsAFruit) {
  GameFixture f;
  Rig<TypeParam> r(f);
  Flow::level = 1;  // before the save load level and spacialvar are both 0: a special level
  Flow::spacialvar = 3;
  auto& ex = shootingtest::extra(f, "diamond1");
  ex.object().add<game::explosion>();
  f.frame();
  f.audio().clear();
  r.c->OnTouch();
  EXPECT_EQ(Coins::coinIncr, 40);
  EXPECT_THAT(f.played(), ElementsAre("extra break", shootingtest::kShot)) << "no hit sound";
  EXPECT_FLOAT_EQ(Shared::xp, 7.0f);
  EXPECT_FLOAT_EQ(Shared::juicebar, 1.0f);
  EXPECT_EQ(Shared::score, 0) << "the tag is \"extras\"";
  EXPECT_FALSE(Shared::normalspawn);
}

// The ray does find the post, as hit shows, but a score tag on an object without a reacting
// component brings no xp or juice. Unlike a miss, such a hit leaves normalspawn off and plays no
// shot sound.
TYPED_TEST(Shot, AnObjectWithNoReactionMakesNoSoundAndChangesNothing) {
  GameFixture f;
  Rig<TypeParam> r(f);
  shootingtest::target(f, "post", "score10");
  Shared::normalspawn = false;
  f.frame();
  f.audio().clear();
  r.c->OnTouch();
  ASSERT_TRUE(r.c->hit.has_value());
  EXPECT_EQ(r.c->hit->object->name(), "post");
  EXPECT_THAT(f.played(), IsEmpty());
  EXPECT_FALSE(Shared::normalspawn);
  EXPECT_FLOAT_EQ(Shared::xp, 5.0f);
  EXPECT_FLOAT_EQ(Shared::juicebar, 0.0f);
  EXPECT_EQ(Coins::coinIncr, 30);
  EXPECT_FALSE(r.c->whiteflash->isActive());
}

TYPED_TEST(Shot, GlassShattersWithItsOwnSoundAndTheWhiteFlashOnly) {
  GameFixture f;
  Rig<TypeParam> r(f);
  // Set as if fruits had been hit before, so a glass hit that settled the pace or lowered xp as
  // ice does would show.
  Shared::normalspawn = false;
  Shared::xp = 9.0f;
  auto& glass = shootingtest::breakable(f, "", "glass own");
  f.frame();
  f.audio().clear();
  r.c->OnTouch();
  EXPECT_THAT(f.played(), ElementsAre("glass own"));
  EXPECT_TRUE(glass.object().isRemovalRequested());
  EXPECT_TRUE(r.c->whiteflash->isActive());
  EXPECT_FALSE(r.c->frozen());
  EXPECT_FALSE(Shared::normalspawn);
  EXPECT_FLOAT_EQ(Shared::xp, 9.0f);
  r.c->OnTouch();
  EXPECT_THAT(r.gunAnim->playedStates(), ElementsAre("hit", "hit")) << "the gun still shoots";
}

// Ice takes 3.3 from an xp above 5: 6 becomes 2.7 and 12 becomes 8.7, while 5 stays. In the next
// frame controller1's floor lifts 2.7 back to 5 and leaves 8.7 alone.
TYPED_TEST(Shot, IceFreezesTheGunAndLowersXpAboveFive) {
  struct Case {
    float xp;
    float afterShot;
    float afterFrame;
  };
  for (const Case k : {Case{6.0f, 2.7f, 5.0f}, Case{5.0f, 5.0f, 5.0f}, Case{12.0f, 8.7f, 8.7f}}) {
    GameFixture f;
    // The floor comes from the left gun's controller1; the right gun's controller2 leans on it.
    Rig<TypeParam> r(f);
    // One of these two rigs looks at the same controller as r: the guns are built once, and each
    // later rig finds them by path.
    Rig<game::controller1> left(f);
    Rig<game::controller2> right(f);
    const bool isLeft = std::is_same_v<TypeParam, game::controller1>;
    Shared::vibrate = true;
    Shared::xp = k.xp;
    Shared::normalspawn = false;
    shootingtest::breakable(f, "snowsplator", "ice own");
    f.frame();
    f.audio().clear();

    r.c->OnTouch();
    EXPECT_FLOAT_EQ(Shared::xp, k.afterShot) << k.xp;
    EXPECT_TRUE(Shared::normalspawn) << k.xp;
    EXPECT_TRUE(r.c->frozen()) << k.xp;
    EXPECT_FLOAT_EQ(r.c->brake, 1.0f) << k.xp << ": the freezing tap is the first thawing tap";
    EXPECT_THAT(f.played(), ElementsAre("ice own", shootingtest::kGlassBreak, shootingtest::kIceHit)) << k.xp;
    EXPECT_THAT(f.vibrator().durations(), ElementsAre(55, 100)) << k.xp;
    EXPECT_THAT(r.gunAnim->playedStates(), ElementsAre("hit", "freezvibrate")) << k.xp;
    EXPECT_TRUE(r.c->whiteflash->isActive()) << k.xp;
    // All five copies hang under the controller's own object from the freezing tap on.
    for (int i = 0; i < 5; ++i) {
      ASSERT_NE(r.copy(i), nullptr) << k.xp << ": copy " << i;
      EXPECT_EQ(r.copy(i)->parent(), r.self) << k.xp;
      EXPECT_EQ(r.copy(i)->name(), shootingtest::kIce) << k.xp;
    }
    EXPECT_FALSE(isLeft ? right.c->frozen() : left.c->frozen()) << "the other gun stays ready";
    f.frame();
    EXPECT_FLOAT_EQ(Shared::xp, k.afterFrame) << k.xp;
  }
}

// brake counts taps, and the frame after tap n removes copy n. The freezing shot is tap 1, so the
// loop starts with copy 1 gone and ends with brake at 5. Copy 0 is never removed this way; it is
// kept for the burst.
TYPED_TEST(Shot, FiveTapsThawTheGunOneCopyAtATimeAndTheNextTapShoots) {
  GameFixture f;
  Rig<TypeParam> r(f);
  Shared::vibrate = true;
  shootingtest::breakable(f, "snowsplator", "ice own");
  f.frame();
  r.c->OnTouch();
  auto& apple = shootingtest::fruit(f);  // in the line of fire: a frozen gun casts no ray
  f.audio().clear();

  for (int tap = 1; tap <= 4; ++tap) {
    f.frame();
    for (int i = 0; i < 5; ++i) {
      // After tap 2, for example, copies 0, 3 and 4 are left.
      EXPECT_EQ(r.copy(i) != nullptr, i == 0 || i > tap) << "after tap " << tap << ", copy " << i;
    }
    f.frame();  // the removal is asked again while brake holds its value: harmless
    // A tap on a frozen gun counts up, plays the ice hit and shakes the gun, without ray, flash or
    // vibration.
    r.c->OnTouch();
    EXPECT_FLOAT_EQ(r.c->brake, static_cast<float>(tap + 1));
  }
  EXPECT_THAT(f.played(),
              ElementsAre(shootingtest::kIceHit, shootingtest::kIceHit, shootingtest::kIceHit, shootingtest::kIceHit));
  EXPECT_THAT(f.vibrator().durations(), ElementsAre(55, 100)) << "no vibration while frozen";
  EXPECT_THAT(r.gunAnim->playedStates(),
              ElementsAre("hit", "freezvibrate", "freezvibrate", "freezvibrate", "freezvibrate", "freezvibrate"));
  EXPECT_EQ(r.hairpin->playedStates().size(), 1u) << "only the freezing shot";
  EXPECT_FLOAT_EQ(r.gunAnim->speed, 1.5f) << "held every frame";
  EXPECT_FALSE(r.c->muzzleflash->isActive()) << "no flash while frozen";
  EXPECT_FLOAT_EQ(Shared::juicebar, 0.0f) << "no ray: the fruit was not hit";
  EXPECT_TRUE(r.c->frozen());

  // A reference, not a pointer: it resolves to null once the copy is gone, which the check after
  // 1.6 s depends on.
  const sf::ObjRef first = r.c->freezeCopy(0);
  f.frame();  // the thaw
  EXPECT_FALSE(r.c->frozen());
  EXPECT_FLOAT_EQ(r.c->brake, 0.0f);
  EXPECT_EQ(r.gunAnim->playedStates().back(), "freezblast");
  EXPECT_EQ(f.played().back(), shootingtest::kIceBreak);
  ASSERT_NE(f.scene().resolve(first), nullptr);
  EXPECT_TRUE(f.logged("Fexplode called")) << "the first copy bursts";
  f.runFor(1.6f);
  EXPECT_EQ(f.scene().resolve(first), nullptr) << "and goes after its burst";

  r.c->OnTouch();
  EXPECT_EQ(r.gunAnim->playedStates().back(), "hit");
  EXPECT_FLOAT_EQ(Shared::juicebar, 1.0f) << "the gun shoots again";
  (void)apple;
}

// A count stored in the scene, or copies removed by something else, leave nothing to remove:
// the thaw still logs, animates and sounds.
TYPED_TEST(Shot, AThawCountWithoutItsCopiesSkipsThem) {
  // The thaw starts at 5 or more, so 5 and 7 both reset brake to 0 and the lower counts stay put.
  // Three frames run to show that it happens once.
  for (float stored : {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 7.0f}) {
    GameFixture f;
    Rig<TypeParam> r(f);
    r.c->brake = stored;
    f.runFrames(3);
    const bool thaws = stored >= 5.0f;
    EXPECT_FLOAT_EQ(r.c->brake, thaws ? 0.0f : stored) << stored;
    EXPECT_EQ(f.played(), thaws ? Journal{shootingtest::kIceBreak} : Journal{}) << stored;
    EXPECT_EQ(r.gunAnim->playedStates(), thaws ? Journal{"freezblast"} : Journal{}) << stored;
    shootingtest::fruit(f);
    // Shooting is blocked by the frozen state, not by brake: a stored 3 stays 3 and the gun still
    // fires.
    r.c->OnTouch();
    EXPECT_FLOAT_EQ(Shared::juicebar, 1.0f) << stored << ": never frozen, the gun shoots";
  }

  GameFixture f;
  Rig<TypeParam> r(f);
  shootingtest::breakable(f, "snowsplator", "ice own");
  f.frame();
  r.c->OnTouch();
  // Removes the ice from outside while the gun is still frozen; the taps then count on to 5 with
  // copies that resolve to null.
  for (int i = 0; i < 5; ++i) f.scene().destroy(r.c->freezeCopy(i));
  f.frame();
  for (int tap = 0; tap < 4; ++tap) {
    r.c->OnTouch();
    // A frame after each tap lets every removal step run against a copy that is already gone.
    f.frame();
  }
  EXPECT_FALSE(r.c->frozen());
  EXPECT_EQ(f.played().back(), shootingtest::kIceBreak);
}

// The end comes in stages. The tap switches the controller object off and leaves EndGame pending
// on the controller, the next frame runs it and leaves endit pending on the GameManager, and
// within 1.6 s faildmenu is shown.
TYPED_TEST(Shot, ABombEndsTheRunAfterTheTap) {
  GameFixture f;
  Rig<TypeParam> r(f);
  auto& b = shootingtest::bomb(f);
  f.frame();
  f.audio().clear();

  r.c->OnTouch();
  EXPECT_THAT(f.played(), ElementsAre(shootingtest::kBombBlast, "bomb own"));
  EXPECT_THAT(r.gunAnim->playedStates(), ElementsAre("hit", "dead"));
  EXPECT_THAT(r.gun2Anim->playedStates(), ElementsAre("dead"));
  EXPECT_FALSE(r.controllerObj->isActive());
  EXPECT_TRUE(b.object().isRemovalRequested());
  EXPECT_TRUE(r.c->whiteflash->isActive());
  EXPECT_FALSE(r.gm->isCallPending("endit")) << "not within the tap";
  EXPECT_TRUE(r.c->isCallPending("EndGame"));

  f.frame();
  EXPECT_TRUE(r.gm->isCallPending("endit")) << "GameManager.EndGame ran in the next call pass";
  EXPECT_FALSE(r.c->frozen()) << "the gun stays ready";
  f.runFor(1.6f);
  EXPECT_TRUE(r.gm->faildmenu->isActive());
  EXPECT_FALSE(r.c->whiteflash->isActive());
}

// The loop looks after the tap's own frame and after each of framesOn further frames; one more
// frame then ends the flash. With framtoflash 1: on, on, off. With 0: on, off.
TYPED_TEST(Shot, EachFlashCountsFramtoflashPlusOneFrameWaits) {
  struct Case {
    int framtoflash;
    int framesOn;  // frames after the tap's own frame that still show the flash
  };
  for (const Case k : {Case{1, 1}, Case{0, 0}, Case{3, 3}}) {
    GameFixture f;
    Rig<TypeParam> r(f, k.framtoflash);
    sf::Button& tap = f.add("tap").ui({540, 1600}).template with<sf::Button>([&] { r.c->OnTouch(); });
    // Untagged glass, so that one tap starts the white flash along with the muzzle flash.
    shootingtest::breakable(f, "", "glass own");
    f.frame();
    f.tap(tap.object());
    for (int i = 0; i <= k.framesOn; ++i) {
      EXPECT_TRUE(r.c->muzzleflash->isActive()) << k.framtoflash << ", frame " << i;
      EXPECT_TRUE(r.c->whiteflash->isActive()) << k.framtoflash << ", frame " << i;
      f.frame();
    }
    EXPECT_FALSE(r.c->muzzleflash->isActive()) << k.framtoflash;
    EXPECT_FALSE(r.c->whiteflash->isActive()) << k.framtoflash;
  }
}

// Each shot starts its own routine, yet they switch the same muzzleflash object. The first one to
// finish turns it off for both, and the second later turns off what is already off.
TYPED_TEST(Shot, AnEndingFlashSwitchesOffTheFlashALaterOneStillCounts) {
  GameFixture f;
  Rig<TypeParam> r(f);
  r.c->OnTouch();
  f.frame();
  r.c->OnTouch();  // a second shot while the first flash counts
  f.frame();
  EXPECT_FALSE(r.c->muzzleflash->isActive()) << "the first routine ended";
  EXPECT_EQ(f.scene().routineCount(), 1u) << "while the second still counts";
  f.frame();
  EXPECT_FALSE(r.c->muzzleflash->isActive()) << "the second ends with it off";
}

}  // namespace
