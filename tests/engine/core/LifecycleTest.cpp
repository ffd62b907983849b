/*
 * Pins down when component hooks run and in which order, from creation to removal, and how time,
 * input and frames drive them. Recorder components write their hooks into a shared journal, which
 * the tests compare with an exact sequence or search for single entries. Created, enabled and
 * disabled follow a change at once, while startUp, the steps and removal wait for a frame. The
 * journal is declared before the fixture because the components hold a reference to it and still
 * write during teardown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Recorder.h"
#include "support/EngineFixture.h"

using sftest::EngineFixture;
using sftest::only;
using sftest::Recorder;
using Journal = std::vector<std::string>;

namespace {

TEST(Lifecycle, StartUpRunsOnceBeforeTheFirstStepInExecutionOrderThenCreationOrder) {
  Journal j;  // outlives the fixture, whose teardown still records
  // The order -5 of c puts it ahead of the others. The equal orders of a and b leave creation
  // order to decide.
  EngineFixture f;
  // Created in this order; execution orders say the start-ups run c, a, b.
  f.add("a").add<Recorder>(j, "a", 0);
  f.add("b").add<Recorder>(j, "b", 0);
  f.add("c").add<Recorder>(j, "c", -5);
  j.clear();  // created / enabled happen at once; the frame decides the rest
  f.frame();
  // A second frame, so that a start-up that ran again would show up as an extra entry.
  f.frame();

  std::vector<std::string> starts;
  for (const auto& e : j) {
    if (e.ends_with(".startUp")) starts.push_back(e);
  }
  EXPECT_EQ(starts, (Journal{"c.startUp", "a.startUp", "b.startUp"}));
  for (const char* who : {"a", "b", "c"}) {
    const Journal mine = only(j, who);
    ASSERT_FALSE(mine.empty());
    EXPECT_EQ(mine.front(), std::string(who) + ".startUp") << "start-up precedes every step";
  }
}

TEST(Lifecycle, CreatedRunsWhenTheObjectIsFirstActiveAndOnlyOnce) {
  Journal j;  // outlives the fixture, whose teardown still records
  EngineFixture f;
  auto& parent = f.add("parent");
  parent.deactivate();
  auto& child = f.add("child", &parent);
  // Added under an inactive parent, so not even created may run yet.
  child.add<Recorder>(j, "r");
  f.frame(0.001f);  // shorter than a fixed step
  EXPECT_TRUE(j.empty()) << "nothing runs under an inactive parent";

  parent.activate();
  // No frame has run since activate, so both hooks must have run inside that call.
  EXPECT_EQ(j, (Journal{"r.created", "r.enabled"}));
  parent.deactivate();
  parent.activate();
  f.frame(0.001f);  // shorter than a fixed step
  // The second activation adds only enabled, since created is spent. startUp still waits for the
  // frame, although the object was already active once before.
  EXPECT_EQ(only(j, "r"), (Journal{"r.created", "r.enabled", "r.disabled", "r.enabled", "r.startUp", "r.frameStep"}));
}

TEST(Lifecycle, ReparentingAcrossAnInactiveParentChangesWhetherHooksRun) {
  Journal j;  // outlives the fixture, whose teardown still records
  EngineFixture f;
  auto& shelf = f.add("shelf");
  shelf.deactivate();
  auto& stored = f.add("stored", &shelf);
  stored.add<Recorder>(j, "s");
  auto& live = f.add("live");
  live.add<Recorder>(j, "l");
  f.frame(0.001f);  // shorter than a fixed step
  j.clear();

  // The parent is inactive, so the object stops being active through the move alone, without a
  // call to deactivate.
  live.setParent(&shelf);
  stored.setParent(nullptr);
  // The three frames add up to 0.003 seconds, too little for a fixed step, which would put extra
  // entries into the exact journals.
  f.frame(0.001f);
  // The moved-out object was never active before, so it goes through created, enabled and startUp
  // now.
  EXPECT_EQ(j, (Journal{"l.disabled", "s.created", "s.enabled", "s.startUp", "s.frameStep"}));
  j.clear();
  live.setParent(nullptr);
  f.frame(0.001f);
  // The component on live had started in the first frame, so it gets enabled but no second
  // startUp. The one on stored was added first and steps first, although it started later.
  EXPECT_EQ(j, (Journal{"l.enabled", "s.frameStep", "l.frameStep"}));
}

TEST(Lifecycle, ADisabledComponentIsCreatedButNotStartedUntilEnabled) {
  Journal j;  // outlives the fixture, whose teardown still records
  EngineFixture f;
  auto& obj = f.add("o");
  // Inside build the hooks wait until the callback is done. A plain add on an active object would
  // run enabled before setEnabled(false) could stop it.
  f.scene().build([&] { obj.add<Recorder>(j, "r").setEnabled(false); });
  f.frame(0.001f);  // shorter than a fixed step
  EXPECT_EQ(j, (Journal{"r.created"}));
  obj.get<Recorder>()->setEnabled(true);
  f.frame(0.001f);  // shorter than a fixed step
  EXPECT_EQ(j, (Journal{"r.created", "r.enabled", "r.startUp", "r.frameStep"}));
}

TEST(Lifecycle, TemplateCopyHasEveryComponentBeforeTheFirstCreated) {
  Journal j;  // outlives the fixture, whose teardown still records
  EngineFixture f;
  struct Sibling : sf::Component {
    Journal& journal;
    explicit Sibling(Journal& jj) : journal(jj) {}
    // This component is added before the Recorder and the child object. It can see both only if
    // created waits until the template function has finished.
    void created() override {
      const bool otherThere = object().get<Recorder>() != nullptr && !object().children().empty();
      journal.push_back(otherThere ? "sibling sees all" : "sibling sees part");
    }
  };
  sf::Template tpl{"fruit", "score10", {}, {1, 0, 0, 0}, {1, 1, 1}, [&](sf::SceneObject& root) {
                     root.add<Sibling>(j);
                     root.add<Recorder>(j, "r");
                     root.scene().create("piece", &root);
                   }};
  auto& holder = f.add("spawner");
  auto& copy = f.scene().instantiate(tpl, holder);
  EXPECT_EQ(copy.name(), "fruit");
  EXPECT_EQ(copy.tag(), "score10");
  EXPECT_EQ(copy.parent(), &holder);
  EXPECT_EQ(j.front(), "sibling sees all");

  // The overload with a position makes a copy without a parent.
  auto& loose = f.scene().instantiate(tpl, glm::vec3(2, 3, 0));
  EXPECT_EQ(loose.parent(), nullptr);
  EXPECT_EQ(loose.position(), glm::vec3(2, 3, 0));
}

TEST(Removal, TakesEffectAtTheEndOfTheFrameAndTheObjectIsReadableUntilThen) {
  Journal j;  // outlives the fixture, whose teardown still records
  EngineFixture f;
  struct Remover : sf::Component {
    sf::ObjRef target;
    Journal& journal;
    Remover(sf::ObjRef t, Journal& jj) : target(t), journal(jj) {}
    // Asks for the removal twice in one step and then reads the name and resolves the handle
    // again, to show that the object stays whole until the frame ends.
    void frameStep() override {
      sf::SceneObject* t = scene().resolve(target);
      // The remover outlives its target and steps again in the test's second frame, where the
      // handle no longer resolves.
      if (!t) return;
      scene().destroy(*t);
      scene().destroy(*t);  // repeated request: harmless
      journal.push_back("after destroy: " + t->name() + (scene().resolve(target) ? " resolves" : " gone"));
    }
  };
  auto& victim = f.add("victim");
  victim.add<Recorder>(j, "v");
  auto& child = f.add("child", &victim);
  child.add<Recorder>(j, "c");
  const sf::ObjRef ref = victim.ref();
  const sf::ObjRef childRef = child.ref();
  f.add("remover").add<Remover>(ref, j);
  f.frame();

  EXPECT_EQ(f.scene().resolve(ref), nullptr);
  EXPECT_EQ(f.scene().resolve(childRef), nullptr) << "children go too";
  // The entry ends in "resolves" only if the handle still worked after both requests.
  EXPECT_NE(std::find(j.begin(), j.end(), "after destroy: victim resolves"), j.end());
  EXPECT_EQ(std::count(j.begin(), j.end(), "v.removed"), 1);
  EXPECT_EQ(std::count(j.begin(), j.end(), "c.removed"), 1);
  // A late request through the stale handle is ignored.
  f.scene().destroy(ref);
  f.frame();
  EXPECT_EQ(std::count(j.begin(), j.end(), "v.removed"), 1);
}

TEST(Removal, AStaleHandleDoesNotReachTheObjectThatReusesItsSlot) {
  EngineFixture f;
  auto& first = f.add("first");
  const sf::ObjRef stale = first.ref();
  f.scene().destroy(first);
  f.frame();
  auto& second = f.add("second");
  // Makes the next check meaningful: the slot number is the same, so only the rest of the handle
  // can tell the two objects apart.
  EXPECT_EQ(second.ref().slot, stale.slot) << "the slot is reused";
  EXPECT_EQ(f.scene().resolve(stale), nullptr);
  // Must not remove the second object through the slot they share.
  f.scene().destroy(stale);
  f.frame();
  EXPECT_EQ(f.scene().resolve(second.ref()), &second);
}

TEST(Removal, TimedRemovalEndsAnInactiveObjectAfterItsDelay) {
  struct Case {
    const char* name;
    bool active;
  };
  for (const Case c : {Case{"active", true}, Case{"inactive", false}}) {
    SCOPED_TRACE(c.name);
    EngineFixture f;
    auto& obj = f.add("effect");
    obj.setActive(c.active);
    const sf::ObjRef ref = obj.ref();
    // The delay has to run for an inactive object too. After 0.45 seconds it is still there, and
    // after 0.55 it is gone.
    f.scene().destroy(obj, 0.5f);
    f.step(0.45f);
    EXPECT_NE(f.scene().resolve(ref), nullptr);
    f.step(0.1f);
    EXPECT_EQ(f.scene().resolve(ref), nullptr);
  }
}

TEST(Removal, RemovedRunsDisabledFirstAndExactlyOnceAlsoOnSceneUnload) {
  Journal j;  // outlives the fixture, whose teardown still records
  EngineFixture f;
  f.engine.scenes().registerScene("other", [](sf::Scene&) {});
  auto& a = f.add("a");
  a.add<Recorder>(j, "a");
  auto& b = f.add("b");
  b.add<Recorder>(j, "b");
  f.frame();
  f.scene().destroy(a);
  // Asked for twice in the same frame, but the hooks may run only once.
  f.scene().destroy(a);
  f.frame();
  f.engine.scenes().load("other");
  // The load is only a request until this frame, which unloads the old scene and with it b.
  f.frame();
  EXPECT_EQ(only(j, "a").back(), "a.removed");
  EXPECT_EQ(std::count(j.begin(), j.end(), "a.removed"), 1);
  const Journal bj = only(j, "b");
  // Guards the index below, where bj.size() - 2 would wrap around for a shorter journal.
  ASSERT_GE(bj.size(), 2u);
  EXPECT_EQ(bj[bj.size() - 2], "b.disabled");
  EXPECT_EQ(bj.back(), "b.removed");
}

TEST(Frame, PhasesRunInTheDocumentedOrder) {
  Journal j;  // outlives the fixture, whose teardown still records
  EngineFixture f;
  // Starts out inactive and is switched on by the press, to show that its startUp still runs in
  // that same frame, before the fixed step.
  struct Late : sf::Component {
    Journal& journal;
    explicit Late(Journal& jj) : journal(jj) {}
    void startUp() override { journal.push_back("startUp of what the input switched on"); }
  };
  struct Probe : sf::Component {
    Journal& journal;
    sf::SceneObject* late = nullptr;
    explicit Probe(Journal& jj) : journal(jj) {}
    void startUp() override {
      journal.push_back("startUp");
      // A delay of zero does not mean at once: the call runs after the frame step of the same
      // frame.
      callAfter("later", 0.0f, [this] { journal.push_back("delayed call"); });
      startRoutine(routine());
    }
    void fixedStep() override { journal.push_back("fixedStep"); }
    void frameStep() override { journal.push_back("frameStep"); }
    void pointerPressed() override {
      journal.push_back("input");
      late->activate();
    }
    void removed() override { journal.push_back("removal"); }
    sf::Routine routine() {
      journal.push_back("routine step 1");
      co_await sf::nextFrame();
      journal.push_back("routine step 2");
    }
  };
  auto& late = f.add("late");
  late.add<Late>(j);
  late.deactivate();
  auto& obj = f.add("probe");
  // The pointer has to be set before the first frame, because the press uses it without a check.
  obj.add<Probe>(j).late = &late;
  f.scene().system<sftest::FixedPicker>().target = obj.ref();
  f.engine.input().tap({10, 10});
  // 0.02 seconds is one fixed period, so this frame and the next have one fixed step each.
  f.frame(0.02f);
  // Asked for between the frames. The probe still goes through the whole second frame and is
  // removed at its end.
  f.scene().destroy(obj);
  f.frame(0.02f);
  // What is live when the frame begins has started before the input reaches it.
  EXPECT_EQ(j, (Journal{"startUp", "routine step 1", "input", "startUp of what the input switched on", "fixedStep",
                        "frameStep", "delayed call", "fixedStep", "frameStep", "routine step 2", "removal"}));
}

TEST(Frame, FixedStepsFollowGameTimeAndAStallIsClamped) {
  struct Case {
    const char* name;
    float dt;
    int frames;
    int expectedSteps;
  };
  // The fixed period is 0.02 seconds, so 60 frames of 1/60 give 1 / 0.02 = 50 steps and 3 frames
  // of 0.1 give 15. The one-second stall would need 50 steps at once but gets 8.
  const Case cases[] = {
      {"60 fps for one second", 1.0f / 60.0f, 60, 50},
      {"exact period", 0.02f, 10, 10},
      {"slow frames", 0.1f, 3, 15},
      {"a one-second stall runs at most 8", 1.0f, 1, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineFixture f;
    struct Counter : sf::Component {
      int steps = 0;
      void fixedStep() override { ++steps; }
    };
    auto& counter = f.add("c").add<Counter>();
    f.frame(0.0f);  // start-up
    for (int i = 0; i < c.frames; ++i) f.frame(c.dt);
    // Summed float frame times can fall just short of a period or just reach it, so one step more
    // or less is accepted.
    EXPECT_NEAR(counter.steps, c.expectedSteps, 1);
  }
}

TEST(Input, APressWhileThePointerIsStillHeldFirstReleasesTheObjectItWentDownOn) {
  Journal j;
  EngineFixture f;
  auto& first = f.add("first");
  first.add<Recorder>(j, "first");
  auto& second = f.add("second");
  second.add<Recorder>(j, "second");
  auto& picker = f.scene().system<sftest::FixedPicker>();
  f.frame();
  j.clear();
  picker.target = first.ref();
  // Only a press is queued, so the pointer counts as held when the next one comes.
  f.engine.input().queuePointer({sf::PointerEvent::Kind::Press, {5, 5}});
  f.frame(0.001f);
  // The release never came; the next press lands elsewhere.
  picker.target = second.ref();
  f.engine.input().tap({50, 50});
  f.frame(0.001f);
  // Frame steps are not of interest here and would only break up the pointer sequence.
  std::erase_if(j, [](const std::string& e) { return e.ends_with(".frameStep"); });
  EXPECT_EQ(j, (Journal{"first.pressed", "first.released", "second.pressed", "second.released"}));
}

TEST(Frame, AStallCountsAsOneLongFrame) {
  Journal j;
  EngineFixture f;
  f.add("c").add<Recorder>(j, "r").callAfter("later", 1.0f, [&] { j.push_back("late call"); });
  const double before = f.engine.time().now();
  f.frame(5.0f);  // the app comes back from five seconds in the background
  // Both the frame's delta and the clock advance by the limit and not by the five seconds, so the
  // call due after one second has not run.
  EXPECT_FLOAT_EQ(f.engine.time().delta(), sf::Time::kMaxFrameTime);
  EXPECT_DOUBLE_EQ(f.engine.time().now() - before, static_cast<double>(sf::Time::kMaxFrameTime));
  EXPECT_EQ(std::count(j.begin(), j.end(), "late call"), 0);
}

TEST(Frame, PausedGameTimeStandsStill) {
  Journal j;  // outlives the fixture, whose teardown still records
  EngineFixture f;
  struct Timer : sf::Component {
    Journal& journal;
    explicit Timer(Journal& jj) : journal(jj) {}
    void startUp() override {
      callAfter("ring", 1.0f, [this] { journal.push_back("ring"); });
    }
    void frameStep() override { journal.push_back("step"); }
  };
  f.add("t").add<Timer>(j);
  f.step(0.5f);
  f.engine.setPaused(true);
  // Drops the steps of the first half second, so whatever the journal holds after the pause was
  // written during it.
  j.clear();
  f.step(2.0f);
  EXPECT_TRUE(j.empty());
  f.engine.setPaused(false);
  // Game time is now 0.5 + 0.4 = 0.9 seconds, short of the one-second call. The next 0.2 carry it
  // past. Had the two paused seconds counted, the call would have run already.
  f.step(0.4f);
  EXPECT_EQ(std::count(j.begin(), j.end(), "ring"), 0);
  f.step(0.2f);
  EXPECT_EQ(std::count(j.begin(), j.end(), "ring"), 1);
}

}  // namespace
