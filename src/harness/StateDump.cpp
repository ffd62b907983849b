/*
 * Describes the end state of a run as text that can be compared between runs. stateJson takes the
 * scene and the class-wide values from the live engine, but the save records from the file on
 * disk, and dumpState writes the result. Each value becomes a JSON fragment through the json()
 * overloads, is gathered into Entries with its name and is printed by section(). sceneHash boils
 * all objects of the scene down to one number.
 */
#include "harness/StateDump.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "engine/core/Compat.h"  // std::bit_cast
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/state/SharedState.h"
#include "platform/common/SaveRecord.h"
#include "platform/common/SaveStore.h"

namespace app {

namespace {

// Running hash: each byte is mixed into what came before, so the order of the calls counts as much
// as the data. Overflow in the multiplication wraps, as unsigned arithmetic does.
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
  // Hashes the bits and not the value, so the smallest change shows, and 0.0 and -0.0 differ. The
  // bytes go in as they lie in memory, so hashes compare between machines of the same byte order.
  void number(float f) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(f);
    bytes(&bits, sizeof bits);
  }
};

std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (const char ch : s) {
    // A plain char may be signed; without the cast, UTF-8 bytes would be negative and count as
    // control characters.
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
  // A whole number such as 2 comes out as "2" and gets ".0"; "0.5" and "1e+20" already show that
  // they are floats.
  if (s.find_first_of(".e") == std::string::npos) s += ".0";
  return s;
}

std::string json(std::int32_t v) { return std::to_string(v); }
std::string json(float v) { return floatJson(v); }
std::string json(bool v) { return v ? "true" : "false"; }
// A pointer converts to void* in preference to bool, so handles land on this overload and do not
// print as true or false.
std::string json(void* handle) { return handle ? "\"set\"" : "null"; }  // an address means nothing across runs

using Entries = std::vector<std::pair<std::string, std::string>>;

Entries sharedValues() {
  Entries e;
  // The lambda is generic, so each value's own type picks its json() overload; a shared value of a
  // new type needs an overload of its own. Entries keep the order of the walk.
  game::forEachSharedValue([&](const char* cls, const char* name, const auto& value, auto) {
    e.emplace_back(std::string(cls) + "." + name, json(value));
  });
  return e;
}

// Only the low 32 bits matter, so a sign-extended number still gives the float: -2.0f, stored as
// -1073741824, reads back as -2.0f.
float bitsToFloat(std::int64_t bits) { return std::bit_cast<float>(static_cast<std::int32_t>(bits)); }

// The kind decides which fields count: num[0] for a single value, all three for a vector, the path
// in text plus num[0] as active flag for an object. A kind outside the enum leaves the switch and
// is printed by its number, so the record still shows up.
std::string json(const sf::SaveRecord& r) {
  switch (r.kind) {
    case sf::SaveKind::Int: return json(static_cast<std::int32_t>(r.num[0]));
    case sf::SaveKind::Float: return floatJson(bitsToFloat(r.num[0]));
    case sf::SaveKind::Bool: return json(r.num[0] != 0);
    case sf::SaveKind::Vec3:
      return "[" + floatJson(bitsToFloat(r.num[0])) + ", " + floatJson(bitsToFloat(r.num[1])) + ", " +
             floatJson(bitsToFloat(r.num[2])) + "]";
    case sf::SaveKind::Object: return "{\"path\": " + quoted(r.text) + ", \"active\": " + json(r.num[0] != 0) + "}";
  }
  return "{\"unknown kind\": " + std::to_string(static_cast<int>(r.kind)) + "}";
}

// Every record of the file, in key order, read without changing it; nullopt when it cannot be read.
std::optional<Entries> saveRecords(const std::string& path) {
  sf::Log quiet;  // the file is looked at, not used: its problems are the game's store's to log
  quiet.setEcho(false);
  const sf::SaveStore file(quiet, path, sf::SaveStore::Access::Inspect);
  // Kept apart from a readable file without records: nullopt prints as null, an empty list as {}.
  if (!file.readable()) return std::nullopt;
  Entries e;
  for (const sf::SaveRecord& r : file.records()) e.emplace_back(r.key, json(r));
  return e;
}

// The comma stands before each entry but the first, since JSON allows none after the last. For the
// same reason `last` drops the comma behind the closing brace. Values are inserted as they are and
// must already be JSON.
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
    // The order of these seven numbers is part of the hash; changing it changes the hash of nearly
    // any scene.
    for (const float f : {p.x, p.y, p.z, q.w, q.x, q.y, q.z}) h.number(f);
  });
  return h.value;
}

std::string stateJson(sf::Engine& engine, const std::string& savePath) {
  std::string out = "{\n";
  out += "  \"frames\": " + std::to_string(engine.time().frame()) + ",\n";
  if (const sf::Scene* scene = engine.scenes().current()) {
    char hash[24];
    // Padded to 16 digits and written as a string: many JSON readers hold numbers as doubles,
    // which cannot keep all 64 bits.
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(sceneHash(*scene)));
    out += "  \"scene\": " + quoted(scene->name()) + ",\n";
    out += "  \"objects\": " + std::to_string(scene->objectCount()) + ",\n";
    out += "  \"sceneHash\": \"" + std::string(hash) + "\",\n";
  } else {
    // The same three keys as with a scene, so a comparison finds them in each dump.
    out += "  \"scene\": null,\n  \"objects\": 0,\n  \"sceneHash\": null,\n";
  }
  section(out, "shared", sharedValues(), false);
  // An in-memory store has no file to read, so it is not tried.
  const auto records = savePath == sf::SaveStore::kInMemory ? std::nullopt : saveRecords(savePath);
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
  // fclose comes first so the file is closed even after a short write. It also flushes the buffer,
  // so a full disk may show up only here.
  return std::fclose(f) == 0 && written;
}

}  // namespace app
