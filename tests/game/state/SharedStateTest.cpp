/*
 * Checks the start values of the game's shared state and that resetSharedState brings them back.
 * The values are static members, so they live as long as the process and keep what earlier code
 * left in them; each test therefore resets before it relies on a start value. The derived structs
 * only lend the values a second name and add no storage.
 */
#include <gtest/gtest.h>

#include "game/state/SharedState.h"

namespace {

using namespace game;

// Inherited the way the components inherit them, so the values read by their documented names.
struct GameManager : GameManagerShared {};
struct controller1 : controller1Shared {};
struct powermover : powermoverShared {};
struct randomspawn : randomspawnShared {};
struct creater1 : creater1Shared {};
struct creater2 : creater2Shared {};
struct Rainingmoney : RainingmoneyShared {};
struct coincollection : coincollectionShared {};
struct xpindicator : xpindicatorShared {};
struct unlockbar : unlockbarShared {};
struct shopmechanism : shopmechanismShared {};
struct buygun : buygunShared {};
struct weather : weatherShared {};

// The numbers are written out here, so a changed start value in the table fails this test, while
// the table walk further down would accept it.
TEST(SharedState, AppStartValues) {
  resetSharedState();
  // Before the first save load level and spacialvar are both 0: a comparison sees a special level.
  EXPECT_EQ(GameManager::level, 0);
  EXPECT_EQ(GameManager::spacialvar, 0);
  EXPECT_EQ(GameManager::healthbarmaxValue, 0);
  EXPECT_FALSE(GameManager::pistol);
  EXPECT_EQ(controller1::juicebar, 0.0f);
  EXPECT_TRUE(controller1::normalspawn);
  EXPECT_EQ(controller1::xp, 5.0f);
  EXPECT_EQ(controller1::score, 0);
  EXPECT_FALSE(controller1::vibrate);
  EXPECT_EQ(powermover::speed, 5.0f);
  EXPECT_EQ(randomspawn::producet, 1.1f);
  EXPECT_EQ(creater1::producetime, 1.0f);
  EXPECT_EQ(creater2::difficulty, 0);
  EXPECT_EQ(creater2::enemy, 0);
  EXPECT_EQ(creater2::enemyIntervalmin, 0);
  EXPECT_EQ(creater2::enemyIntervalmax, 0);
  EXPECT_FALSE(creater2::extraspawned);
  EXPECT_EQ(Rainingmoney::enemyIntervalminS, 3);
  EXPECT_EQ(Rainingmoney::enemyIntervalmaxS, 8);
  EXPECT_EQ(Rainingmoney::obj, 0);
  EXPECT_EQ(coincollection::coinIncr, 30);
  EXPECT_EQ(coincollection::coinspr, 0);
  EXPECT_FALSE(coincollection::claim);
  EXPECT_EQ(xpindicator::ScoreMultiplier, 0);
  EXPECT_EQ(unlockbar::fillvaluepapaya, 0.0f);
  EXPECT_EQ(shopmechanism::gunNo, 0);
  EXPECT_EQ(buygun::var, 1);
  EXPECT_EQ(weather::snowlevel, 0);
}

TEST(SharedState, OneInstanceSharedByEveryReaderAndResetRestoresIt) {
  resetSharedState();
  controller1::xp = 15.0f;
  EXPECT_EQ(controller1Shared::xp, 15.0f) << "the component's name and the state's name are one value";
  buygun::var = 7;
  xpindicator::ScoreMultiplier = 5;
  weather::snowlevel = 2;
  Rainingmoney::enemyIntervalminS = 1;
  // xp, var and enemyIntervalminS start at 5, 1 and 3, so a reset that merely zeroed everything
  // would fail below.
  resetSharedState();
  EXPECT_EQ(controller1::xp, 5.0f);
  EXPECT_EQ(buygun::var, 1);
  EXPECT_EQ(xpindicator::ScoreMultiplier, 0);
  EXPECT_EQ(weather::snowlevel, 0);
  EXPECT_EQ(Rainingmoney::enemyIntervalminS, 3);
}

// A value unlike `start`, of its type.
std::int32_t other(std::int32_t start) { return start + 7; }
float other(float start) { return start + 0.5f; }
bool other(bool start) { return !start; }
// Null becomes the address of a static int, which stays valid after the return, and any other
// handle becomes null.
PlatformHandle other(PlatformHandle start) {
  static int somewhere = 0;
  return start ? nullptr : &somewhere;
}

TEST(SharedState, ResetRestoresEveryValueOfTheTableToItsStartValue) {
  forEachSharedValue([](const char* cls, const char* name, auto& value, auto start) {
    // The overload is picked by the type of start, so 30 becomes 37 and 1.1 becomes 1.6; value is
    // a reference, so this writes the shared state itself.
    value = other(start);
    EXPECT_NE(value, start) << cls << "." << name;
  });
  resetSharedState();
  forEachSharedValue([](const char* cls, const char* name, auto& value, auto start) {
    EXPECT_EQ(value, start) << cls << "." << name;
  });
}

}  // namespace
