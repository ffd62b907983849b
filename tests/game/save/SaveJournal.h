#pragma once
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "engine/core/Log.h"
#include "platform/common/SaveStore.h"

namespace savetest {

/// One record as the store wrote it: key and value as text ("i:5", "f:0.5", "b:1", "o:path:0").
struct Written {
  std::string key;
  std::string value;
  bool operator==(const Written&) const = default;
};

/// A second connection on a file store that sees every record write in the order it happened
/// (a trigger copies each insert into a journal table), and can make writes of one key fail.
class SaveJournal {
 public:
  explicit SaveJournal(const std::string& path) : path_(path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) fail("open");
    exec(
        "CREATE TABLE IF NOT EXISTS journal (seq INTEGER PRIMARY KEY AUTOINCREMENT, key TEXT, kind INTEGER,"
        " n0 INTEGER, text TEXT);"
        "CREATE TRIGGER IF NOT EXISTS journal_put AFTER INSERT ON records BEGIN"
        " INSERT INTO journal (key, kind, n0, text) VALUES (NEW.key, NEW.kind, NEW.n0, NEW.text); END;");
  }
  ~SaveJournal() { sqlite3_close(db_); }
  SaveJournal(const SaveJournal&) = delete;
  SaveJournal& operator=(const SaveJournal&) = delete;

  /// Every committed write since the journal started (or since `clear()`), in order.
  [[nodiscard]] std::vector<Written> writes() { return rows("SELECT key, kind, n0, text FROM journal ORDER BY seq"); }
  /// Every stored record, by key, as a store inspecting the file reads them.
  [[nodiscard]] std::vector<Written> records() const {
    sf::Log log;
    log.setEcho(false);
    const sf::SaveStore file(log, path_, sf::SaveStore::Access::Inspect);
    if (!file.readable()) fail("inspect");
    std::vector<Written> out;
    for (const sf::SaveRecord& r : file.records()) out.push_back({r.key, show(r)});
    return out;
  }
  void clear() { exec("DELETE FROM journal"); }
  /// From now on a write of `key` fails (and with it the transaction it is part of).
  void refuse(const std::string& key) {
    exec("CREATE TRIGGER refuse_" + key + " BEFORE INSERT ON records WHEN NEW.key = '" + key +
         "' BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  }

 private:
  static std::string show(const sf::SaveRecord& r) {
    const std::int64_t n0 = r.num[0];
    switch (r.kind) {
      case sf::SaveKind::Int: return "i:" + std::to_string(static_cast<std::int32_t>(n0));
      case sf::SaveKind::Float: {
        const float f = std::bit_cast<float>(static_cast<std::int32_t>(n0));
        char buf[32];
        std::snprintf(buf, sizeof buf, "f:%.7g", static_cast<double>(f));
        return buf;
      }
      case sf::SaveKind::Bool: return std::string("b:") + (n0 != 0 ? "1" : "0");
      case sf::SaveKind::Object: return "o:" + r.text + ":" + std::to_string(n0);
      case sf::SaveKind::Vec3: break;
    }
    return "?" + std::to_string(static_cast<int>(r.kind));
  }
  std::vector<Written> rows(const char* sql) {
    std::vector<Written> out;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK) fail(sql);
    while (sqlite3_step(s) == SQLITE_ROW) {
      sf::SaveRecord r;
      r.key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
      r.kind = static_cast<sf::SaveKind>(sqlite3_column_int(s, 1));
      r.num[0] = sqlite3_column_int64(s, 2);
      if (const unsigned char* text = sqlite3_column_text(s, 3)) r.text = reinterpret_cast<const char*>(text);
      out.push_back({r.key, show(r)});
    }
    sqlite3_finalize(s);
    return out;
  }
  void exec(const std::string& sql) {
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) fail(sql.c_str());
  }
  [[noreturn]] void fail(const char* what) const {
    std::fprintf(stderr, "save journal: %s: %s\n", what, db_ ? sqlite3_errmsg(db_) : "no connection");
    std::abort();
  }

  std::string path_;
  sqlite3* db_ = nullptr;
};

/// Prints a write as key=value in failure messages.
inline void PrintTo(const Written& w, std::ostream* os) { *os << w.key << '=' << w.value; }

}  // namespace savetest
