/*
 * Tries out the game fixture itself: taps and frames reach components, and a file-backed store
 * keeps its data when the app restarts.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "support/GameFixture.h"

namespace {

using sftest::GameFixture;

struct Counter : sf::Component {
  int steps = 0;
  void frameStep() override { ++steps; }
};

TEST(GameFixture, TapsReachAButtonAndFramesStepComponents) {
  GameFixture f;
  int clicks = 0;
  auto button = f.add("play").ui({540.0f, 960.0f});
  button.with<sf::Button>([&] { ++clicks; });
  auto& counter = f.add("counter").with<Counter>();
  f.tap(button);
  f.runFrames(3);
  EXPECT_EQ(clicks, 1);
  // The tap runs one frame of its own, so the count is 1 + 3.
  EXPECT_EQ(counter.steps, 4);
}

TEST(GameFixture, AFileStoreOutlivesAnAppRestart) {
  GameFixture f(GameFixture::Store::File);
  ASSERT_TRUE(f.store().save("level", std::int32_t{4}));
  game::GameManagerShared::level = 9;
  f.restartApp();
  // The restart resets shared state, so the 9 is gone, while the saved 4 is read back instead of
  // the default 1.
  EXPECT_EQ(game::GameManagerShared::level, 0);
  EXPECT_EQ(f.store().load("level", std::int32_t{1}), 4);
}

}  // namespace
