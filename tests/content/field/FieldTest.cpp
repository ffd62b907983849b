/*
 * Checks the built playing field in two ways: as a set of wired parts straight after the build,
 * and as a running scene stepped frame by frame. Apart from the wiring test and the snow test, the
 * cases go through buildFieldScene, which sets the shared level numbers, builds the field, gives
 * the spawners a gameplay panel and runs one frame of zero length. Spawned targets are then read
 * back as children of the two spawners. The level and spawn settings are static and outlive a
 * scene, so the tests set them before they build or load.
 */
#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "content/UiNames.h"
#include "content/field/Field.h"
#include "content/scenery/Scenery.h"
#include "engine/core/Scene.h"
#include "engine/media/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/RenderSettings.h"
#include "game/flow/weather.h"
#include "game/state/SharedState.h"
#include "game/targets/Rainingmoney.h"
#include "game/targets/birdmotion.h"
#include "game/targets/cloudMotion.h"
#include "game/targets/creater2.h"
#include "game/targets/randomspawn.h"
#include "support/GameFixture.h"

namespace {

namespace ui = content::ui;

using content::FieldParts;
using sftest::GameFixture;

// The field and a gameplay panel stand-in, wired as the scene's wiring would.
struct FieldScene {
  FieldParts parts;
  sf::SceneObject* gameplay = nullptr;
};

// A special field is one whose level equals spacialvar: 3 and 3 here, against 1 and 3 for a plain
// one. Both numbers are written before the build, and the closing frame of zero length lets
// first-frame work run without moving anything.
FieldScene buildFieldScene(GameFixture& f, bool special = false) {
  game::GameManagerShared::level = special ? 3 : 1;
  game::GameManagerShared::spacialvar = 3;
  FieldScene s;
  f.build([&] {
    s.parts = content::buildField(f.scene());
    s.gameplay = &f.scene().create(ui::kGameplayCanvas);
    for (auto* c : s.parts.creater2s) c->gameplaycanvas = s.gameplay;
    for (auto* r : s.parts.rainingmoney) r->gameplaycanvas = s.gameplay;
  });
  f.frame(0.0f);
  return s;
}

// Counts on targets being spawned as children of their spawner. The fixed "spawn point" child is
// left out by name, so another permanent child under a spawner would be counted as a target.
std::vector<sf::SceneObject*> liveTargets(const FieldParts& p) {
  std::vector<sf::SceneObject*> out;
  for (auto* spawner : {p.spawner1, p.spawner2}) {
    for (sf::SceneObject* child : spawner->children()) {
      if (child->name() != "spawn point") out.push_back(child);
    }
  }
  return out;
}

TEST(Field, EveryFieldInsideTheFieldIsSetAndThePanelIsLeftToTheWiring) {
  GameFixture f;
  game::GameManagerShared::level = 1;
  game::GameManagerShared::spacialvar = 3;
  FieldParts p;
  // Builds directly instead of through buildFieldScene, because that helper fills gameplaycanvas
  // and the null checks below would fail.
  f.build([&] { p = content::buildField(f.scene()); });
  for (auto* c : p.creater2s) {
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c->pos, nullptr);
    EXPECT_GE(c->my_Objects.size(), 7u);
    EXPECT_GE(c->enemy_Objects.size(), 2u);
    EXPECT_FALSE(c->extra_Objects.empty());
    EXPECT_EQ(c->gameplaycanvas, nullptr);
  }
  for (auto* r : p.rainingmoney) {
    ASSERT_NE(r, nullptr);
    EXPECT_NE(r->pos, nullptr);
    EXPECT_GE(r->my_Objects.size(), 4u);
    EXPECT_FALSE(r->enemy_Objects.empty());
    EXPECT_EQ(r->gameplaycanvas, nullptr);
  }
  ASSERT_NE(p.randomspawn, nullptr);
  EXPECT_EQ(p.randomspawn->spawner1, p.spawner1);
  EXPECT_EQ(p.randomspawn->spawner2, p.spawner2);
  EXPECT_EQ(p.randomspawn->barrel1, p.barrel1Animator);
  EXPECT_EQ(p.randomspawn->barrel2, p.barrel2Animator);
  ASSERT_NE(p.randomspawn->pop, nullptr);
  EXPECT_EQ(p.randomspawn->pop->sound->name(), "pop");
  EXPECT_EQ(p.spawner1->get<game::creater2>(), p.creater2s[0]);
  EXPECT_NE(p.spawner1->get<game::Rainingmoney>(), nullptr);
  EXPECT_NE(p.spawner2->get<game::Rainingmoney>(), nullptr);
  ASSERT_NE(p.weather, nullptr);
  EXPECT_EQ(p.weather->snow, p.snow);
  EXPECT_NE(p.confetti, nullptr);
  // Both barrel states are played by name, so a misspelt or unregistered clip can show up as an
  // "unknown" line in the log after the next frame.
  for (sf::Animator* a : {p.barrel1Animator, p.barrel2Animator}) {
    ASSERT_NE(a, nullptr);
    a->play("barrelin");
    a->play("barrel out");
  }
  f.frame();
  EXPECT_FALSE(f.logged("unknown"));
  EXPECT_FALSE(p.destruct.empty());
  for (auto* d : p.destruct) {
    EXPECT_EQ(d->tag(), "destruct");
    const auto* volume = d->get<sf::Collider>();
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->isTrigger());
  }
  EXPECT_EQ(p.screenleft->tag(), "screenleft");
  const auto* left = p.screenleft->get<sf::Collider>();
  ASSERT_NE(left, nullptr);
  // Two triggers never meet: the scenery is made of triggers, so the edge volume is solid.
  EXPECT_FALSE(left->isTrigger());
  for (const auto& drifters : {p.clouds, p.birds}) {
    for (const auto* d : drifters) {
      const auto* c = d->get<sf::Collider>();
      ASSERT_NE(c, nullptr);
      EXPECT_TRUE(c->isTrigger()) << d->name() << ": no ray or tap meets the scenery";
    }
  }
}

