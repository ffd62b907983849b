/*
 * Compares formatted numbers and quoted text with exact strings, case by case. One test formats a
 * float under a decimal-comma locale, which is process-wide state: it resets the locale, LOCPATH
 * and its temp folder before its first assertion, so a failure there cannot leak into other tests.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>

#include "engine/core/TextFormat.h"

namespace {

TEST(TextFormat, IntegersArePlainDecimal) {
  EXPECT_EQ(sf::formatInt(0), "0");
  EXPECT_EQ(sf::formatInt(1234567), "1234567");
  EXPECT_EQ(sf::formatInt(-30), "-30");
  // The smallest value has no positive twin in 32 bits, so a formatter that negated first would
  // overflow here.
  EXPECT_EQ(sf::formatInt(std::numeric_limits<std::int32_t>::min()), "-2147483648");
}

TEST(TextFormat, FloatsUseSevenSignificantDigits) {
  struct Case {
    float value;
    const char* text;
  };
  // 12345678 has eight digits, so the last is rounded away and 1.2345678e7 becomes 1.234568e+07.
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

// A decimal-comma locale: an installed one, else de_DE compiled from the locales package's
// sources into a temp folder that LOCPATH points at.
bool useCommaLocale(const std::filesystem::path& folder) {
  // setlocale returns null and changes nothing when a locale is missing, so the second name is
  // tried only then; on success the locale stays switched for the caller.
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "fr_FR.UTF-8")) return true;
  const std::string made = (folder / "de_DE.UTF-8").string();
  // Without the sanitized build's preloaded helper, which a plain program cannot load.
  const std::string cmd = "env -u LD_PRELOAD localedef -i de_DE -f UTF-8 " + made + " >/dev/null 2>&1";
  // localedef exits 1 for warnings about the sources while still writing the locale.
  (void)std::system(cmd.c_str());
  ::setenv("LOCPATH", folder.c_str(), 1);
  return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}

TEST(TextFormat, FloatsIgnoreTheProcessLocale) {
  // mkdtemp overwrites the six X characters in place, hence a writable string.
  std::string pattern = (std::filesystem::temp_directory_path() / "splatfall-locale-XXXXXX").string();
  const std::filesystem::path folder = ::mkdtemp(pattern.data());
  const bool comma = useCommaLocale(folder);
  const std::string localeDecimal = comma ? std::localeconv()->decimal_point : "";
  const std::string text = sf::formatFloat(2.5f);
  std::setlocale(LC_ALL, "C");
  ::unsetenv("LOCPATH");
  std::filesystem::remove_all(folder);
  ASSERT_TRUE(comma) << "no comma locale, and localedef (package locales) could not make de_DE.UTF-8";
  ASSERT_EQ(localeDecimal, ",");
  EXPECT_EQ(text, "2.5");
}

TEST(TextFormat, QuotedOutsideTextIsOneShortLineWithNoTerminalEscape) {
  struct Case {
    std::string text;
    std::size_t maxChars;
    std::string quoted;
  };
  // Text exactly at its limit stays whole (six characters of six). Past the limit the dots come on
  // top of it: eight x's, then three dots.
  const Case cases[] = {
      {"5s", 40, "'5s'"},
      {"", 40, "''"},
      {"5\nsplatfall: fake line", 40, "'5\\nsplatfall: fake line'"},
      {"\x1b[2J\x1b]0;title\x07", 40, "'\\x1b[2J\\x1b]0;title\\x07'"},
      {"tab\there\r", 40, "'tab\\there\\r'"},
      {"it's a\\b", 40, "'it\\'s a\\\\b'"},
      {"\x7f\x9b\xc3\xa9", 40, "'\\x7f\\x9b\\xc3\\xa9'"},
      {std::string(5000000, 'x'), 8, "'xxxxxxxx...'"},
      {"abcdef", 6, "'abcdef'"},
  };
  // The quoted form labels the case, which keeps raw escapes and the five million characters out
  // of the label.
  for (const Case& c : cases) EXPECT_EQ(sf::quoteForLog(c.text, c.maxChars), c.quoted) << c.quoted;
  EXPECT_EQ(sf::escapeForLog("dir/it's\n"), "dir/it's\\n") << "no quotes, and none escaped";
}

}  // namespace
