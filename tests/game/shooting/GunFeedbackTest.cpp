/*
 * Checks which shop guns answer when allgunmech is asked for a flash or a sound, and that
 * vibration durations reach the device only while the switch is on. Guns builds five shop guns
 * with distinct names, sounds and muzzle points, so the sound log and the scene's object names
 * show who answered and in what order. The vibration tests read a recording device and the
 * pointers that Vibrate leaves in shared state. Which guns are shown is fixed while the scene is
 * built, before the first frame runs.
 */
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/media/AudioDevice.h"
#include "engine/media/AudioSource.h"
#include "engine/media/SilentAudioDevice.h"
#include "game/shooting/allgunmech.h"
#include "game/shooting/scifimech.h"
#include "game/shooting/vibration.h"
#include "game/state/SharedState.h"
#include "support/GameFixture.h"
#include "support/RecordingVibrator.h"

namespace {

using sftest::GameFixture;
using Names = std::vector<std::string>;
using Durations = std::vector<std::int64_t>;

// The index is used throughout: kGuns[i] names gun[i], shop[i] and aura[i], and the order matches
// the order in which shown guns are expected to answer.
constexpr std::array<const char*, 5> kGuns{"scifigun", "goldgun", "pistol", "watergun", "candygun"};

/// The five shop guns, each with its own muzzle effect, muzzle point, second model and sounds,
/// all hidden (the default gun is shown). Built in reverse so that creation order cannot pass
/// for the dispatch order.
struct Guns {
  game::allgunmech* mech = nullptr;
  std::array<sf::SceneObject*, 5> gun{};
  std::array<game::scifimech*, 5> shop{};
  // Kept here because each shop gun holds a pointer to its template; Guns has to stay alive, and
  // in place, while the guns can flash.
  std::array<sf::Template, 5> aura{};

  // `shown` holds indices into kGuns. Those guns are activated during the build, so they are
  // already on when the first frame starts things up.
  explicit Guns(GameFixture& f, std::vector<int> shown = {}) {
    f.build([&] {
      mech = &f.add("allgunmech").with<game::allgunmech>();
      for (int i = 4; i >= 0; --i) {
        const auto n = static_cast<std::size_t>(i);
        const std::string name = kGuns[n];
        aura[n] = GameFixture::templ("aura " + name);
        auto g = f.add(name).inactive();
        gun[n] = &g.object();
        auto& s = g.with<game::scifimech>();
        shop[n] = &s;
        s.Aura = &aura[n];
        // x is i + 1, from 1 for scifigun to 5 for candygun, so a copy's position tells whose
        // muzzle it came from.
        s.Pos = &f.add("muzzle " + name, gun[n]).at({static_cast<float>(i) + 1.0f, 2.0f, -3.0f}).object();
        s.gun2 = &f.add("model " + name).inactive().object();
        s.missSoundtrack = &f.add("miss " + name).with<sf::AudioSource>(GameFixture::sound("shot " + name));
        s.hitSoundtrack = &f.add("hit " + name).with<sf::AudioSource>(GameFixture::sound("hit " + name));
      }
      mech->scifigun = gun[0];
      mech->goldgun = gun[1];
      mech->pistol = gun[2];
      mech->watergun = gun[3];
      mech->candygun = gun[4];
      for (int i : shown) gun[static_cast<std::size_t>(i)]->activate();
    });
    f.frame();
  }
};

// The fixture's played() and vibrator() trip -Wnull-dereference when inlined here; the same
// lists, read with a check.
Names played(GameFixture& f) {
  Names names;
  if (auto* device = dynamic_cast<sf::SilentAudioDevice*>(f.engine.services().find<sf::AudioDevice>())) {
    for (const auto& p : device->plays()) names.push_back(p.sound);
  }
  return names;
}

Durations vibrations(GameFixture& f) {
  auto* recorder = dynamic_cast<sf::RecordingVibrator*>(f.engine.services().find<sf::Vibrator>());
  return recorder ? recorder->durations() : Durations{};
}

// Counts copies only: the templates are held by Guns outside the scene, so a gun that did not
// flash gives 0.
int copiesNamed(GameFixture& f, const std::string& name) {
  int n = 0;
  f.scene().forEachObject([&](sf::SceneObject& o) { n += o.name() == name ? 1 : 0; });
  return n;
}

TEST(GunFeedback, WithTheDefaultGunShownNothingHappens) {
  GameFixture f;
  Guns g(f);
  const std::size_t objects = f.scene().objectCount();
  g.mech->gunflash();
  g.mech->missSound();
  g.mech->hitSound();
  f.frame();
  EXPECT_TRUE(played(f).empty());
  EXPECT_EQ(f.scene().objectCount(), objects);
}

TEST(GunFeedback, EachShopGunFlashesAndSoundsItsOwn) {
  for (int i = 0; i < 5; ++i) {
    const std::string name = kGuns[static_cast<std::size_t>(i)];
    SCOPED_TRACE(name);
    GameFixture f;
    Guns g(f, {i});

    g.mech->gunflash();
    for (const char* other : kGuns) {
      EXPECT_EQ(copiesNamed(f, std::string("aura ") + other), other == name ? 1 : 0) << other;
    }
    sf::SceneObject* copy = f.scene().find("aura " + name);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->position(), g.shop[static_cast<std::size_t>(i)]->Pos->position());
    // Placed at the muzzle but attached to nothing, so the copy does not move with the gun.
    EXPECT_EQ(copy->parent(), nullptr);

    g.mech->missSound();
    EXPECT_EQ(played(f), (Names{"shot " + name}));
    g.mech->hitSound();
    EXPECT_EQ(played(f), (Names{"shot " + name, "hit " + name, "shot " + name})) << "hit first, then the shot";
  }
}

