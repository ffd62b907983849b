#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// The command line of `splatfall`.
struct Options {
  bool headless = false;
  std::optional<float> seconds;
  std::optional<std::int64_t> frames;
  std::optional<float> dt;  // fixed frame time; headless default 1/60 s
  std::uint64_t seed = 0;
  bool seedGiven = false;
  std::optional<std::string> savePath;
  std::optional<std::string> screenshot;
};

/// The parsed options, or the one-line error to print (exit code 2).
struct ParseResult {
  Options options;
  std::string error;
  [[nodiscard]] bool ok() const { return error.empty(); }
};

[[nodiscard]] ParseResult parseOptions(const std::vector<std::string>& args);

/// One line per option, for --help.
[[nodiscard]] std::string usage();

}  // namespace app
