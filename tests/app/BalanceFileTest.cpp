/*
 * Tests the reader of the balance file by turning game values into TOML text, parsing it back and
 * comparing value by value. forBoth walks two Balance objects through the game's own visitor, so a
 * tunable added there is compared without a change here. Good input has to give exact values, with
 * defaults for what the text leaves out; bad input has to give one exact error line.
 */
#include "app/BalanceFile.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

namespace {

// Every tunable of `a` and `b` side by side.
template <class F>
void forBoth(game::Balance a, game::Balance b, F&& f) {
  // Names and values are paired by visiting order, and the arrays hold at most 64 of them. A
  // 32-bit integer or a float fits a double exactly, so comparing as double loses nothing.
  std::string names[64];
  int i = 0;
  game::forEachBalanceValue(a, [&](const char* t, const char* k, auto&) { names[i++] = std::string(t) + "." + k; });
  double values[64];
  i = 0;
  game::forEachBalanceValue(b, [&](const char*, const char*, auto& v) { values[i++] = static_cast<double>(v); });
  i = 0;
  game::forEachBalanceValue(a, [&](const char*, const char*, auto& v) {
    f(names[i], static_cast<double>(v), values[i]);
    ++i;
  });
}

TEST(BalanceFile, AnEmptyFileAndTheDefaultsFileGiveTheGamesValues) {
  const game::Balance defaults;
  for (const std::string& text : {std::string(), app::balanceToml(defaults)}) {
    const app::BalanceLoad r = app::parseBalance(text, "b.toml");
    ASSERT_TRUE(r.ok()) << r.error;
    forBoth(r.balance, defaults, [](const std::string& key, double got, double want) { EXPECT_EQ(got, want) << key; });
  }
}

TEST(BalanceFile, EveryKeyIsReadAndKeysLeftOutKeepTheirDefaults) {
  game::Balance changed;
  int n = 0;
  game::forEachBalanceValue(changed, [&](const char*, const char*, auto& v) {
    using T = std::decay_t<decltype(v)>;
    if constexpr (std::is_same_v<T, float>) {
      v = v * 0.5f;  // halved bands and steps stay ordered and in range
    } else {
      // The offset depends on the position, 7 for the value visited first and 8 for the next, so
      // the integers do not all shift by the same amount.
      v += 7 + n;
    }
    ++n;
  });
  const app::BalanceLoad all = app::parseBalance(app::balanceToml(changed), "b.toml");
  ASSERT_TRUE(all.ok()) << all.error;
  forBoth(all.balance, changed, [](const std::string& key, double got, double want) { EXPECT_EQ(got, want) << key; });

  // The whole number 2 is accepted for the float spawnSeconds.
  const app::BalanceLoad one = app::parseBalance("[shop]\npistol = 120\n[spawn]\nseconds = 2\n", "b.toml");
  ASSERT_TRUE(one.ok()) << one.error;
  game::Balance want;
  want.pistolPrice = 120;
  want.spawnSeconds = 2.0f;
  forBoth(one.balance, want, [](const std::string& key, double got, double w) { EXPECT_EQ(got, w) << key; });
}

TEST(BalanceFile, AnErrorIsOneLineNamingTheFileTheLineAndTheKey) {
  struct Case {
    const char* name;
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"wrong type", "[shop]\n\npistol = \"cheap\"\n", "b.toml:3: shop.pistol: not an integer"},
      {"float for an int", "[award]\nlevel = 2.5\n", "b.toml:2: award.level: not an integer"},
      {"beyond 32 bits", "[award]\nx5 = 3000000000\n", "b.toml:2: award.x5: out of the 32-bit range"},
      {"unknown key", "[level_bar]\ngrowht = 4\n", "b.toml:2: level_bar.growht: unknown key"},
      {"unknown table", "[shopp]\npistol = 1\n", "b.toml:1: shopp: unknown table"},
      {"value for a table", "shop = 3\n", "b.toml:1: shop: must be a table, [shop]"},
      {"negative price", "[shop]\ngold_gun = -1\n", "b.toml:2: shop.gold_gun: a price is at least 0"},
      {"empty enemy range", "[spawn]\nenemy_every_min = 30\n",
       "b.toml:2: spawn.enemy_every_min: must be below enemy_every_max"},
      {"empty range, both set", "[spawn]\nenemy_every_min = 9\nenemy_every_max = 9\n",
       "b.toml:3: spawn.enemy_every_max: must be above enemy_every_min"},
      {"step to zero", "[spawn]\nenemy_step = 5\n", "b.toml:2: spawn.enemy_step: must be below enemy_floor"},
      {"bands out of order", "[x_meter]\nx3 = 0.5\n", "b.toml:2: x_meter.x3: not in [x2, 1]"},
      {"step beyond a bar", "[unlock]\nfruit_step = 1.5\n", "b.toml:2: unlock.fruit_step: not in (0, 1]"},
      {"no spawn time", "[spawn]\nseconds = 0\n", "b.toml:2: spawn.seconds: not in (0, 60] seconds"},
      {"infinite", "[spawn]\nseconds = inf\n", "b.toml:2: spawn.seconds: not a finite number"},
  };
  for (const Case& c : cases) {
    const app::BalanceLoad r = app::parseBalance(c.text, "b.toml");
    EXPECT_EQ(r.error, c.error) << c.name;
  }
  const app::BalanceLoad syntax = app::parseBalance("[shop]\npistol = = 3\n", "b.toml");
  // The parser's own wording is left open; the prefix and the single line are what is fixed.
  EXPECT_EQ(syntax.error.rfind("b.toml:2: ", 0), 0u) << syntax.error;
  EXPECT_EQ(syntax.error.find('\n'), std::string::npos) << syntax.error;
}

}  // namespace
