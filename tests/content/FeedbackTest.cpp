/*
 * Drives the game's main scene by taps and frames and checks what the player is shown: the tap
 * hint, the bonus countdown, flashes and shakes, earnings popups, the coin tally and the shop's
 * marks. A test calls start() first, because that loads the scene the lookups search; then it taps
 * through the menu, sets up a shot or a balance, and reads labels and components back. Rule state
 * is read from, and in one test written to, the static Shared structs of the game code. The two
 * parameterised suites reuse the same fixture for one shot per table row.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "content/Scenes.h"
#include "content/UiNames.h"
#include "content/targets/TargetLibrary.h"
#include "engine/core/CameraShake.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/FillImage.h"
#include "engine/ui/FloatingText.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenFlash.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiSystem.h"
#include "game/flow/GameManager.h"
#include "game/shooting/controller1.h"
#include "game/shop/buygun.h"
#include "game/state/SharedState.h"
#include "support/GameFixture.h"

namespace {

namespace ui = content::ui;

using sftest::GameFixture;

/// The real main scene, with the feedback a player sees around the rules.
struct Feedback : ::testing::Test {
  GameFixture f{GameFixture::Store::File};
  void SetUp() override { content::registerScenes(f.engine); }
  // The level is saved before the load so that the scene starts on it. Level 1 writes nothing,
  // which keeps the store as fresh as the hint test needs it.
  void start(int level = 1) {
    if (level != 1) {
      ASSERT_TRUE(f.store().save("level", level));
    }
    f.load(content::kMainScene);
  }
  // The walk also reaches inactive objects, so a test can look up a hidden one and check that it
  // is hidden. It visits the whole scene, and the found check keeps the first match if a name
  // occurs twice. A missing name aborts the test program instead of returning null.
  sf::SceneObject& named(std::string_view name) {
    sf::SceneObject* found = nullptr;
    f.scene().forEachObject([&](sf::SceneObject& o) {
      if (!found && o.name() == name) found = &o;
    });
    if (!found) std::abort();
    return *found;
  }
  /// The component T of the object of that name.
  template <class T>
  T& part(std::string_view name) {
    T* c = named(name).get<T>();
    if (!c) std::abort();
    return *c;
  }
  template <class T>
  static T& part(sf::SceneObject& obj) {
    T* c = obj.get<T>();
    if (!c) std::abort();
    return *c;
  }
  const sf::Label& labelOf(std::string_view name) { return part<sf::Label>(name); }
  /// A copy of a target put on the left gun's line, close to the gun, in time for the next shot.
  sf::SceneObject& inLeftLine(std::string_view templateName) {
    // Uses a template from the shared library, not a spawned target, so the shot does not depend
    // on what the barrels throw. Only the height comes from the gun, which puts the copy on its
    // nearly level ray; x and z are fixed. The scene must be loaded and the gun present, or the
    // height would be that of the origin.
    const sf::Template* t = content::TargetLibrary::shared().find(templateName);
    if (!t) std::abort();
    const glm::vec3 aim = leftAim();
    auto& copy = f.scene().instantiate(*t, glm::vec3(-1.5f, aim.y, 0.0f));
    f.frame(0.0f);  // its collider joins the world
    return copy;
  }
  glm::vec3 leftAim() {
    glm::vec3 at(0.0f);
    f.scene().forEachObject([&](sf::SceneObject& o) {
      if (auto* c = o.get<game::controller1>()) at = c->gun->position();
    });
    return at;
  }
  std::vector<sf::FloatingText*> popups() {
    std::vector<sf::FloatingText*> found;
    // A popup that has asked to be removed is left out even while it is still a child, so the
    // count means popups that are still live.
    for (sf::SceneObject* o : named("popups").children()) {
      if (auto* t = o->get<sf::FloatingText>(); t && !o->isRemovalRequested()) found.push_back(t);
    }
    return found;
  }
};

TEST_F(Feedback, TheHintShowsOnTheFirstLevelOfAFreshSaveUntilTheFirstShotAndNeverAgain) {
  start();
  f.tap(named(ui::kPlayButton));
  ASSERT_TRUE(named("tap hint").isActiveInHierarchy());
  // Seeing the hint alone must not mark it as seen: the key is still missing while the hint is up.
  EXPECT_FALSE(f.store().exists("taphint"));
  f.tap(named(ui::kTapRight));
  EXPECT_FALSE(named("tap hint").isActive());
  f.tap(named(ui::kTapLeft));
  EXPECT_FALSE(named("tap hint").isActive());

  // The restart ends the scene, and that is when the flag is written. The default of false means
  // that a true can only have come from the store.
  f.restartApp();
  EXPECT_TRUE(f.store().load("taphint", false)) << "remembered when the scene ended";
  f.load(content::kMainScene);
  f.tap(named(ui::kPlayButton));
  EXPECT_FALSE(named("tap hint").isActive()) << "seen once, never again";
}

TEST_F(Feedback, TheHintIsOnlyForTheFirstLevel) {
  start(2);
  f.tap(named(ui::kPlayButton));
  EXPECT_FALSE(named("tap hint").isActive());
  // Playing on a later level must not use up the hint either, so the key stays unwritten.
  EXPECT_FALSE(f.store().exists("taphint"));
}

// The bar shows the wait of the level flow's own "levelup" call: it follows a cancel and a resume.
TEST_F(Feedback, BonusTimeCountsDownTheEightSecondsAfterTheBarFills) {
  start();
  f.tap(named(ui::kPlayButton));
  sf::SceneObject& bar = named("bonus bar");
  EXPECT_FALSE(bar.isActive());
  // Sets the juice straight to the level's maximum instead of shooting fruit, so the level flow
  // finds the bar full on its own update.
  game::controller1Shared::juicebar = static_cast<float>(game::GameManagerShared::healthbarmaxValue);
  auto& flow = part<game::GameManager>("GameManager");
  // Gives the flow at most 600 frames, ten seconds, to schedule the call; the assertion after the
  // loop tells a timeout from success.
  int frames = 0;
  while (!flow.isCallPending("levelup") && frames++ < 60 * 10) f.frame();
  ASSERT_TRUE(flow.isCallPending("levelup"));
  // One more frame lets the bar notice the call that has just become pending.
  f.frame();
  ASSERT_TRUE(bar.isActiveInHierarchy());
  EXPECT_EQ(labelOf("bonus seconds").text, "8");
  f.runFor(3.0f);
  EXPECT_EQ(labelOf("bonus seconds").text, "5");
  // Three of eight seconds gone leaves 5/8 = 0.625. The tolerance of 0.02 is 0.16 s of the eight,
  // about nine frames.
  EXPECT_NEAR(part<sf::FillImage>("bonus fill").fillAmount(), 5.0f / 8.0f, 0.02f);

  flow.EndGame();  // a bomb in the bonus time loses the level
  f.frame();
  EXPECT_FALSE(bar.isActive());
  // Lets the losing sequence play out before the run is resumed.
  f.runFor(1.6f);
  flow.resume();
  f.runFor(0.1f);
  ASSERT_TRUE(bar.isActiveInHierarchy()) << "a continue gives a fresh wait";
  EXPECT_EQ(labelOf("bonus seconds").text, "8");
  // With the 0.1 s already run this makes 8.1 s, just past the fresh wait.
  f.runFor(8.0f);
  EXPECT_FALSE(bar.isActive()) << "the level-complete sequence has begun";
}

// One row per target: the name picks the template and also becomes the test's name, so it may hold
// only letters, digits and underscores.
struct Moment {
  const char* target;
  glm::vec3 flash;  // the flash's colour; its strength 0 for none
  bool flashes;
  bool shakes;
};

void PrintTo(const Moment& m, std::ostream* os) { *os << m.target; }

class BigMoments : public Feedback, public ::testing::WithParamInterface<Moment> {};

TEST_P(BigMoments, AShotAtTheTargetFlashesAndShakesAsItShould) {
  start(2);
  f.tap(named(ui::kPlayButton));
  sf::SceneObject& camera = named("Main Camera");
  // Taken before the shot, as both later comparisons with it are exact: the shake has to restore
  // the position, not just come near it.
  const glm::vec3 rest = camera.position();
  auto& flash = part<sf::ScreenFlash>("screen flash");
  inLeftLine(GetParam().target);
  f.tap(named(ui::kTapLeft));
  // Read right after the tap, before another frame runs. The comparison below drops alpha and
  // checks only red, green and blue.
  const glm::vec4 color = part<sf::Image>("screen flash").color;
  if (GetParam().flashes) {
    EXPECT_GT(flash.strength(), 0.3f);
    EXPECT_EQ(glm::vec3(color), GetParam().flash);
  } else {
    EXPECT_EQ(flash.strength(), 0.0f);
  }
  f.frame();
  EXPECT_EQ(camera.position() != rest, GetParam().shakes);
  f.runFor(0.6f);
  EXPECT_EQ(flash.strength(), 0.0f) << "a flash is short";
  EXPECT_EQ(camera.position(), rest) << "the camera is back exactly where it was";
  EXPECT_FALSE(part<sf::CameraShake>(camera).shaking());
}

// Ice flashes without shaking and the apple does neither, so the two effects are checked
// separately.
INSTANTIATE_TEST_SUITE_P(MainScene, BigMoments,
                         ::testing::Values(Moment{"bomb", {1.0f, 0.23f, 0.19f}, true, true},
                                           Moment{"ice", {1.0f, 1.0f, 1.0f}, true, false},
                                           Moment{"apple", {}, false, false}),
                         [](const ::testing::TestParamInfo<Moment>& p) { return std::string(p.param.target); });

struct Gain {
  const char* target;
  int level;  // 3 is the first special level
  const char* text;
  bool coins;
};

void PrintTo(const Gain& g, std::ostream* os) { *os << g.target << " on level " << g.level; }

class Gains : public Feedback, public ::testing::WithParamInterface<Gain> {};

TEST_P(Gains, ABurstFloatsWhatItEarnedWhereTheTargetWas) {
  start(GetParam().level);
  f.tap(named(ui::kPlayButton));
  sf::SceneObject& target = inLeftLine(GetParam().target);
  // Worked out before the shot, while the target is still there to be asked. The result is
  // optional, hence the assertion before it is used.
  const auto where = f.scene().system<sf::UiSystem>().worldToCanvas(target.position());
  ASSERT_TRUE(where.has_value());
  f.tap(named(ui::kTapLeft));
  const auto shown = popups();
  ASSERT_EQ(shown.size(), 1u);
  const auto& label = part<sf::Label>(shown[0]->object());
  EXPECT_EQ(label.text, GetParam().text);
  // Blue tells the two colours apart: white has it at full, gold below half.
  EXPECT_EQ(label.color.z < 0.5f, GetParam().coins) << "coins in gold, score in white";
  const glm::vec2 at = part<sf::UiElement>(shown[0]->object()).rect().center();
  EXPECT_NEAR(at.x, where->x, 40.0f);
  // The window is uneven, 10 one way and 200 the other, which leaves room for a popup that has
  // already drifted towards smaller y.
  EXPECT_LT(at.y, where->y + 10.0f);
  EXPECT_GT(at.y, where->y - 200.0f);
  f.runFor(1.0f);
  EXPECT_TRUE(popups().empty()) << "a popup removes itself";
}

INSTANTIATE_TEST_SUITE_P(MainScene, Gains,
                         ::testing::Values(Gain{"apple", 2, "+1", false}, Gain{"pineapple", 2, "+2", false},
                                           Gain{"gold coin", 2, "+10", true}, Gain{"pig", 3, "+1", true},
                                           Gain{"gullak", 3, "+4", true}),
                         [](const ::testing::TestParamInfo<Gain>& p) {
                           std::string name = p.param.target;
                           // Test names may not hold spaces, so "gold coin" on level 2 becomes
                           // gold_coin_level2.
                           for (char& c : name) c = c == ' ' ? '_' : c;
                           return name + "_level" + std::to_string(p.param.level);
                         });

TEST_F(Feedback, TheRainingMoneyLevelTalliesItsCoins) {
  start(3);
  f.tap(named(ui::kPlayButton));
  ASSERT_TRUE(named("coin tally").isActiveInHierarchy());
  EXPECT_EQ(labelOf("coin tally amount").text, "30");
  inLeftLine("diamond2");
  f.tap(named(ui::kTapLeft));
  // The tally opens at 30 and this target adds 3. The label and the shared counter must agree on
  // 33.
  EXPECT_EQ(labelOf("coin tally amount").text, "33");
  EXPECT_EQ(game::coincollectionShared::coinIncr, 33);
}

TEST_F(Feedback, TheShopShowsWhatIsEquippedAndOwnedAndWhatAPurchaseLacks) {
  // 2600 is enough for one gun and not for the other: the first is refused with 400 missing, the
  // second leaves 100, so it costs 2500.
  ASSERT_TRUE(f.store().save("coins", 2600));
  start();
  // The balance brings up the store prompt, which has to be dismissed before the menu's shop
  // button is used.
  f.tap(named(ui::kStoreLaterButton));
  f.tap(named(ui::kShopButton));
  EXPECT_TRUE(named("default equipped").isActiveInHierarchy());
  EXPECT_FALSE(named("default owned").isActive());
  EXPECT_FALSE(named("scifi owned").isActive());

  sf::SceneObject& scifi = named(ui::buyButton(ui::kScifi));
  const glm::vec2 rest = part<sf::UiElement>(scifi).offset;
  f.tap(scifi);
  // Has to match the logged text letter for letter, so keep the spelling in step with the game
  // code.
  EXPECT_TRUE(f.logged("not enough moneym"));
  ASSERT_TRUE(named("scifi need").isActiveInHierarchy());
  EXPECT_EQ(labelOf("scifi need").text, "need 400 more");
  EXPECT_NE(part<sf::UiElement>(scifi).offset, rest) << "the card shakes";
  EXPECT_EQ(game::coincollectionShared::coinspr, 2600);
  EXPECT_FALSE(f.store().exists("2")) << "a refused purchase writes nothing";
  f.runFor(2.0f);
  EXPECT_FALSE(named("scifi need").isActive());
  EXPECT_EQ(part<sf::UiElement>(scifi).offset, rest);

  f.tap(named(ui::buyButton(ui::kGold)));
  EXPECT_EQ(game::coincollectionShared::coinspr, 100);
  // The marks follow the purchase a frame later, so they are read only after this.
  f.frame();
  EXPECT_TRUE(named("gold equipped").isActiveInHierarchy());
  EXPECT_FALSE(named("gold need").isActive());
  EXPECT_TRUE(named("default owned").isActiveInHierarchy()) << "the default gun stays owned";
  EXPECT_FALSE(named("default equipped").isActive());
  // Tapping an owned gun equips it again, and the gold gun falls back from equipped to owned.
  f.tap(named("buy default"));
  f.frame();
  EXPECT_TRUE(named("gold owned").isActiveInHierarchy());
  EXPECT_TRUE(named("default equipped").isActiveInHierarchy());
}

}  // namespace
