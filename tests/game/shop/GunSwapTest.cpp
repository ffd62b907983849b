/*
 * Checks two ways of swapping gun models: switching the renderers of a model's parts, and
 * activating or deactivating whole objects. gunchanger hides the parts and gunreappear shows them
 * when the component starts, and each then enables the same component on the object in nerf2, so
 * the change travels along a chain. othergun shows its follower while its own object is shown, and
 * itselfgun hides its own object once the leader is hidden. The components act as frames run, so
 * the tests step frames before they look.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "game/shop/gunchanger.h"
#include "game/shop/gunreappear.h"
#include "game/shop/itselfgun.h"
#include "game/shop/othergun.h"
#include "support/GameFixture.h"

namespace {

using sftest::GameFixture;

/// A gun model with `parts` drawn children and one child without a renderer.
sf::SceneObject& model(GameFixture& f, const std::string& name, int parts) {
  sf::SceneObject& m = f.add(name);
  for (int i = 0; i < parts; ++i) f.add(name + " part" + std::to_string(i), &m).with<sf::Renderer>();
  f.add(name + " socket", &m);
  return m;
}

/// "1" for each drawn part, "0" for each hidden one, in child order.
std::string drawn(const sf::SceneObject& m) {
  std::string s;
  for (const sf::SceneObject* part : m.children()) {
    // A child without a renderer adds no character, so a model with two parts gives two characters
    // despite its socket.
    if (const auto* r = part->get<sf::Renderer>()) s += r->isVisible() ? "1" : "0";
  }
  return s;
}

bool allPartsActive(const sf::SceneObject& m) {
  for (const sf::SceneObject* part : m.children()) {
    if (!part->isActive()) return false;
  }
  return true;
}

template <class Link>
class GunSwapChain : public testing::Test {};
using Links = testing::Types<game::gunchanger, game::gunreappear>;
TYPED_TEST_SUITE(GunSwapChain, Links);

TYPED_TEST(GunSwapChain, PassesAlongNerf2UntilAStartedComponentAndStops) {
  // One body tests both directions: gunchanger turns "11" into "00", and gunreappear does the
  // reverse.
  constexpr bool hides = std::is_same_v<TypeParam, game::gunchanger>;
  const std::string before = hides ? "11" : "00";
  const std::string after = hides ? "00" : "11";
  GameFixture f;
  TypeParam* a = nullptr;
  TypeParam* b = nullptr;
  TypeParam* c = nullptr;
  sf::SceneObject *ma = nullptr, *mb = nullptr, *mc = nullptr, *empty = nullptr;
  f.build([&] {
    ma = &model(f, "A", 2);
    mb = &model(f, "B", 2);
    mc = &model(f, "C", 2);
    empty = &f.add("empty").object();
    for (sf::SceneObject* m : {ma, mb, mc}) {
      for (sf::SceneObject* part : m->children()) {
        if (auto* r = part->get<sf::Renderer>()) r->setVisible(hides);
      }
    }
    a = &ma->add<TypeParam>();
    b = &empty->add<TypeParam>();  // a model without parts still passes on
    c = &mc->add<TypeParam>();
    // B and C begin disabled, so they can start only if the link before them enables them.
    b->setEnabled(false);
    c->setEnabled(false);
    a->nerf2 = empty;
    b->nerf2 = mc;
    c->nerf2 = ma;  // back to the start: runs no further
    (void)mb;
  });
  f.runFrames(4);
  EXPECT_EQ(drawn(*ma), after);
  EXPECT_EQ(drawn(*mc), after);
  EXPECT_EQ(drawn(*mb), before) << "not on the chain";
  EXPECT_TRUE(b->isEnabled() && b->hasStarted());
  EXPECT_TRUE(c->isEnabled() && c->hasStarted());
  EXPECT_TRUE(allPartsActive(*ma) && allPartsActive(*mc)) << "only renderers change";

  // Again on A: C has started, so nothing is passed on.
  for (sf::SceneObject* part : mc->children()) {
    // Puts C back by hand, so a second pass down the chain would show up as a change.
    if (auto* r = part->get<sf::Renderer>()) r->setVisible(hides);
  }
  a->changeit();
  f.runFrames(3);
  EXPECT_EQ(drawn(*mc), before);
  EXPECT_EQ(drawn(*ma), after);
}

TEST(GunSwap, HidingThenShowingAModelDrawsItAgain) {
  GameFixture f;
  sf::SceneObject& m = model(f, "nerf", 3);
  m.add<game::gunchanger>();
  f.frame();
  EXPECT_EQ(drawn(m), "000");
  auto& back = m.add<game::gunreappear>();
  // Disabled before its first frame, so the parts stay hidden until it is enabled below.
  back.setEnabled(false);
  f.frame();
  EXPECT_EQ(drawn(m), "000");
  back.setEnabled(true);
  f.frame();
  EXPECT_EQ(drawn(m), "111");
  EXPECT_TRUE(allPartsActive(m));
}

TEST(GunSwap, TheFollowerIsShownWithItsLeaderAndHiddenAFrameAfterIt) {
  GameFixture f;
  sf::SceneObject* a = nullptr;
  sf::SceneObject* b = nullptr;
  f.build([&] {
    a = &f.add("A").object();
    // B begins inactive, so othergun on A has to bring it up.
    b = &f.add("B").inactive().object();
    a->add<game::othergun>().other = b;
    b->add<game::itselfgun>().other = a;
  });
  f.frame();
  EXPECT_TRUE(b->isActive()) << "othergun shows B while A is shown";

  a->deactivate();
  f.frame();
  EXPECT_FALSE(b->isActive()) << "itselfgun hides B within one frame";
  f.runFrames(3);
  EXPECT_FALSE(b->isActive());

  b->activate();  // while A is still hidden
  EXPECT_TRUE(b->isActive());
  f.frame();
  EXPECT_FALSE(b->isActive()) << "hides itself again at its next frame";

  // othergun acts again when A comes back, not just at its first start.
  a->activate();
  f.frame();
  EXPECT_TRUE(b->isActive());
}

TEST(GunSwap, OthergunDoesNotHideItsModelWhenItsOwnObjectGoes) {
  GameFixture f;
  sf::SceneObject& a = f.add("A");
  sf::SceneObject& b = f.add("B");
  // B carries no itselfgun here, so nothing hides it when A goes.
  a.add<game::othergun>().other = &b;
  f.frame();
  a.deactivate();
  f.runFrames(2);
  EXPECT_TRUE(b.isActive());
}

}  // namespace
