/*
 * Turns a command line into a game ready to run and, once its frames are over, into finished
 * outputs and an exit code. readCommandLine fills the options, open builds the run from its own
 * copy of them, and finish may follow only a successful open, since it uses the lifecycle and
 * session made there. In the first two, a returned number is an exit code to leave with and an
 * empty result means go on. open settles seed and paths first, then takes the lock, then opens
 * outputs, and only then loads a scene.
 */
#include "app/Run.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/Headless.h"
#include "app/InstallServices.h"
#include "app/OutputPaths.h"
#include "app/ProcessStart.h"
#include "app/RunSummary.h"
#include "app/Version.h"
#include "content/Scenes.h"
#include "content/audio/SoundLibrary.h"
#include "engine/core/TextFormat.h"
#include "engine/media/AudioDevice.h"
#include "game/state/SharedState.h"
#include "harness/Autoplay.h"
#include "harness/StateDump.h"
#include "platform/common/SavePath.h"
#include "platform/common/SaveStore.h"

namespace app {

namespace {

std::string forLog(const std::string& path) { return sf::escapeForLog(path, 256); }

int cannotWrite(const std::string& path) {
  std::fprintf(stderr, "splatfall: %s: cannot be written\n", forLog(path).c_str());
  return 2;
}

}  // namespace

std::optional<int> Run::readCommandLine(int argc, char** argv, Options& options) {
  catchStopSignals();
  const std::vector<std::string> args(argv + 1, argv + argc);
  // Looked for before any option is parsed, so both work beside a bad option. With both present,
  // the earlier one wins.
  for (const auto& a : args) {
    if (a == "--help" || a == "-h") {
      std::fputs(usage().c_str(), stdout);
      return 0;
    }
    if (a == "--version") {
      std::puts(versionLine().c_str());
      return 0;
    }
  }
  const ParseResult parsed = parseOptions(args);
  if (!parsed.ok()) {
    std::fprintf(stderr, "%s\n", parsed.error.c_str());
    return 2;
  }
  options = parsed.options;
  return std::nullopt;
}

std::optional<int> Run::open(const Options& given, const Platform& platform) {
  options_ = given;
  Options& options = options_;
  std::optional<Replay> replay;
  if (options.replay) {
    // Read whole before anything is written, so no output can change it.
    ReplayLoad loaded = loadReplay(*options.replay);
    if (!loaded.ok()) {
      std::fprintf(stderr, "splatfall: %s\n", loaded.error.c_str());
      return 2;
    }
    replay = std::move(loaded.replay);
    // Each value is taken from the replay on its own: a seed on the command line still leaves the
    // replay's frame time in force. The end frame counts as a length, so either --frames or
    // --seconds keeps it out.
    if (replay->seed && !options.seedGiven) {
      options.seed = *replay->seed;
      options.seedGiven = true;
    }
    if (replay->dt && !options.dt) options.dt = replay->dt;
    if (replay->endFrame && !options.frames && !options.seconds) options.frames = *replay->endFrame;
  }

  // The clock's tick count gives each unseeded run its own seed. It goes back into the options, so
  // the services see the same seed as the recording, the stats, the engine's random numbers and
  // the autoplay.
  if (!options.seedGiven) {
    options.seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    options.seedGiven = true;
  }
  const std::uint64_t seed = options.seed;

  // Two copies' saves would overwrite each other's progress.
  if (!options.savePath || options.savePath->empty()) {
    options.savePath = platform.defaultSave.empty() ? sf::defaultSavePath() : platform.defaultSave;
  }
  // An in-memory save has no file, so there is nothing for an output to overwrite and nothing to
  // lock.
  const bool fileSave = options.savePath && *options.savePath != sf::SaveStore::kInMemory;
  const std::pair<const char*, const std::optional<std::string>*> outputs[] = {{"--record", &options.record},
                                                                               {"--stats", &options.stats},
                                                                               {"--dump-state", &options.dumpState},
                                                                               {"--screenshot", &options.screenshot},
                                                                               {"--log", &options.log}};
  for (const auto& [flag, path] : outputs) {
    if (!*path) continue;
    if (const auto reached = fileSave ? saveFileReachedBy(**path, *options.savePath) : std::nullopt) {
      std::fprintf(stderr, "splatfall: %s would overwrite %s, a file of the save\n", flag, forLog(*reached).c_str());
      return 2;
    }
  }
  // Checked, not opened: a copy refused for the lock below leaves every output as it was.
  for (const auto& [flag, path] : outputs) {
    // The screenshot was compared with the save above but is not tested for writing here. The test
    // compares addresses, so the table must point into this same options object.
    if (*path && path != &options.screenshot && !writable(**path)) return cannotWrite(**path);
  }
  if (platform.lockSave && fileSave) {
    saveLock_.emplace(*options.savePath);
    if (saveLock_->state() == sf::SaveLock::State::InUse) {
      std::fprintf(stderr, "splatfall: the save file %s is in use by another copy of the game\n",
                   forLog(*options.savePath).c_str());
      return 3;
    }
    // Failing to get a lock at all only warns and the run goes on; just a lock held by another
    // copy refuses the start.
    if (saveLock_->state() == sf::SaveLock::State::Unavailable) {
      engine_.log().write("save store: cannot lock " + saveLock_->lockPath() + " (" + saveLock_->reason() +
                          "); another copy of the game could use the same save file");
    }
  }

  engine_.log().setEcho(!options.quiet);
  if (options.log) {
    logFile_.reset(std::fopen(options.log->c_str(), "we"));
    if (!logFile_) return cannotWrite(*options.log);
    std::FILE* file = logFile_.get();
    // The sink holds a bare pointer, so the file must stay open as long as the engine can log.
    // Each line is flushed at once, which keeps the lines written so far if the process dies. The
    // length is passed along because a string_view need not end in a zero byte.
    engine_.log().addSink([file](std::string_view line) {
      std::fprintf(file, "%.*s\n", static_cast<int>(line.size()), line.data());
      std::fflush(file);
    });
  }
  if (options.record) {
    std::string error;
    recorder_ = ReplayWriter::open(*options.record, seed, options.dt.value_or(1.0f / 60.0f), error);
    if (!recorder_) {
      std::fprintf(stderr, "splatfall: %s\n", error.c_str());
      return 2;
    }
  }
  if (options.stats) {
    std::string error;
    // The skill name goes in only when the autoplay is on; otherwise the stats get an empty one.
    stats_ = LevelStats::open(*options.stats, seed, options.autoplay ? options.skill : std::string(), error);
    if (!stats_) {
      std::fprintf(stderr, "splatfall: %s\n", error.c_str());
      return 2;
    }
  }
  // Opened once to prove it, written at the end; a FIFO with no reader does not hold the start.
  if (options.dumpState) {
    // There is no O_TRUNC, so an existing file keeps its content for now. On a FIFO without a
    // reader, O_NONBLOCK makes the open fail instead of wait, and the run is refused.
    const int fd = ::open(options.dumpState->c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return cannotWrite(*options.dumpState);
    ::close(fd);
  }

  // Seeded before the first scene loads, so random numbers drawn from the engine while loading
  // already follow the seed.
  engine_.random().setSeed(seed);
  installServices(engine_, options, !options.headless);
  if (const auto* audio = engine_.services().find<sf::AudioDevice>(); audio && audio->audible()) {
    if (platform.soundThread) {
      content::SoundLibrary::shared().startSynthesis();
    } else {
      content::SoundLibrary::shared().synthesize();
    }
  }
  content::registerScenes(engine_);
  engine_.scenes().load(content::kLoadingScene);

  // A replay goes before the autoplay when both are asked for. The bound is read from `given`, not
  // `options`, whose frames may have come from the replay: with an end frame of 600 and no length
  // on the command line, options.frames is 600 but the session is unbounded and ends itself at
  // 600.
  if (replay) {
    session_.emplace(engine_, recorder_.get(), std::move(*replay), given.frames || given.seconds);
  } else if (options.autoplay) {
    session_.emplace(engine_, recorder_.get(),
                     Autoplay(skillOf(options), seed, AutoplayGoals{options.levels, options.losses}));
  } else {
    session_.emplace(engine_, recorder_.get());
  }
  session_->watch(stats_.get());
  lifecycle_.emplace(engine_);
  return std::nullopt;
}

int Run::finish(int code) {
  // Comes first so that the stats, the state dump and the summary below see the game after it has
  // quit.
  lifecycle_->quit();
  // Changes `code` through the reference and keeps an earlier failure: 0 becomes 1, while 2 stays
  // 2. Later outputs are still finished after one fails.
  auto failed = [&code](const std::string& path) {
    std::fprintf(stderr, "splatfall: %s: could not be written completely\n", forLog(path).c_str());
    code = code ? code : 1;
  };
  if (recorder_) {
    recorder_->finish(static_cast<std::int64_t>(engine_.time().frame()));
    if (!recorder_->complete()) failed(*options_.record);
  }
  if (stats_) {
    stats_->finish(engine_);
    if (!stats_->complete()) failed(*options_.stats);
  }
  if (options_.dumpState) {
    const auto* store = engine_.services().find<sf::SaveStore>();
    const std::string savePath = store ? store->path() : std::string(sf::SaveStore::kInMemory);
    if (!dumpState(engine_, savePath, *options_.dumpState)) {
      std::fprintf(stderr, "splatfall: cannot write '%s'\n", forLog(*options_.dumpState).c_str());
      code = code ? code : 1;
    }
  }
  if (options_.headless && !options_.quiet) {
    const auto* store = engine_.services().find<sf::SaveStore>();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - processStart()).count();
    std::fputs(runSummary(engine_, session_->autoplay(), store ? store->path() : std::string(sf::SaveStore::kInMemory),
                          options_.dt.value_or(1.0f / 60.0f), wall)
                   .c_str(),
               stdout);
  }
  // Checked last, as the steps above may still log. ferror remembers a failure from any earlier
  // line, and fflush catches one in what is still buffered.
  if (logFile_ && (std::ferror(logFile_.get()) != 0 || std::fflush(logFile_.get()) != 0)) failed(*options_.log);
  return code;
}

}  // namespace app
