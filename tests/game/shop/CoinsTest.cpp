/*
 * Checks how a claimed award reaches the balance and how two displays follow that balance.
 * Everything runs through the shared values of coincollectionShared: coinadd raises coinspr and
 * sets claim, the win panel's counter moves coins towards coinspr step by step, and the menu label
 * shows coinspr directly. Each test creates the fixture, then sets the balance, then builds its
 * objects, so that start-up sees the balance under test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Label.h"
#include "game/shop/coincollection.h"
#include "game/shop/menucoincounter.h"
#include "game/state/SharedState.h"
#include "support/GameFixture.h"

namespace {

using game::coincollectionShared;
using sftest::GameFixture;

// Records the shown count after each fixed step (it is created after the counter, so it steps later).
struct CountProbe : sf::Component {
  std::vector<std::int32_t> seen;
  void fixedStep() override { seen.push_back(coincollectionShared::coins); }
};

struct WinPanel {
  explicit WinPanel(GameFixture& f) {
    f.build([&] {
      auto panel = f.add("win");
      counter = &panel.with<game::coincollection>();
      counter->coincountertext = &f.add("count", &panel.object()).with<sf::Label>();
      counter->coinIncrtext = &f.add("award", &panel.object()).with<sf::Label>();
      probe = &f.add("probe").with<CountProbe>();
    });
  }
  game::coincollection* counter = nullptr;
  CountProbe* probe = nullptr;
};

TEST(Coins, ClaimingAddsTheAwardOncePerLevel) {
  GameFixture f;
  coincollectionShared::coinspr = 100;
  WinPanel win(f);
  win.counter->coinadd();
  // claim is already set, so this second call adds nothing: 100 + 30 stays 130.
  win.counter->coinadd();
  EXPECT_EQ(coincollectionShared::coinspr, 130);
  EXPECT_TRUE(coincollectionShared::claim);
  coincollectionShared::claim = false;  // the next level
  coincollectionShared::coinIncr = 50;
  win.counter->coinadd();
  EXPECT_EQ(coincollectionShared::coinspr, 180);
}

TEST(Coins, TheWinPanelCountsUpOneCoinPerFixedStepAndStopsAtTheBalance) {
  GameFixture f;
  coincollectionShared::coinspr = 100;
  WinPanel win(f);
  f.frame();  // start-up takes over the balance
  EXPECT_EQ(coincollectionShared::coins, 100);
  // Drops the samples of the start-up frame, so the first one kept is 101.
  win.probe->seen.clear();

  win.counter->coinadd();
  EXPECT_EQ(coincollectionShared::coinspr, 130);  // the balance jumps at once
  f.runFor(0.8f);                                 // 40 fixed steps

  std::vector<std::int32_t> expected;
  for (std::int32_t c = 101; c <= 130; ++c) expected.push_back(c);
  // Pads the 30 rising values with 130 up to the number of recorded steps; with 40 steps that is
  // ten at rest, which shows that the count does not overshoot.
  expected.resize(win.probe->seen.size(), 130);
  ASSERT_GE(win.probe->seen.size(), 35u);
  EXPECT_EQ(win.probe->seen, expected);
  EXPECT_EQ(win.counter->coincountertext->text, "130");
  EXPECT_EQ(win.counter->coinIncrtext->text, "+30");
}

TEST(Coins, TheMenuLabelShowsANewBalanceAtOnce) {
  GameFixture f;
  coincollectionShared::coinspr = 100;
  auto& menu = f.add("menu").with<game::menucoincounter>();
  auto& label = f.add("menu coins").with<sf::Label>();
  menu.coincountertext = &label;
  f.frame();
  EXPECT_EQ(label.text, "100");
  coincollectionShared::coinspr = 1250;
  f.frame();
  EXPECT_EQ(label.text, "1250");
}

TEST(Coins, TheClaimHoldsAtTheIntLimit) {
  GameFixture f;
  // Ten below the limit, so the award of 30 would pass it by 20; the sum must stop at the limit
  // and not wrap to a negative balance.
  coincollectionShared::coinspr = std::numeric_limits<std::int32_t>::max() - 10;
  WinPanel win(f);
  win.counter->coinadd();
  EXPECT_EQ(coincollectionShared::coinspr, std::numeric_limits<std::int32_t>::max());
}

}  // namespace
