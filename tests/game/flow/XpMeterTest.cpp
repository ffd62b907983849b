/*
 * Checks the XP meter one fixed step at a time: speed gives the bar fill, the colour and the score
 * multiplier, the shown score counts up towards score times multiplier, and xp, speed and spawn
 * period drift while the meter is not held. `Meter` builds the component with its labels and
 * animator. The tests write inputs to static shared state, call `fixedStep`, and read results from
 * that state or from the labels. A step counts with the multiplier left by the step before, so the
 * score tests allow for one step of delay. The last test covers the `scoring` labels, which show
 * the same shared scores.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/media/AnimationClip.h"
#include "engine/media/Animator.h"
#include "engine/ui/FillImage.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiElement.h"
#include "game/flow/scoring.h"
#include "game/flow/xpindicator.h"
#include "game/state/SharedState.h"
#include "support/GameFixture.h"

namespace {

using game::controller1Shared;
using game::powermoverShared;
using game::randomspawnShared;
using game::xpindicatorShared;
using sftest::GameFixture;

/// The meter with its bar, labels and compliment animator; the meter's object takes the
/// pointer like the XP bar of the game scene.
struct Meter {
  game::xpindicator* xp = nullptr;
  sf::SceneObject* bar = nullptr;

  explicit Meter(GameFixture& f) {
    f.build([&] {
      auto meter = f.add("xpbar").ui({540.0f, 300.0f}, {600.0f, 80.0f});
      // Without this flag the meter would not take the presses that the hold tests send to it.
      meter->get<sf::UiElement>()->receivesPointer = true;
      bar = &meter.object();
      xp = &meter.with<game::xpindicator>();
      xp->XpBar = &meter.with<sf::FillImage>();
      xp->xptext = &f.add("xptext").with<sf::Label>();
      xp->scoretext = &f.add("scoretext").with<sf::Label>();
      xp->complement = &f.add("complement").with<sf::Label>();
      xp->comp = &f.add("comp").with<sf::Animator>();
      // Empty clips are enough: the tests look only at which state names were played, not at any
      // movement.
      xp->comp->addState("idle", std::make_shared<const sf::AnimationClip>());
      xp->comp->addState("companim", std::make_shared<const sf::AnimationClip>());
    });
  }
};

// Exactly one fixed step per call: the fixture's frames never leave a whole period behind.
void fixedStep(GameFixture& f) { f.frame(0.02f); }

// One speed with the results expected after a single fixed step. `green` is the y part of the bar
// colour and may be negative.
struct Band {
  const char* name;
  float speed;
  float fill;
  float green;
  const char* label;
  int multiplier;
};

TEST(XpMeter, SpeedGivesBarFillColourAndMultiplier) {
  // Fill is (speed - 5) / 10 and green is 1 - 2 x fill: speed 12 gives 0.7 and -0.4. Only the bar
  // is clamped, so speed 16 shows 1.0 while green still uses 1.1 and gives -1.2. A band includes
  // its upper limit: 0.25 is still x1, 0.85 x3 and 0.95 x4.
  const std::array<Band, 10> bands{{
      {"speed 5, empty and yellow", 5.0f, 0.0f, 1.0f, "x1", 1},
      {"speed 7.5, top of x1", 7.5f, 0.25f, 0.5f, "x1", 1},
      {"speed 7.6", 7.6f, 0.26f, 0.48f, "x2", 2},
      {"speed 10, half and red", 10.0f, 0.5f, 0.0f, "x2", 2},
      {"speed 12", 12.0f, 0.7f, -0.4f, "x3", 3},
      {"speed 13.5, top of x3", 13.5f, 0.85f, -0.7f, "x3", 3},
      {"speed 14, x4", 14.0f, 0.9f, -0.8f, "x4", 4},
      {"speed 14.5, top of x4", 14.5f, 0.95f, -0.9f, "x4", 4},
      {"speed 14.6", 14.6f, 0.96f, -0.92f, "x5", 5},
      {"speed 16, bar stays full", 16.0f, 1.0f, -1.2f, "x5", 5},
  }};
  for (const Band& b : bands) {
    SCOPED_TRACE(b.name);
    GameFixture f;
    Meter m(f);
    powermoverShared::speed = b.speed;  // xp stays 5: no decay
    fixedStep(f);
    EXPECT_NEAR(m.xp->XpBar->fillAmount(), b.fill, 1e-6f);
    EXPECT_EQ(m.xp->xptext->text, b.label);
    EXPECT_EQ(xpindicatorShared::ScoreMultiplier, b.multiplier);
    const glm::vec4 barColour = m.xp->XpBar->color;
    EXPECT_FLOAT_EQ(barColour.x, 0.9f);
    EXPECT_NEAR(barColour.y, b.green, 1e-5f);
    EXPECT_FLOAT_EQ(barColour.z, 0.0f);
    EXPECT_FLOAT_EQ(barColour.w, 1.0f);
    EXPECT_EQ(m.xp->xptext->color, barColour);
    // The speed is the input of the whole row, so this confirms that decay did not shift it during
    // the step.
    EXPECT_FLOAT_EQ(powermoverShared::speed, b.speed);
  }
}

TEST(XpMeter, TheBandsComeFromTheTunables) {
  const std::array<Band, 4> bands{{
      {"speed 10, half: still x1", 10.0f, 0.5f, 0.0f, "x1", 1},
      {"speed 11, x2 up to 0.6", 11.0f, 0.6f, -0.2f, "x2", 2},
      {"speed 11.5, x3 to x4 are one band", 11.5f, 0.65f, -0.3f, "x4", 4},
      {"speed 12.5, x5 above 0.7", 12.5f, 0.75f, -0.5f, "x5", 5},
  }};
  for (const Band& b : bands) {
    SCOPED_TRACE(b.name);
    GameFixture f;
    game::tuning.x1UpTo = 0.5f;
    game::tuning.x2UpTo = 0.6f;
    // With the same limit as x2, no fill is left for x3: 0.6 is still x2 and 0.65 goes straight to
    // x4. Speed 10 gives 0.5, which is x1 here but x2 with the default limits.
    game::tuning.x3UpTo = 0.6f;
    game::tuning.x4UpTo = 0.7f;
    Meter m(f);
    powermoverShared::speed = b.speed;
    fixedStep(f);
    EXPECT_EQ(m.xp->xptext->text, b.label);
    EXPECT_EQ(xpindicatorShared::ScoreMultiplier, b.multiplier);
  }
}

TEST(XpMeter, MultiplierIsZeroUntilTheFirstFixedStepThenKeepsItsValue) {
  GameFixture f;
  Meter m(f);
  EXPECT_EQ(xpindicatorShared::ScoreMultiplier, 0);
  powermoverShared::speed = 12.0f;
  fixedStep(f);
  EXPECT_EQ(xpindicatorShared::ScoreMultiplier, 3);
  // An inactive meter gets no fixed steps, so the new speed cannot reach the multiplier, and the
  // shared value outlives the hidden object.
  m.bar->deactivate();
  powermoverShared::speed = 5.0f;
  f.runFrames(5);
  EXPECT_EQ(xpindicatorShared::ScoreMultiplier, 3) << "no fixed step, no new multiplier";
}

TEST(XpMeter, ShownScoreCountsOnePointPerStepTowardsScoreTimesMultiplierAndNeverDown) {
  GameFixture f;
  Meter m(f);
  controller1Shared::score = 10;
  powermoverShared::speed = 13.0f;  // x3

  std::vector<int> shown;
  for (int i = 0; i < 40; ++i) {
    fixedStep(f);
    shown.push_back(xpindicatorShared::RealScore);
  }
  // The first step still counts with the multiplier of before (0); then 1 point per step.
  std::vector<int> expected(40);
  // Step 0 aims at 10 x 0 and stays at 0; step 1 shows 1, step 30 shows 30, and the last nine
  // entries stay at the target of 10 x 3.
  for (int i = 0; i < 40; ++i) expected[static_cast<std::size_t>(i)] = std::min(i, 30);
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(m.xp->scoretext->text, "30");

  // A lower multiplier moves the target below the shown score. The score waits there and does not
  // count back.
  powermoverShared::speed = 10.0f;  // x2: 20 < 30
  for (int i = 0; i < 10; ++i) fixedStep(f);
  EXPECT_EQ(xpindicatorShared::ScoreMultiplier, 2);
  EXPECT_EQ(xpindicatorShared::RealScore, 30);

  // 16 x 2 puts the target two points above the shown 30; five steps leave room to prove that it
  // stops at 32.
  controller1Shared::score = 16;  // 32
  for (int i = 0; i < 5; ++i) fixedStep(f);
  EXPECT_EQ(xpindicatorShared::RealScore, 32);
}

TEST(XpMeter, StepCountsWithTheMultiplierInForceAtItsStart) {
  GameFixture f;
  Meter m(f);
  controller1Shared::score = 10;
  powermoverShared::speed = 13.0f;
  fixedStep(f);  // x3 from now on
  // Set between two steps to reveal the order inside one: the label is written first (25), then
  // the score counts towards 3 x 10 (26), and only then does the new multiplier of 1 take effect.
  xpindicatorShared::RealScore = 25;
  powermoverShared::speed = 5.0f;  // this step turns the multiplier to 1 ...
  fixedStep(f);
  EXPECT_EQ(xpindicatorShared::ScoreMultiplier, 1);
  EXPECT_EQ(xpindicatorShared::RealScore, 26) << "... but still counts towards 3 x 10";
  EXPECT_EQ(m.xp->scoretext->text, "25") << "the label shows the score from before the count";
  // The target is now 1 x 10, below 26, so the score stands still.
  fixedStep(f);
  EXPECT_EQ(xpindicatorShared::RealScore, 26);
}

TEST(XpMeter, HighScoreFollowsTheShownScoreWithinTheSameStep) {
  GameFixture f;
  Meter m(f);
  xpindicatorShared::highscore = 5;
  controller1Shared::score = 8;
  powermoverShared::speed = 5.0f;  // x1: counts to 8
  for (int i = 0; i < 12; ++i) {
    fixedStep(f);
    // The best score has to be updated after the count within the step; done before it, the value
    // would trail by one from the moment the score passes 5.
    EXPECT_EQ(xpindicatorShared::highscore, std::max(5, xpindicatorShared::RealScore)) << "step " << i;
  }
  EXPECT_EQ(xpindicatorShared::highscore, 8);

  xpindicatorShared::highscore = 100;
  fixedStep(f);
  EXPECT_EQ(xpindicatorShared::highscore, 100) << "a higher saved best stays";
}

// Start values for one step and whether they allow decay; `producet` is the spawn period.
struct DecayCase {
  const char* name;
  float xp;
  float producet;
  bool decays;
};

TEST(XpMeter, DecayLowersXpAndSpeedAndRaisesTheSpawnPeriodWhileAllowed) {
  // Decay needs xp strictly above 5 and a spawn period of at least 0.2. Both limits are tested
  // from either side, and if one condition fails, none of the three values may move.
  const std::array<DecayCase, 6> cases{{
      {"xp above 5", 9.0f, 1.1f, true},
      {"spawn period at exactly 0.2", 9.0f, 0.2f, true},
      {"xp just above 5", 5.001f, 1.1f, true},
      {"xp at 5", 5.0f, 1.1f, false},
      {"xp below 5", 4.0f, 1.1f, false},
      {"spawn period below 0.2", 9.0f, 0.19f, false},
  }};
  for (const DecayCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture f;
    Meter m(f);
    controller1Shared::xp = c.xp;
    powermoverShared::speed = 9.0f;
    randomspawnShared::producet = c.producet;
    fixedStep(f);
    if (c.decays) {
      // Exact equality works because the expected value comes from the same single float operation
      // as the step's own.
      EXPECT_EQ(controller1Shared::xp, c.xp - 0.012f);
      EXPECT_EQ(powermoverShared::speed, 9.0f - 0.012f);
      EXPECT_EQ(randomspawnShared::producet, c.producet + 0.000816f);
    } else {
      EXPECT_EQ(controller1Shared::xp, c.xp);
      EXPECT_EQ(powermoverShared::speed, 9.0f);
      EXPECT_EQ(randomspawnShared::producet, c.producet);
    }
  }
}

TEST(XpMeter, DecayRunsDownToFiveAndStops) {
  GameFixture f;
  Meter m(f);
  controller1Shared::xp = 5.05f;
  powermoverShared::speed = 5.05f;
  // From 5.05 the fourth step leaves about 5.002, still above 5, and the fifth about 4.990, where
  // decay ends. Ten steps therefore include several that must change nothing.
  for (int i = 0; i < 10; ++i) fixedStep(f);
  EXPECT_LE(controller1Shared::xp, 5.0f);
  EXPECT_GT(controller1Shared::xp, 5.0f - 0.012f) << "the step that crosses 5 is the last";
  const float stopped = controller1Shared::xp;
  fixedStep(f);
  EXPECT_EQ(controller1Shared::xp, stopped);
}

TEST(XpMeter, HoldingThePointerOnTheMeterPausesTheDecay) {
  GameFixture f;
  Meter m(f);
  controller1Shared::xp = 12.0f;
  powermoverShared::speed = 12.0f;
  fixedStep(f);
  f.press(*m.bar);
  ASSERT_TRUE(m.xp->mouseDown);
  // The values are read after the press, so that only the thirty held steps are compared;
  // `released` is read after the release for the same reason.
  const float xp = controller1Shared::xp;
  const float speed = powermoverShared::speed;
  const float producet = randomspawnShared::producet;
  for (int i = 0; i < 30; ++i) fixedStep(f);
  EXPECT_EQ(controller1Shared::xp, xp);
  EXPECT_EQ(powermoverShared::speed, speed);
  EXPECT_EQ(randomspawnShared::producet, producet);

  f.release(*m.bar);
  EXPECT_FALSE(m.xp->mouseDown);
  const float released = controller1Shared::xp;
  fixedStep(f);
  EXPECT_EQ(controller1Shared::xp, released - 0.012f);
}

TEST(XpMeter, AHoldCutShortByHidingTheMeterDoesNotPauseTheDecayForGood) {
  GameFixture f;
  Meter m(f);
  controller1Shared::xp = 12.0f;
  f.press(*m.bar);
  ASSERT_TRUE(m.xp->mouseDown);
  // The meter is hidden before the release comes. If `mouseDown` stayed set through that, decay
  // would still be paused once the meter is shown again.
  m.bar->deactivate();
  f.release(*m.bar);
  m.bar->activate();
  const float xp = controller1Shared::xp;
  fixedStep(f);
  EXPECT_EQ(controller1Shared::xp, xp - 0.012f);
}

TEST(XpMeter, ComplimentTextFollowsEachDraw) {
  GameFixture f;
  Meter m(f);
  const std::array<std::string, 5> texts{"EXCELLENT !", "BULL'S EYE !", "NAILED IT !", "COOOL !", "NICE SHOT !"};
  // Same seed and same range give the same sequence, as long as each `complementText()` call makes
  // exactly one draw. A second draw anywhere in the fixture's engine would put the two out of
  // step.
  sf::Random mirror(1);  // the fixture's engine seed; nothing else draws here
  std::array<int, 5> seen{};
  for (int i = 0; i < 200; ++i) {
    m.xp->complementText();
    // The upper bound is exclusive, so draws run from 1 to 5 and `draw - 1` indexes the five
    // texts.
    const int draw = mirror.range(1, 6);
    ASSERT_GE(draw, 1);
    ASSERT_LE(draw, 5);
    EXPECT_EQ(m.xp->complement->text, texts[static_cast<std::size_t>(draw - 1)]) << "call " << i;
    ++seen[static_cast<std::size_t>(draw - 1)];
  }
  for (int n : seen) EXPECT_GT(n, 0) << "every compliment comes up";
  const auto& played = m.xp->comp->playedStates();
  EXPECT_EQ(played.size(), 200u);
  EXPECT_TRUE(std::all_of(played.begin(), played.end(), [](const std::string& s) { return s == "companim"; }));
}

TEST(Scoring, LabelsShowTheShownScoreAndTheHighScore) {
  GameFixture f;
  auto& s = f.add("scoring").with<game::scoring>();
  s.score = &f.add("score").with<sf::Label>();
  s.highscore = &f.add("highscore").with<sf::Label>();
  // The scores are written directly to shared state: `scoring` only displays them and needs no
  // meter in the scene.
  xpindicatorShared::RealScore = 42;
  xpindicatorShared::highscore = 1234567;
  f.frame();
  EXPECT_EQ(s.score->text, "42");
  EXPECT_EQ(s.highscore->text, "high 1234567");
  // A second value shows that the label is refreshed on later frames too, not filled once at
  // start-up.
  xpindicatorShared::RealScore = 43;
  f.frame();
  EXPECT_EQ(s.score->text, "43");
}

}  // namespace
