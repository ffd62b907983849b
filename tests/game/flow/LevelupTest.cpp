/*
 * Times the steps of the level-complete sequence and checks which unlock item a scene shows when
 * it starts. Level, `spacialvar` and unlock stage go into shared state before the scene starts,
 * because its start-up picks the item from them. The sequence is then started by a direct call or,
 * through `BarWatch`, by a full level bar. `firstTimes` steps the frames and notes when each step
 * first shows, and the tests compare these times with the expected delays.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FlowScene.h"
#include "content/UiNames.h"
#include "engine/media/Animator.h"
#include "engine/ui/Slider.h"
#include "game/state/SharedState.h"

namespace {

using flowtest::LevelScene;
using sftest::GameFixture;
using Lines = std::vector<std::string>;
using States = std::vector<std::string>;

// Used as the tolerance for times: a step is only seen at the end of a frame, so its time can be
// off by up to one.
constexpr double kFrame = GameFixture::kDt;

// Equal `level` and `spacialvar` make the special level: (4, 5, 3) is a normal level at stage 3,
// (3, 3, 3) a special one at the same stage.
void setLevel(int level, int spacialvar, int stage) {
  game::GameManagerShared::level = level;
  game::GameManagerShared::spacialvar = spacialvar;
  game::creater2Shared::difficulty = stage;
}

/// Steps frames for up to `limit` seconds and records, for each watched condition, the
/// seconds after which it first held (-1 if never).
std::vector<double> firstTimes(GameFixture& f, const std::vector<std::function<bool()>>& conditions, double limit) {
  // -1 doubles as the mark for "not yet seen", so a condition that never holds fails a later
  // comparison with a positive time.
  std::vector<double> at(conditions.size(), -1.0);
  double t = 0.0;
  for (int i = 0; t < limit; ++i) {
    f.frame();
    // Computed from the frame number instead of summed up, so rounding errors do not build up over
    // hundreds of frames.
    t = (i + 1) * kFrame;
    for (std::size_t c = 0; c < conditions.size(); ++c) {
      // Only the first time counts; later changes are ignored. A condition that held before the
      // call gets the time of one frame, not 0.
      if (at[c] < 0.0 && conditions[c]()) at[c] = t;
    }
  }
  return at;
}

TEST(LevelupSequence, NormalLevelRunsItsStepsAtTwoAndTwoPointEightAndSixPointEightSeconds) {
  GameFixture f;
  setLevel(4, 5, 3);
  LevelScene s(f);
  // Runs the start-up without using any time. The start-up logs the unlock item, so the log is
  // cleared after it and then holds the sequence's lines alone.
  f.frame(0.0f);
  f.clearLog();

  s.lv->levelupgunanim();
  EXPECT_FALSE(s.lv->randomspawner->isActive()) << "spawning stops at once";
  EXPECT_TRUE(s.lv->barrel1->playedStates().empty());

  const auto at = firstTimes(f,
                             {[&] { return !s.lv->barrel1->playedStates().empty(); },
                              [&] { return s.lv->juicebox->isActive(); },
                              [&] { return s.lv->levelupcanvas->isActive(); }},
                             8.0);
  // The gaps are 2 s to the barrels, 0.8 s more to the box and 4 s more to the win panel.
  EXPECT_NEAR(at[0], 2.0, kFrame);
  EXPECT_NEAR(at[1], 2.8, kFrame);
  EXPECT_NEAR(at[2], 6.8, kFrame);

  EXPECT_EQ(s.lv->barrel1->playedStates(), States{"barrel out"});
  EXPECT_EQ(s.lv->barrel2->playedStates(), States{"barrel out"});
  EXPECT_EQ(s.lv->nerf1->playedStates(), States{"levelupgun"});
  EXPECT_EQ(s.lv->nerf2->playedStates(), States{"levelupgun2"});
  EXPECT_FALSE(s.lv->gameplaycanvas->isActive());
  EXPECT_FALSE(s.lv->spacailup->isActive());
  EXPECT_FLOAT_EQ(game::unlockbarShared::fillvalue, 0.2f) << "one unlock step";
  EXPECT_EQ(f.logLines(), Lines{"calling fill grapesfruit"});
}

TEST(LevelupSequence, TheBarrelsGunsUnlockStepAndHiddenPanelComeInOneFrame) {
  GameFixture f;
  setLevel(4, 5, 3);
  LevelScene s(f);
  f.frame(0.0f);

  s.lv->levelupgunanim();
  // The loop ends with the first frame in which the barrels play. Its checks show that nothing
  // came earlier, and those after it that the rest came in that same frame.
  while (s.lv->barrel1->playedStates().empty()) {
    EXPECT_TRUE(s.lv->gameplaycanvas->isActive());
    EXPECT_EQ(game::unlockbarShared::fillvalue, 0.0f);
    f.frame();
  }
  EXPECT_FALSE(s.lv->gameplaycanvas->isActive());
  EXPECT_FLOAT_EQ(game::unlockbarShared::fillvalue, 0.2f);
  EXPECT_FALSE(s.lv->nerf2->playedStates().empty());
  // The box follows 0.8 s later, so it must still be hidden.
  EXPECT_FALSE(s.lv->juicebox->isActive());
}

// Stands in for the level flow's watch of the level bar: 8 s after the bar is full it starts
// the sequence.
struct BarWatch : sf::Component {
  // `bar` and `lv` are used without a null check, so both must be set before the first frame step.
  sf::Slider* bar = nullptr;
  game::levelup* lv = nullptr;
  // The bar stays full frame after frame; without this flag each of them would schedule another
  // call.
  bool called = false;
  void frameStep() override {
    if (bar->value() == bar->maxValue() && !called) {
      callAfter("levelup", 8.0f, [this] { lv->levelupgunanim(); });
      called = true;
    }
  }
};

TEST(LevelupSequence, FromAFullBarTheStepsComeAtEightTenTenPointEightAndFourteenPointEightSeconds) {
  GameFixture f;
  setLevel(2, 3, 3);
  LevelScene s(f);
  // The HUD's level bar, which the panels' juice bar fills towards the hits.
  const std::string levelBar = std::string(content::ui::kGameplayCanvas) + "/" + content::ui::kLevelBar;
  sf::Slider& bar = flowtest::need(flowtest::need(f.scene().findByPath(levelBar)).get<sf::Slider>());
  // With as many hits as the bar's maximum, the juice bar fills it at 5 a second, so the test sees
  // a real climb to full.
  game::controller1Shared::juicebar = bar.maxValue();
  // Adding the watch inside `build` lets both pointers be set before it takes its first step.
  f.build([&] {
    auto& watch = f.add("watch").with<BarWatch>();
    watch.bar = &bar;
    watch.lv = s.lv;
  });

  // The limit covers the climb, maximum / 5 seconds (4 s for a maximum of 20), plus 16 s for the
  // last step at 14.8 s.
  const auto at = firstTimes(
      f,
      {[&] { return bar.value() == bar.maxValue(); }, [&] { return !s.lv->randomspawner->isActive(); },
       // spawning also plays the barrels ("barrelin") until it stops
       [&] {
         return std::count(s.lv->barrel1->playedStates().begin(), s.lv->barrel1->playedStates().end(), "barrel out") >
                0;
       },
       [&] { return s.lv->juicebox->isActive(); }, [&] { return s.lv->levelupcanvas->isActive(); }},
      16.0 + static_cast<double>(bar.maxValue()) / 5.0);
  // If the bar never filled, this would be -1 and the differences below would mean nothing.
  ASSERT_GT(at[0], 0.0);
  EXPECT_NEAR(at[1] - at[0], 8.0, kFrame);
  EXPECT_NEAR(at[2] - at[0], 10.0, kFrame);
  EXPECT_NEAR(at[3] - at[0], 10.8, kFrame);
  EXPECT_NEAR(at[4] - at[0], 14.8, kFrame);
}

TEST(LevelupSequence, SpecialLevelShowsTheSpecialBoxAndTakesNoUnlockStep) {
  GameFixture f;
  setLevel(3, 3, 3);
  // Starting at 0.4 exposes both a wrong unlock step (0.6) and a wrong reset (0).
  game::unlockbarShared::fillvalue = 0.4f;
  LevelScene s(f);
  f.frame(0.0f);
  f.clearLog();

  s.lv->levelupgunanim();
  const auto at = firstTimes(f,
                             {[&] { return !s.lv->barrel1->playedStates().empty(); },
                              [&] { return s.lv->spacailup->isActive(); },
                              [&] { return s.lv->levelupcanvas->isActive(); }},
                             8.0);
  EXPECT_NEAR(at[0], 2.0, kFrame);
  EXPECT_NEAR(at[1], 2.8, kFrame);
  EXPECT_NEAR(at[2], 6.8, kFrame);
  EXPECT_FALSE(s.lv->juicebox->isActive());
  EXPECT_FALSE(s.lv->gameplaycanvas->isActive());
  EXPECT_EQ(s.lv->nerf1->playedStates(), States{"levelupgun"});
  EXPECT_EQ(game::unlockbarShared::fillvalue, 0.4f);
  EXPECT_EQ(game::creater2Shared::difficulty, 3);
  EXPECT_TRUE(f.logLines().empty());
}

TEST(LevelupNewopen, ShowsTheItemOfTheCurrentStage) {
  struct Case {
    int stage;
    const char* shown;  // nullptr: none
    Lines log;
  };
  // Stages 3 to 5 log the fill value before the item, stages 2 and 6 the item alone. Stages
  // outside 2 to 6 show and log nothing.
  const Case cases[] = {
      {2, "orange", {"orange is active"}},
      {3, "grapes", {"0.4", "grapes is active"}},
      {4, "pineapple", {"0.4", "pineapple is active"}},
      {5, "guava", {"0.4", "guava is active"}},
      {6, "papaya", {"papaya is active"}},
      {7, nullptr, {}},
      {0, nullptr, {}},
      {99, nullptr, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("stage " + std::to_string(c.stage));
    GameFixture f;
    setLevel(4, 5, c.stage);
    game::unlockbarShared::fillvalue = 0.4f;
    LevelScene s(f);
    // Cleared before the first frame, unlike in the sequence tests, because here the start-up's
    // own lines are checked.
    f.clearLog();
    f.frame(0.0f);
    const sf::SceneObject* items[] = {s.lv->orange, s.lv->grapes, s.lv->pineapple, s.lv->guava, s.lv->papaya};
    for (const auto* item : items) {
      // The null test must come first: for stages without an item there is no name to compare.
      const bool expected = c.shown && item->name() == c.shown;
      EXPECT_EQ(item->isActive(), expected) << item->name();
    }
    EXPECT_EQ(f.logLines(), c.log);
    EXPECT_TRUE(s.lv->spacialimage->isActive());
    EXPECT_TRUE(s.lv->scoring->isActive());
  }
}

TEST(LevelupNewopen, SpecialLevelHidesTheSpecialImageAndScoringFromLevelThreeOn) {
  struct Case {
    int level;
    bool hidden;
  };
  // In each case the level equals `spacialvar`. Level 0 keeps the image and scoring visible all
  // the same, so being equal is not enough to hide them.
  for (const Case c : {Case{3, true}, Case{7, true}, Case{0, false}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    GameFixture f;
    setLevel(c.level, c.level, 2);
    LevelScene s(f);
    f.clearLog();
    f.frame(0.0f);
    EXPECT_EQ(s.lv->spacialimage->isActive(), !c.hidden);
    EXPECT_EQ(s.lv->scoring->isActive(), !c.hidden);
    EXPECT_FALSE(s.lv->orange->isActive()) << "no unlock item on the special level";
    EXPECT_TRUE(f.logLines().empty());
  }
}

TEST(LevelupNewopen, AfterTheFirstCompletedLevelTheNextSceneShowsGrapes) {
  GameFixture f;
  setLevel(1, 3, 2);
  // Registered by name so that the same scene can be loaded twice, with the shared values carried
  // from one load to the next.
  f.defineScene("level", LevelScene::build);
  f.load("level");
  LevelScene s = LevelScene::attach(f.scene());
  EXPECT_TRUE(s.lv->orange->isActive());
  EXPECT_FALSE(s.lv->grapes->isActive());
  game::creater2Shared::difficulty = 3;  // as the claim step does after a normal level
  f.load("level");
  // The second load built new objects, so the pointers must be fetched again before they are used.
  s = LevelScene::attach(f.scene());
  EXPECT_FALSE(s.lv->orange->isActive());
  EXPECT_TRUE(s.lv->grapes->isActive());
}

}  // namespace
