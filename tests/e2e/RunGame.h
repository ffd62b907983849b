#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace e2e {

struct RunResult {
  int exitCode;
  std::string out;  // stdout and stderr together
};

/// Runs the real binary with `args` (and `env`, "NAME=value ..." put before it).
inline RunResult runGame(const std::string& args, const std::string& env = "") {
  static int runs = 0;
  const auto log = std::filesystem::temp_directory_path() /
                   ("splatfall-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(++runs) + ".log");
  const std::string cmd = (env.empty() ? "" : "env " + env + " ") + std::string(SPLATFALL_BINARY) + " " + args + " >" +
                          log.string() + " 2>&1";
  const int status = std::system(cmd.c_str());
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  std::filesystem::remove(log);
  // In the sanitized build a report from the game fails the test even where the exit code is
  // not checked.
  if (text.str().find("Sanitizer:") != std::string::npos)
    ADD_FAILURE() << "sanitizer report from: " << args << "\n" << text.str();
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

inline std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// A fresh folder under the temp directory, removed with the object.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "splatfall-e2e-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  ~TempDir() { std::filesystem::remove_all(path); }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  [[nodiscard]] std::string operator/(const std::string& name) const { return (path / name).string(); }
};

/// The value text of `"key": value` inside the dump's `section` object, or nullopt.
inline std::optional<std::string> dumped(const std::string& json, const std::string& section, const std::string& key) {
  const auto start = json.find("\n  \"" + section + "\": {");
  if (start == std::string::npos) return std::nullopt;
  const auto end = json.find("\n  }", start);
  const auto at = json.find("\n    \"" + key + "\": ", start);
  if (at == std::string::npos || at > end) return std::nullopt;
  const auto from = at + key.size() + 9;
  std::string value = json.substr(from, json.find('\n', from) - from);
  if (!value.empty() && value.back() == ',') value.pop_back();
  return value;
}

/// A top-level value of the dump ("frames", "sceneHash", ...).
inline std::optional<std::string> dumped(const std::string& json, const std::string& key) {
  const auto at = json.find("\n  \"" + key + "\": ");
  if (at == std::string::npos) return std::nullopt;
  const auto from = at + key.size() + 7;
  std::string value = json.substr(from, json.find('\n', from) - from);
  if (!value.empty() && value.back() == ',') value.pop_back();
  return value;
}

inline int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

}  // namespace e2e

// ---- Running the binary without a shell: exact arguments, its own process to signal.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>

#include <chrono>
#include <vector>

namespace e2e {

/// The binary's argv, built before a fork so the child only calls exec.
class ArgVector {
 public:
  explicit ArgVector(const std::vector<std::string>& args) {
    strings_.reserve(args.size() + 1);
    strings_.emplace_back(SPLATFALL_BINARY);
    for (const std::string& a : args) strings_.push_back(a);
    for (std::string& s : strings_) argv_.push_back(s.data());
    argv_.push_back(nullptr);
  }
  [[nodiscard]] char* const* get() const { return argv_.data(); }

 private:
  std::vector<std::string> strings_;
  std::vector<char*> argv_;
};

/// A started copy of the game; `out` reads its stdout and stderr together.
struct Child {
  pid_t pid = -1;
  int out = -1;
};

/// Starts the real binary with exactly `args` (fork and exec, no shell).
inline Child spawnGame(const std::vector<std::string>& args) {
  ArgVector argv(args);
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(pipeFds[1], STDOUT_FILENO);
    ::dup2(pipeFds[1], STDERR_FILENO);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    ::execv(SPLATFALL_BINARY, argv.get());
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  return {pid, pipeFds[0]};
}

/// Appends what the child has written within `waitMs` to `text`; false once the pipe is closed.
inline bool readSome(const Child& child, std::string& text, int waitMs) {
  pollfd p{child.out, POLLIN, 0};
  if (::poll(&p, 1, waitMs) <= 0) return true;
  char buf[4096];
  const ssize_t n = ::read(child.out, buf, sizeof buf);
  if (n <= 0) return false;
  text.append(buf, static_cast<std::size_t>(n));
  return true;
}

/// Reads the rest of the child's output and reaps it: its exit code, or -signal.
inline int finish(Child& child, std::string& text) {
  while (readSome(child, text, 1000)) {
  }
  ::close(child.out);
  int status = 0;
  ::waitpid(child.pid, &status, 0);
  child = {};
  return WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? -WTERMSIG(status) : -1000;
}

struct SplitResult {
  int exitCode;
  std::string out;
  std::string err;
};

/// Runs the binary with exactly `args` in `cwd`, keeping stdout and stderr apart.
inline SplitResult runGameSplit(const std::vector<std::string>& args, const std::filesystem::path& cwd) {
  static int runs = 0;
  const auto base = std::filesystem::temp_directory_path() /
                    ("splatfall-e2e-split-" + std::to_string(::getpid()) + "-" + std::to_string(++runs));
  const std::string outPath = base.string() + ".out";
  const std::string errPath = base.string() + ".err";
  ArgVector argv(args);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int o = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int e = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (o < 0 || e < 0 || ::chdir(cwd.c_str()) != 0) ::_exit(126);
    ::dup2(o, STDOUT_FILENO);
    ::dup2(e, STDERR_FILENO);
    ::execv(SPLATFALL_BINARY, argv.get());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  SplitResult r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(outPath), readFile(errPath)};
  std::filesystem::remove(outPath);
  std::filesystem::remove(errPath);
  return r;
}

}  // namespace e2e