TEST(GunFeedback, TheFlashCopyStaysAfterTheFrame) {
  GameFixture f;
  Guns g(f, {2});
  g.mech->gunflash();
  g.mech->gunflash();
  f.runFrames(3);
  EXPECT_EQ(copiesNamed(f, "aura pistol"), 2);
}

// The guns are listed as 4 then 1 and candygun is created first, yet goldgun answers first.
// hitSound finishes one gun, hit and then shot, before it goes on to the next.
TEST(GunFeedback, TwoShownGunsBothAnswerInFieldOrder) {
  GameFixture f;
  Guns g(f, {4, 1});  // candy gun and gold gun
  g.mech->missSound();
  g.mech->hitSound();
  EXPECT_EQ(played(f),
            (Names{"shot goldgun", "shot candygun", "hit goldgun", "shot goldgun", "hit candygun", "shot candygun"}));
  g.mech->gunflash();
  EXPECT_EQ(copiesNamed(f, "aura goldgun"), 1);
  EXPECT_EQ(copiesNamed(f, "aura candygun"), 1);
}

TEST(GunFeedback, AShownGunShowsItsSecondModelAtStartUp) {
  GameFixture f;
  Guns g(f, {3});
  EXPECT_TRUE(g.shop[3]->gun2->isActive());
  for (std::size_t i : {0u, 1u, 2u, 4u}) EXPECT_FALSE(g.shop[i]->gun2->isActive()) << kGuns[i];
}

TEST(Vibration, PassesEveryDurationOnInOrderWhileSwitchedOn) {
  GameFixture f;
  game::controller1Shared::vibrate = true;
  for (std::int64_t ms : {55, 45, 100, 55}) game::vibration::Vibrate(f.engine, ms);
  EXPECT_EQ(vibrations(f), (Durations{55, 45, 100, 55}));
}

TEST(Vibration, SwitchedOffNoVibrationReachesTheDeviceButTheServiceIsLookedUp) {
  GameFixture f;
  game::controller1Shared::vibrate = false;
  for (std::int64_t ms : {55, 100, 45}) game::vibration::Vibrate(f.engine, ms);
  EXPECT_TRUE(vibrations(f).empty());
  // The lookup does not depend on the switch: both shared pointers are filled even though no
  // duration was passed on.
  EXPECT_EQ(game::vibrationShared::vibrator, static_cast<void*>(f.engine.services().find<sf::Vibrator>()));
  EXPECT_EQ(game::vibrationShared::currentActivity, static_cast<void*>(&f.engine));
}

TEST(Vibration, WithoutAVibratorServiceNothingHappens) {
  GameFixture f;
  f.engine.services().remove<sf::Vibrator>();
  game::controller1Shared::vibrate = true;
  game::vibration::Vibrate(f.engine, 55);
  EXPECT_EQ(game::vibrationShared::vibrator, nullptr);
}

// The vibrator pointer is shared state that outlives a single engine. `next` and its recorder are
// destroyed at the end of the inner block, so the last call has to look the service up again;
// keeping the pointer from the call with 45 would reach a dead object.
TEST(Vibration, ALaterAppRunUsesItsOwnVibrator) {
  GameFixture f;
  game::controller1Shared::vibrate = true;
  game::vibration::Vibrate(f.engine, 55);
  {
    sf::Engine next;
    auto& recorder = static_cast<sf::RecordingVibrator&>(
        next.services().set<sf::Vibrator>(std::make_unique<sf::RecordingVibrator>()));
    game::vibration::Vibrate(next, 45);
    EXPECT_EQ(recorder.durations(), Durations{45});
  }
  game::vibration::Vibrate(f.engine, 100);
  EXPECT_EQ(vibrations(f), (Durations{55, 100}));
}

}  // namespace
