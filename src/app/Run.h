#pragma once
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/Lifecycle.h"
#include "app/Options.h"
#include "app/Session.h"
#include "engine/core/Engine.h"
#include "harness/LevelStats.h"
#include "harness/Replay.h"
#include "platform/common/SaveLock.h"

namespace app {

/// One run of the game as every platform's program sets it up and ends it: the replay to
/// feed, the recording and stats files, the save lock, the engine with its services and first
/// scene, who plays (the devices, the autoplay or the replay) and the lifecycle. The program
/// runs its frames in between (headless, in a window, or handed to the browser).
class Run {
 public:
  /// What differs between the platforms' programs.
  struct Platform {
    /// The save file when `--save` names none; empty: the user's data folder.
    std::string defaultSave;
    /// One copy per save file, through a lock file beside it (a browser tab's files are its own).
    bool lockSave = true;
    /// Sounds are built on a worker thread while the game starts; without threads (the
    /// browser) they are built before the first frame.
    bool soundThread = true;
  };

  /// Reads the command line: `--help` prints the usage and `--version` the version (exit code
  /// 0), a bad option its
  /// one-line error (exit code 2). Nothing when `options` holds a run to set up. The first
  /// call of a run: from here on SIGTERM and SIGINT stop it through its quit path.
  [[nodiscard]] static std::optional<int> readCommandLine(int argc, char** argv, Options& options);

  Run() = default;
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  /// Sets the run up. A replay's seed, frame time and length apply unless the command line
  /// gives them. An output naming the save or a companion of it is refused; the others are
  /// checked before the save lock (so a refused one leaves no save folder behind) and opened
  /// after it (so a copy refused for the lock leaves them as they were). Returns the exit code
  /// of a refusal (its line written to stderr): 2 for a file that cannot be read or written or
  /// an output on the save, 3 for a save file in use.
  [[nodiscard]] std::optional<int> open(const Options& options, const Platform& platform);
  /// Ends a set-up run whose frames returned `code`: the quitting save, the recording's end
  /// frame, the stats' last lines and the state dump. Returns the process exit code: 1 when
  /// `code` was 0 and an output could not be written whole (each said in a line).
  [[nodiscard]] int finish(int code);

  /// The options in force (a replay's applied); valid once `open` succeeded, as are the rest.
  [[nodiscard]] const Options& options() const { return options_; }
  [[nodiscard]] sf::Engine& engine() { return engine_; }
  [[nodiscard]] Session& session() { return *session_; }
  [[nodiscard]] Lifecycle& lifecycle() { return *lifecycle_; }

 private:
  struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };

  Options options_;
  // Outlives the engine, whose log writes to it.
  std::unique_ptr<std::FILE, CloseFile> logFile_;
  std::unique_ptr<ReplayWriter> recorder_;
  std::unique_ptr<LevelStats> stats_;
  // Outlives the engine, which closes the store.
  std::optional<sf::SaveLock> saveLock_;
  sf::Engine engine_;
  std::optional<Session> session_;
  std::optional<Lifecycle> lifecycle_;
};

}  // namespace app
