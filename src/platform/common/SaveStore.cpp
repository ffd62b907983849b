#include "platform/common/SaveStore.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <tuple>

#include <sqlite3.h>

#include "engine/core/Compat.h"  // std::bit_cast
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TextFormat.h"
#include "platform/common/SaveDurability.h"

namespace sf {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCreateSchema =
    "CREATE TABLE records ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " n0 INTEGER NOT NULL DEFAULT 0,"
    " n1 INTEGER NOT NULL DEFAULT 0,"
    " n2 INTEGER NOT NULL DEFAULT 0,"
    " text TEXT"
    ") WITHOUT ROWID";
constexpr const char* kGet = "SELECT kind, n0, n1, n2, text FROM records WHERE key = ?1";
constexpr const char* kPut =
    "INSERT OR REPLACE INTO records (key, kind, n0, n1, n2, text) VALUES (?1, ?2, ?3, ?4, ?5, ?6)";

// Companion files SQLite keeps next to a database; they move with it.
constexpr std::array<const char*, 3> kCompanions{"-wal", "-shm", "-journal"};

// How long the open waits for another copy creating the store (a save waits kWriteBusyMs).
constexpr int kOpenBusyMs = 2000;
// After a write found the store busy, the writes of this span (the rest of that frame and a few
// more) still try, but do not wait: while the other writer holds on, they join the pending ones.
constexpr auto kBusyHold = std::chrono::milliseconds(50);

// Opens tried before a read that keeps failing is taken as the file being unreadable.
constexpr int kReadAttempts = 4;

// While a file is checked, a plain SQLITE_ERROR is content SQLite refuses to read (an unknown
// schema format, a schema it cannot use): damage too, not a file we may not open.
bool isDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR;
}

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
  return immutable ? uri + "?immutable=1" : uri;
}

// A file-size limit or a quota reads as a full disk to the store: nothing more fits.
bool isNoRoom(int error) { return error == ENOSPC || error == EFBIG || error == EDQUOT; }

// The private copies of read-only stores: "<prefix><pid>-<unique>" in the temp folder.
constexpr std::string_view kCopyPrefix = "splatfall-copy-";

// Copies left by runs that were killed while reading one; a live run's copy stays.
void removeStaleCopies() {
  std::error_code ec;
  const fs::path tmp = fs::temp_directory_path(ec);
  if (ec) return;
  for (fs::directory_iterator it(tmp, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(kCopyPrefix) || it->symlink_status(ec).type() != fs::file_type::directory) continue;
    const long pid = std::strtol(name.c_str() + kCopyPrefix.size(), nullptr, 10);
    if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
      std::error_code removeError;
      fs::remove_all(it->path(), removeError);
    }
  }
}

// Whether a file beside `path` can take a few pages. The probe gets a name of its own, made
// exclusively, so that nothing planted under a guessed name is followed or overwritten.
bool roomBeside(const std::string& path) {
  std::string probe = path + ".room-XXXXXX";
  const int fd = ::mkostemp(probe.data(), O_CLOEXEC);
  if (fd < 0) return !isNoRoom(errno);
  static constexpr std::array<char, 4096> kPage{};
  int error = 0;
  for (int i = 0; i < 4 && error == 0; ++i) {
    const ssize_t n = ::write(fd, kPage.data(), kPage.size());
    if (n != static_cast<ssize_t>(kPage.size())) error = n < 0 ? errno : ENOSPC;
  }
  ::close(fd);
  ::unlink(probe.c_str());
  return !isNoRoom(error);
}

// The first of the store's files that is there and is not a regular file, looked at without
// opening it: SQLite would wait for ever on a FIFO, and follow a link out of the folder.
std::string notRegular(const std::string& path) {
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    const std::string file = path + suffix;
    struct stat st {};
    if (::lstat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return file;
  }
  return {};
}

