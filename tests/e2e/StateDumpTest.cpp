// The state dump's "shared" and "records" sections, in the exact text a run writes.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <type_traits>

#include <glm/vec3.hpp>

#include "RunGame.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/state/SharedState.h"
#include "harness/StateDump.h"
#include "platform/common/SaveStore.h"

namespace {

// The text of one section of the dump: `null`, or its braces and what they hold.
std::string section(const std::string& json, const std::string& name) {
  // Matches only a key at the two-space indent of the top level. The 7 added below skips what
  // surrounds the name: newline, two spaces and opening quote, then closing quote, colon and
  // space.
  const auto at = json.find("\n  \"" + name + "\": ");
  if (at == std::string::npos) return "missing";
  const auto from = at + name.size() + 7;
  // Entries inside a section are indented by four spaces, so the first brace at two closes it; the
  // 4 keeps that brace in the text. A value such as null ends with its line instead.
  const auto end = json.compare(from, 2, "{\n") == 0 ? json.find("\n  }", from) + 4 : json.find('\n', from);
  std::string text = json.substr(from, end - from);
  if (!text.empty() && text.back() == ',') text.pop_back();
  return text;
}

TEST(StateDump, ListsEveryClassWideValueOfTheTableInOrderAsItHolds) {
  game::resetSharedState();
  std::string expected = "{";
  int n = 0;
  // Advances n after the text is built, so each value and its expected text share one number: a
  // float met at n = 3 is set to 3.25 and expected as "3.25". The .25 is exact in binary, so no
  // rounding enters.
  auto entry = [&](const std::string& name, const std::string& text) {
    expected += std::string(n++ ? ",\n" : "\n") + "    \"" + name + "\": " + text;
  };
  game::forEachSharedValue([&](const char* cls, const char* name, auto& value, auto) {
    const std::string key = std::string(cls) + "." + name;
    using T = std::decay_t<decltype(value)>;
    if constexpr (std::is_same_v<T, std::int32_t>) {
      value = -1000 - n;
      entry(key, std::to_string(value));
    } else if constexpr (std::is_same_v<T, float>) {
      value = static_cast<float>(n) + 0.25f;
      entry(key, std::to_string(n) + ".25");
    } else if constexpr (std::is_same_v<T, bool>) {
      value = n % 2 == 0;
      entry(key, value ? "true" : "false");
    } else {
      // Static, so the address stays valid after the lambda returns and until the dump is taken.
      static int somewhere = 0;
      value = n % 2 == 0 ? &somewhere : nullptr;
      entry(key, value ? "\"set\"" : "null");
    }
  });
  expected += "\n  }";
  sf::Engine engine;
  engine.log().setEcho(false);
  const std::string json = app::stateJson(engine, std::string(sf::SaveStore::kInMemory));
  // The values are shared by the whole process, so they are put back before the checks, once the
  // dump has been taken.
  game::resetSharedState();
  EXPECT_EQ(section(json, "shared"), expected);
  EXPECT_EQ(section(json, "records"), "null") << "an in-memory store keeps no file to list";
}

TEST(StateDump, ListsTheRecordsOfTheSaveFileByKeyAsTheyAreStored) {
  e2e::TempDir dir;
  const std::string path = dir / "save.db";
  sf::Log log;
  log.setEcho(false);
  {
    // The inner scope destroys the store before the dump opens the same file.
    sf::SaveStore store(log, path);
    // Saved out of order on purpose of the check below, which expects byte order: digits, then
    // capitals, then small letters, so "Level" comes before "coins".
    ASSERT_TRUE(store.transaction([](sf::SaveBatch& b) {
      b.save("volume", 0.5f);
      b.save("coins", 30);
      b.save("Level", -2);
      b.save("vibrate", false);
      b.save("100", glm::vec3(1.0f, 2.5f, -3.0f));
    }));
  }
  sf::Engine engine;
  engine.log().setEcho(false);
  const std::string json = app::stateJson(engine, path);
  EXPECT_EQ(section(json, "records"),
            "{\n    \"100\": [1.0, 2.5, -3.0],\n    \"Level\": -2,\n    \"coins\": 30,\n    \"vibrate\": false,\n"
            "    \"volume\": 0.5\n  }");
  EXPECT_EQ(section(app::stateJson(engine, dir / "none.db"), "records"), "null");
  EXPECT_FALSE(std::filesystem::exists(dir / "none.db")) << "the dump only looks";
}

}  // namespace
