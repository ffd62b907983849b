/*
 * Checks when effect objects disappear and when celebration effects start. One group copies
 * templates that carry splatordestroy or confettidestroy and waits out their 1.5 or 5 seconds;
 * another moves an object into a tagged trigger volume. A typed suite activates confetistarter and
 * safeeffect and records the order of sound, log line and copy, and a last test covers
 * soundforextra. Removal is read through ObjRef, since raw pointers dangle once an object is gone.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "EffectsScene.h"
#include "engine/media/AudioSource.h"
#include "game/effects/confetistarter.h"
#include "game/effects/confettidestroy.h"
#include "game/effects/explosion.h"
#include "game/effects/powedes.h"
#include "game/effects/power_destroyer.h"
#include "game/effects/safeeffect.h"
#include "game/effects/soundforextra.h"
#include "game/effects/splatordestroy.h"
#include "game/state/SharedState.h"

namespace {

using effectstest::kStep;
using sftest::GameFixture;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(TimedRemoval, AnEffectGoesItsTimeAfterItsStartUpEvenWhenDeactivated) {
  struct Case {
    const char* name;
    std::function<void(sf::SceneObject&)> add;
    float seconds;
    bool deactivate;
  };
  const Case cases[] = {
      {"splatordestroy", [](sf::SceneObject& o) { o.add<game::splatordestroy>(); }, 1.5f, false},
      {"confettidestroy", [](sf::SceneObject& o) { o.add<game::confettidestroy>(); }, 5.0f, false},
      {"splatordestroy, deactivated", [](sf::SceneObject& o) { o.add<game::splatordestroy>(); }, 1.5f, true},
      {"confettidestroy, deactivated", [](sf::SceneObject& o) { o.add<game::confettidestroy>(); }, 5.0f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture f;
    // Moves the clock off zero, so a component that compared its limit with the absolute time
    // instead of the time since its start-up would be removed too early.
    f.runFor(0.5f);
    const sf::Template tpl = GameFixture::templ("effect", "", [&](sf::SceneObject& o) {
      o.add<sf::ParticleEmitter>();
      c.add(o);
    });
    sf::SceneObject& copy = f.scene().instantiate(tpl, glm::vec3(1.0f, 2.0f, 3.0f));
    const sf::ObjRef ref = copy.ref();
    f.frame(kStep);  // its start-up
    const double started = f.engine.time().now();
    if (c.deactivate) copy.deactivate();
    while (f.engine.time().now() < started + c.seconds - 0.03) f.frame(kStep);
    // The loop stops at the first frame no earlier than the limit minus 0.03: for 1.5 s that is
    // 1.48, where the copy must still exist. Two frames later 1.52 s have passed and it must be
    // gone. For 5 s the two moments are 4.98 and 5.02.
    ASSERT_NE(f.scene().resolve(ref), nullptr);
    f.frame(kStep);
    f.frame(kStep);
    EXPECT_EQ(f.scene().resolve(ref), nullptr);
  }
}

/// A trigger volume with that tag, and a mover with a kinematic collider above it.
struct VolumeScene {
  sf::SceneObject* volume = nullptr;
  sf::SceneObject* mover = nullptr;

  // The caller's add puts the component under test on the mover while the scene is built. The
  // frame afterwards runs with the mover's centre 5 units above the volume's, before any contact.
  VolumeScene(GameFixture& f, const std::string& tag, const std::function<void(sf::SceneObject&)>& add) {
    f.build([&] {
      auto v = f.add("volume").at({0.0f, -5.0f, 0.0f}).tagged(tag);
      v.with<sf::Collider>(sf::ColliderShape::box({10.0f, 0.5f, 10.0f}), true);
      volume = &v.object();
      auto m = f.add("mover").at({0.0f, 0.0f, 0.0f});
      m.with<sf::Collider>(sf::ColliderShape::sphere(0.5f));
      add(m.object());
      mover = &m.object();
    });
    f.frame(kStep);
  }
};

TEST(DestructVolume, AMoverEndsInTheFrameItTouchesADestructVolumeAndStaysInAnyOther) {
  struct Kind {
    const char* name;
    std::function<void(sf::SceneObject&)> add;
  };
  const Kind kinds[] = {
      {"powedes", [](sf::SceneObject& o) { o.add<game::powedes>(); }},
      {"power_destroyer", [](sf::SceneObject& o) { o.add<game::power_destroyer>(); }},
      {"explosion", [](sf::SceneObject& o) { o.add<game::explosion>(); }},
  };
  for (const auto& kind : kinds) {
    // Only the exact tag counts: the capitalised spelling, another name and an empty tag all have
    // to leave the mover alone.
    for (const std::string tag : {"destruct", "Destruct", "cloud", ""}) {
      SCOPED_TRACE(std::string(kind.name) + " into '" + tag + "'");
      GameFixture f;
      VolumeScene s(f, tag, kind.add);
      const sf::ObjRef mover = s.mover->ref();
      s.mover->setPosition({0.0f, -4.0f, 0.0f});
      f.frame(kStep);
      EXPECT_EQ(f.scene().resolve(mover) == nullptr, tag == "destruct");
      EXPECT_NE(f.scene().resolve(s.volume->ref()), nullptr) << "the volume itself stays";
    }
  }
}

TEST(DestructVolume, AFruitEndingInAVolumeLeavesNoSplatAndDoesNotVibrate) {
  GameFixture f;
  game::controller1Shared::vibrate = true;
  sf::Template splat = effectstest::effect("splat");
  VolumeScene s(f, "destruct", [&](sf::SceneObject& o) {
    auto& ex = o.add<game::explosion>();
    // Both fields point at one template, so a single search by name covers either splat.
    ex.splator = &splat;
    ex.splatornew = &splat;
  });
  s.mover->setPosition({0.0f, -4.0f, 0.0f});
  f.frame(kStep);
  EXPECT_TRUE(effectstest::named(f.scene(), "splat").empty());
  EXPECT_THAT(effectstest::vibrations(f), IsEmpty());
}

// The mover has no pieces, so Explode does not bring about its removal but does switch off its
// collider. Its survival therefore shows that the volume no longer reaches it.
TEST(DestructVolume, ABurstFruitIsNoLongerTouched) {
  GameFixture f;
  VolumeScene s(f, "destruct", [](sf::SceneObject& o) { o.add<game::explosion>(); });
  effectstest::part<game::explosion>(*s.mover).Explode();
  s.mover->setPosition({0.0f, -4.0f, 0.0f});
  f.frame(kStep);
  EXPECT_NE(f.scene().resolve(s.mover->ref()), nullptr);
}

/// A celebration object, inactive until the test activates it; the confetti template notes
/// what had happened when each copy was made.
template <class C>
class Celebrating : public testing::Test {
 protected:
  GameFixture fx;
  sf::Template confetti;
  sf::SceneObject* obj = nullptr;
  // These three are filled at the moment of each copy or log line, and their values give the
  // order: one sound already played at the log line, and the log line already present at the copy.
  std::vector<std::size_t> playsAtCopy;
  std::vector<bool> loggedAtCopy;
  std::vector<std::size_t> playsAtLog;
  int sink = 0;

  void SetUp() override {
    sink = fx.engine.log().addSink([this](std::string_view line) {
      if (line == "confeti instantiated") playsAtLog.push_back(effectstest::played(fx).size());
    });
    confetti = GameFixture::templ("confetti", "", [this](sf::SceneObject& o) {
      o.add<sf::ParticleEmitter>();
      playsAtCopy.push_back(effectstest::played(fx).size());
      loggedAtCopy.push_back(fx.logged("confeti instantiated"));
    });
    fx.build([&] {
      auto where = fx.add("confetti point").at({3.0f, 4.0f, 5.0f});
      auto o = fx.add("celebration").inactive();
      auto& c = o.template with<C>();
      c.confeti = &confetti;
      c.pos = &where.object();
      c.hurray = &o.template with<sf::AudioSource>(GameFixture::sound("hurray"));
      // Only a type with a safe field gets the second sound; for the other the statement is
      // discarded at compile time.
      if constexpr (requires { c.safe; }) c.safe = &o.template with<sf::AudioSource>(GameFixture::sound("safe"));
      obj = &o.object();
    });
    // Three frames pass with the object inactive, so the test can show that nothing has been
    // triggered yet.
    fx.runFrames(3);
  }
  // Members are destroyed in reverse order, the vectors before fx, so a matching line logged while
  // fx closes down would otherwise reach a dead vector.
  void TearDown() override { fx.engine.log().removeSink(sink); }
  [[nodiscard]] std::vector<sf::SceneObject*> copies() { return effectstest::named(fx.scene(), "confetti"); }
};
using CelebrationKinds = testing::Types<game::confetistarter, game::safeeffect>;
TYPED_TEST_SUITE(Celebrating, CelebrationKinds);

TYPED_TEST(Celebrating, CheersLogsThenThrowsConfettiAtPosOnceWhenItsObjectFirstStarts) {
  auto& f = this->fx;
  EXPECT_TRUE(this->copies().empty()) << "nothing while the object has not started";
  EXPECT_TRUE(effectstest::played(f).empty());

  this->obj->activate();
  f.frame();
  const bool safe = std::is_same_v<TypeParam, game::safeeffect>;
  if (safe) {
    EXPECT_THAT(effectstest::played(f), ElementsAre("hurray", "safe"));
  } else {
    EXPECT_THAT(effectstest::played(f), ElementsAre("hurray"));
  }
  // A single entry of 1 means one copy, made when hurray alone had played; for safeeffect the
  // second sound must have come later.
  EXPECT_THAT(this->playsAtCopy, ElementsAre(1u)) << "the cheer before the copy, the safe sound after it";
  EXPECT_THAT(this->loggedAtCopy, ElementsAre(true)) << "the log line before the copy";
  EXPECT_THAT(this->playsAtLog, ElementsAre(1u)) << "the cheer before the log line";
  EXPECT_EQ(std::count(f.logLines().begin(), f.logLines().end(), "confeti instantiated"), 1);
  const auto made = this->copies();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->position(), glm::vec3(3.0f, 4.0f, 5.0f));
  EXPECT_EQ(made[0]->rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  EXPECT_EQ(made[0]->parent(), nullptr);

  // Activating a second time must not repeat the celebration, so copies and sounds keep their
  // earlier counts.
  this->obj->deactivate();
  f.frame();
  this->obj->activate();
  f.runFrames(3);
  EXPECT_EQ(this->copies().size(), 1u) << "once per object";
  EXPECT_EQ(effectstest::played(f).size(), safe ? 2u : 1u);
  f.runFor(10.0f);
  EXPECT_EQ(this->copies().size(), 1u) << "the copy is not removed by its maker";
}

TEST(Soundforextra, BreaksoundPlaysTheExtrasSoundOncePerCall) {
  GameFixture f;
  auto extra = f.add("pig").tagged("extras");
  auto& breaker = extra.with<game::soundforextra>();
  breaker.sound = &f.add("crack").with<sf::AudioSource>(GameFixture::sound("crack"));
  f.frame();
  EXPECT_THAT(effectstest::played(f), IsEmpty());
  // Two calls with no frame between them must give two plays; the frame before them shows that
  // start-up alone is silent.
  breaker.breaksound();
  breaker.breaksound();
  EXPECT_THAT(effectstest::played(f), ElementsAre("crack", "crack"));
}

}  // namespace