TEST(Field, SpawnPointsSitUnderTheBarrelsMouths) {
  GameFixture f;
  const FieldScene s = buildFieldScene(f);
  for (auto [spawner, barrel] :
       {std::pair{s.parts.creater2s[0], s.parts.barrel1}, std::pair{s.parts.creater2s[1], s.parts.barrel2}}) {
    // The window is relative to the barrel: with a barrel at y 4.0 the spawn point has to lie
    // between 2.8 and 3.4, and within 0.3 of it sideways.
    const glm::vec3 at = spawner->pos->position();
    EXPECT_NEAR(at.x, barrel->position().x, 0.3f);
    EXPECT_LT(at.y, barrel->position().y - 0.6f);
    EXPECT_GT(at.y, barrel->position().y - 1.2f);
    // The two spawning components of one side share a single spawn point, so fruit and money leave
    // the same barrel. The comparison turns the spawner back into its side's index, 0 or 1.
    EXPECT_EQ(spawner->pos, s.parts.rainingmoney[spawner == s.parts.creater2s[0] ? 0 : 1]->pos);
  }
}

TEST(Field, CloudAndBirdNumbersAreUniqueAndClearOfTheGunTags) {
  GameFixture f;
  const FieldScene s = buildFieldScene(f);
  // Clouds and birds go into one set, so a cloud and a bird with the same number fail as surely as
  // two clouds would; insert reports false in second for a duplicate.
  std::set<std::int32_t> numbers;
  for (auto* c : s.parts.clouds) {
    const auto* m = c->get<game::cloudMotion>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(c->tag(), "cloud");
    EXPECT_GE(m->cloudvar, 100);
    EXPECT_TRUE(numbers.insert(m->cloudvar).second) << m->cloudvar;
  }
  for (auto* b : s.parts.birds) {
    const auto* m = b->get<game::birdmotion>();
    ASSERT_NE(m, nullptr);
    EXPECT_GE(m->birdvar, 100);
    EXPECT_TRUE(numbers.insert(m->birdvar).second) << m->birdvar;
  }
  EXPECT_GE(s.parts.clouds.size(), 3u);
  EXPECT_GE(s.parts.birds.size(), 2u);
}

// Each drifter, put just right of the left-edge volume, meets it and goes home.
TEST(Field, EveryDrifterPathCrossesTheLeftEdgeVolume) {
  GameFixture f;
  const FieldScene s = buildFieldScene(f);
  std::vector<sf::SceneObject*> drifters = s.parts.clouds;
  drifters.insert(drifters.end(), s.parts.birds.begin(), s.parts.birds.end());
  // Takes the right face of the edge volume to be 1.0 from its centre. The drifters start 0.9
  // further right, keeping their own height and depth, so a path that passes above or below the
  // volume is noticed.
  const float edge = s.parts.screenleft->position().x + 1.0f;
  std::map<sf::SceneObject*, glm::vec3> home;
  for (auto* d : drifters) {
    home[d] = d->position();
    d->setPosition({edge + 0.9f, d->position().y, d->position().z});
  }
  f.runFor(4.0f);
  // The bound is 1.1 to the right of the starting place. A drifter that missed the volume and kept
  // going left would end far below it, while one sent home ends beyond it.
  for (auto* d : drifters) EXPECT_GT(d->position().x, edge + 2.0f) << d->name() << " at " << home[d].y;
}

