/*
 * Keeps typed save values in one SQLite table, a row per key. open() probes the file through
 * tryOpen and prepareSchema: a sound one is used, a damaged or newer one is moved aside for a
 * fresh one, and one that cannot be written is opened for reading. Loads pass through readAs and
 * read and fall back to a default; saves fill a SaveBatch that commit hands to write as one
 * transaction. A null db_ means no store is open: reads then find nothing, and writes fail with a
 * log line.
 */
#include "platform/SaveStore.h"

#include <array>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <sqlite3.h>

#include "engine/core/Compat.h"  // std::bit_cast
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "platform/SaveDurability.h"

namespace sf {

namespace fs = std::filesystem;

namespace {

// One layout for all kinds: a single value sits in n0, a vector in n0 to n2, an object's path in
// text with its active flag in n0. Floats are stored as their bit pattern in the integer columns.
constexpr const char* kCreateSchema =
    "CREATE TABLE records ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " n0 INTEGER NOT NULL DEFAULT 0,"
    " n1 INTEGER NOT NULL DEFAULT 0,"
    " n2 INTEGER NOT NULL DEFAULT 0,"
    " text TEXT"
    ") WITHOUT ROWID";
// read() takes the columns by position (kind 0, numbers 1 to 3, text 4), so their order here must
// not change alone.
constexpr const char* kGet = "SELECT kind, n0, n1, n2, text FROM records WHERE key = ?1";
// An existing key is overwritten, so of two records with one key in a batch the later one stays.
// write() binds the parameters by these numbers.
constexpr const char* kPut = "INSERT OR REPLACE INTO records (key, kind, n0, n1, n2, text) VALUES (?1, ?2, ?3, ?4, ?5, ?6)";

// Companion files SQLite keeps next to a database; they move with it.
constexpr std::array<const char*, 3> kCompanions{"-wal", "-shm", "-journal"};

// While a file is checked, a plain SQLITE_ERROR is content SQLite refuses to read (an unknown
// schema format, a schema it cannot use): damage too, not a file we may not open.
bool isDamage(int rc) {
  // Extended codes carry the primary code in the low byte: 267, a special case of SQLITE_CORRUPT,
  // gives 11, which is SQLITE_CORRUPT itself.
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR;
}

// Goes into file names, so it has no colons or spaces.
std::string utcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

// Percent-encodes everything but unreserved characters and '/', so a path cannot add URI
// parameters of its own. Every open goes through this: SQLite may be built to read any name
// starting with "file:" as a URI.
std::string fileUri(const std::string& path, bool immutable) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  // An empty authority, so a path starting with "//" is not read as a host.
  std::string uri = path.starts_with('/') ? "file://" : "file:";
  // Taken as unsigned: a negative char would make the shift below index before the digit table. A
  // space becomes %20 and a '?' becomes %3F, so the latter cannot start the parameters.
  for (unsigned char c : path) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_' || c == '~' || c == '/';
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 0xf];
    }
  }
  // Immutable tells SQLite that the file will not change. It then takes no locks and needs no
  // shared-memory file, so a store in a folder without write permission can still be read.
  return immutable ? uri + "?immutable=1" : uri;
}

// The header's write and read format versions (bytes 18 and 19) above 2: a format this SQLite
// cannot write (it would open the file read-only, and every save would fail) or read.
bool newerFileFormat(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::array<char, 20> header{};
  // A missing file or one under 20 bytes is no newer format; SQLite judges it when it is opened.
  if (!in.read(header.data(), header.size())) return false;
  // 16 bytes take in the literal's closing zero, which is part of the file's signature.
  return std::memcmp(header.data(), "SQLite format 3", 16) == 0 &&
         (static_cast<unsigned char>(header[18]) > 2 || static_cast<unsigned char>(header[19]) > 2);
}

std::int32_t asInt32(std::int64_t n) { return static_cast<std::int32_t>(n); }
float asFloat(std::int64_t bits) { return std::bit_cast<float>(asInt32(bits)); }

}  // namespace

// Construction succeeds even when no store can be opened; the log has the reason.
SaveStore::SaveStore(Log& log, std::string path) : log_(log), path_(std::move(path)) { open(); }

SaveStore::~SaveStore() { closeDb(); }

