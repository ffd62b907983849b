#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/common/SaveBatch.h"
#include "platform/common/SaveRecord.h"

struct sqlite3;
struct sqlite3_stmt;

namespace sf {

class Log;
class Scene;
class SceneObject;

/// Outcome of a write. A failed write was logged (one line) and changed nothing.
struct SaveResult {
  bool ok = true;
  std::string error;
  explicit operator bool() const { return ok; }
};

/// Typed records under case-sensitive text keys in an SQLite file. A record is durable when
/// `save` returns ok; a batch is all or nothing. Never throws: a damaged or foreign file is moved
/// aside unchanged and a fresh store starts; a file that cannot be read is kept where it is; an
/// unwritable one is read (with the saves still in its WAL). A write that fails is kept for the
/// session: reads return it, and it goes out with the next write that succeeds. One process per
/// file: see SaveLock.
class SaveStore {
 public:
  /// The schema this build writes; a file with a higher `user_version` is set aside, not read.
  static constexpr int kSchemaVersion = 1;
  /// The files beside the store that belong to it, as suffixes of its path: SQLite's companions,
  /// the clean-close marker and the lock (SaveLock).
  static constexpr std::array<const char*, 5> kOwnFileSuffixes = {"-wal", "-shm", "-journal", "-closed", ".lock"};
  /// Path that keeps nothing beyond this object's life.
  static constexpr std::string_view kInMemory = ":memory:";

  /// How a store opens its file. Write: the game's store, as described above. Inspect: reads
  /// the file as it stands (its WAL included) with the same checks, and never changes it: no
  /// folder, file or schema is made and a file that fails the checks stays where it is, with
  /// one log line (the store is then not readable); every write fails.
  enum class Access { Write, Inspect };

  /// Opens the store at `path` (with Write access, creating the folder and file if missing),
  /// logging to `log`.
  SaveStore(Log& log, std::string path, Access access = Access::Write);
  ~SaveStore();
  SaveStore(const SaveStore&) = delete;
  SaveStore& operator=(const SaveStore&) = delete;

  /// Where the store lives (as given).
  [[nodiscard]] const std::string& path() const { return path_; }
  /// False when no file could be opened at all: loads give defaults, writes fail.
  [[nodiscard]] bool readable() const { return db_ != nullptr; }

  /// Every record as stored, in key order, with the writes this session could not store; none
  /// stored when the store is not readable. A read that fails part-way is logged and ends the list.
  [[nodiscard]] std::vector<SaveRecord> records() const;

  /// True when a record of any type is stored under `key`.
  [[nodiscard]] bool exists(std::string_view key);

  /// The stored int (0 and a log line when absent or of another type).
  [[nodiscard]] std::int32_t loadInt(std::string_view key);
  /// The stored float (0 and a log line when absent or of another type).
  [[nodiscard]] float loadFloat(std::string_view key);
  /// The stored bool (false and a log line when absent or of another type).
  [[nodiscard]] bool loadBool(std::string_view key);
  /// `loadInt` / `loadFloat` / `loadBool` by type.
  template <class T>
  [[nodiscard]] T load(std::string_view key);
  /// Applies a scene-object record to the object at the recorded path in `scene` (its active
  /// flag); false with a log line when the record is absent, of another type, or the path is gone.
  bool loadObject(std::string_view key, Scene& scene);

  /// The stored value, or `def` when the key is absent; never writes. Another type: `def` and a log line.
  [[nodiscard]] std::int32_t load(std::string_view key, std::int32_t def);
  [[nodiscard]] float load(std::string_view key, float def);
  [[nodiscard]] bool load(std::string_view key, bool def);
  [[nodiscard]] glm::vec3 load(std::string_view key, glm::vec3 def);
  bool load(std::string_view key, const char*) = delete;  // would silently become a bool

  /// Stores or replaces the record; it is on disk when this returns ok.
  [[nodiscard]] SaveResult save(std::string_view key, std::int32_t value);
  [[nodiscard]] SaveResult save(std::string_view key, float value);
  [[nodiscard]] SaveResult save(std::string_view key, bool value);
  [[nodiscard]] SaveResult save(std::string_view key, glm::vec3 value);
  /// Records the object's hierarchy path and active flag.
  [[nodiscard]] SaveResult save(std::string_view key, const SceneObject& object);
  SaveResult save(std::string_view key, const char*) = delete;

