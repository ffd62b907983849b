/*
 * Checks the ground rules the engine keeps when things go away or go wrong: handles from an old
 * scene, removal of whole subtrees, and exceptions thrown from component code. The tests build a
 * small scene in an EngineFixture, run frames, and then compare either a journal written by
 * Recorder components or the captured log. Requests to destroy an object or load a scene are
 * carried out by a later frame, so a frame is run before the result is checked.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Recorder.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "support/EngineFixture.h"

using sftest::EngineFixture;
using sftest::Recorder;
using Journal = std::vector<std::string>;

namespace {

// Matches anywhere in the entry, so "parent.removed with 1 children" is kept as well as a plain
// "child.removed".
Journal teardown(const Journal& j) {
  Journal out;
  for (const auto& e : j) {
    if (e.find(".disabled") != std::string::npos || e.find(".removed") != std::string::npos) out.push_back(e);
  }
  return out;
}

TEST(Handles, AHandleFromAnEarlierSceneResolvesToNothingAlsoAfterAReload) {
  EngineFixture f;
  f.engine.scenes().registerScene("main", [](sf::Scene& s) { s.create("barrel"); });
  f.engine.scenes().registerScene("other", [](sf::Scene& s) { s.create("cloud"); });
  f.engine.scenes().load("main");
  f.frame();
  // Taken after the frame above, since the scene is built only then. The reference stays in use
  // after its scene has been replaced twice.
  const sf::ObjRef fromMain = f.scene().find("barrel")->ref();
  for (const char* next : {"main", "other"}) {
    SCOPED_TRACE(next);
    f.engine.scenes().load(next);
    f.frame();
    ASSERT_EQ(f.scene().objectCount(), 1u);
    // Slot and generation are equal here, so the handle has to be told apart by something that
    // also differs between two loads of the same scene.
    EXPECT_EQ(f.scene().resolve(fromMain), nullptr) << "the new scene reuses slot 0, generation 0";
    f.scene().destroy(fromMain);  // a late request from the old scene touches nothing
    f.frame();
    EXPECT_EQ(f.scene().objectCount(), 1u);
  }
}

TEST(Removal, ASubtreeIsDisabledWholeThenRemovedWithItsHierarchyIntact) {
  Journal j;
  EngineFixture f;
  auto& parent = f.add("parent");
  struct Watcher : Recorder {
    using Recorder::Recorder;
    // Records the number of children at the moment of removal, which shows that the child is still
    // attached when its parent's hook runs.
    void removed() override { note("removed with " + std::to_string(object().children().size()) + " children"); }
  };
  parent.add<Watcher>(j, "parent");
  auto& child = f.add("child", &parent);
  child.add<Recorder>(j, "child");
  auto& grandchild = f.add("grandchild", &child);
  grandchild.add<Recorder>(j, "grandchild");
  f.frame();
  j.clear();
  f.scene().destroy(parent);
  f.frame();
  // Two passes from the top down: first the whole subtree is disabled, then it is removed in the
  // same order.
  const Journal expected = {"parent.disabled",     "child.disabled",
                            "grandchild.disabled", "parent.removed with 1 children",
                            "child.removed",       "grandchild.removed"};
  EXPECT_EQ(teardown(j), expected);
}

TEST(Removal, AChildRemovedBeforeItsParentInOneBatchGoesOnce) {
  Journal j;
  EngineFixture f;
  auto& parent = f.add("parent");
  auto& child = f.add("child", &parent);
  child.add<Recorder>(j, "child");
  f.frame();
  j.clear();
  f.scene().destroy(child);
  // The child is now due twice, by its own request and as part of the parent's subtree, but its
  // hooks may run only once.
  f.scene().destroy(parent);
  f.frame();
  EXPECT_EQ(teardown(j), (Journal{"child.disabled", "child.removed"}));
  EXPECT_EQ(f.scene().objectCount(), 0u);
}

// Throws from the one place named by where. The values "startUp" and "frameStep" throw inside the
// hook itself, "call" from a delayed call and "routine" from a routine.
struct Faulty : sf::Component {
  std::string where;
  int steps = 0;
  explicit Faulty(std::string hook) : where(std::move(hook)) {}
  void throwIf(const char* hook) {
    if (where == hook) throw std::runtime_error("bad " + where);
  }
  void startUp() override {
    throwIf("startUp");
    if (where == "call") callAfter("later", 0.0f, [] { throw std::runtime_error("bad call"); });
    if (where == "routine") startRoutine(run());
  }
  void frameStep() override {
    ++steps;
    throwIf("frameStep");
  }
  sf::Routine run() {
    // The first step of a routine runs inside startRoutine. Waiting one frame moves the throw out
    // of startUp, so it is met where the routine is resumed.
    co_await sf::nextFrame();
    throw std::runtime_error("bad routine");
  }
};

struct Counter : sf::Component {
  int steps = 0;
  void frameStep() override { ++steps; }
};

TEST(Faults, AThrowingHookCallOrRoutineSwitchesOnlyItsComponentOffAndIsLoggedOnce) {
  struct Case {
    const char* hook;
    const char* logged;  // the end of the one log line
  };
  const Case cases[] = {
      {"startUp", "threw in startUp: bad startUp; component switched off"},
      {"frameStep", "threw in frameStep: bad frameStep; component switched off"},
      {"call", "threw in delayed call \"later\": bad call; component switched off"},
      {"routine", "threw in a routine: bad routine; component switched off"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hook);
    EngineFixture f;
    sf::LogCapture log(f.engine.log());
    auto& box = f.add("field");
    auto& bad = f.add("bomb", &box).add<Faulty>(c.hook);
    auto& good = f.add("apple").add<Counter>();
    auto& doomed = f.add("splat");
    // Due halfway through the 0.1 seconds below, to show that timed removals go on beside the
    // fault.
    f.scene().destroy(doomed, 0.05f);
    const sf::ObjRef doomedRef = doomed.ref();
    f.step(0.1f);
    EXPECT_FALSE(bad.isEnabled());
    // The 0.1 seconds make six frames, and Counter must step in all of them, including the one
    // with the throw.
    EXPECT_EQ(good.steps, 6) << "the rest of every frame ran";
    EXPECT_EQ(f.scene().resolve(doomedRef), nullptr) << "removals still ran";
    // The component would throw in every frame if it stayed on, so a single line also shows that
    // it was not called again.
    ASSERT_EQ(log.lines().size(), 1u);
    const std::string& line = log.lines()[0];
    // rfind with position 0 tests only the start of the line, which holds the object's path from
    // its parent down.
    EXPECT_EQ(line.rfind("fault: field/bomb ", 0), 0u) << line;
    EXPECT_NE(line.find("Faulty"), std::string::npos) << line;
    EXPECT_TRUE(line.ends_with(c.logged)) << line;
  }
}

}  // namespace
