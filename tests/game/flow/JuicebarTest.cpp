/*
 * Checks how the shown fill of the level bar follows the hit count in shared state, and what the
 * level label and the juice icon do meanwhile. Tests that need particular hits or levels set them
 * before building `JuiceScene`, then step frames. The fill moves with game time, so the expected
 * values follow from the number of frames.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FlowScene.h"
#include "content/MainScene.h"
#include "content/UiNames.h"
#include "engine/media/Animator.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/flow/juicebar.h"
#include "game/state/SharedState.h"

namespace {

using sftest::GameFixture;

/// The main scene's panels, the HUD shown: its juice bar fills the level bar (with that maximum,
/// as the level flow sets it) from `startValue` and pops the juice icon.
struct JuiceScene {
  game::juicebar* jb = nullptr;

  JuiceScene(GameFixture& f, float maxValue, float startValue) {
    const std::string fill = std::string(content::ui::kGameplayCanvas) + "/level fill";
    f.build([&] {
      content::buildMainSceneParts(f.scene(), {.field = false, .guns = false, .flow = false, .celebrations = false});
      flowtest::need(f.scene().findByPath(content::ui::kMenuCanvas)).deactivate();
      flowtest::need(f.scene().findByPath(content::ui::kGameplayCanvas)).activate();
      jb = &flowtest::need(flowtest::need(f.scene().findByPath(fill)).get<game::juicebar>());
      // Start value and maximum are set while the scene is still being built, so the first frame
      // already works with them.
      jb->value = startValue;
      jb->juiceslider->setMaxValue(maxValue);
    });
  }
  // Counts every state played on the icon, whatever its name; the test that uses the count for a
  // full bar checks the name separately.
  [[nodiscard]] std::size_t pops() const { return jb->juice->playedStates().size(); }
};

TEST(Juicebar, LabelShowsTheLevelOrRainingMoneyOnTheSpecialLevel) {
  struct Case {
    int level;
    int spacialvar;
    const char* text;
  };
  // The special text depends only on the level being equal to `spacialvar`: 3 and 3 give it, 7 and
  // 5 do not.
  const Case cases[] = {
      {1, 3, "level 1"},       {7, 5, "level 7"},       {12, 13, "level 12"},
      {3, 3, "Raining Money"}, {0, 0, "Raining Money"},  // before the save load both are 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    GameFixture f;
    game::GameManagerShared::level = c.level;
    game::GameManagerShared::spacialvar = c.spacialvar;
    JuiceScene s(f, 20.0f, 0.0f);
    // A frame of no length runs the start-up that writes the label without moving the fill.
    f.frame(0.0f);
    EXPECT_EQ(s.jb->leveltext->text, c.text);
  }
}

TEST(Juicebar, ClimbsAtFiveHitsASecondTowardsTheHitsAndStops) {
  GameFixture f;
  game::controller1Shared::juicebar = 3.0f;
  JuiceScene s(f, 20.0f, 0.0f);
  // 30 frames are half a second, so at 5 hits a second the fill reaches 2.5, still below the 3
  // hits.
  f.runFrames(30);
  EXPECT_NEAR(s.jb->value, 2.5f, 1e-4f);
  EXPECT_EQ(s.jb->juiceslider->value(), s.jb->value);
  // 90 frames in all would bring the fill to 7.5 if it did not stop at the hits.
  f.runFrames(60);
  EXPECT_GE(s.jb->value, 3.0f);
  EXPECT_LT(s.jb->value, 3.0f + 5.0f * GameFixture::kDt) << "at most one frame's climb past the hits";
  EXPECT_EQ(s.pops(), 0U);

  const float held = s.jb->value;
  game::controller1Shared::juicebar = 0.0f;
  f.runFrames(10);
  EXPECT_EQ(s.jb->value, held) << "the shown fill never falls";
}

TEST(Juicebar, StartsFromItsSceneValue) {
  GameFixture f;
  JuiceScene s(f, 20.0f, 6.0f);
  f.frame();
  EXPECT_EQ(s.jb->juiceslider->value(), 6.0f);
}

TEST(Juicebar, AsksForPopInEveryFrameWhileFullAndNeverBefore) {
  GameFixture f;
  game::controller1Shared::juicebar = 2.0f;
  JuiceScene s(f, 2.0f, 0.0f);
  int fullFrames = 0;
  // Filling to 2 at 5 a second takes 0.4 s, about 24 of the 60 frames. That leaves some 36 full
  // ones, hence the bounds of 30 and 60 below.
  for (int i = 0; i < 60; ++i) {
    f.frame();
    if (s.jb->juiceslider->value() == 2.0f) ++fullFrames;
    // Comparing in every frame catches both a pop before the bar is full and a full frame without
    // one; a total at the end could hide one behind the other.
    ASSERT_EQ(s.pops(), static_cast<std::size_t>(fullFrames)) << "frame " << i;
  }
  EXPECT_GT(fullFrames, 30);
  EXPECT_LT(fullFrames, 60);
  EXPECT_EQ(s.jb->juice->playedStates().front(), "pop");
  EXPECT_EQ(s.jb->juice->currentState(), "pop");
}

}  // namespace
