/*
 * Drives the level-end unlock step of `unlockbar` in a started level scene and checks the stage,
 * the stored fills, the log and the display. `Unlocks` sets the shared stage, starts the scene and
 * shows the win panel; each `step()` then runs one unlock step and one frame and returns the log
 * lines of both. The stage and the fills are static shared state, so tests set and read them there
 * directly. The display test takes no step: it writes the fills and checks what a single frame
 * shows.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FlowScene.h"
#include "engine/core/TextFormat.h"
#include "engine/ui/FillImage.h"
#include "engine/ui/Label.h"
#include "game/state/SharedState.h"

namespace {

using flowtest::LevelScene;
using flowtest::UnlockBars;
using sftest::GameFixture;
using Lines = std::vector<std::string>;
using game::creater2Shared;
using game::unlockbarShared;

/// A normal level at `stage`, started.
struct Unlocks {
  // Must stay declared before `s`: members are initialised in declaration order, and the
  // initialiser of `s` already uses `f`.
  GameFixture f;
  LevelScene s{prepare(f)};
  explicit Unlocks(int stage) {
    // The stage has to be set before the first frame, because start-up reads it to decide which
    // stage item is shown.
    creater2Shared::difficulty = stage;
    f.frame(0.0f);
    s.lv->levelupcanvas->activate();  // the bars show (and follow the fills) on the win panel
    f.clearLog();
  }
  /// One completed level's unlock step, then a frame so the display follows.
  Lines step() {
    f.clearLog();
    s.lv->unlockfillbar();
    // The unlock step changes only the stored fill; counter text and bar image catch up in this
    // frame, so checks on the display need it.
    f.frame();
    return f.logLines();
  }

 private:
  // Called from the initialiser of `s`, so the level values are in place after the fixture exists
  // but before `LevelScene` is built.
  static GameFixture& prepare(GameFixture& fx) {
    game::GameManagerShared::level = 4;
    game::GameManagerShared::spacialvar = 5;
    return fx;
  }
};

TEST(Unlockbar, GrapesBarFillsInFiveStepsOfAFifthThenTheStageIsFour) {
  Unlocks u(3);
  const char* counters[] = {"(1/5)", "(2/5)", "(3/5)", "(4/5)", "(5/5)"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(u.step(), Lines{"calling fill grapesfruit"});
    EXPECT_EQ(u.s.bar->counter->text, counters[i]);
    // The stored fill is a running float sum, so it is compared with a small tolerance and not bit
    // for bit.
    EXPECT_FLOAT_EQ(u.s.bar->fill->fillAmount(), 0.2f * static_cast<float>(i + 1));
    EXPECT_EQ(creater2Shared::difficulty, 3);
  }
  // The stage is read again: the pineapple test passes in the same call, but its gate is off.
  EXPECT_EQ(u.step(), (Lines{"calling fill grapesfruit", "calling fill  pines apple fruit"}));
  EXPECT_EQ(u.s.bar->counter->text, counters[4]);
  EXPECT_GE(unlockbarShared::fillvalue, 1.0f);
  EXPECT_EQ(creater2Shared::difficulty, 4);
  // The "calling fill" line is logged as soon as the stage matches; the fill itself moves only
  // when the stage's item is active, and at stage 3 the pineapple is not.
  EXPECT_EQ(unlockbarShared::fillvaluepine, 0.0f);
}

TEST(Unlockbar, TheStepsComeFromTheTunables) {
  Unlocks u(3);
  // The tunable sets both the step and the total on the counter: 1 / 0.5 gives two steps, hence
  // "(1/2)". It is changed after start-up, so the value must be read when it is used.
  game::tuning.grapesStep = 0.5f;
  u.step();
  EXPECT_EQ(u.s.bar->counter->text, "(1/2)");
  EXPECT_EQ(creater2Shared::difficulty, 3);
  u.step();
  EXPECT_EQ(u.s.bar->counter->text, "(2/2)");
  EXPECT_EQ(creater2Shared::difficulty, 4);
  // The full grapes bar has moved the stage to 4, so the next step belongs to the pineapple bar: 1
  // / 0.25 makes four steps.
  game::tuning.fruitStep = 0.25f;
  u.s.bar->pineapple->activate();
  u.step();
  EXPECT_EQ(u.s.bar->counterpine->text, "(1/4)");
  EXPECT_FLOAT_EQ(unlockbarShared::fillvaluepine, 0.25f);
}

TEST(Unlockbar, AFullGrapesBarLetsAnActivePineappleBarStepInTheSameCall) {
  Unlocks u(3);
  // One step short of full: 0.8 + 0.2 reaches 1, the stage becomes 4, and the pineapple test
  // further on in the same call sees the new stage and adds its own 0.1.
  unlockbarShared::fillvalue = 0.8f;
  u.s.bar->pineapple->activate();
  EXPECT_EQ(u.step(), (Lines{"calling fill grapesfruit", "add 1 to counter", "calling fill  pines apple fruit"}));
  EXPECT_EQ(creater2Shared::difficulty, 4);
  EXPECT_EQ(unlockbarShared::fillvaluepine, 0.1f);
  EXPECT_EQ(u.s.bar->counterpine->text, "(1/10)");
}

TEST(Unlockbar, TenthBarsFillInTenFloatStepsAndRaiseTheStage) {
  struct Case {
    int stage;
    float* fill;
    // Pointers to members let one loop body check three bars whose gates and counters are separate
    // fields of `unlockbar`.
    sf::SceneObject* game::unlockbar::*gate;
    sf::Label* game::unlockbar::*counter;
    const char* callLine;
    // Only the call line is expected here, without "add 1 to counter", because the next stage's
    // gate is still inactive. Papaya has none, since no bar follows stage 6.
    Lines nextStageLines;  // the next stage's test passes in the same call
  };
  const Case cases[] = {
      {4,
       &unlockbarShared::fillvaluepine,
       &game::unlockbar::pineapple,
       &game::unlockbar::counterpine,
       "calling fill  pines apple fruit",
       {"calling fill  guava fruit"}},
      {5,
       &unlockbarShared::fillvalueguava,
       &game::unlockbar::guava,
       &game::unlockbar::counterguava,
       "calling fill  guava fruit",
       {"calling fill  papaya fruit"}},
      {6,
       &unlockbarShared::fillvaluepapaya,
       &game::unlockbar::papaya,
       &game::unlockbar::counterpapaya,
       "calling fill  papaya fruit",
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.callLine);
    Unlocks u(c.stage);
    (u.s.bar->*c.gate)->activate();
    const sf::Label* counter = u.s.bar->*c.counter;
    for (int i = 1; i <= 9; ++i) {
      EXPECT_EQ(u.step(), (Lines{"add 1 to counter", c.callLine})) << i;
      EXPECT_EQ(counter->text, "(" + std::to_string(i) + "/10)") << i;
      EXPECT_EQ(creater2Shared::difficulty, c.stage) << i;
      // Eight additions of 0.1f give 0.80000007f, not 0.8f. The counter must still read "(8/10)",
      // which is why it rounds to whole steps.
      if (i == 8) {
        EXPECT_EQ(*c.fill, 0.80000007f) << "the stored fill is the float sum";
      }
    }
    Lines last{"add 1 to counter", c.callLine};
    last.insert(last.end(), c.nextStageLines.begin(), c.nextStageLines.end());
    EXPECT_EQ(u.step(), last);
    EXPECT_GT(*c.fill, 1.0f) << "ten float additions of 0.1 end a little above 1";
    EXPECT_EQ(counter->text, "(10/10)");
    EXPECT_EQ(creater2Shared::difficulty, c.stage + 1);
  }
}

TEST(Unlockbar, AnInactiveGateTakesNoStep) {
  Unlocks u(4);
  ASSERT_TRUE(u.s.bar->pineapple->isActive()) << "the stage's item shows at start-up";
  u.s.bar->pineapple->deactivate();
  // A part-filled bar shows that the fill is left alone, neither raised nor reset, while the call
  // line is still logged.
  unlockbarShared::fillvaluepine = 0.3f;
  EXPECT_EQ(u.step(), Lines{"calling fill  pines apple fruit"});
  EXPECT_EQ(unlockbarShared::fillvaluepine, 0.3f);
  EXPECT_EQ(creater2Shared::difficulty, 4);
}

// The full test comes before any step: a bar that starts at 1 logs no "add 1 to counter" and keeps
// its fill, yet the stage still goes up by one.
TEST(Unlockbar, ABarAlreadyFullAtItsStageSetsTheNextStageWithoutAStep) {
  struct Case {
    int stage;
    float* fill;
    Lines log;
  };
  const Case cases[] = {
      {3, &unlockbarShared::fillvalue, {"calling fill grapesfruit", "calling fill  pines apple fruit"}},
      {4, &unlockbarShared::fillvaluepine, {"calling fill  pines apple fruit", "calling fill  guava fruit"}},
      {5, &unlockbarShared::fillvalueguava, {"calling fill  guava fruit", "calling fill  papaya fruit"}},
      {6, &unlockbarShared::fillvaluepapaya, {"calling fill  papaya fruit"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stage);
    Unlocks u(c.stage);
    *c.fill = 1.0f;
    EXPECT_EQ(u.step(), c.log);
    EXPECT_EQ(*c.fill, 1.0f);
    EXPECT_EQ(creater2Shared::difficulty, c.stage + 1);
  }
}

TEST(Unlockbar, StagesTwoAndSevenAndDamagedStagesTakeNoStep) {
  for (const int stage : {2, 7, 0, -3, 12}) {
    SCOPED_TRACE(stage);
    Unlocks u(stage);
    // With the gate open, only the stage test can hold the pineapple step back, so the empty log
    // proves that the stage itself is refused.
    u.s.bar->pineapple->activate();
    EXPECT_TRUE(u.step().empty());
    EXPECT_EQ(creater2Shared::difficulty, stage);
    EXPECT_EQ(unlockbarShared::fillvalue, 0.0f);
    EXPECT_EQ(unlockbarShared::fillvaluepine, 0.0f);
  }
}

TEST(UnlockbarDisplay, CountersShowWholeStepsAndBarsShowTheFill) {
  ASSERT_EQ(sf::formatFloat(0.80000007f * 10.0f), "8.000001") << "the case the rounding is for";
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    float fill;
    const char* grapes;
    const char* tenths;
    float shown;
  };
  // Fill times 5 or 10, rounded, gives the counters: 0.7 is 3.5 grapes steps, shown as 4, and 7
  // tenths. Values outside 0 to 1 are clamped for counter and bar alike, and NaN counts as 0.
  const Case cases[] = {
      {0.0f, "(0/5)", "(0/10)", 0.0f},
      {0.6f, "(3/5)", "(6/10)", 0.6f},
      {0.7f, "(4/5)", "(7/10)", 0.7f},  // 3.5 grapes steps round half away from zero
      {0.80000007f, "(4/5)", "(8/10)", 0.80000007f},
      {0.9000001f, "(5/5)", "(9/10)", 0.9000001f},
      {1.0000001f, "(5/5)", "(10/10)", 1.0f},
      {-0.01f, "(0/5)", "(0/10)", 0.0f},
      {kNaN, "(0/5)", "(0/10)", 0.0f},
      {kInf, "(5/5)", "(10/10)", 1.0f},
      {-kInf, "(0/5)", "(0/10)", 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fill);
    GameFixture f;
    UnlockBars bars(f);
    // All four bars get the same fill, so one frame covers the five-step counter and the three
    // ten-step counters.
    unlockbarShared::fillvalue = c.fill;
    unlockbarShared::fillvaluepine = c.fill;
    unlockbarShared::fillvalueguava = c.fill;
    unlockbarShared::fillvaluepapaya = c.fill;
    f.frame();
    EXPECT_EQ(bars.bar->counter->text, c.grapes);
    EXPECT_EQ(bars.bar->counterpine->text, c.tenths);
    EXPECT_EQ(bars.bar->counterguava->text, c.tenths);
    EXPECT_EQ(bars.bar->counterpapaya->text, c.tenths);
    for (const auto* image : {bars.bar->fill, bars.bar->fillpine, bars.bar->fillguava, bars.bar->fillpapaya}) {
      EXPECT_EQ(image->fillAmount(), c.shown) << image->object().name();
    }
  }
}

TEST(Unlockbar, ANaNFillIsNeverFullAndNeverSteps) {
  Unlocks u(4);
  u.s.bar->pineapple->activate();
  unlockbarShared::fillvaluepine = std::numeric_limits<float>::quiet_NaN();
  // Every ordered comparison with NaN is false, so the bar is neither full nor allowed to step.
  // Twelve calls are more than the ten that would fill a normal bar.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(u.step(), Lines{"calling fill  pines apple fruit"});
  // NaN is unequal even to itself, so an equality check could not confirm that the value survived.
  EXPECT_TRUE(std::isnan(unlockbarShared::fillvaluepine));
  EXPECT_EQ(creater2Shared::difficulty, 4);
  EXPECT_EQ(u.s.bar->counterpine->text, "(0/10)");
  EXPECT_EQ(u.s.bar->fillpine->fillAmount(), 0.0f);
}

}  // namespace
