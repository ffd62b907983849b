/*
 * Checks the built UI panels: where elements lie, what is active at the start, which components
 * point at each other, and how they react to taps, keys and time. Tests get their panels from
 * build(), which also runs a first frame. The geometry tests go through the subtrees listed by
 * roots(). The behaviour tests open canvases by hand, change shared game values, run frames, and
 * then read labels, colours or the UI draw list. Those shared values are static and not part of
 * the Panels struct, so their order relative to build() and to a panel's activation matters.
 */
#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/UiNames.h"
#include "content/panels/Panels.h"
#include "engine/core/Scene.h"
#include "engine/media/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/FillImage.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiSystem.h"
#include "game/flow/juicebar.h"
#include "game/flow/scoring.h"
#include "game/flow/unlockbar.h"
#include "game/flow/xpindicator.h"
#include "game/shop/buygun.h"
#include "game/shop/coincollection.h"
#include "game/shop/menucoincounter.h"
#include "game/state/SharedState.h"
#include "game/ui/debugscript.h"
#include "game/ui/togglescript.h"
#include "game/ui/volumechnager.h"
#include "support/GameFixture.h"

namespace {

namespace ui = content::ui;
using content::Panels;
using sftest::GameFixture;

constexpr float kCanvasW = 1080.0f;
constexpr float kCanvasH = 1920.0f;
// Controls may reach as far as y 1770. The strip from there to 1920, 150 units, is kept free of
// them.
constexpr float kBannerTop = 1770.0f;

// The result holds plain pointers into the scene of f, so the fixture must outlive it. The frame
// at the end gives components a first update before a test looks at them.
Panels build(GameFixture& f) {
  Panels p;
  f.build([&] { p = content::buildPanels(f.scene()); });
  f.frame();
  return p;
}

struct Root {
  const char* name;
  sf::SceneObject* obj;
};

// The geometry tests look only at subtrees listed here, so a new panel outside them must be added
// to be covered. Pointers are passed on unchecked; the first test asserts that they are set.
std::vector<Root> roots(const Panels& p) {
  return {{"menu", p.menuCanvas},        {"gameplay", p.gameplayCanvas}, {"shop", p.shopcanvas},
          {"settings", p.settingcanvas}, {"storefade", p.storefade},     {"juicebox", p.juicebox},
          {"spacailup", p.spacailup},    {"win", p.levelupcanvas},       {"lose", p.faildmenu},
          {"debug", p.debugLabels}};
}

// Depth first, parent before children. The children are read after fn returns, so fn must not
// destroy the object it is given.
void walk(sf::SceneObject& obj, const std::function<void(sf::SceneObject&)>& fn) {
  fn(obj);
  for (sf::SceneObject* child : obj.children()) walk(*child, fn);
}

// Every control a player can tap in the subtree, with its rectangle.
std::vector<std::pair<std::string, sf::UiRect>> controls(sf::SceneObject& root) {
  std::vector<std::pair<std::string, sf::UiRect>> out;
  walk(root, [&](sf::SceneObject& o) {
    // A control needs a rectangle to be compared, so one without a UiElement is left out. Sliders
    // do not count as controls here.
    if ((o.get<sf::Button>() || o.get<sf::Toggle>()) && o.get<sf::UiElement>()) {
      out.emplace_back(o.path(), o.get<sf::UiElement>()->rect());
    }
  });
  return out;
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap: one ending
// at x 500 and one starting at x 500 give 500 < 500, which is false.
bool overlap(const sf::UiRect& a, const sf::UiRect& b) {
  return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

TEST(Panels, EveryElementFitsTheCanvasAndNoControlSitsInTheBannerSlot) {
  GameFixture f;
  const Panels p = build(f);
  for (const Root& r : roots(p)) {
    ASSERT_NE(r.obj, nullptr) << r.name;
    walk(*r.obj, [&](sf::SceneObject& o) {
      const auto* e = o.get<sf::UiElement>();
      // Leaves only this object out; walk still goes on to its children.
      if (!e) return;
      const sf::UiRect rect = e->rect();
      EXPECT_GE(rect.min.x, 0.0f) << o.path();
      EXPECT_GE(rect.min.y, 0.0f) << o.path();
      EXPECT_LE(rect.max().x, kCanvasW) << o.path();
      EXPECT_LE(rect.max().y, kCanvasH) << o.path();
    });
    // Only controls must keep clear of the banner strip. Labels and images may lie in it as long
    // as they stay on the canvas.
    for (const auto& [path, rect] : controls(*r.obj)) EXPECT_LE(rect.max().y, kBannerTop) << path;
  }
}

TEST(Panels, ButtonsOfAPanelAreTallAndNeverOverlap) {
  GameFixture f;
  const Panels p = build(f);
  for (const Root& r : roots(p)) {
    const auto list = controls(*r.obj);
    for (std::size_t i = 0; i < list.size(); ++i) {
      EXPECT_GE(list[i].second.size.y, 160.0f) << list[i].first;
      // Starting at i + 1 compares each pair once and never a control with itself. Pairs are
      // formed within one root only, as panels may cover one another, like the store prompt over
      // the menu.
      for (std::size_t j = i + 1; j < list.size(); ++j) {
        EXPECT_FALSE(overlap(list[i].second, list[j].second)) << list[i].first << " and " << list[j].first;
      }
    }
  }
}

TEST(Panels, OnlyTheMenuIsUpAtStart) {
  GameFixture f;
  const Panels p = build(f);
  struct Case {
    const char* name;
    const sf::SceneObject* obj;
    bool active;
  };
  // The volume script's object has to be active although the settings canvas is not, because the
  // slider must be followed while the settings are closed.
  const Case cases[] = {
      {"menu", p.menuCanvas, true},
      {"gameplay", p.gameplayCanvas, false},
      {"shop", p.shopcanvas, false},
      {"settings", p.settingcanvas, false},
      {"storefade", p.storefade, false},
      {"juicebox", p.juicebox, false},
      {"spacailup", p.spacailup, false},
      {"levelupcanvas", p.levelupcanvas, false},
      {"faildmenu", p.faildmenu, false},
      {"debug labels", p.debugLabels, false},
      {"bunchcoin", p.bunchcoin, false},
      {"spacialbar", p.spacialbar, false},
      {"orange", p.orange, false},
      {"grapes", p.grapes, false},
      {"pineapple", p.pineapple, false},
      {"guava", p.guava, false},
      {"papaya", p.papaya, false},
      {"healthbar", p.healthbarObject, true},
      {"score", p.score, true},
      {"scoring", p.scoring, true},
      {"spacialimage", p.spacialimage, true},
      {"unlockfillbargraphic", p.unlockfillbargraphic, true},
      {"volume", &p.volumechnager->object(), true},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.obj, nullptr) << c.name;
    EXPECT_EQ(c.obj->isActive(), c.active) << c.name;
  }
  for (const sf::SceneObject* tag : {p.buyguns[0]->tag, p.buyguns[4]->tag}) EXPECT_TRUE(tag->isActive());
}

TEST(Panels, EveryFieldOfThePanelComponentsIsSet) {
  GameFixture f;
  const Panels p = build(f);
  // Stored as untyped pointers so that one loop can check fields of many types. A failure gives
  // the position counted from 0: field #4 is menucoincounter.
  const void* fields[] = {
      p.playButton,
      p.shopButton,
      p.settingsButton,
      p.quitButton,
      p.menucoincounter,
      p.menucoincounter->coincountertext,
      p.leveltext,
      p.tapLeft,
      p.tapRight,
      p.healthbar,
      p.juicebar,
      p.juicebar->leveltext,
      p.juicebar->juiceslider,
      p.juicebar->juice,
      p.xpbar,
      p.xpindicator,
      p.xpindicator->XpBar,
      p.xpindicator->xptext,
      p.xpindicator->scoretext,
      p.xpindicator->complement,
      p.xpindicator->comp,
      p.scoringComponent,
      p.scoringComponent->score,
      p.scoringComponent->highscore,
      p.defaultGunButton,
      p.rewardAdButton,
      p.adText,
      p.shopBackButton,
      p.storeAnimator,
      p.storeShopButton,
      p.storeLaterButton,
      p.vibrationToggle,
      p.togglescript,
      p.togglescript->mytoggle,
      p.volumeSlider,
      p.volumechnager,
      p.volumechnager->slider,
      p.settingsBackButton,
      p.debugscript,
      p.debugscript->a,
      p.debugscript->b,
      p.debugscript->c,
      p.unlockbar,
      p.unlockbar->fill,
      p.unlockbar->fillpine,
      p.unlockbar->fillguava,
      p.unlockbar->fillpapaya,
      p.unlockbar->counter,
      p.unlockbar->counterpine,
      p.unlockbar->counterguava,
      p.unlockbar->counterpapaya,
      p.coincollection,
      p.coincollection->coincountertext,
      p.coincollection->coinIncrtext,
      p.claimButton,
      p.continueButton,
      p.retryButton,
  };
  for (std::size_t i = 0; i < std::size(fields); ++i) EXPECT_NE(fields[i], nullptr) << "field #" << i;
  for (std::size_t slot = 0; slot < Panels::kGuns; ++slot) {
    // ASSERT rather than EXPECT, because the following lines dereference the gun.
    ASSERT_NE(p.buyguns[slot], nullptr) << slot;
    EXPECT_NE(p.buyguns[slot]->pricetext, nullptr) << slot;
    EXPECT_NE(p.buyguns[slot]->tag, nullptr) << slot;
    // buyguns, buyButtons and buyButtonObjects are parallel arrays. The same slot has to mean the
    // same gun in each, or a tap would concern a different gun from the one whose price is shown.
    EXPECT_EQ(p.buyButtons[slot], p.buyButtonObjects[slot]->get<sf::Button>()) << slot;
    EXPECT_EQ(p.buyguns[slot], p.buyButtonObjects[slot]->get<game::buygun>()) << slot;
  }

  // The links that make the game work across components.
  EXPECT_EQ(p.juicebar->juiceslider, p.healthbar) << "the juice bar fills the level bar the flow watches";
  // Some code holds the object and some the component, so both pointers must lead to the same
  // slider. The get<> checks below do this for the other pairs.
  EXPECT_EQ(p.healthbarObject->get<sf::Slider>(), p.healthbar);
  EXPECT_EQ(p.juicebar->leveltext, p.leveltext2);
  EXPECT_NE(p.leveltext, p.leveltext2);
  EXPECT_EQ(p.xpbar->get<game::xpindicator>(), p.xpindicator) << "the controllers find the meter on its object";
  EXPECT_EQ(p.scoring->get<game::scoring>(), p.scoringComponent);
  EXPECT_EQ(p.unlockfillbargraphic->get<game::unlockbar>(), p.unlockbar);
  EXPECT_EQ(p.unlockbar->pineapple, p.pineapple) << "gates are the display items";
  EXPECT_EQ(p.unlockbar->guava, p.guava);
  EXPECT_EQ(p.unlockbar->papaya, p.papaya);
  EXPECT_EQ(p.levelupcanvas->get<game::coincollection>(), p.coincollection) << "starts only with the win panel";
}

TEST(Panels, BuyButtonsAreInSlotOrderWithTheDefaultPrices) {
  GameFixture f;
  const Panels p = build(f);
  // Prices and names are both indexed by slot. Slot 2, for example, is the pistol at 300, the
  // price read back from its label at the end.
  const int prices[Panels::kGuns] = {3000, 2500, 300, 1500, 2000};
  const std::string names[Panels::kGuns] = {ui::buyButton(ui::kScifi), ui::buyButton(ui::kGold),
                                            ui::buyButton(ui::kPistol), ui::buyButton(ui::kWater),
                                            ui::buyButton(ui::kCandy)};
  for (std::size_t slot = 0; slot < Panels::kGuns; ++slot) {
    EXPECT_EQ(p.buyguns[slot]->price, prices[slot]) << slot;
    EXPECT_EQ(p.buyButtonObjects[slot]->name(), names[slot]) << slot;
  }
  // The label is read with the shop open and after a frame, when the gun components have had the
  // chance to write it.
  p.shopcanvas->activate();
  f.frame();
  EXPECT_EQ(p.buyguns[2]->pricetext->text, "300");
}

TEST(Panels, EachPriceTagHasAPathThatNamesOnlyIt) {
  GameFixture f;
  const Panels p = build(f);
  std::set<std::string> paths;
  for (const game::buygun* gun : p.buyguns) {
    const std::string path = gun->tag->path();
    EXPECT_TRUE(paths.insert(path).second) << path;
    int same = 0;
    // Scans the whole scene, so an object that is not a price tag but has the same path is counted
    // too. The set above catches only two tags sharing a path. Either clash would make findByPath
    // ambiguous.
    f.scene().forEachObject([&](sf::SceneObject& o) { same += o.path() == path ? 1 : 0; });
    EXPECT_EQ(same, 1) << path;
    EXPECT_EQ(f.scene().findByPath(path), gun->tag) << path;
  }
}

// --- behaviour the layout decides ------------------------------------------------------------

bool drawn(GameFixture& f, const sf::SceneObject& obj) {
  // Compares by address, so a drawn child does not count for its parent. Being in the list says
  // more than isActive(), which in these tests is true even for parts of closed panels.
  for (const sf::UiDrawItem& item : f.scene().system<sf::UiSystem>().drawList()) {
    if (item.object == &obj) return true;
  }
  return false;
}

TEST(Panels, TheLevelFillStillShowsWhenTheSpecialLevelHidesTheBar) {
  GameFixture f;
  const Panels p = build(f);
  p.gameplayCanvas->activate();
  // What the special set-up switches.
  p.healthbarObject->deactivate();
  p.spacialbar->activate();
  // Half of a full bar, which is 20: 10 / 20 gives the fill of 0.5 expected below. The bar climbs
  // to its target over many frames, hence the 3 s run.
  game::controller1Shared::juicebar = 10.0f;
  f.runFor(3.0f);
  // Taken from the draw list and not from the scene, so a fill that exists but is hidden leaves
  // this null and fails the test.
  const sf::FillImage* fill = nullptr;
  for (const sf::UiDrawItem& item : f.scene().system<sf::UiSystem>().drawList()) {
    if (item.fill && item.object->name() == "level fill") fill = item.fill;
  }
  ASSERT_NE(fill, nullptr) << "the level fill is drawn over the special bar";
  // The juice bar climbs in frame-sized steps, so it may pass 10 by one step.
  EXPECT_NEAR(fill->fillAmount(), 0.5f, 0.01f);
  // The slider goes on taking the juice value while its own object is inactive. The 0.1 allowed
  // here is 0.005 of the fill, well inside the 0.01 allowed above.
  EXPECT_NEAR(p.healthbar->value(), 10.0f, 0.1f);
  EXPECT_TRUE(drawn(f, *p.spacialbar));
}

TEST(Panels, TheDebugKeyShowsAndHidesTheDebugLabels) {
  GameFixture f;
  const Panels p = build(f);
  // The key has to work while the labels are hidden, so whatever listens for it cannot depend on
  // them being active. One frame must do for both the switch and the label texts.
  f.engine.input().queueKey({content::kDebugKey});
  f.frame();
  ASSERT_TRUE(p.debugLabels->isActive());
  EXPECT_EQ(p.debugscript->a->text, "fil value 30");
  EXPECT_EQ(p.debugscript->b->text, "spawnobj 0");
  f.engine.input().queueKey({content::kDebugKey});
  f.frame();
  EXPECT_FALSE(p.debugLabels->isActive());
}

TEST(Panels, TheMasterVolumeFollowsTheSliderWhileTheSettingsAreClosed) {
  GameFixture f;
  const Panels p = build(f);
  p.volumeSlider->setValue(0.25f);  // as the save load restores it
  // The settings canvas is never opened in this test, so this one frame must carry the value from
  // the slider to the audio.
  f.frame();
  EXPECT_FLOAT_EQ(f.audio().masterVolume(), 0.25f);
}

TEST(Panels, SwitchingTheVibrationToggleReachesItsScript) {
  GameFixture f;
  game::controller1Shared::vibrate = true;  // as loaded
  const Panels p = build(f);
  // The toggle has to be on an open canvas, with a frame run, before a tap can reach it.
  p.settingcanvas->activate();
  f.frame();
  ASSERT_TRUE(p.vibrationToggle->isOn());
  f.tap(p.vibrationToggle->object());
  EXPECT_FALSE(p.vibrationToggle->isOn());
  EXPECT_FALSE(game::controller1Shared::vibrate);
  // The fallback is true, so false can only come from the store. This shows that the tap saved the
  // setting and did not just change the shared flag.
  EXPECT_FALSE(f.store().load("vibrate", true));
}

TEST(Panels, TheStorePromptCoversTheMenuUntilLater) {
  GameFixture f;
  const Panels p = build(f);
  int plays = 0;
  // Replaces the button's handler, so that taps are only counted.
  p.playButton->onClick = [&] { ++plays; };
  p.storefade->activate();
  p.storeAnimator->play("store");
  f.frame();
  // The play button is still active under the prompt, so what is tested is which element takes the
  // tap at that spot.
  f.tap(p.playButton->object());
  EXPECT_EQ(plays, 0) << "the prompt's backdrop takes the tap";
  f.tap(p.storeLaterButton->object());
  EXPECT_FALSE(p.storefade->isActive());
  // The same tap as before, now with the prompt closed. It shows that the first one was blocked by
  // the prompt and that the button itself works.
  f.tap(p.playButton->object());
  EXPECT_EQ(plays, 1);
}

TEST(Panels, APressOnTheXpMeterHoldsItAndATapBesideItIsAShot) {
  GameFixture f;
  const Panels p = build(f);
  int left = 0;
  p.tapLeft->onClick = [&] { ++left; };
  p.menuCanvas->deactivate();
  p.gameplayCanvas->activate();
  f.frame();
  // Press and release are sent separately so that the held state can be read in between. Together
  // they make a full tap on the meter, which must not reach the shooting area: left stays 0 until
  // tapLeft itself is tapped.
  f.press(*p.xpbar);
  EXPECT_TRUE(p.xpindicator->mouseDown);
  f.release(*p.xpbar);
  EXPECT_FALSE(p.xpindicator->mouseDown);
  EXPECT_EQ(left, 0);
  f.tap(p.tapLeft->object());
  EXPECT_EQ(left, 1);
}

TEST(Panels, TheWinPanelCountsFromTheBalanceItFindsWhenShown) {
  GameFixture f;
  const Panels p = build(f);
  game::coincollectionShared::coinspr = 120;  // loaded and changed after the scene started
  p.levelupcanvas->activate();
  f.frame();
  // The component sits on the win canvas and first runs when that opens. Had it taken the balance
  // during build(), it would have missed the 120 set afterwards.
  EXPECT_EQ(game::coincollectionShared::coins, 120);
  EXPECT_EQ(p.coincollection->coincountertext->text, "120");
  EXPECT_EQ(p.coincollection->coinIncrtext->text, "+30");
}

TEST(Panels, TheJuiceBoxShowsTheScoreTheHudLastSaw) {
  GameFixture f;
  const Panels p = build(f);
  p.gameplayCanvas->activate();
  game::xpindicatorShared::RealScore = 42;
  f.frame();
  p.gameplayCanvas->deactivate();
  // The score is cleared after the HUD has had its frame, so a 42 in the box can only be the
  // remembered number, not the current one.
  game::xpindicatorShared::RealScore = 0;
  p.juicebox->activate();
  f.frame();
  EXPECT_EQ(p.scoringComponent->score->text, "42");
  EXPECT_TRUE(drawn(f, p.scoringComponent->score->object()));
}

TEST(Panels, AComplimentIsHiddenUntilItPlays) {
  GameFixture f;
  const Panels p = build(f);
  p.gameplayCanvas->activate();
  f.frame();
  // w is the alpha of the colour as drawn. The label is present from the start and only
  // transparent.
  EXPECT_FLOAT_EQ(p.xpindicator->complement->drawColor().w, 0.0f);
  p.xpindicator->complementText();
  f.runFor(0.3f);
  EXPECT_GT(p.xpindicator->complement->drawColor().w, 0.9f);
  EXPECT_FALSE(p.xpindicator->complement->text.empty());
  // This makes 1.8 s since the compliment began, by which time it must have faded out completely.
  f.runFor(1.5f);
  EXPECT_FLOAT_EQ(p.xpindicator->complement->drawColor().w, 0.0f);
}

}  // namespace

namespace {

TEST(Panels, TheAnimatorsKnowTheStatesTheGamePlays) {
  GameFixture f;
  const Panels p = build(f);
  // Opens the panels that hold the animators, so that they are running when a state is played.
  p.menuCanvas->deactivate();
  p.gameplayCanvas->activate();
  p.storefade->activate();
  f.frame();
  struct Case {
    sf::Animator* animator;
    const char* state;
  };
  const Case cases[] = {{p.juiceAnimator, "pop"}, {p.xpindicator->comp, "companim"}, {p.storeAnimator, "store"}};
  for (const Case& c : cases) {
    // Cleared for each case, so that a line found afterwards comes from this play call. A state
    // the animator does not know is expected to show up as a log line.
    f.clearLog();
    c.animator->play(c.state);
    f.frame();
    EXPECT_EQ(c.animator->currentState(), c.state);
    EXPECT_TRUE(f.logLines().empty()) << c.state << ": " << (f.logLines().empty() ? "" : f.logLines().front());
  }
}

}  // namespace