// The header's write and read format versions (bytes 18 and 19) above 2: a format this SQLite
// cannot write (it would open the file read-only, and every save would fail) or read.
bool newerFileFormat(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::array<char, 20> header{};
  if (!in.read(header.data(), header.size())) return false;
  return std::memcmp(header.data(), "SQLite format 3", 16) == 0 &&
         (static_cast<unsigned char>(header[18]) > 2 || static_cast<unsigned char>(header[19]) > 2);
}

// Written beside the store when it closed cleanly (its log copied in and gone), and removed when
// it opens for writing: while it names the file as it is, no log can be this store's own.
constexpr const char* kClosedSuffix = "-closed";

// The file's identity and last change, as the marker keeps it; empty when it cannot be read.
std::string fileIdentity(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  return std::to_string(st.st_dev) + " " + std::to_string(st.st_ino) + " " + std::to_string(st.st_size) + " " +
         std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
}

// The marker's text, read without following a link; empty when absent or not a regular file.
std::string readMarker(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {};
  std::array<char, 128> buf{};
  struct stat st {};
  const ssize_t n = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? ::read(fd, buf.data(), buf.size()) : -1;
  ::close(fd);
  return n > 0 ? std::string(buf.data(), static_cast<std::size_t>(n)) : std::string();
}

// Whether SQLite would read frames from the log at `path`: its header is a log's and its first
// frame carries the header's salts. Anything else SQLite ignores, and so does the marker check.
bool readableLog(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::array<unsigned char, 48> head{};
  if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return false;
  auto word = [&head](std::size_t at) {
    return (std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) | (std::uint32_t{head[at + 2]} << 8) |
           std::uint32_t{head[at + 3]};
  };
  const bool magic = (word(0) & 0xfffffffeu) == 0x377f0682u && word(4) == 3007000u;
  return magic && std::memcmp(head.data() + 16, head.data() + 40, 8) == 0;
}

std::int32_t asInt32(std::int64_t n) { return static_cast<std::int32_t>(n); }
float asFloat(std::int64_t bits) { return std::bit_cast<float>(asInt32(bits)); }

}  // namespace

SaveStore::SaveStore(Log& log, std::string path, Access access) : log_(log), path_(std::move(path)) {
  if (path_ != kInMemory) {
    const std::string odd = notRegular(path_);
    if (!odd.empty()) {
      log_.write("save store: " + odd +
                 " is not a regular file; the store is not used, loads give defaults, writes will fail");
      return;
    }
    removeStaleCopies();
  }
  if (access == Access::Inspect) {
    openForInspection();
  } else {
    open();
  }
}

SaveStore::~SaveStore() {
  const bool writable = db_ && path_ != kInMemory && copyDir_.empty() && sqlite3_db_readonly(db_, "main") == 0;
  closeDb();
  removeCopy();
  std::error_code ec;
  if (!writable || fs::exists(path_ + "-wal", ec)) return;
  // A unique name renamed into place: nothing planted under the marker's name is followed.
  std::string temp = path_ + kClosedSuffix + "-XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return;
  const std::string identity = fileIdentity(path_) + "\n";
  const bool written = identity.size() > 1 &&
                       ::write(fd, identity.data(), identity.size()) == static_cast<ssize_t>(identity.size());
  ::close(fd);
  if (!written || ::rename(temp.c_str(), (path_ + kClosedSuffix).c_str()) != 0) ::unlink(temp.c_str());
}

