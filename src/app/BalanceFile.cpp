/*
 * Converts between TOML text and game::Balance, and refuses values outside the ranges given here.
 * loadBalance reads a file and hands its text to parseBalance, which matches rows to members
 * through game::forEachBalanceValue and then checks ranges with firstBroken. Just one error is
 * reported, as a single line. applyBalanceFile changes the global tuning only after a successful
 * load, and balanceToml writes through the same walk, so names agree in both directions.
 */
#include "app/BalanceFile.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <type_traits>

#include "engine/core/TextFormat.h"
#include "game/state/SharedState.h"

// Must come before the include: it makes toml::parse return a result to be tested, where the
// default build throws.
#define TOML_EXCEPTIONS 0  // NOLINT(cppcoreguidelines-macro-usage): toml++ reports errors as values
#include <toml++/toml.h>

namespace app {

namespace {

std::string located(const std::string& name, std::optional<std::uint32_t> line, const std::string& key,
                    const std::string& what) {
  std::string out = name;
  if (line) out += ":" + std::to_string(*line);
  return out + ": " + key + ": " + what;
}

// Reads one value into its member; a wrong type is an error, an int where a float goes is fine.
std::optional<std::string> read(const toml::node& node, std::int32_t& out) {
  // value_exact does not convert, so 5.0 or true is refused for an integer member.
  const std::optional<std::int64_t> v = node.value_exact<std::int64_t>();
  if (!v) return "not an integer";
  // The range is tested in 64 bits before the cast, so 3000000000 is an error and not a wrapped
  // number. On any error the member keeps its old value.
  if (*v < std::numeric_limits<std::int32_t>::min() || *v > std::numeric_limits<std::int32_t>::max())
    return "out of the 32-bit range";
  out = static_cast<std::int32_t>(*v);
  return std::nullopt;
}

std::optional<std::string> read(const toml::node& node, float& out) {
  double v = 0.0;
  if (const auto d = node.value_exact<double>()) {
    v = *d;
  } else if (const auto i = node.value_exact<std::int64_t>()) {
    // Lets a row such as seconds = 2 fill a float member with 2.0.
    v = static_cast<double>(*i);
  } else {
    return "not a number";
  }
  // TOML can express inf and nan, and 1e39 is finite as a double but too large for a float; all
  // three are refused.
  if (!std::isfinite(v) || std::abs(v) > std::numeric_limits<float>::max()) return "not a finite number";
  out = static_cast<float>(v);
  return std::nullopt;
}

// The ranges in which the game still plays. A rule between two keys names the one the file
// sets (`lines` holds their lines), in the words for that key.
std::optional<std::string> firstBroken(const game::Balance& b, const std::map<std::string, std::uint32_t>& lines,
                                       const std::string& name) {
  // One range rule, with its condition already evaluated. The other fields are set only for rules
  // that relate two keys.
  struct Rule {
    bool holds;
    const char* key;
    const char* what;
    const char* other = nullptr;
    const char* otherWhat = nullptr;
  };
  // The order decides which broken rule is reported, since the loop stops at the first. Related
  // keys are checked as a pair: an enemy_floor of 3 with an enemy_step of 2 leaves 1 and passes, a
  // step of 3 leaves 0 and fails. The x_meter limits must not decrease from x1 to x4.
  const Rule rules[] = {
      {b.pistolPrice >= 0, "shop.pistol", "a price is at least 0"},
      {b.waterGunPrice >= 0, "shop.water_gun", "a price is at least 0"},
      {b.candyGunPrice >= 0, "shop.candy_gun", "a price is at least 0"},
      {b.goldGunPrice >= 0, "shop.gold_gun", "a price is at least 0"},
      {b.scifiGunPrice >= 0, "shop.scifi_gun", "a price is at least 0"},
      {b.levelAward >= 0, "award.level", "an award is at least 0"},
      {b.extraAward >= 0, "award.per_extra", "an award is at least 0"},
      {b.x5Award >= 0, "award.x5", "an award is at least 0"},
      {b.barStart >= 1, "level_bar.start", "the bar needs at least 1 hit"},
      {b.barGrowth >= 0, "level_bar.growth", "the bar cannot shrink"},
      {b.barCap >= 1, "level_bar.cap", "the bar needs at least 1 hit"},
      {b.spawnSeconds > 0.0f && b.spawnSeconds <= 60.0f, "spawn.seconds", "not in (0, 60] seconds"},
      {b.enemyEveryMin >= 1, "spawn.enemy_every_min", "at least 1"},
      {b.enemyEveryMax > b.enemyEveryMin, "spawn.enemy_every_max", "must be above enemy_every_min",
       "spawn.enemy_every_min", "must be below enemy_every_max"},
      {b.enemyStep >= 0, "spawn.enemy_step", "at least 0"},
      {b.enemyFloor - b.enemyStep >= 1, "spawn.enemy_floor", "must be above enemy_step", "spawn.enemy_step",
       "must be below enemy_floor"},
      {b.grapesStep > 0.0f && b.grapesStep <= 1.0f, "unlock.grapes_step", "not in (0, 1]"},
      {b.fruitStep > 0.0f && b.fruitStep <= 1.0f, "unlock.fruit_step", "not in (0, 1]"},
      {b.x1UpTo >= 0.0f && b.x1UpTo <= 1.0f, "x_meter.x1", "not in [0, 1]"},
      {b.x2UpTo >= b.x1UpTo && b.x2UpTo <= 1.0f, "x_meter.x2", "not in [x1, 1]", "x_meter.x1", "above x2"},
      {b.x3UpTo >= b.x2UpTo && b.x3UpTo <= 1.0f, "x_meter.x3", "not in [x2, 1]", "x_meter.x2", "above x3"},
      {b.x4UpTo >= b.x3UpTo && b.x4UpTo <= 1.0f, "x_meter.x4", "not in [x3, 1]", "x_meter.x3", "above x4"},
  };
  for (const Rule& r : rules) {
    if (r.holds) continue;
    // Blames the key the user wrote. If a file sets only enemy_every_min, and sets it above the
    // default maximum, the error points at that row; if both are set, the rule's first key is
    // named.
    const bool useOther = r.other != nullptr && !lines.contains(r.key) && lines.contains(r.other);
    const std::string key = useOther ? r.other : r.key;
    const auto at = lines.find(key);
    // A key that the file does not set has no line, so the message then carries just the file
    // name.
    return located(name, at != lines.end() ? std::optional<std::uint32_t>(at->second) : std::nullopt, key,
                   useOther ? r.otherWhat : r.what);
  }
  return std::nullopt;
}

}  // namespace

BalanceLoad parseBalance(std::string_view text, const std::string& name) {
  BalanceLoad out;
  toml::parse_result parsed = toml::parse(text, name);
  if (!parsed) {
    const toml::parse_error& e = parsed.error();
    out.error = name + ":" + std::to_string(e.source().begin.line) + ": " + std::string(e.description());
    return out;
  }
  const toml::table& root = parsed.table();
  std::map<std::string, std::uint32_t> lines;  // "table.key" -> its line, for the keys the file sets
  std::optional<std::string> error;
  // Keeps the first error the walk meets. The walk goes on after it, but later errors are dropped.
  auto fail = [&](const toml::node& at, const std::string& key, const std::string& what) {
    if (!error) error = located(name, at.source().begin.line, key, what);
  };
  for (const auto& [tableName, tableNode] : root) {
    const std::string t(tableName.str());
    const toml::table* table = tableNode.as_table();
    bool known = false;
    // Uses the walk just to learn whether the table name exists; the values are not touched.
    game::forEachBalanceValue(out.balance, [&](const char* tn, const char*, auto&) { known = known || t == tn; });
    if (!known || table == nullptr) {
      // shop = 5 names a known table but is no table, so it gets a different message from a
      // misspelt name.
      fail(tableNode, t, known ? "must be a table, [" + t + "]" : "unknown table");
      continue;
    }
    for (const auto& row : *table) {
      const std::string k(row.first.str());
      const toml::node& node = row.second;
      bool found = false;
      game::forEachBalanceValue(out.balance, [&](const char* tn, const char* kn, auto& value) {
        if (found || t != tn || k != kn) return;
        found = true;
        // The member's type picks the read overload, so integer and float members follow their own
        // rules.
        if (const std::optional<std::string> what = read(node, value)) fail(node, t + "." + k, *what);
        lines[t + "." + k] = node.source().begin.line;
      });
      if (!found) fail(node, t + "." + k, "unknown key");
    }
  }
  // Ranges are judged only when all rows were read. Keys left out take part with their defaults,
  // so one changed key can break a rule with an unchanged one.
  if (!error) error = firstBroken(out.balance, lines, name);
  // After an error the balance may be partly filled, so callers must test ok() before using it.
  if (error) out.error = *error;
  return out;
}

BalanceLoad loadBalance(const std::string& path) {
  std::error_code ec;
  // On some platforms a folder opens as a stream and fails only on reading, so it is caught here
  // with a clearer message.
  if (std::filesystem::is_directory(path, ec)) return {{}, path + ": is a folder"};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {{}, path + ": cannot read the file"};
  std::ostringstream text;
  // An empty file sets the fail bit on text, not on in, so it passes the check below and parses to
  // all defaults.
  text << in.rdbuf();
  if (in.bad()) return {{}, path + ": cannot read the file"};
  return parseBalance(text.str(), path);
}

std::string balanceToml(const game::Balance& b) {
  std::string out;
  std::string table;
  // The visitor gets its values by mutable reference, which the const parameter cannot give.
  game::Balance copy = b;
  game::forEachBalanceValue(copy, [&](const char* tn, const char* kn, auto& value) {
    // A header is written when the table name changes. The walk must therefore keep a table's
    // values together, as TOML rejects a table defined twice.
    if (table != tn) {
      out += (table.empty() ? "[" : "\n[") + std::string(tn) + "]\n";
      table = tn;
    }
    std::string v;
    if constexpr (std::is_same_v<std::decay_t<decltype(value)>, float>) {
      v = sf::formatFloat(value);
      // A float printed as "2" becomes "2.0" so that it stays a TOML float; "0.5" and "1e-05" are
      // left alone.
      if (v.find_first_of(".e") == std::string::npos) v += ".0";
    } else {
      v = std::to_string(value);
    }
    out += std::string(kn) + " = " + v + "\n";
  });
  return out;
}

// An empty result means carry on, both without a path and after a successful load; 2 is the exit
// code for a failed one.
std::optional<int> applyBalanceFile(const std::optional<std::string>& path) {
  if (!path) return std::nullopt;
  const BalanceLoad loaded = loadBalance(*path);
  if (!loaded.ok()) {
    std::fprintf(stderr, "splatfall: %s\n", loaded.error.c_str());
    return 2;
  }
  // Tuning must be set before the reset, which takes starting values from it.
  game::tuning = loaded.balance;
  game::resetSharedState();  // app-start values that come from the balance
  return std::nullopt;
}

}  // namespace app