// Statements go first, because sqlite3_close refuses a connection that still has some. Finalizing
// null does nothing, so this also works after a half-done open and can be called twice.
void SaveStore::closeDb() {
  for (sqlite3_stmt** s : {&get_, &put_, &begin_, &commit_, &rollback_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

void SaveStore::open() {
  if (path_ == kInMemory) {
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
        prepareSchema(false).outcome != Open::Ok) {
      log_.write("save store: could not open an in-memory store; loads give defaults, writes will fail");
      closeDb();
    }
    return;
  }
  const fs::path file(path_);
  std::error_code ec;
  // A failure here is not looked at: the open below then fails and gives the reason.
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);

  // At most: a damaged file set aside, then a fresh one.
  for (int attempt = 0; attempt < 3; ++attempt) {
    Probe probe = tryOpen(false);
    if (probe.outcome == Open::Ok) return;
    // A failed probe leaves the connection as it was. It has to be closed before the file is
    // renamed or opened again.
    closeDb();
    if (probe.outcome == Open::Unavailable) {
      // A folder or file we may not write: read what is there, and let every write fail.
      if (fs::exists(file, ec)) {
        Probe readOnly = tryOpen(true);
        if (readOnly.outcome == Open::Ok) {
          log_.write("save store: cannot open " + path_ + " for writing (" + probe.reason +
                     "); reading it, writes will fail");
          return;
        }
        closeDb();
        // The read-only look can find out more: a file that was merely unavailable may prove
        // damaged, and then it is moved aside below instead of given up.
        if (readOnly.outcome != Open::Unavailable) probe = readOnly;
      }
      // Still just unavailable: nothing says the content is bad, so the file stays where it is.
      if (probe.outcome == Open::Unavailable) {
        log_.write("save store: cannot open " + path_ + " (" + probe.reason +
                   "); loads give defaults, writes will fail");
        return;
      }
    }
    const bool newer = probe.outcome == Open::Newer;
    const std::string what = newer ? "has a newer schema (" + probe.reason + ")" : "is damaged (" + probe.reason + ")";
    std::string movedTo;
    // movedTo has two uses: the new path on success, the reason on failure. A newer store is moved
    // like a damaged one, not overwritten, so its records are kept.
    if (!moveAside(newer ? "newer" : "damaged", movedTo)) {
      log_.write("save store: " + path_ + " " + what + " and cannot be moved aside (" + movedTo +
                 "); loads give defaults, writes will fail");
      return;
    }
    log_.write("save store: " + path_ + " " + what + "; moved it to " + movedTo + " and started a fresh store");
  }
}

SaveStore::Probe SaveStore::tryOpen(bool readOnly) {
  std::error_code ec;
  const auto size = fs::file_size(path_, ec);
  // Checked before SQLite sees the file, which would take an empty one for a new database and hide
  // that the saves are gone. When the file is missing, ec is set and the open creates it.
  if (!ec && size == 0) return {Open::Damaged, "empty file"};
  if (!readOnly && newerFileFormat(path_)) return {Open::Newer, "a file format this build cannot write"};
  const int flags = SQLITE_OPEN_URI | (readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE));
  const std::string name = fileUri(path_, readOnly);
  if (sqlite3_open_v2(name.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    // SQLite mostly hands out a connection even when the open fails, to carry the message; it is
    // null when there was no memory for one. The caller closes it.
    return {Open::Unavailable, db_ ? sqlite3_errmsg(db_) : "out of memory"};
  }
  // Gives finer result codes from here on, so comparisons with a primary code need the low byte
  // only.
  sqlite3_extended_result_codes(db_, 1);
  // Until the file proved sound, closing must not checkpoint or delete its WAL: a damaged
  // store is set aside with its companions as they were.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // Another copy of the game holding the file: wait briefly, then the write fails and is logged.
  sqlite3_busy_timeout(db_, 250);
  Probe probe = prepareSchema(readOnly);
  // The store is sound, so closing may fold the WAL back into the main file again.
  if (probe.outcome == Open::Ok) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return probe;
}

// Works on a new database as well: version 0, a passed check and no table, so the table is
// created. The version is read before anything else, so a newer store is reported as newer and not
// as damaged.
SaveStore::Probe SaveStore::prepareSchema(bool readOnly) {
  // Must be called right after the failure, as sqlite3_errmsg tells of the latest call on the
  // connection.
  auto problem = [this](int rc) {
    return Probe{isDamage(rc) ? Open::Damaged : Open::Unavailable, sqlite3_errmsg(db_)};
  };
  // Runs a statement and returns the first column of its first row, as number and as text. No row
  // is no error: it gives 0 and an empty text. The text is copied before finalize frees it.
  auto single = [this](const char* sql, int& rc) {
    sqlite3_stmt* s = nullptr;
    std::string text;
    std::int64_t number = 0;
    rc = sqlite3_prepare_v2(db_, sql, -1, &s, nullptr);
    if (rc == SQLITE_OK) {
      rc = sqlite3_step(s);
      if (rc == SQLITE_ROW) {
        number = sqlite3_column_int64(s, 0);
        if (const unsigned char* t = sqlite3_column_text(s, 0)) text = reinterpret_cast<const char*>(t);
        rc = SQLITE_OK;
      } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
      }
    }
    sqlite3_finalize(s);
    return std::pair{number, text};
  };

  int rc = SQLITE_OK;
  const auto [version, versionText] = single("PRAGMA user_version", rc);
  if (rc != SQLITE_OK) return problem(rc);
  if (version > kSchemaVersion) {
    return {Open::Newer, "version " + std::to_string(version) + ", this build reads " + std::to_string(kSchemaVersion)};
  }
  // The full check: quick_check passes keys out of order, and a lookup then misses records.
  const auto [checkNumber, check] = single("PRAGMA integrity_check", rc);
  if (rc != SQLITE_OK) return problem(rc);
  // A sound file gives the single row "ok"; otherwise the first row describes the first problem
  // and becomes the reason.
  if (check != "ok") return {Open::Damaged, check};

  if (!readOnly) {
    // WAL with a full sync: a commit is one append and one fsync of the log, and it is on disk
    // when the call returns. A failure here (a read-only file) shows up at the first write.
    single("PRAGMA journal_mode = WAL", rc);
    single("PRAGMA synchronous = FULL", rc);
  }
  const auto [tables, tablesText] = single("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'records'", rc);
  if (rc != SQLITE_OK) return problem(rc);
  if (tables == 0) {
    if (readOnly) return {Open::Unavailable, "read-only and empty"};
    char* error = nullptr;
    // Table and version are set in one transaction, so a crash in between leaves neither, and the
    // next start finds an empty database and creates it anew.
    const std::string create = std::string("BEGIN IMMEDIATE; ") + kCreateSchema + "; PRAGMA user_version = " +
                               std::to_string(kSchemaVersion) + "; COMMIT;";
    rc = sqlite3_exec(db_, create.c_str(), nullptr, nullptr, &error);
    sqlite3_free(error);
    if (rc != SQLITE_OK) {
      // Takes the message before the rollback, which would replace it.
      Probe p = problem(rc);
      if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      return p;
    }
  }
  struct Statement {
    const char* sql;
    sqlite3_stmt** out;
  };
  // Preparing also tests the layout: if the table lacks a column named in kGet or kPut, it fails
  // here at the start and not at the first load or save.
  for (const Statement& s : {Statement{kGet, &get_}, Statement{kPut, &put_}, Statement{"BEGIN IMMEDIATE", &begin_},
                             Statement{"COMMIT", &commit_}, Statement{"ROLLBACK", &rollback_}}) {
    rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.out, nullptr);
    if (rc != SQLITE_OK) {
      const int primary = rc & 0xff;
      return {primary == SQLITE_ERROR ? Open::Damaged : problem(rc).outcome,
              std::string("unexpected layout: ") + sqlite3_errmsg(db_)};
    }
  }
  return {};
}

