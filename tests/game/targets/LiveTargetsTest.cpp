/*
 * Checks how targets are classified and which objects the scene lists as live targets. targetKind
 * judges one object by its tag and components, and the LiveTargets system lists the copies made by
 * a creater1 spawner together with their kind. Entries hold references that are resolved through
 * the scene, and a destroyed copy leaves the list when the frame ends.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "TargetsSupport.h"
#include "engine/core/Scene.h"
#include "game/effects/bombblast.h"
#include "game/effects/brok_glash.h"
#include "game/effects/explosion.h"
#include "game/targets/LiveTargets.h"
#include "game/targets/creater1.h"
#include "support/GameFixture.h"

namespace {

using game::LiveTargets;
using game::TargetKind;
using sftest::GameFixture;

struct KindCase {
  const char* name;
  const char* tag;
  bool bomb, fruit, glass;
  TargetKind kind;
};

TEST(LiveTargets, AKindFollowsTheExtrasTagThenTheBombThenTheFruitThenTheGlass) {
  // The rows with several marks fix the order: bomb, burst and glass together give Bomb, fruit in
  // glass gives Fruit, and the extras tag wins over explosion and is enough without it.
  const KindCase cases[] = {
      {"plain", "", false, false, false, TargetKind::None},
      {"fruit", "score10", false, true, false, TargetKind::Fruit},
      {"extra", "extras", false, true, false, TargetKind::Extra},
      {"extra without burst", "extras", false, false, false, TargetKind::Extra},
      {"bomb", "", true, false, false, TargetKind::Bomb},
      {"bomb that bursts", "", true, true, true, TargetKind::Bomb},
      {"ice", "snowsplator", false, false, true, TargetKind::Breakable},
      {"fruit in glass", "", false, true, true, TargetKind::Fruit},
  };
  GameFixture f;
  for (const KindCase& c : cases) {
    // Components added in the reverse of the order they are asked in.
    auto obj = f.add(c.name).tagged(c.tag);
    if (c.glass) obj.also<game::brok_glash>();
    if (c.fruit) obj.also<game::explosion>();
    if (c.bomb) obj.also<game::bombblast>();
    EXPECT_EQ(game::targetKind(obj), c.kind) << c.name;
  }
}

TEST(LiveTargets, ListsTheSpawnersCopiesOldestFirstUntilTheirRemovalTakesEffect) {
  GameFixture f;
  // Long enough that no timed spawn falls within the few frames run here, so the copies are the
  // one from start-up and the two from spawn.
  game::creater1Shared::producetime = 100.0f;
  targettest::Templates t;
  const sf::Template fruit = GameFixture::templ("apple", "score10",
                                                [](sf::SceneObject& o) { o.add<game::explosion>(); });
  const sf::Template bomb = GameFixture::templ("bomb", "", [](sf::SceneObject& o) { o.add<game::bombblast>(); });
  auto& s = f.add("spawner").with<game::creater1>();
  s.my_Objects = {&fruit};
  // Has the component of a fruit but was not made by the spawner, so it must not be listed.
  f.add("not spawned").with<game::explosion>();
  f.frame();  // start-up spawns the first copy
  // With a single template in the list, the next copy can only be the bomb.
  s.my_Objects = {&bomb};
  s.spawn();
  s.my_Objects = {t.one("plain")};
  s.spawn();

  using Listed = std::vector<std::pair<std::string, TargetKind>>;
  const auto listed = [&] {
    Listed names;
    for (const LiveTargets::Entry& e : f.scene().system<LiveTargets>().live()) {
      const sf::SceneObject* o = f.scene().resolve(e.ref);
      names.emplace_back(o ? o->name() : "gone", e.kind);
    }
    return names;
  };
  EXPECT_EQ(listed(), (Listed{{"apple", TargetKind::Fruit}, {"bomb", TargetKind::Bomb}, {"plain", TargetKind::None}}));

  // The front child is the oldest copy, the apple.
  f.scene().destroy(*s.object().children().front());
  EXPECT_EQ(listed().size(), 3u) << "still there until the frame ends";
  f.frame();
  EXPECT_EQ(listed(), (Listed{{"bomb", TargetKind::Bomb}, {"plain", TargetKind::None}}));
  f.scene().destroy(s.object());  // the spawner takes its copies with it
  f.frame();
  EXPECT_TRUE(listed().empty());
}

}  // namespace