void SaveStore::closeDb() {
  for (sqlite3_stmt** s : {&get_, &put_, &begin_, &commit_, &rollback_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

bool SaveStore::noRoom(int rc) const {
  const int primary = rc & 0xff;
  const int error = db_ ? sqlite3_system_errno(db_) : 0;
  const bool io = primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN;
  // SQLite keeps the errno of a failed write only sometimes: a plain I/O error is checked
  // against the folder itself.
  return primary == SQLITE_FULL || (io && isNoRoom(error)) ||
         (primary == SQLITE_IOERR && path_ != kInMemory && !roomBeside(path_));
}

std::string SaveStore::errorText(int rc) const {
  if (noRoom(rc)) return "the disk is full";
  return db_ ? sqlite3_errmsg(db_) : "out of memory";
}

void SaveStore::open() {
  if (path_ == kInMemory) {
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
        prepareSchema(Mode::Write).outcome != Open::Ok) {
      log_.write("save store: could not open an in-memory store; loads give defaults, writes will fail");
      closeDb();
    }
    return;
  }
  const fs::path file(path_);
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  if (!setAsideOrphanWal()) return;
  setAsideStrangerWal();

  // At most: a damaged file set aside, then a fresh one.
  for (int attempt = 0; attempt < 3; ++attempt) {
    Probe probe = steady([this] { return tryOpen(Mode::Write); });
    if (probe.outcome == Open::Ok) return;
    closeDb();
    if (probe.outcome == Open::IoError) return keepUnreadable(probe.reason);
    if (probe.outcome == Open::Unavailable) {
      // A folder or file we may not write: read what is there, and let every write fail.
      if (fs::exists(file, ec)) {
        Probe readOnly = steady([this] { return openReadOnly(); });
        if (readOnly.outcome == Open::IoError) return keepUnreadable(readOnly.reason);
        if (readOnly.outcome == Open::Ok) {
          // Another program writing the file at the start may be done by the first save.
          writeLater_ = probe.busy;
          log_.write("save store: cannot open " + path_ + " for writing (" + probe.reason + "); reading it, " +
                     (writeLater_ ? "trying to write it again at each save" : "writes will fail"));
          return;
        }
        closeDb();
        removeCopy();
        if (readOnly.outcome == Open::WalUnreadable) {
          log_.write("save store: cannot open " + path_ + " for writing (" + probe.reason +
                     ") and the newest saves cannot be read (" + readOnly.reason + "); they are kept in " + path_ +
                     "-wal; loads give defaults, writes will fail");
          return;
        }
        const bool setAsideable = readOnly.outcome == Open::Damaged || readOnly.outcome == Open::Newer ||
                                  readOnly.outcome == Open::Foreign;
        if (setAsideable) probe = readOnly;
      }
      if (probe.outcome == Open::Unavailable) {
        log_.write("save store: cannot open " + path_ + " (" + probe.reason +
                   "); loads give defaults, writes will fail");
        return;
      }
    }
    const char* label = "damaged";
    std::string what = "is damaged (" + probe.reason + ")";
    if (probe.outcome == Open::Newer) {
      label = "newer";
      what = "has a newer schema (" + probe.reason + ")";
    } else if (probe.outcome == Open::Foreign) {
      label = "foreign";
      what = "is not a save store of this game (" + probe.reason + ")";
    }
    std::string movedTo;
    if (!moveAside(label, movedTo)) {
      log_.write("save store: " + path_ + " " + what + " and cannot be moved aside (" + movedTo +
                 "); loads give defaults, writes will fail");
      return;
    }
    log_.write("save store: " + path_ + " " + what + "; moved it to " + movedTo + " and started a fresh store");
  }
}

SaveStore::Probe SaveStore::steady(const std::function<Probe()>& attempt) {
  Probe last{Open::IoError, {}};
  for (int i = 0; i < kReadAttempts; ++i) {
    Probe probe = attempt();
    const bool setsAside = probe.outcome == Open::Damaged || probe.outcome == Open::Newer ||
                           probe.outcome == Open::Foreign;
    if (probe.outcome != Open::IoError && !setsAside) return probe;
    if (setsAside && probe.outcome == last.outcome && probe.reason == last.reason) return probe;
    closeDb();
    removeCopy();
    last = std::move(probe);
  }
  return {Open::IoError, last.reason};
}

void SaveStore::keepUnreadable(const std::string& reason) {
  closeDb();
  removeCopy();
  const Probe readOnly = steady([this] { return openReadOnly(); });
  if (readOnly.outcome == Open::Ok) {
    log_.write("save store: could not read " + path_ + " for writing (" + reason +
               "); kept it where it is and reading it, writes will fail");
    return;
  }
  closeDb();
  removeCopy();
  log_.write("save store: could not read " + path_ + " (" + reason +
             "); kept it where it is; loads give defaults, writes will fail");
}

void SaveStore::openForInspection() {
  const Probe probe = path_ == kInMemory ? Probe{Open::Empty, "an in-memory store holds nothing yet"}
                                         : steady([this] { return openReadOnly(); });
  if (probe.outcome == Open::Ok) return;
  closeDb();
  removeCopy();
  log_.write("save store: cannot read " + path_ + " (" + probe.reason + ")");
}

// SQLite deletes a WAL that has no database to go with it, and with it the saves it holds.
bool SaveStore::setAsideOrphanWal() {
  std::error_code ec;
  const std::string wal = path_ + "-wal";
  const auto walSize = fs::file_size(wal, ec);
  if (ec || walSize == 0) return true;
  const auto size = fs::file_size(path_, ec);
  if (!ec && size > 0) return true;
  std::string movedTo;
  if (!moveAside("damaged", movedTo)) {
    log_.write("save store: " + wal + " has no database to go with it and cannot be moved aside (" + movedTo +
               "); loads give defaults, writes will fail");
    return false;
  }
  log_.write("save store: " + wal + " has no database to go with it; moved it to " + movedTo +
             "-wal and started a fresh store");
  return true;
}

void SaveStore::setAsideStrangerWal() {
  const std::string marker = path_ + kClosedSuffix;
  const std::string closedAs = readMarker(marker);
  // From here on this store may write a log of its own.
  ::unlink(marker.c_str());
  std::error_code ec;
  const std::string wal = path_ + "-wal";
  const auto walSize = fs::file_size(wal, ec);
  if (ec || walSize == 0 || closedAs.empty() || closedAs != fileIdentity(path_) + "\n" || !readableLog(wal)) return;
  const std::string target = path_ + ".stale-" + utcStamp() + "-" + std::to_string(::getpid());
  for (const char* suffix : {"-wal", "-shm"}) {
    fs::rename(path_ + suffix, target + suffix, ec);
    if (ec && std::string_view(suffix) == "-wal") {
      log_.write("save store: " + wal + " was written after " + path_ +
                 " last closed, so it is not this store's; it cannot be moved aside (" + ec.message() +
                 ") and is read as it is");
      return;
    }
  }
  log_.write("save store: " + wal + " was written after " + path_ +
             " last closed, so it is not this store's; moved it to " + target + "-wal and kept the store");
}

SaveStore::Probe SaveStore::tryOpen(Mode mode) {
  if (mode == Mode::Write && newerFileFormat(path_)) return {Open::Newer, "a file format this build cannot write"};
  int flags = SQLITE_OPEN_URI;
  if (mode == Mode::Write) {
    flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  } else if (mode == Mode::Copy) {
    flags |= SQLITE_OPEN_READWRITE;
  } else {
    flags |= SQLITE_OPEN_READONLY;
  }
  const std::string name = fileUri(mode == Mode::Copy ? copyDir_ + "/save.db" : path_, mode == Mode::Immutable);
  if (sqlite3_open_v2(name.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    const int rc = db_ ? sqlite3_extended_errcode(db_) : SQLITE_NOMEM;
    return {(rc & 0xff) == SQLITE_IOERR ? Open::IoError : Open::Unavailable, errorText(rc)};
  }
  sqlite3_extended_result_codes(db_, 1);
  // SQLite falls back to reading a file it may not write; that is the read-only open's job.
  if (mode == Mode::Write && sqlite3_db_readonly(db_, "main") == 1) return {Open::Unavailable, "the file is read-only"};
  // Until the file proved sound, closing must not checkpoint or delete its WAL: a damaged
  // store is set aside with its companions as they were.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // The open may wait for another copy that is creating the store.
  sqlite3_busy_timeout(db_, writeLater_ ? writeBusyMs_ : kOpenBusyMs);
  Probe probe = prepareSchema(mode);
  if (probe.outcome != Open::Ok) return probe;
  if (mode == Mode::Write) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  // The copy is writable only so that SQLite can read its WAL; the store must not be.
  if (mode == Mode::Copy && sqlite3_exec(db_, "PRAGMA query_only = 1", nullptr, nullptr, nullptr) != SQLITE_OK) {
    return {Open::Unavailable, sqlite3_errmsg(db_)};
  }
  // A save runs on the frame: when something else holds the file, it fails soon and is logged.
  sqlite3_busy_timeout(db_, writeBusyMs_);
  return probe;
}

SaveStore::Probe SaveStore::openReadOnly() {
  std::error_code ec;
  const auto walSize = fs::file_size(path_ + "-wal", ec);
  if (ec || walSize == 0) return tryOpen(Mode::Immutable);
  // The newest saves are in the WAL (a run that ended without closing the store); an immutable
  // open would show older values as current.
  Probe plain = tryOpen(Mode::ReadOnly);
  if (plain.outcome != Open::Unavailable) return plain;
  closeDb();
  const std::string copyError = copyForReading();
  if (!copyError.empty()) return {Open::WalUnreadable, copyError};
  Probe copy = tryOpen(Mode::Copy);
  if (copy.outcome == Open::Unavailable || copy.outcome == Open::Empty) return {Open::WalUnreadable, copy.reason};
  return copy;
}

std::string SaveStore::copyForReading() {
  std::error_code ec;
  std::string dir =
      (fs::temp_directory_path(ec) / (std::string(kCopyPrefix) + std::to_string(::getpid()) + "-XXXXXX")).string();
  if (ec || !mkdtemp(dir.data())) return "no private folder to read a copy in";
  copyDir_ = dir;
  for (const char* suffix : {"", "-wal"}) {
    fs::copy_file(path_ + suffix, copyDir_ + "/save.db" + suffix, ec);
    if (ec) {
      const std::string error = "cannot copy " + path_ + suffix + ": " + ec.message();
      removeCopy();
      return error;
    }
  }
  return {};
}

void SaveStore::removeCopy() {
  if (copyDir_.empty()) return;
  std::error_code ec;
  fs::remove_all(copyDir_, ec);
  copyDir_.clear();
}

SaveStore::Probe SaveStore::prepareSchema(Mode mode) {
  auto problem = [this](int rc) {
    const std::string reason = errorText(rc);
    if (isDamage(rc)) return Probe{Open::Damaged, reason};
    // A read or lock that failed says nothing about the file; a full disk is no read fault.
    const bool io = (rc & 0xff) == SQLITE_IOERR && reason != "the disk is full";
    return Probe{io ? Open::IoError : Open::Unavailable, reason, (rc & 0xff) == SQLITE_BUSY};
  };
  auto single = [this](const char* sql, int& rc) {
    sqlite3_stmt* s = nullptr;
    std::string text;
    std::int64_t number = 0;
    bool row = false;
    rc = sqlite3_prepare_v2(db_, sql, -1, &s, nullptr);
    if (rc == SQLITE_OK) {
      rc = sqlite3_step(s);
      if (rc == SQLITE_ROW) {
        row = true;
        number = sqlite3_column_int64(s, 0);
        if (const unsigned char* t = sqlite3_column_text(s, 0)) text = reinterpret_cast<const char*>(t);
        rc = SQLITE_OK;
      } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
      }
    }
    sqlite3_finalize(s);
    return std::tuple{number, text, row};
  };
  auto exec = [this](const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); };
  // Ends the check's transaction; nothing it saw has been changed.
  auto fail = [&](Probe p) {
    if (!sqlite3_get_autocommit(db_)) exec("ROLLBACK");
    return p;
  };

  const bool write = mode == Mode::Write;
  // Check and create under the file's write lock: another copy creating the same store waits
  // here (busy timeout) and then finds it made.
  int rc = exec(write ? "BEGIN IMMEDIATE" : "BEGIN");
  if (rc != SQLITE_OK) return fail(problem(rc));
  const auto [version, versionText, versionRow] = single("PRAGMA user_version", rc);
  if (rc != SQLITE_OK) return fail(problem(rc));
  if (version > kSchemaVersion) {
    return fail(
        {Open::Newer, "version " + std::to_string(version) + ", this build reads " + std::to_string(kSchemaVersion)});
  }
  if (version < 0) return fail({Open::Foreign, "version " + std::to_string(version)});
  // The full check: quick_check passes keys out of order, and a lookup then misses records.
  const auto [checkNumber, check, checkRow] = single("PRAGMA integrity_check", rc);
  if (rc != SQLITE_OK) return fail(problem(rc));
  if (check != "ok") return fail({Open::Damaged, check});
  const auto [objects, objectsText, objectsRow] = single("SELECT count(*) FROM sqlite_master", rc);
  if (rc != SQLITE_OK) return fail(problem(rc));
  const auto [layoutNumber, layout,
              hasRecords] = single("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'records'", rc);
  if (rc != SQLITE_OK) return fail(problem(rc));

  if (!hasRecords) {
    if (objects != 0 || version != 0) return fail({Open::Foreign, "it has no records table"});
    if (!write) return fail({Open::Empty, "no store in it yet"});
    const std::string create = std::string(kCreateSchema) + "; PRAGMA user_version = " + std::to_string(kSchemaVersion);
    rc = exec(create.c_str());
    if (rc != SQLITE_OK) return fail(problem(rc));
  } else if (layout != kCreateSchema) {
    return fail({Open::Foreign, "its records table has other columns"});
  }
  rc = exec("COMMIT");
  if (rc != SQLITE_OK) return fail(problem(rc));

  if (write) {
    // WAL with a full sync: a commit is one append and one fsync of the log, and it is on disk
    // when the call returns. A failure here (a read-only file) shows up at the first write.
    exec("PRAGMA journal_mode = WAL");
    exec("PRAGMA synchronous = FULL");
    // A log emptied by a checkpoint does not keep the size it once had.
    exec("PRAGMA journal_size_limit = 131072");
  }
  struct Statement {
    const char* sql;
    sqlite3_stmt** out;
  };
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

bool SaveStore::moveAside(std::string_view label, std::string& movedTo) {
  const std::string base = path_ + "." + std::string(label) + "-" + utcStamp();
  std::string target = base;
  std::error_code ec;
  for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n)
    target = base + "-" + std::to_string(n);
  // An orphaned WAL moves without a database file.
  if (fs::exists(path_, ec)) {
    fs::rename(path_, target, ec);
    if (ec) {
      movedTo = ec.message();
      return false;
    }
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

std::vector<SaveRecord> SaveStore::records() const {
  std::vector<SaveRecord> out;
  if (db_) out = storedRecords();
  if (pending_.empty()) return out;
  for (const SaveRecord& r : pending_) keep(out, r);
  std::sort(out.begin(), out.end(), [](const SaveRecord& a, const SaveRecord& b) { return a.key < b.key; });
  return out;
}

std::vector<SaveRecord> SaveStore::storedRecords() const {
  std::vector<SaveRecord> out;
  sqlite3_stmt* all = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, n0, n1, n2, text FROM records ORDER BY key", -1, &all, nullptr);
  if (rc == SQLITE_OK) {
    auto text = [all](int column) {
      const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(all, column));
      return t ? std::string(t, static_cast<std::size_t>(sqlite3_column_bytes(all, column))) : std::string();
    };
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
      SaveRecord r;
      r.key = text(0);
      r.kind = static_cast<SaveKind>(sqlite3_column_int(all, 1));
      for (int i = 0; i < 3; ++i) r.num[static_cast<std::size_t>(i)] = sqlite3_column_int64(all, i + 2);
      r.text = text(5);
      out.push_back(std::move(r));
    }
  }
  if (rc != SQLITE_DONE) log_.write("save store: could not list the records of " + path_ + ": " + sqlite3_errmsg(db_));
  sqlite3_finalize(all);
  return out;
}

bool SaveStore::exists(std::string_view key) { return read(key).has_value(); }

std::optional<SaveRecord> SaveStore::read(std::string_view key) {
  for (const SaveRecord& r : pending_) {
    if (r.key == key) return r;
  }
  if (!db_) return std::nullopt;
  sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  std::optional<SaveRecord> out;
  const int rc = sqlite3_step(get_);
  if (rc == SQLITE_ROW) {
    SaveRecord r;
    r.key = std::string(key);
    r.kind = static_cast<SaveKind>(sqlite3_column_int(get_, 0));
    for (int i = 0; i < 3; ++i) r.num[static_cast<std::size_t>(i)] = sqlite3_column_int64(get_, i + 1);
    if (const unsigned char* t = sqlite3_column_text(get_, 4)) {
      r.text.assign(reinterpret_cast<const char*>(t), static_cast<std::size_t>(sqlite3_column_bytes(get_, 4)));
    }
    out = std::move(r);
  } else if (rc != SQLITE_DONE) {
    log_.write("save store: could not read " + quoteForLog(key) + " from " + path_ + ": " + sqlite3_errmsg(db_));
  }
  sqlite3_reset(get_);
  sqlite3_clear_bindings(get_);
  return out;
}

std::optional<SaveRecord> SaveStore::readAs(std::string_view key, SaveKind kind, bool logAbsent) {
  std::optional<SaveRecord> r = read(key);
  if (!r) {
    if (logAbsent) log_.write("save store: no record " + quoteForLog(key) + "; using the default");
    return std::nullopt;
  }
  if (r->kind != kind) {
    log_.write("save store: record " + quoteForLog(key) + " is a " + saveKindName(r->kind) + ", not a " +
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

bool SaveStore::loadObject(std::string_view key, Scene& scene) {
  const auto r = readAs(key, SaveKind::Object, true);
  if (!r) return false;
  SceneObject* obj = scene.findByPath(r->text);
  if (!obj) {
    log_.write("save store: record " + quoteForLog(key) + " names " + escapeForLog(r->text, 80) +
               ", which is not in scene " + scene.name() + "; ignored");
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

glm::vec3 SaveStore::load(std::string_view key, glm::vec3 def) {
  const auto r = readAs(key, SaveKind::Vec3, false);
  return r ? glm::vec3(asFloat(r->num[0]), asFloat(r->num[1]), asFloat(r->num[2])) : def;
}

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

SaveResult SaveStore::transaction(const std::function<void(SaveBatch&)>& fill) {
  SaveBatch b;
  fill(b);
  return commit(b);
}

SaveResult SaveStore::commit(const SaveBatch& batch) {
  if (batch.cancelled()) return {};
  const auto& records = batch.records();
  return write(records.data(), records.size());
}

int SaveStore::run(sqlite3_stmt* stmt) {
  const int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  return rc;
}

void SaveStore::keep(std::vector<SaveRecord>& into, const SaveRecord& record) {
  for (SaveRecord& r : into) {
    if (r.key == record.key) {
      r = record;
      return;
    }
  }
  into.push_back(record);
}

void SaveStore::reopenForWriting() {
  closeDb();
  removeCopy();
  if (tryOpen(Mode::Write).outcome == Open::Ok) {
    writeLater_ = false;
    log_.write("save store: " + path_ + " is open for writing now");
    return;
  }
  closeDb();
  if (steady([this] { return openReadOnly(); }).outcome != Open::Ok) {
    closeDb();
    removeCopy();
  }
}

SaveResult SaveStore::write(const SaveRecord* records, std::size_t count) {
  const std::string what = count == 1 ? "record " + quoteForLog(records[0].key)
                                      : "a batch of " + std::to_string(count) + " records";
  const bool held = std::chrono::steady_clock::now() < busyUntil_;
  writeBusyMs_ = held ? 0 : kWriteBusyMs;
  if (writeLater_) reopenForWriting();
  if (db_) sqlite3_busy_timeout(db_, writeBusyMs_);
  // Records whose write failed earlier go out with these, in the same transaction.
  std::vector<SaveRecord> merged;
  if (!pending_.empty()) {
    merged = pending_;
    for (std::size_t i = 0; i < count; ++i) keep(merged, records[i]);
  }
  const SaveRecord* out = merged.empty() ? records : merged.data();
  const std::size_t outCount = merged.empty() ? count : merged.size();
  int failure = SQLITE_OK;
  std::string reason = put(out, outCount, failure);
  // The room may be the log's own: copied into the file, it starts again from the beginning.
  // A write that failed for another reason of the disk's gets the same second try.
  if (failure == SQLITE_FULL || failure == SQLITE_IOERR) {
    checkpoint();
    reason = put(out, outCount, failure);
  }
  if (!held && (failure == SQLITE_BUSY || (writeLater_ && !reason.empty()))) {
    busyUntil_ = std::chrono::steady_clock::now() + kBusyHold;
  }
  if (reason.empty()) {
    if (!pending_.empty()) log_.write("save store: progress is stored in " + path_ + " again");
    pending_.clear();
    unstored_ = false;
    return {};
  }
  for (std::size_t i = 0; i < count; ++i) keep(pending_, records[i]);
  const std::string line = "save store: could not write " + what + " to " + path_ + ": " + reason;
  if (!unstored_) {
    log_.write(line + "; progress is not being stored, this session keeps it and tries again at each save");
    unstored_ = true;
  }
  return {false, line};
}

void SaveStore::checkpoint() {
  if (!db_ || path_ == kInMemory || sqlite3_db_readonly(db_, "main") != 0) return;
  // Where another connection still reads the log, this copies what it can and leaves the rest.
  sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

std::string SaveStore::put(const SaveRecord* records, std::size_t count, int& failure) {
  failure = SQLITE_OK;
  if (!db_) return "the store is not open";
  if (count == 0) return {};
  // One record is a transaction of its own; several need an explicit one.
  const bool explicitTransaction = count > 1;
  int rc = explicitTransaction ? run(begin_) : SQLITE_DONE;
  for (std::size_t i = 0; i < count && rc == SQLITE_DONE; ++i) {
    const SaveRecord& r = records[i];
    sqlite3_bind_text(put_, 1, r.key.data(), static_cast<int>(r.key.size()), SQLITE_STATIC);
    sqlite3_bind_int(put_, 2, static_cast<int>(r.kind));
    for (int n = 0; n < 3; ++n) sqlite3_bind_int64(put_, n + 3, r.num[static_cast<std::size_t>(n)]);
    if (r.kind == SaveKind::Object) {
      sqlite3_bind_text(put_, 6, r.text.data(), static_cast<int>(r.text.size()), SQLITE_STATIC);
    } else {
      sqlite3_bind_null(put_, 6);
    }
    rc = run(put_);
    sqlite3_clear_bindings(put_);
  }
  if (rc == SQLITE_DONE && explicitTransaction) rc = run(commit_);
  if (rc == SQLITE_DONE) return path_ == kInMemory ? std::string() : makeDurable(path_);
  // SQLite does not always keep the errno of a write that ran out of room (a file-size limit).
  failure = rc & 0xff;
  const std::string reason = errorText(rc);
  if (!sqlite3_get_autocommit(db_)) run(rollback_);
  return reason;
}

}  // namespace sf