// The connection must be closed before this runs. The main file goes first: if that fails, nothing
// has been moved.
bool SaveStore::moveAside(std::string_view label, std::string& movedTo) {
  const std::string base = path_ + "." + std::string(label) + "-" + utcStamp();
  std::string target = base;
  std::error_code ec;
  // The stamp counts whole seconds, so a second file set aside within one gets "-2", then "-3". A
  // leftover "-wal" blocks a name too, because SQLite would take it for the log of the file moved
  // there.
  for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n) target = base + "-" + std::to_string(n);
  fs::rename(path_, target, ec);
  if (ec) {
    movedTo = ec.message();
    return false;
  }
  for (const char* suffix : kCompanions) {
    const std::string companion = path_ + suffix;
    if (!fs::exists(companion, ec)) continue;
    fs::rename(companion, target + suffix, ec);
    // A log left behind would be replayed into the fresh file.
    if (ec && !fs::remove(companion, ec) && fs::exists(companion, ec)) {
      movedTo = "cannot move " + companion;
      return false;
    }
  }
  movedTo = target;
  return true;
}

// True for a record of any kind, so a load of another kind can still give the default.
bool SaveStore::exists(std::string_view key) { return read(key).has_value(); }

std::optional<SaveRecord> SaveStore::read(std::string_view key) {
  if (!db_) return std::nullopt;
  // SQLITE_STATIC binds the key without a copy; it has to live until the bindings are cleared at
  // the end.
  sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  std::optional<SaveRecord> out;
  const int rc = sqlite3_step(get_);
  if (rc == SQLITE_ROW) {
    SaveRecord r;
    r.key = std::string(key);
    // Taken over from the file without a check; readAs compares it before the value is used.
    r.kind = static_cast<SaveKind>(sqlite3_column_int(get_, 0));
    for (int i = 0; i < 3; ++i) r.num[static_cast<std::size_t>(i)] = sqlite3_column_int64(get_, i + 1);
    if (const unsigned char* t = sqlite3_column_text(get_, 4)) {
      // The length is asked for after the text, since it then counts the bytes of that text. The
      // copy must be made before the reset, which makes the pointer invalid.
      r.text.assign(reinterpret_cast<const char*>(t), static_cast<std::size_t>(sqlite3_column_bytes(get_, 4)));
    }
    out = std::move(r);
  } else if (rc != SQLITE_DONE) {
    log_.write("save store: could not read '" + std::string(key) + "' from " + path_ + ": " + sqlite3_errmsg(db_));
  }
  // Without the reset the statement would keep its read open, which holds back checkpoints of the
  // WAL, and the next bind would fail.
  sqlite3_reset(get_);
  sqlite3_clear_bindings(get_);
  return out;
}

