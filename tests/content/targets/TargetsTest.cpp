/*
 * Checks the target templates and their effects: the order and tags of the lists, the components
 * that a copy carries, and what happens when a copy is hit, bursts or runs out of time. Templates
 * come from one shared library, and most tests place copies with spawnAt(). Effects are looked up
 * in the scene by name, such as "apple juice", so those names are part of what is tested. Objects
 * that may be destroyed are followed through an ObjRef, which resolves to null once they are gone.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/targets/TargetLibrary.h"
#include "engine/core/Scene.h"
#include "engine/media/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/effects/bombblast.h"
#include "game/effects/brok_glash.h"
#include "game/effects/explosion.h"
#include "game/effects/glassburst.h"
#include "game/effects/powedes.h"
#include "game/effects/soundforextra.h"
#include "game/targets/powermover.h"
#include "game/targets/rotation.h"
#include "support/GameFixture.h"

namespace {

using content::TargetLibrary;
using sftest::GameFixture;

const TargetLibrary& lib() { return TargetLibrary::shared(); }

std::vector<std::string> names(const std::vector<const sf::Template*>& templates) {
  std::vector<std::string> out;
  for (const auto* t : templates) out.push_back(t->name);
  return out;
}

// A copy as a spawner makes it: a child of an object at the origin, moved to `at`.
sf::SceneObject& spawnAt(GameFixture& f, const sf::Template& t, glm::vec3 at) {
  // The holder is made on the first call in a scene and shared by later copies.
  sf::SceneObject* holder = f.scene().find("holder");
  if (!holder) holder = &f.scene().create("holder");
  auto& copy = f.scene().instantiate(t, *holder);
  copy.setPosition(at);
  return copy;
}

TEST(TargetLibrary, FruitStandInUnlockOrderAndScoreByTag) {
  EXPECT_EQ(names(lib().fruit()),
            (std::vector<std::string>{"apple", "lemon", "orange", "grapes", "pineapple", "guava", "papaya"}));
  for (const auto* t : lib().fruit()) {
    EXPECT_TRUE(t->tag == "score10" || t->tag == "score15") << t->name;
  }
}

TEST(TargetLibrary, ArraysHoldTheHighestCountsThatIndexThem) {
  // Lower bounds, since a longer list does no harm to an index. The enemies already have a third
  // entry, which the shatter test below uses.
  EXPECT_GE(lib().fruit().size(), 7u);         // creater2.difficulty up to 7
  EXPECT_GE(lib().enemies().size(), 2u);       // creater2.enemy up to 2
  EXPECT_GE(lib().rainingMoney().size(), 4u);  // Rainingmoney.obj up to 4
  EXPECT_FALSE(lib().extras().empty());
  EXPECT_FALSE(lib().rainingEnemies().empty());
  for (const auto* list :
       {&lib().fruit(), &lib().enemies(), &lib().extras(), &lib().rainingMoney(), &lib().rainingEnemies()}) {
    for (const auto* t : *list) EXPECT_NE(t, nullptr);
  }
}

TEST(TargetLibrary, RainingMoneyTargetsCarryTheNamesTheBonusCompares) {
  EXPECT_EQ(names(lib().rainingMoney()), (std::vector<std::string>{"pig", "diamond1", "diamond2", "gullak"}));
}

TEST(TargetLibrary, EnemiesAreTheBombThenIceAndGlassComesOnTheSpecialLevel) {
  GameFixture f;
  auto& bomb = spawnAt(f, *lib().enemies()[0], {0, 0, 0});
  EXPECT_NE(bomb.get<game::bombblast>(), nullptr);
  auto& ice = spawnAt(f, *lib().enemies()[1], {0, 0, 0});
  EXPECT_EQ(ice.tag(), "snowsplator");
  EXPECT_NE(ice.get<game::brok_glash>(), nullptr);
  int glass = 0;
  for (const auto* t : lib().rainingEnemies()) {
    auto& e = spawnAt(f, *t, {0, 0, 0});
    // Ice and glass both carry brok_glash, so only the tag tells them apart.
    if (e.get<game::brok_glash>() && e.tag() != "snowsplator") ++glass;
  }
  EXPECT_GE(glass, 1);
}

TEST(TargetLibrary, EveryTemplateNameIsItsOwn) {
  std::set<std::string> seen;
  for (const auto* t : lib().targets()) EXPECT_TRUE(seen.insert(t->name).second) << t->name;
  // Lookup by name and the list must lead to the same template. Index 2 is "diamond2" in the order
  // pig, diamond1, diamond2, gullak.
  EXPECT_EQ(lib().find("diamond2"), lib().rainingMoney()[2]);
  EXPECT_EQ(lib().find("no such thing"), nullptr);
}

TEST(TargetLibrary, EveryExtraBurstsOrShattersAndHasItsOwnSound) {
  GameFixture f;
  int extras = 0;
  for (const auto* t : lib().targets()) {
    auto& copy = spawnAt(f, *t, {0, 0, 0});
    if (copy.tag() != "extras") continue;
    ++extras;
    EXPECT_TRUE(copy.get<game::explosion>() || copy.get<game::brok_glash>()) << t->name;
    const auto* sound = copy.get<game::soundforextra>();
    ASSERT_NE(sound, nullptr) << t->name;
    ASSERT_NE(sound->sound, nullptr) << t->name;
    // Three steps: the script, its audio source, and the sound set on that source. The two ASSERTs
    // before it keep a null from being dereferenced.
    EXPECT_NE(sound->sound->sound, nullptr) << t->name;
  }
  // The targets tagged "extras" must number as many as both lists together, so a member that lacks
  // the tag, or an outsider that has it, shows up as a wrong count.
  EXPECT_EQ(extras, static_cast<int>(lib().extras().size() + lib().rainingMoney().size()));
}

TEST(TargetLibrary, EveryTargetMovesAndEndsBelowTheField) {
  GameFixture f;
  for (const auto* t : lib().targets()) {
    auto& copy = spawnAt(f, *t, {0, 0, 0});
    EXPECT_NE(copy.get<game::powermover>(), nullptr) << t->name;
    EXPECT_TRUE(copy.get<game::explosion>() || copy.get<game::powedes>()) << t->name << " ignores destruct";
    const auto* collider = copy.get<sf::Collider>();
    ASSERT_NE(collider, nullptr) << t->name;
    EXPECT_FALSE(collider->isTrigger()) << t->name;
  }
}

// What a shot needs: the root is what a ray meets, never a piece, from the left gun across the
// left column at a few heights, while the target spins and falls.
TEST(TargetLibrary, ARayFromTheLeftGunMeetsEachTargetsRoot) {
  for (const auto* t : lib().targets()) {
    // A new scene for each target, so that a ray cannot meet the copy of an earlier one.
    GameFixture f;
    auto& copy = spawnAt(f, *t, {-1.72f, -1.0f, 0.0f});
    // A frame of zero length lets the copy start without moving it.
    f.frame(0.0f);
    for (int frame = 0; frame < 12; ++frame) {
      // Read again for each frame, because the target falls and the rays must follow its height.
      const glm::vec3 at = copy.position();
      for (float dy : {-0.2f, -0.1f, 0.0f, 0.1f, 0.2f}) {
        for (float z : {0.0f, 0.3f}) {
          // Starts 0.73 to the left of the target's column and runs to the right. Five heights at
          // two depths make 10 rays a frame, 120 for each target over the 12 frames.
          const auto hit = sf::Physics::rayCast(f.scene(), {-2.45f, at.y + dy, z}, {1.0f, 0.0f, 0.0f}, 100.0f);
          ASSERT_TRUE(hit.has_value()) << t->name << " dy " << dy << " z " << z;
          EXPECT_EQ(hit->object, &copy) << t->name << " hit " << hit->object->name();
        }
      }
      f.frame();
    }
  }
}

TEST(TargetLibrary, BurstingTargetsArePiecesHeldWithoutGravityUntilTheBurst) {
  GameFixture f;
  for (const auto* t : lib().targets()) {
    auto& copy = spawnAt(f, *t, {0, 0, 0});
    if (!copy.get<game::explosion>()) continue;
    EXPECT_NE(copy.get<game::rotation>(), nullptr) << t->name;
    int pieces = 0;
    for (sf::SceneObject* child : copy.children()) {
      const auto* body = child->get<sf::RigidBody>();
      // Children without a body are not pieces and are not counted.
      if (!body) continue;
      ++pieces;
      EXPECT_FALSE(body->useGravity()) << t->name;
    }
    EXPECT_GE(pieces, 3) << t->name;
  }
}

TEST(TargetLibrary, AFruitBurstThrowsItsPiecesAndLeavesSplatsThatFade) {
  GameFixture f;
  auto& apple = spawnAt(f, *lib().fruit()[0], {0.0f, 0.0f, 0.0f});
  // With its mover off the apple stays at the origin, so the length of a piece's position is the
  // distance it was thrown.
  apple.get<game::powermover>()->setEnabled(false);
  f.frame();
  const sf::ObjRef ref = apple.ref();
  const std::size_t before = f.scene().objectCount();
  apple.get<game::explosion>()->Explode();
  // Checked before the next frame, so Explode() has to create its effects during the call itself.
  EXPECT_GT(f.scene().objectCount(), before);  // juice and splat
  f.runFor(0.3f);
  float spread = 0.0f;
  for (sf::SceneObject* piece : apple.children()) spread = std::max(spread, glm::length(piece->position()));
  EXPECT_GT(spread, 0.6f);
  // 1.6 s after the burst, just past the 1.5 s that the lifetime test below gives a juice effect.
  f.runFor(1.3f);
  EXPECT_EQ(f.scene().resolve(ref), nullptr);
  EXPECT_EQ(f.scene().find("apple juice"), nullptr);
  EXPECT_EQ(f.scene().find("apple splat"), nullptr);
}

TEST(TargetLibrary, IceAndGlassShatterIntoShardsThatFlyAndGo) {
  for (const auto* t : {lib().enemies()[1], lib().enemies()[2]}) {
    GameFixture f;
    auto& target = spawnAt(f, *t, {0.0f, 0.0f, 0.0f});
    f.frame();
    target.get<game::brok_glash>()->Brackg();
    f.frame();
    // Unlike a burst fruit, which throws its own children, the target is gone by the next frame
    // and a separate shards object takes its place.
    EXPECT_EQ(f.scene().find(t->name), nullptr);
    sf::SceneObject* shards = f.scene().find(t->name + " shards");
    ASSERT_NE(shards, nullptr) << t->name;
    ASSERT_NE(shards->get<game::glassburst>(), nullptr);
    const sf::ObjRef ref = shards->ref();
    f.runFor(0.3f);
    float spread = 0.0f;
    for (sf::SceneObject* piece : shards->children()) {
      // Measured from the shards object, which need not be at the origin, as the target's mover
      // was left on.
      spread = std::max(spread, glm::length(piece->position() - shards->position()));
    }
    EXPECT_GT(spread, 0.6f) << t->name;
    f.runFor(1.3f);
    EXPECT_EQ(f.scene().resolve(ref), nullptr) << t->name;
    EXPECT_EQ(f.scene().find(t->name + " crystals"), nullptr) << t->name;
    EXPECT_EQ(f.scene().find(t->name + " dust"), nullptr) << t->name;
  }
}

TEST(TargetLibrary, EffectsEndAfterTheirLifetimes) {
  struct Case {
    const char* name;
    float lifetime;
  };
  for (const Case& c :
       {Case{"bomb blast", 1.5f}, Case{"orange juice", 1.5f}, Case{"gold sparkle", 1.5f}, Case{"confetti", 5.0f}}) {
    GameFixture f;
    const sf::Template* t = lib().find(c.name);
    ASSERT_NE(t, nullptr) << c.name;
    const sf::ObjRef ref = f.scene().instantiate(*t, glm::vec3(0.0f)).ref();
    f.frame(0.0f);
    // Looks on both sides of the end: an effect of 1.5 s must still be there at about 1.4 s and be
    // gone at about 1.6 s.
    f.runFor(c.lifetime - 0.1f);
    EXPECT_NE(f.scene().resolve(ref), nullptr) << c.name;
    f.runFor(0.2f);
    EXPECT_EQ(f.scene().resolve(ref), nullptr) << c.name;
  }
}

TEST(TargetLibrary, ABlastedBombLeavesItsBlastAndItsSound) {
  GameFixture f;
  auto& bomb = spawnAt(f, *lib().enemies()[0], {0.5f, 1.0f, 0.0f});
  f.frame();
  // Read after the frame, since the bomb may have moved from where it was placed, and before the
  // blast, since the bomb is gone afterwards.
  const glm::vec3 at = bomb.position();
  bomb.get<game::bombblast>()->bombBlast();
  f.frame();
  EXPECT_EQ(f.scene().find("bomb"), nullptr);
  sf::SceneObject* blast = f.scene().find("bomb blast");
  ASSERT_NE(blast, nullptr);
  EXPECT_EQ(blast->position(), at);
  // Compares the whole list, so a second sound or a repeated one would fail as well.
  EXPECT_EQ(f.played(), (std::vector<std::string>{"bomb debris"}));
}

}  // namespace
