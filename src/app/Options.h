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

  /// The player model plays instead of the devices.
  bool autoplay = false;
  /// Skill preset name ("novice", "casual", "expert") and single knobs that override it.
  std::string skill = "casual";
  bool skillGiven = false;
  std::optional<float> reaction;
  std::optional<float> missRate;
  std::optional<float> bombChance;
  /// Autoplay quits after this many won levels / handled lost runs.
  std::optional<int> levels;
  std::optional<int> losses;

  /// Writes every input event to this file.
  std::optional<std::string> record;
  /// Feeds the events of this file instead of the devices and the autoplay.
  std::optional<std::string> replay;
  /// Writes the end state as JSON to this file at exit.
  std::optional<std::string> dumpState;
  /// Writes one JSON line per finished level, lost run and unfinished level to this file.
  std::optional<std::string> stats;
  /// Reads the game's tunables from this TOML file.
  std::optional<std::string> balance;

  /// Only errors reach stderr: the log lines and the headless summary are left out.
  bool quiet = false;
  /// Writes every log line to this file as well.
  std::optional<std::string> log;
};

/// The parsed options, or the one-line error to print (exit code 2).
struct ParseResult {
  Options options;
  std::string error;
  [[nodiscard]] bool ok() const { return error.empty(); }
};

[[nodiscard]] ParseResult parseOptions(const std::vector<std::string>& args);

struct Skill;
/// The autoplay's skill: the preset with the single knobs applied.
[[nodiscard]] Skill skillOf(const Options& options);

/// The synopsis, one line per option, the exit codes, the environment and the keys, for --help.
[[nodiscard]] std::string usage();

/// The game time a headless autoplay session with `--levels` or `--losses` and no length of its
/// own may run before it is stopped anyway.
inline constexpr float kSessionCapSeconds = 8 * 3600.0f;

/// The headless run's length in frames: `--frames`, `--seconds`, the session cap when the
/// autoplay ends the session, else 10 s.
[[nodiscard]] std::int64_t headlessFrames(const Options& options);

}  // namespace app