// A record of the wrong kind counts as absent and is logged in any case: loadFloat on an Int
// record gives 0.0f and a log line. An absent one is logged for the loadX calls, but not for the
// load calls, where the caller brings a default.
std::optional<SaveRecord> SaveStore::readAs(std::string_view key, SaveKind kind, bool logAbsent) {
  std::optional<SaveRecord> r = read(key);
  if (!r) {
    if (logAbsent) log_.write("save store: no record '" + std::string(key) + "'; using the default");
    return std::nullopt;
  }
  if (r->kind != kind) {
    log_.write("save store: record '" + std::string(key) + "' is a " + saveKindName(r->kind) + ", not a " +
               saveKindName(kind) + "; using the default");
    return std::nullopt;
  }
  return r;
}

std::int32_t SaveStore::loadInt(std::string_view key) {
  const auto r = readAs(key, SaveKind::Int, true);
  return r ? asInt32(r->num[0]) : 0;
}

float SaveStore::loadFloat(std::string_view key) {
  const auto r = readAs(key, SaveKind::Float, true);
  return r ? asFloat(r->num[0]) : 0.0f;
}

bool SaveStore::loadBool(std::string_view key) {
  const auto r = readAs(key, SaveKind::Bool, true);
  return r ? r->num[0] != 0 : false;
}

// The result says whether a record was applied, not what it held: a stored 0 switches the object
// off and still returns true.
bool SaveStore::loadObject(std::string_view key, Scene& scene) {
  const auto r = readAs(key, SaveKind::Object, true);
  if (!r) return false;
  SceneObject* obj = scene.findByPath(r->text);
  if (!obj) {
    log_.write("save store: record '" + std::string(key) + "' names " + r->text + ", which is not in scene " +
               scene.name() + "; ignored");
    return false;
  }
  obj->setActive(r->num[0] != 0);
  return true;
}

std::int32_t SaveStore::load(std::string_view key, std::int32_t def) {
  const auto r = readAs(key, SaveKind::Int, false);
  return r ? asInt32(r->num[0]) : def;
}

float SaveStore::load(std::string_view key, float def) {
  const auto r = readAs(key, SaveKind::Float, false);
  return r ? asFloat(r->num[0]) : def;
}

bool SaveStore::load(std::string_view key, bool def) {
  const auto r = readAs(key, SaveKind::Bool, false);
  return r ? r->num[0] != 0 : def;
}

// One record holds all three components, so the vector is read whole or not at all.
glm::vec3 SaveStore::load(std::string_view key, glm::vec3 def) {
  const auto r = readAs(key, SaveKind::Vec3, false);
  return r ? glm::vec3(asFloat(r->num[0]), asFloat(r->num[1]), asFloat(r->num[2])) : def;
}

