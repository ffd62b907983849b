#include "harness/StateDump.h"

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "engine/core/Compat.h"  // std::bit_cast
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/state/SharedState.h"
#include "platform/common/SaveRecord.h"
#include "platform/common/SaveStore.h"

namespace app {

namespace {

struct Fnv {
  std::uint64_t value = 1469598103934665603ull;
  void bytes(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) value = (value ^ p[i]) * 1099511628211ull;
  }
  void text(const std::string& s) {
    bytes(s.data(), s.size());
    bytes("", 1);  // a separator, so "ab"+"c" and "a"+"bc" differ
  }
  void number(float f) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(f);
    bytes(&bits, sizeof bits);
  }
};

std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (const char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

// Always reads back as a float: a point or an exponent; JSON has no NaN or infinity.
std::string floatJson(float f) {
  if (std::isnan(f)) return "\"nan\"";
  if (std::isinf(f)) return f > 0 ? "\"inf\"" : "\"-inf\"";
  char buf[32];
  auto [ptr, ec] = sf::compat::toCharsShortest(buf, buf + sizeof buf, f);
  std::string s(buf, ec == std::errc() ? ptr : buf);
  if (s.find_first_of(".e") == std::string::npos) s += ".0";
  return s;
}

std::string json(std::int32_t v) { return std::to_string(v); }
std::string json(float v) { return floatJson(v); }
std::string json(bool v) { return v ? "true" : "false"; }
std::string json(void* handle) { return handle ? "\"set\"" : "null"; }  // an address means nothing across runs

using Entries = std::vector<std::pair<std::string, std::string>>;

Entries sharedValues() {
  using namespace game;
  Entries e;
  auto add = [&](const char* name, auto v) { e.emplace_back(name, json(v)); };
  add("GameManager.level", GameManagerShared::level);
  add("GameManager.healthbarmaxValue", GameManagerShared::healthbarmaxValue);
  add("GameManager.spacialvar", GameManagerShared::spacialvar);
  add("GameManager.pistol", GameManagerShared::pistol);
  add("controller1.juicebar", controller1Shared::juicebar);
  add("controller1.normalspawn", controller1Shared::normalspawn);
  add("controller1.xp", controller1Shared::xp);
  add("controller1.score", controller1Shared::score);
  add("controller1.vibrate", controller1Shared::vibrate);
  add("powermover.speed", powermoverShared::speed);
  add("randomspawn.producet", randomspawnShared::producet);
  add("creater1.producetime", creater1Shared::producetime);
  add("creater2.difficulty", creater2Shared::difficulty);
  add("creater2.spawnobj", creater2Shared::spawnobj);
  add("creater2.spawnobjextra", creater2Shared::spawnobjextra);
  add("creater2.afterobj", creater2Shared::afterobj);
  add("creater2.spawnextra", creater2Shared::spawnextra);
  add("creater2.enemy", creater2Shared::enemy);
  add("creater2.enemyIntervalmin", creater2Shared::enemyIntervalmin);
  add("creater2.enemyIntervalmax", creater2Shared::enemyIntervalmax);
  add("creater2.extraspawned", creater2Shared::extraspawned);
  add("Rainingmoney.spawnobjS", RainingmoneyShared::spawnobjS);
  add("Rainingmoney.afterobjS", RainingmoneyShared::afterobjS);
  add("Rainingmoney.enemyIntervalminS", RainingmoneyShared::enemyIntervalminS);
  add("Rainingmoney.enemyIntervalmaxS", RainingmoneyShared::enemyIntervalmaxS);
  add("Rainingmoney.obj", RainingmoneyShared::obj);
  add("Rainingmoney.spawnextraS", RainingmoneyShared::spawnextraS);
  add("Rainingmoney.spawnobjextraS", RainingmoneyShared::spawnobjextraS);
  add("Rainingmoney.extraspawnedS", RainingmoneyShared::extraspawnedS);
  add("coincollection.coinspr", coincollectionShared::coinspr);
  add("coincollection.coins", coincollectionShared::coins);
  add("coincollection.coinIncr", coincollectionShared::coinIncr);
  add("coincollection.claim", coincollectionShared::claim);
  add("xpindicator.RealScore", xpindicatorShared::RealScore);
  add("xpindicator.ScoreMultiplier", xpindicatorShared::ScoreMultiplier);
  add("xpindicator.highscore", xpindicatorShared::highscore);
  add("unlockbar.fillvalue", unlockbarShared::fillvalue);
  add("unlockbar.fillvaluepine", unlockbarShared::fillvaluepine);
  add("unlockbar.fillvalueguava", unlockbarShared::fillvalueguava);
  add("unlockbar.fillvaluepapaya", unlockbarShared::fillvaluepapaya);
  add("shopmechanism.gunNo", shopmechanismShared::gunNo);
  add("buygun.var", buygunShared::var);
  add("weather.snowlevel", weatherShared::snowlevel);
  add("vibration.playerClass", vibrationShared::playerClass);
  add("vibration.currentActivity", vibrationShared::currentActivity);
  add("vibration.vibrator", vibrationShared::vibrator);
  return e;
}

float bitsToFloat(sqlite3_int64 bits) { return std::bit_cast<float>(static_cast<std::int32_t>(bits)); }

// Every record, in key order; nullopt when the file cannot be read.
std::optional<Entries> saveRecords(const std::string& path) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return std::nullopt;
  }
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, kind, n0, n1, n2, text FROM records ORDER BY key", -1, &stmt, nullptr) !=
      SQLITE_OK) {
    sqlite3_close(db);
    return std::nullopt;
  }
  Entries e;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    const auto kind = static_cast<sf::SaveKind>(sqlite3_column_int(stmt, 1));
    const sqlite3_int64 n0 = sqlite3_column_int64(stmt, 2);
    const sqlite3_int64 n1 = sqlite3_column_int64(stmt, 3);
    const sqlite3_int64 n2 = sqlite3_column_int64(stmt, 4);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 5));
    std::string value;
    switch (kind) {
      case sf::SaveKind::Int: value = json(static_cast<std::int32_t>(n0)); break;
      case sf::SaveKind::Float: value = floatJson(bitsToFloat(n0)); break;
      case sf::SaveKind::Bool: value = json(n0 != 0); break;
      case sf::SaveKind::Vec3:
        value = "[" + floatJson(bitsToFloat(n0)) + ", " + floatJson(bitsToFloat(n1)) + ", " +
                floatJson(bitsToFloat(n2)) + "]";
        break;
      case sf::SaveKind::Object:
        value = "{\"path\": " + quoted(text ? text : "") + ", \"active\": " + json(n0 != 0) + "}";
        break;
      default: value = "{\"unknown kind\": " + std::to_string(static_cast<int>(kind)) + "}"; break;
    }
    e.emplace_back(key ? key : "", value);
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return e;
}

