/*
 * Checks how scenes are registered by name, requested and switched, using the engine directly
 * instead of the test fixture. A load is only noted when requested and is carried out by the next
 * frame, so the tests look at the state on both sides of that frame. The game's own scenes and a
 * quit request are covered as well.
 */
#include <gtest/gtest.h>

#include "content/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

TEST(SceneManager, ALoadTakesEffectAtTheStartOfTheNextFrameAndUnknownNamesAreLogged) {
  sf::Engine engine;
  engine.log().setEcho(false);
  sf::LogCapture log(engine.log());
  int builds = 0;
  engine.scenes().registerScene("main_scene", [&](sf::Scene& s) {
    ++builds;
    s.create("root");
  });
  engine.scenes().load("main_scene");
  // Nothing is built by the request itself, so there is no current scene until a frame has run.
  EXPECT_EQ(engine.scenes().current(), nullptr);
  engine.frame(0.01f);
  ASSERT_NE(engine.scenes().current(), nullptr);
  EXPECT_EQ(engine.scene().name(), "main_scene");
  EXPECT_NE(engine.scene().find("root"), nullptr);

  engine.scenes().load("nowhere");
  EXPECT_TRUE(log.contains("unknown scene: nowhere"));
  engine.frame(0.01f);
  EXPECT_EQ(builds, 1) << "an unknown name leaves the scene alone";

  engine.scenes().load("main_scene");  // a reload by its own name builds it afresh
  engine.frame(0.01f);
  EXPECT_EQ(builds, 2);
}

TEST(SceneManager, TheAppMovesFromTheLoadingSceneToMainSceneAfterTwoSecondsOfGameTime) {
  sf::Engine engine;
  engine.log().setEcho(false);
  sf::LogCapture log(engine.log());
  content::registerScenes(engine);
  engine.scenes().load(content::kLoadingScene);
  // The total game time is 1.9 seconds here and 2.1 after the next run, one on either side of the
  // two-second change.
  engine.run(1.9f, 1.0f / 60.0f);
  EXPECT_EQ(engine.scene().name(), content::kLoadingScene);
  engine.run(0.2f, 1.0f / 60.0f);
  EXPECT_EQ(engine.scene().name(), "main_scene");
  // The whole log is compared, so a scene loaded twice or an unexpected message fails too.
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"loaded scene loading", "loaded scene main_scene"}));
}

TEST(SceneManager, TheQuitRequestEndsARun) {
  sf::Engine engine;
  engine.log().setEcho(false);
  engine.scenes().registerScene("s", [](sf::Scene&) {});
  engine.scenes().load("s");
  engine.frame(0.01f);
  const auto before = engine.time().frame();
  engine.requestQuit();
  engine.run(5.0f, 0.01f);
  // The request was made before run, so run must return without a single frame despite its five
  // seconds.
  EXPECT_EQ(engine.time().frame(), before);
}

}  // namespace