// Like the other overloads, a batch of one, so single saves and transactions share one path
// through write().
SaveResult SaveStore::save(std::string_view key, std::int32_t value) {
  SaveBatch b;
  b.save(key, value);
  return commit(b);
}

SaveResult SaveStore::save(std::string_view key, float value) {
  SaveBatch b;
  b.save(key, value);
  return commit(b);
}

SaveResult SaveStore::save(std::string_view key, bool value) {
  SaveBatch b;
  b.save(key, value);
  return commit(b);
}

SaveResult SaveStore::save(std::string_view key, glm::vec3 value) {
  SaveBatch b;
  b.save(key, value);
  return commit(b);
}

SaveResult SaveStore::save(std::string_view key, const SceneObject& object) {
  SaveBatch b;
  b.save(key, object);
  return commit(b);
}

// `fill` runs before the database is touched; if it throws, nothing is written.
SaveResult SaveStore::transaction(const std::function<void(SaveBatch&)>& fill) {
  SaveBatch b;
  fill(b);
  return commit(b);
}

SaveResult SaveStore::commit(const SaveBatch& batch) {
  // A cancelled batch gives the same result as a successful write, so the caller cannot tell them
  // apart by it.
  if (batch.cancelled()) return {};
  const auto& records = batch.records();
  return write(records.data(), records.size());
}

// Resets at once, so the statement can be bound and run again. The code returned is that of the
// step, SQLITE_DONE on success.
int SaveStore::run(sqlite3_stmt* stmt) {
  const int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  return rc;
}

SaveResult SaveStore::write(const SaveRecord* records, std::size_t count) {
  const std::string what = count == 1 ? "record '" + records[0].key + "'" : "a batch of " + std::to_string(count) + " records";
  // Comes before the test for an empty batch, so on a store that is not open even an empty one
  // reports failure.
  if (!db_) {
    const std::string line = "save store: could not write " + what + " to " + path_ + ": the store is not open";
    log_.write(line);
    return {false, line};
  }
  if (count == 0) return {};
  // One record is a transaction of its own; several need an explicit one.
  const bool explicitTransaction = count > 1;
  // BEGIN IMMEDIATE takes the write lock up front, so a busy file shows before any record is
  // bound. With one record rc starts as SQLITE_DONE to let the loop run; after a failed begin the
  // loop is skipped.
  int rc = explicitTransaction ? run(begin_) : SQLITE_DONE;
  for (std::size_t i = 0; i < count && rc == SQLITE_DONE; ++i) {
    const SaveRecord& r = records[i];
    sqlite3_bind_text(put_, 1, r.key.data(), static_cast<int>(r.key.size()), SQLITE_STATIC);
    sqlite3_bind_int(put_, 2, static_cast<int>(r.kind));
    // The numbers go to parameters 3 to 5.
    for (int n = 0; n < 3; ++n) sqlite3_bind_int64(put_, n + 3, r.num[static_cast<std::size_t>(n)]);
    if (r.kind == SaveKind::Object) {
      sqlite3_bind_text(put_, 6, r.text.data(), static_cast<int>(r.text.size()), SQLITE_STATIC);
    } else {
      sqlite3_bind_null(put_, 6);
    }
    // Any result but SQLITE_DONE ends the loop, so the records after a failed one are not tried
    // and the commit is skipped.
    rc = run(put_);
    sqlite3_clear_bindings(put_);
  }
  if (rc == SQLITE_DONE && explicitTransaction) rc = run(commit_);
  if (rc == SQLITE_DONE) {
    // The records are committed by now. If makeDurable returns a reason, the save is reported as
    // failed, but nothing is rolled back. A store in memory has no file to secure.
    const std::string notDurable = path_ == kInMemory ? std::string() : makeDurable(path_);
    if (notDurable.empty()) return {};
    const std::string line = "save store: could not write " + what + " to " + path_ + ": " + notDurable;
    log_.write(line);
    return {false, line};
  }
  // Built before the rollback, which would replace SQLite's message.
  const std::string line = "save store: could not write " + what + " to " + path_ + ": " + sqlite3_errmsg(db_);
  // Autocommit is off while a transaction is open. Some errors make SQLite roll back by itself,
  // and a second ROLLBACK would then be an error. After a failed batch none of its records stay.
  if (!sqlite3_get_autocommit(db_)) run(rollback_);
  log_.write(line);
  return {false, line};
}

}  // namespace sf