void section(std::string& out, const char* name, const Entries& entries, bool last) {
  out += "  " + quoted(name) + ": {";
  for (std::size_t i = 0; i < entries.size(); ++i) {
    out += i ? ",\n" : "\n";
    out += "    " + quoted(entries[i].first) + ": " + entries[i].second;
  }
  out += entries.empty() ? "}" : "\n  }";
  out += last ? "\n" : ",\n";
}

}  // namespace

std::uint64_t sceneHash(const sf::Scene& scene) {
  Fnv h;
  h.text(scene.name());
  scene.forEachObject([&](sf::SceneObject& o) {
    h.text(o.name());
    h.text(o.tag());
    const unsigned char active = o.isActive() ? 1 : 0;
    h.bytes(&active, 1);
    const glm::vec3 p = o.position();
    const glm::quat q = o.rotation();
    for (const float f : {p.x, p.y, p.z, q.w, q.x, q.y, q.z}) h.number(f);
  });
  return h.value;
}

std::string stateJson(sf::Engine& engine, const std::string& savePath) {
  std::string out = "{\n";
  out += "  \"frames\": " + std::to_string(engine.time().frame()) + ",\n";
  if (const sf::Scene* scene = engine.scenes().current()) {
    char hash[24];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(sceneHash(*scene)));
    out += "  \"scene\": " + quoted(scene->name()) + ",\n";
    out += "  \"objects\": " + std::to_string(scene->objectCount()) + ",\n";
    out += "  \"sceneHash\": \"" + std::string(hash) + "\",\n";
  } else {
    out += "  \"scene\": null,\n  \"objects\": 0,\n  \"sceneHash\": null,\n";
  }
  section(out, "shared", sharedValues(), false);
  const auto records =
      savePath == sf::SaveStore::kInMemory ? std::nullopt : saveRecords(savePath);
  if (records) {
    section(out, "records", *records, true);
  } else {
    out += "  \"records\": null\n";
  }
  return out + "}\n";
}

bool dumpState(sf::Engine& engine, const std::string& savePath, const std::string& file) {
  const std::string text = stateJson(engine, savePath);
  std::FILE* f = std::fopen(file.c_str(), "w");
  if (!f) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  return std::fclose(f) == 0 && written;
}

}  // namespace app
