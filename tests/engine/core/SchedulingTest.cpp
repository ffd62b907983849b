/*
 * Covers work that components put off: delayed calls by name, routines that go on frame by frame,
 * and the engine's own tickers. Small components write what ran, often with the frame number, into
 * a journal that is compared with the exact sequence. Delayed calls go on while their object is
 * inactive and end with their component, while routines already end when the object is
 * deactivated. What is scheduled during a pass waits for a later one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Recorder.h"
#include "support/EngineFixture.h"

using sftest::EngineFixture;
using Journal = std::vector<std::string>;

namespace {

struct Caller : sf::Component {
  Journal& journal;
  explicit Caller(Journal& j) : journal(j) {}
  void at(const std::string& name, float seconds) {
    // The name is captured by value because the call runs long after at has returned.
    callAfter(name, seconds, [this, name] { journal.push_back(name); });
  }
};

TEST(DelayedCalls, RunInDueOrderTiesInSchedulingOrderAndCancelRemovesEveryCallOfTheName) {
  Journal j;  // outlives the fixture, whose teardown still records
  EngineFixture f;
  auto& c = f.add("c").add<Caller>(j);
  c.at("levelup", 0.5f);
  c.at("b", 0.2f);
  c.at("tie1", 0.3f);
  c.at("tie2", 0.3f);
  c.at("levelup", 0.6f);
  EXPECT_TRUE(c.isCallPending("levelup"));
  // Two calls of this name are pending, at 0.5 and 0.6 seconds, and both must go.
  c.cancelCall("levelup");
  EXPECT_FALSE(c.isCallPending("levelup"));
  f.step(1.0f);
  EXPECT_EQ(j, (Journal{"b", "tie1", "tie2"}));
}

TEST(DelayedCalls, CancellingOneComponentsNameLeavesAnothersAlone) {
  Journal j;  // outlives the fixture, whose teardown still records
  EngineFixture f;
  auto& a = f.add("a").add<Caller>(j);
  auto& b = f.add("b").add<Caller>(j);
  a.at("menu", 0.1f);
  b.at("menu", 0.1f);
  a.cancelCall("menu");
  f.step(0.2f);
  // The one entry comes from b. The name belongs to its component and is not shared across the
  // scene.
  EXPECT_EQ(j, (Journal{"menu"}));
  EXPECT_FALSE(b.isCallPending("menu"));
}

TEST(DelayedCalls, RunWhileTheObjectIsInactiveAndDieWithTheComponent) {
  Journal j;  // outlives the fixture, whose teardown still records
  EngineFixture f;
  auto& sleeper = f.add("sleeper");
  sleeper.add<Caller>(j).at("wake", 0.1f);
  // The call was scheduled before the object went inactive and still has to run.
  sleeper.deactivate();
  auto& doomed = f.add("doomed");
  doomed.add<Caller>(j).at("never", 0.2f);
  f.scene().destroy(doomed);
  f.step(0.5f);
  EXPECT_EQ(j, (Journal{"wake"}));
}

TEST(DelayedCalls, ACallScheduledByADueCallWaitsForTheNextPass) {
  Journal j;  // outlives the fixture, whose teardown still records
  EngineFixture f;
  struct Chain : sf::Component {
    Journal& journal;
    explicit Chain(Journal& jj) : journal(jj) {}
    void startUp() override {
      callAfter("first", 0.0f, [this] {
        journal.push_back("first@" + std::to_string(time().frame()));
        // Already due when it is scheduled, yet it must not run in the same pass. Otherwise calls
        // that schedule each other with no delay would never let a frame end.
        callAfter("second", 0.0f, [this] { journal.push_back("second@" + std::to_string(time().frame())); });
      });
    }
  };
  f.add("c").add<Chain>(j);
  const auto start = f.engine.time().frame();
  f.frame();
  f.frame();
  EXPECT_EQ(j, (Journal{"first@" + std::to_string(start + 1), "second@" + std::to_string(start + 2)}));
}

TEST(DelayedCalls, ASceneLoadDropsPendingCallsAndRoutines) {
  Journal j;  // outlives the fixture, whose teardown still records
  EngineFixture f;
  struct Pending : sf::Component {
    Journal& journal;
    explicit Pending(Journal& jj) : journal(jj) {}
    void startUp() override {
      callAfter("endit", 1.5f, [this] { journal.push_back("endit"); });
      startRoutine(loop());
    }
    sf::Routine loop() {
      // Never ends by itself, so only the unloading of its scene can stop the ticks.
      for (;;) {
        journal.push_back("tick");
        co_await sf::nextFrame();
      }
    }
  };
  f.engine.scenes().registerScene("next", [](sf::Scene&) {});
  f.add("p").add<Pending>(j);
  f.frame();
  f.engine.scenes().load("next");
  EXPECT_EQ(f.scene().name(), "test") << "the load waits for the next frame";
  // Drops the tick of the first frame. The journal must stay empty from here on, since the load
  // takes effect before the old routine could run again.
  j.clear();
  f.step(3.0f);
  EXPECT_EQ(f.scene().name(), "next");
  EXPECT_TRUE(j.empty());
}

// Writes three numbered steps with their frame numbers. They can be started directly through go or
// by a press on the object.
struct Stepper : sf::Component {
  Journal& journal;
  explicit Stepper(Journal& j) : journal(j) {}
  void pointerPressed() override { go(); }
  void go() { startRoutine(steps()); }
  sf::Routine steps() {
    for (int i = 1; i <= 3; ++i) {
      journal.push_back("step" + std::to_string(i) + "@" + std::to_string(time().frame()));
      co_await sf::nextFrame();
    }
  }
};

TEST(Routines, FirstStepRunsInsideTheStartingCallAndTheNextInTheNextFrame) {
  Journal j;  // outlives the fixture, whose teardown still records
  EngineFixture f;
  auto& s = f.add("s").add<Stepper>(j);
  // Gets the start-up out of the way, so that go is called between two frames.
  f.frame();
  const auto now = f.engine.time().frame();
  s.go();
  EXPECT_EQ(j, (Journal{"step1@" + std::to_string(now)}));
  f.frame();
  f.frame();
  // One frame more than the steps need, to show that nothing follows the third.
  f.frame();
  EXPECT_EQ(j, (Journal{"step1@" + std::to_string(now), "step2@" + std::to_string(now + 1),
                        "step3@" + std::to_string(now + 2)}));
}

TEST(Routines, ARoutineStartedByInputWaitsUntilTheNextFrame) {
  Journal j;  // outlives the fixture, whose teardown still records
  EngineFixture f;
  auto& obj = f.add("s");
  obj.add<Stepper>(j);
  f.scene().system<sftest::FixedPicker>().target = obj.ref();
  f.frame();
  // The number of the frame that will handle the tap. The first step must run in it and the second
  // one frame later, not in the routine pass of the same frame.
  const auto next = f.engine.time().frame() + 1;
  f.engine.input().tap({1, 1});
  f.frame();
  EXPECT_EQ(j, (Journal{"step1@" + std::to_string(next)}));
  f.frame();
  EXPECT_EQ(j.back(), "step2@" + std::to_string(next + 1));
}

TEST(Routines, DeactivatingStopsRoutinesButNotDelayedCalls) {
  Journal j;  // outlives the fixture, whose teardown still records
  EngineFixture f;
  auto& obj = f.add("s");
  auto& s = obj.add<Stepper>(j);
  s.callAfter("freez", 0.1f, [&] { j.push_back("call"); });
  f.frame();
  s.go();
  obj.deactivate();
  f.step(0.5f);
  // The two entries are the routine's first step, which ran inside go, and the delayed call.
  EXPECT_EQ(j.size(), 2u);
  EXPECT_EQ(j.back(), "call");
  EXPECT_EQ(f.scene().routineCount(), 0u);
  obj.activate();
  f.step(0.1f);
  EXPECT_EQ(j.size(), 2u) << "a stopped routine does not come back";
}

TEST(Routines, ARoutineThatDeactivatesItsOwnObjectEndsCleanly) {
  Journal j;  // outlives the fixture, whose teardown still records
  EngineFixture f;
  struct SelfStopper : sf::Component {
    Journal& journal;
    explicit SelfStopper(Journal& jj) : journal(jj) {}
    void startUp() override { startRoutine(run()); }
    sf::Routine run() {
      journal.push_back("before");
      co_await sf::nextFrame();
      // Stops the routine from within. The step under way runs on to its next co_await, and the
      // routine is not resumed after that.
      object().deactivate();
      journal.push_back("same step goes on");
      co_await sf::nextFrame();
      journal.push_back("never");
    }
  };
  f.add("x").add<SelfStopper>(j);
  f.step(0.2f);
  EXPECT_EQ(j, (Journal{"before", "same step goes on"}));
  // The stopped routine must be dropped from the scene too, not just left waiting.
  EXPECT_EQ(f.scene().routineCount(), 0u);
}

// A ticker may add tickers or remove itself while tickers run (a service that shuts down on a
// notification, a scene system built by a handler): every other ticker still ticks once per
// frame, and one added during the pass starts with the next frame.
TEST(Tickers, AddingAndRemovingFromATickLeavesTheOthersInStep) {
  sf::Engine engine;
  engine.log().setEcho(false);
  Journal j;
  int once = 0;
  const std::string label = "a ticker with a label long enough to live on the heap";
  // The id is known only after addTicker returns. The ticker captures once by reference, so it
  // reads the right id when it first runs in a frame.
  once = engine.addTicker([&, label](float) {
    j.push_back("once");
    // The number i is captured by value because the loop is over when these tickers first run,
    // while the journal is shared by reference.
    for (int i = 0; i < 8; ++i) engine.addTicker([&j, i](float) { j.push_back("added" + std::to_string(i)); });
    engine.removeTicker(once);
    j.push_back(label);  // its own state is still there for the rest of its tick
  });
  engine.addTicker([&](float) { j.push_back("steady"); });
  engine.frame(0.01f);
  EXPECT_EQ(j, (Journal{"once", label, "steady"}));
  j.clear();
  engine.frame(0.01f);
  // The first ticker is gone, and the added ones follow the steady one in the order they were
  // added.
  EXPECT_EQ(j, (Journal{"steady", "added0", "added1", "added2", "added3", "added4", "added5", "added6", "added7"}));
}

}  // namespace
