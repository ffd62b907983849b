/*
 * Runs one set of checks against three bomb component types through a typed suite, so bombblast,
 * bomb and bombS are held to the same behaviour. The tests cover a hit with its effect and sound
 * set, a bomb that is not hit, and a hit with neither set. A bomb that may be removed is watched
 * through an ObjRef, which resolves to null once the object is gone.
 */
#include <algorithm>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "EffectsScene.h"
#include "engine/media/AudioSource.h"
#include "game/effects/bomb.h"
#include "game/effects/bombS.h"
#include "game/effects/bombblast.h"

namespace {

using effectstest::kStep;
using sftest::GameFixture;
using testing::ElementsAre;

template <class Bomb>
class BombBlast : public testing::Test {};
using BombKinds = testing::Types<game::bombblast, game::bomb, game::bombS>;
TYPED_TEST_SUITE(BombBlast, BombKinds);

TYPED_TEST(BombBlast, SoundThenEffectWhereTheBombIsThenOneLogLineAndTheBombGoesAtTheEndOfTheFrame) {
  GameFixture f;
  sf::Template blast = effectstest::effect("blast");
  TypeParam* bomb = nullptr;
  f.build([&] {
    auto obj = f.add("bomb").at({2.0f, 8.0f, 0.0f});
    obj.with<sf::Collider>(sf::ColliderShape::sphere(0.5f));
    bomb = &obj.template with<TypeParam>();
    bomb->splator = &blast;
    bomb->blastsound = &obj.template with<sf::AudioSource>(GameFixture::sound("boom"));
  });
  f.frame(kStep);
  const sf::ObjRef ref = bomb->object().ref();

  // The hit runs inside a frame, which lets the test look at the bomb after the call yet before
  // the removal at the end of that frame.
  effectstest::duringFrame(f, [&] {
    bomb->object().setPosition({2.0f, 3.5f, 0.0f});  // fallen that far by the frame of the hit
    bomb->bombBlast();
    EXPECT_NE(f.scene().resolve(ref), nullptr) << "still readable within the frame";
  });
  EXPECT_EQ(f.scene().resolve(ref), nullptr);
  EXPECT_THAT(effectstest::played(f), ElementsAre("boom"));
  EXPECT_EQ(std::count(f.logLines().begin(), f.logLines().end(), "bombblast played"), 1);

  const auto copies = effectstest::named(f.scene(), "blast");
  ASSERT_EQ(copies.size(), 1u);
  // The bomb was built at y = 8 and moved to 3.5 before the hit, so a copy placed at a remembered
  // start position would fail here.
  EXPECT_EQ(copies[0]->position(), glm::vec3(2.0f, 3.5f, 0.0f));
  EXPECT_EQ(copies[0]->rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  EXPECT_EQ(copies[0]->parent(), nullptr);
  const sf::ObjRef effect = copies[0]->ref();
  f.runFor(5.0f);
  EXPECT_NE(f.scene().resolve(effect), nullptr) << "the blast does not remove its effect";
}

TYPED_TEST(BombBlast, ABombThatIsNotHitStays) {
  GameFixture f;
  auto obj = f.add("bomb");
  obj.template with<TypeParam>();
  f.runFor(3.0f);
  EXPECT_NE(f.scene().resolve(obj->ref()), nullptr);
  EXPECT_TRUE(effectstest::played(f).empty());
}

TYPED_TEST(BombBlast, UnsetFieldsAreSkipped) {
  GameFixture f;
  auto obj = f.add("bomb");
  auto& bomb = obj.template with<TypeParam>();
  const sf::ObjRef ref = obj->ref();
  // The bomb is already counted here. An equal count after the blast means that no effect was made
  // and that the bomb still exists until the next frame ends.
  const std::size_t objects = f.scene().objectCount();
  bomb.bombBlast();
  EXPECT_EQ(f.scene().objectCount(), objects);
  EXPECT_TRUE(f.logged("bombblast played"));
  f.frame();
  EXPECT_EQ(f.scene().resolve(ref), nullptr);
}

}  // namespace
