/*
 * Runs a table of environment contents through the settings reader and compares the placement, the
 * duration and the number of log lines with what each case expects. The environment is a map
 * behind a lookup function, so the test changes nothing in the real one.
 */
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "platform/common/AdSettings.h"

namespace {

TEST(AdSettings, TheEnvironmentOverridesTheDesktopDefaultsAndBadNumbersKeepThem) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> env;
    std::string rewardedPlacement;
    float rewardedSeconds;
    // Log lines expected: one for a rejected number, none for a value that is missing, empty or
    // good.
    int lines;
  };
  const sf::AdSettings d = sf::AdSettings::desktopDefaults();
  const Case cases[] = {
      {"nothing set", {}, d.rewardedPlacement, d.rewardedSeconds, 0},
      {"both set",
       {{"SPLATFALL_AD_REWARDED_PLACEMENT", "slot-7"}, {"SPLATFALL_AD_REWARDED_SECONDS", "12.5"}},
       "slot-7",
       12.5f,
       0},
      {"empty values are unset", {{"SPLATFALL_AD_REWARDED_PLACEMENT", ""}}, d.rewardedPlacement, d.rewardedSeconds, 0},
      {"not a number", {{"SPLATFALL_AD_REWARDED_SECONDS", "five"}}, d.rewardedPlacement, d.rewardedSeconds, 1},
      {"trailing junk", {{"SPLATFALL_AD_REWARDED_SECONDS", "5s"}}, d.rewardedPlacement, d.rewardedSeconds, 1},
      {"negative", {{"SPLATFALL_AD_REWARDED_SECONDS", "-1"}}, d.rewardedPlacement, d.rewardedSeconds, 1},
      {"not finite", {{"SPLATFALL_AD_REWARDED_SECONDS", "inf"}}, d.rewardedPlacement, d.rewardedSeconds, 1},
  };
  for (const Case& c : cases) {
    // A new log and capture for each case, so the line count starts from zero.
    sf::Log log;
    log.setEcho(false);
    sf::LogCapture lines(log);
    const sf::AdSettings s = sf::AdSettings::fromEnvironment(log, [&](const char* name) -> const char* {
      auto it = c.env.find(name);
      // Null stands for an unset name, as with getenv. The returned pointer belongs to the case's
      // map, which outlives the call.
      return it == c.env.end() ? nullptr : it->second.c_str();
    });
    EXPECT_EQ(s.rewardedPlacement, c.rewardedPlacement) << c.name;
    EXPECT_EQ(s.rewardedSeconds, c.rewardedSeconds) << c.name;
    // No case sets the network, so it has to keep its default whatever happens to the other
    // values.
    EXPECT_EQ(s.network, d.network) << c.name;
    EXPECT_EQ(static_cast<int>(lines.lines().size()), c.lines) << c.name;
  }
}

}  // namespace