TEST(Field, AThirtySecondRunSpawnsTargetsThatFallAndAreRemoved) {
  for (bool special : {false, true}) {
    GameFixture f;
    // These spawn settings are shared statics, so they are written again for both passes, ahead of
    // the build.
    game::creater2Shared::enemyIntervalmin = 3;
    game::creater2Shared::enemyIntervalmax = 6;
    game::creater2Shared::difficulty = 7;
    game::creater2Shared::enemy = 2;
    const FieldScene s = buildFieldScene(f, special);
    std::map<std::uint64_t, float> lastY;  // by handle, the lowest point each target was seen at
    std::map<std::uint64_t, sf::ObjRef> refs;
    std::set<std::string> kinds;
    std::size_t most = 0;
    // 1800 frames, which is thirty seconds at sixty frames a second.
    for (int frame = 0; frame < 30 * 60; ++frame) {
      f.frame();
      const auto live = liveTargets(s.parts);
      most = std::max(most, live.size());
      for (auto* t : live) {
        const sf::ObjRef ref = t->ref();
        // Slot and generation together name one target: slot 2 with generation 3 becomes 2 in the
        // high half and 3 in the low half. A slot reused by a later target gets a new generation
        // and so a new key.
        const auto key = (std::uint64_t{ref.slot} << 32) | ref.generation;
        refs[key] = ref;
        // The right side of the assignment is evaluated first, so contains still answers false on
        // a first sighting. Starting from the map's default of 0 would record a false low point
        // for a target that is still higher up.
        lastY[key] = lastY.contains(key) ? std::min(lastY[key], t->position().y) : t->position().y;
        kinds.insert(t->name());
      }
    }
    EXPECT_GE(refs.size(), 20u) << "special " << special;
    EXPECT_LE(most, 8u) << "special " << special;
    int gone = 0;
    for (const auto& [key, ref] : refs) {
      // A handle that still resolves belongs to a target in flight, which has no final height to
      // judge yet.
      if (f.scene().resolve(ref)) continue;
      ++gone;
      EXPECT_LT(lastY[key], content::field::kDestructTop + 1.5f) << "removed before it reached the bottom";
    }
    // Matches the limit of 8 live targets above: if 25 were seen, at least 17 must be gone by the
    // end.
    EXPECT_GE(gone, static_cast<int>(refs.size()) - 8);
    if (special) {
      EXPECT_TRUE(kinds.contains("pig")) << "special";
    } else {
      EXPECT_TRUE(kinds.contains("apple") || kinds.contains("lemon"));
      EXPECT_TRUE(kinds.contains("bomb") || kinds.contains("ice"));
    }
    EXPECT_FALSE(f.logged("creater2 my_Objects"));
  }
}

TEST(Field, StoppingTheSpawnClockLeavesTheTargetsFalling) {
  GameFixture f;
  const FieldScene s = buildFieldScene(f);
  f.runFor(1.5f);
  auto live = liveTargets(s.parts);
  ASSERT_FALSE(live.empty());
  s.parts.randomspawner->deactivate();
  const float y = live.front()->position().y;
  const std::size_t count = live.size();
  // Kept short because live.front() is read again afterwards and must not have been removed by
  // then. The target has to drop more than 0.5 in these 0.2 seconds.
  f.runFor(0.2f);
  EXPECT_LT(live.front()->position().y, y - 0.5f);
  f.runFor(3.0f);
  EXPECT_LE(liveTargets(s.parts).size(), count);
  // From here the pointers in live may be dangling, so the spawners' children are gathered afresh.
  EXPECT_TRUE(liveTargets(s.parts).empty());
}

TEST(Field, TheNightBackdropBringsTheNightSkyAndTheDayComesBack) {
  GameFixture f;
  const FieldScene s = buildFieldScene(f);
  EXPECT_FALSE(s.parts.nightbackground->isActive());
  EXPECT_TRUE(s.parts.daybackground->isActive());
  auto& settings = f.scene().system<sf::RenderSettings>();
  EXPECT_EQ(settings.sky.stars, 0.0f);
  s.parts.nightbackground->activate();
  s.parts.daybackground->deactivate();
  // No frame runs between the switch and the check, so the sky has to change as part of the
  // activation itself.
  EXPECT_GT(settings.sky.stars, 0.0f);
  s.parts.nightbackground->deactivate();
  EXPECT_EQ(settings.sky.stars, 0.0f);
}

TEST(Field, SnowStaysAwayInEarlyLevelsAndComesAboutHalfTheTimeLater) {
  int shown = 0;
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    GameFixture f(GameFixture::Store::Memory, seed);
    FieldParts p;
    // The builder refills p on each load, so p.snow refers to the newest scene and not to the one
    // just replaced.
    f.defineScene("field", [&p](sf::Scene& scene) { p = content::buildField(scene); });
    game::GameManagerShared::level = 3;
    game::GameManagerShared::spacialvar = 5;
    f.load("field");
    EXPECT_FALSE(p.snow->isActive());
    game::GameManagerShared::level = 4;
    f.load("field");
    shown += p.snow->isActive() ? 1 : 0;
  }
  // Passes for 4 to 16 snowy fields out of 20, wide enough around the expected 10 for chance. The
  // seeds are fixed, so the count does not change from run to run.
  EXPECT_GT(shown, 3);
  EXPECT_LT(shown, 17);
}

}  // namespace