  /// Runs `fill`, then writes every record it added in one transaction: all stored or none.
  /// Reads inside `fill` see the values from before the batch.
  [[nodiscard]] SaveResult transaction(const std::function<void(SaveBatch&)>& fill);
  /// Writes a prepared batch in one transaction: all stored or none.
  [[nodiscard]] SaveResult commit(const SaveBatch& batch);

  /// Copies the write-ahead log into the file and empties it, as far as no other connection is
  /// reading it. After a level end, so that the log cannot grow to fill a small disk; a failure
  /// changes nothing.
  void checkpoint();

 private:
  /// How long a save on the frame waits for another connection's write: about two frames, then
  /// it fails with a line.
  static constexpr int kWriteBusyMs = 30;
  enum class Open { Ok, Damaged, Newer, Foreign, Empty, Unavailable, WalUnreadable, IoError };
  /// Write: the store itself; ReadOnly: reading it with its WAL; Immutable: the file alone;
  /// Copy: a private copy of the file and its WAL, for a folder where the WAL cannot be read.
  enum class Mode { Write, ReadOnly, Immutable, Copy };
  struct Probe {
    Open outcome = Open::Ok;
    std::string reason;
    bool busy = false;  // another connection held the file's write lock
  };

  void open();
  void openForInspection();
  Probe tryOpen(Mode mode);
  /// `attempt` until its outcome can be trusted: an I/O error is tried again, and an outcome
  /// that sets the file aside must come twice in a row; IoError when neither settles.
  Probe steady(const std::function<Probe()>& attempt);
  /// After reads kept failing: what can be read, else defaults; the file stays where it is.
  void keepUnreadable(const std::string& reason);
  /// Tries the write open again, waiting no longer than a save does; else reads as before.
  void reopenForWriting();
  Probe openReadOnly();
  Probe prepareSchema(Mode mode);
  [[nodiscard]] bool setAsideOrphanWal();
  /// A log found beside a file that has not changed since this store closed it cleanly came
  /// from elsewhere: it is moved aside with one line instead of being applied.
  void setAsideStrangerWal();
  [[nodiscard]] std::string copyForReading();
  void removeCopy();
  void closeDb();
  [[nodiscard]] bool moveAside(std::string_view label, std::string& movedTo);
  /// What went wrong, for a log line; a full disk is named as such.
  [[nodiscard]] std::string errorText(int rc) const;
  std::optional<SaveRecord> read(std::string_view key);
  /// The record when it is of `kind`; logs when it is of another.
  std::optional<SaveRecord> readAs(std::string_view key, SaveKind kind, bool logAbsent);
  /// Writes the records and the ones still pending in one transaction. A failed write is kept
  /// for this session (reads see it) and tried again at the next; the first failure of a run
  /// of them is logged.
  SaveResult write(const SaveRecord* records, std::size_t count);
  /// One transaction; the reason it failed, empty once stored. `failure` is the primary result
  /// code of the failure (SQLITE_OK once stored): a disk's (no room, an I/O error) is worth one
  /// more try, a busy store holds the writes that follow it.
  [[nodiscard]] std::string put(const SaveRecord* records, std::size_t count, int& failure);
  [[nodiscard]] bool noRoom(int rc) const;
  [[nodiscard]] std::vector<SaveRecord> storedRecords() const;
  /// Adds `record` to `into`, in place of one with its key.
  static void keep(std::vector<SaveRecord>& into, const SaveRecord& record);
  /// Steps a statement once and resets it; returns the step's result code.
  int run(sqlite3_stmt* stmt);

  Log& log_;
  std::string path_;
  std::string copyDir_;  // the private copy's folder while one is open
  sqlite3* db_ = nullptr;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  std::vector<SaveRecord> pending_;                  // written this session, not stored yet
  bool unstored_ = false;                            // the failure that left them is logged
  bool writeLater_ = false;                          // opened for reading because another writer was busy
  std::chrono::steady_clock::time_point busyUntil_;  // writes until then do not wait for a busy store
  int writeBusyMs_ = kWriteBusyMs;                   // how long the current write waits for one
};

template <>
inline std::int32_t SaveStore::load<std::int32_t>(std::string_view key) {
  return loadInt(key);
}
template <>
inline float SaveStore::load<float>(std::string_view key) {
  return loadFloat(key);
}
template <>
inline bool SaveStore::load<bool>(std::string_view key) {
  return loadBool(key);
}

}  // namespace sf
