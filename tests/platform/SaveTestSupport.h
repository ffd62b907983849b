#pragma once
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "engine/core/Log.h"
#include "platform/common/SaveStore.h"

namespace savetest {

namespace fs = std::filesystem;

/// A fresh folder under the system temp folder, removed with everything in it at the end.
class TempDir {
 public:
  TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "splatfall-save-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    path_ = tmpl;
  }
  ~TempDir() {
    std::error_code ec;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  [[nodiscard]] const fs::path& path() const { return path_; }
  [[nodiscard]] std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

inline std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::string out;
  char buf[4096];
  while (in.read(buf, sizeof buf) || in.gcount() > 0) out.append(buf, static_cast<std::size_t>(in.gcount()));
  return out;
}

inline void writeAll(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

/// What a forked child wrote to its pipe, and how it ended.
struct ChildResult {
  int exitCode = -1;
  std::string output;
};

/// Runs `body` in a forked child that writes its findings to the given fd; the child ends with
/// `body`'s return value. Tests check what the child reports (assertions do not cross a fork).
inline ChildResult runInChild(const std::function<int(int fd)>& body) {
  int fds[2];
  if (pipe(fds) != 0) std::abort();
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    const int code = body(fds[1]);
    close(fds[1]);
    _exit(code);
  }
  close(fds[1]);
  ChildResult r;
  char buf[4096];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) r.output.append(buf, static_cast<std::size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return r;
}

inline void writeText(int fd, const std::string& text) {
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

/// How many rounds a loop of kills or races runs: `base`, times SPLATFALL_SAVE_ROUNDS when that
/// is set (a longer soak).
inline int rounds(int base) {
  const char* factor = std::getenv("SPLATFALL_SAVE_ROUNDS");
  const int n = factor ? std::atoi(factor) : 1;
  return base * (n > 0 ? n : 1);
}

/// Files in `dir` whose name contains `part`.
inline int countFiles(const fs::path& dir, const std::string& part) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(dir)) n += e.path().filename().string().find(part) != std::string::npos;
  return n;
}

/// Drops root in a child so that file permissions apply (tests may run as root).
inline bool dropRoot() {
  if (geteuid() != 0) return true;
  return setgid(65534) == 0 && setuid(65534) == 0;
}

/// The records of the store file at `path` in key order, as a second store inspecting it sees
/// them (the file stays as it is); nullopt when that store cannot read the file.
inline std::optional<std::vector<sf::SaveRecord>> inspect(const std::string& path) {
  sf::Log log;
  log.setEcho(false);
  const sf::SaveStore file(log, path, sf::SaveStore::Access::Inspect);
  if (!file.readable()) return std::nullopt;
  return file.records();
}

/// Another program holding the store's write lock: an open `BEGIN IMMEDIATE` on its own
/// connection, until `release()` or the end of its scope.
class OutsideWriter {
 public:
  explicit OutsideWriter(const std::string& path) {
    if (sqlite3_open(path.c_str(), &db_) == SQLITE_OK) {
      held_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
  }
  ~OutsideWriter() {
    release();
    sqlite3_close(db_);
  }
  OutsideWriter(const OutsideWriter&) = delete;
  OutsideWriter& operator=(const OutsideWriter&) = delete;

  [[nodiscard]] bool holds() const { return held_; }
  /// Lets go of the lock; true when it was held and the rollback went through.
  bool release() {
    if (!held_) return false;
    held_ = false;
    return sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK;
  }

 private:
  sqlite3* db_ = nullptr;
  bool held_ = false;
};

/// The first column of the first row of `sql` on the database at `path` (an independent
/// connection), as text; "error: ..." when it fails. For forging a file below the store.
inline std::string querySingle(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  std::string out;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    out = std::string("error: ") + sqlite3_errmsg(db);
  } else {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
      out = std::string("error: ") + sqlite3_errmsg(db);
    } else {
      const int rc = sqlite3_step(s);
      if (rc == SQLITE_ROW) {
        if (const unsigned char* t = sqlite3_column_text(s, 0)) out = reinterpret_cast<const char*>(t);
      } else if (rc != SQLITE_DONE) {
        out = std::string("error: ") + sqlite3_errmsg(db);
      }
    }
    sqlite3_finalize(s);
  }
  sqlite3_close(db);
  return out;
}

}  // namespace savetest
