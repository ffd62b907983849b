#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <string>

#include "engine/core/TextFormat.h"

namespace {

TEST(TextFormat, IntegersArePlainDecimal) {
  EXPECT_EQ(sf::formatInt(0), "0");
  EXPECT_EQ(sf::formatInt(1234567), "1234567");
  EXPECT_EQ(sf::formatInt(-30), "-30");
  EXPECT_EQ(sf::formatInt(std::numeric_limits<std::int32_t>::min()), "-2147483648");
}

TEST(TextFormat, OutsideTextIsEscapedAndCutForALogLine) {
  struct Case {
    std::string text;
    std::size_t max;
    const char* shown;
  };
  const Case cases[] = {
      {"level", 40, "'level'"},
      {"", 40, "''"},
      {"a\nb\tc\\d", 40, "'a\\nb\\tc\\\\d'"},
      {"\x1b[31mred\x7f", 40, "'\\x1b[31mred\\x7f'"},
      {std::string("a\0b", 3), 40, "'a\\x00b'"},
      {"M\xc3\xbcnze", 40, "'M\\xc3\\xbcnze'"},
      {"abcdefgh", 8, "'abcdefgh'"},
      {"abcdefghi", 8, "'abcdefgh... (9 bytes)'"},
      {std::string(50'000'000, 'x'), 4, "'xxxx... (50000000 bytes)'"},
  };
  for (const Case& c : cases) EXPECT_EQ(sf::quoteForLog(c.text, c.max), c.shown) << c.shown;
  EXPECT_EQ(sf::logSafe("a\rb"), "a\\x0db");
}

TEST(TextFormat, FloatsUseSevenSignificantDigits) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {0.0f, "0"},
      {0.6f, "0.6"},
      {0.6f * 5.0f, "3"},
      {0.7f * 10.0f, "7"},
      {0.80000007f, "0.8000001"},
      {1.1f, "1.1"},
      {12345678.0f, "1.234568e+07"},
      {-0.5f, "-0.5"},
      {1e-5f, "1e-05"},
      {std::numeric_limits<float>::infinity(), "inf"},
  };
  for (const Case& c : cases) EXPECT_EQ(sf::formatFloat(c.value), c.text) << c.value;
}

TEST(TextFormat, FloatsIgnoreTheProcessLocale) {
  // A decimal-comma locale, where one is installed, must not change the text.
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "fr_FR.UTF-8"))
    GTEST_SKIP() << "no comma locale";
  const std::string text = sf::formatFloat(2.5f);
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(text, "2.5");
}

}  // namespace
