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
  if (text.str().find("Sanitizer:") != std::string::npos) ADD_FAILURE() << "sanitizer report from: " << args << "\n" << text.str();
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
