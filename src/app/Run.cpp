#include "app/Run.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/Autoplay.h"
#include "app/Lifecycle.h"
#include "app/LevelStats.h"
#include "app/Replay.h"
#include "app/Services.h"
#include "app/Session.h"
#include "app/StateDump.h"
#include "app/Windowed.h"
#include "content/Scenes.h"
#include "engine/core/Engine.h"
#include "platform/SaveLock.h"
#include "platform/SavePath.h"
#include "platform/SaveStore.h"

namespace app {

namespace {

volatile std::sig_atomic_t stopSignal = 0;

extern "C" void onStopSignal(int signal) { stopSignal = signal; }

// SIGTERM and SIGINT end a headless run's loop, so the quit path runs instead of the process
// dying on the spot (a windowed run gets them from SDL as a quit event).
void catchStopSignals() {
  struct sigaction action {};
  action.sa_handler = onStopSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

}  // namespace

std::chrono::steady_clock::time_point processStart() {
  static const auto start = std::chrono::steady_clock::now();
  return start;
}

std::uint64_t prepare(sf::Engine& engine, const Options& options) {
  const std::uint64_t seed = options.seedGiven
                                 ? options.seed
                                 : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  engine.random().setSeed(seed);
  installServices(engine, options, !options.headless);
  content::registerScenes(engine);
  engine.scenes().load(content::kLoadingScene);
  return seed;
}

int runHeadless(sf::Engine& engine, const Options& options) {
  Session session(engine, nullptr);
  return runHeadless(engine, options, session);
}

int runHeadless(sf::Engine& engine, const Options& options, Session& session) {
  const float dt = options.dt.value_or(1.0f / 60.0f);
  const std::int64_t frames =
      options.frames ? *options.frames : sf::Engine::framesFor(options.seconds.value_or(10.0f), dt);
  for (std::int64_t i = 0; i < frames && !engine.quitRequested(); ++i) {
    if (stopSignal != 0) {
      engine.log().write(std::string("stopped by ") + (stopSignal == SIGINT ? "SIGINT" : "SIGTERM"));
      break;
    }
    session.beforeFrame();
    if (session.done()) break;
    engine.frame(dt);
    session.afterFrame();
    if (session.done()) break;
  }
  return 0;
}

int run(const Options& given) {
  Options options = given;
  std::optional<Replay> replay;
  if (options.replay) {
    ReplayLoad loaded = loadReplay(*options.replay);
    if (!loaded.ok()) {
      std::fprintf(stderr, "splatfall: %s\n", loaded.error.c_str());
      return 2;
    }
    replay = std::move(loaded.replay);
    // The recorded run's seed and frame time, unless the command line says otherwise.
    if (replay->seed && !options.seedGiven) {
      options.seed = *replay->seed;
      options.seedGiven = true;
    }
    if (replay->dt && !options.dt) options.dt = replay->dt;
    if (replay->endFrame && !options.frames && !options.seconds) options.frames = *replay->endFrame;
  }

  // The output files are opened before the save lock and the store, so a refused one leaves
  // no save folder behind.
  if (!options.seedGiven) {
    options.seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    options.seedGiven = true;
  }
  const std::uint64_t seed = options.seed;
  std::unique_ptr<ReplayWriter> recorder;
  if (options.record) {
    std::string error;
    recorder = ReplayWriter::open(*options.record, seed, options.dt.value_or(1.0f / 60.0f), error);
    if (!recorder) {
      std::fprintf(stderr, "splatfall: %s\n", error.c_str());
      return 2;
    }
  }

  std::unique_ptr<LevelStats> stats;
  if (options.stats) {
    std::string error;
    stats = LevelStats::open(*options.stats, seed, options.autoplay ? options.skill : std::string(), error);
    if (!stats) {
      std::fprintf(stderr, "splatfall: %s\n", error.c_str());
      return 2;
    }
  }

  // One copy per save file: two copies' saves would overwrite each other's progress. The lock
  // outlives the engine, which closes the store.
  if (!options.savePath || options.savePath->empty()) options.savePath = sf::defaultSavePath();
  std::optional<sf::SaveLock> saveLock;
  if (options.savePath && *options.savePath != sf::SaveStore::kInMemory) {
    saveLock.emplace(*options.savePath);
    if (saveLock->state() == sf::SaveLock::State::InUse) {
      std::fprintf(stderr, "splatfall: the save file %s is in use by another copy of the game\n",
                   options.savePath->c_str());
      return 3;
    }
  }

  sf::Engine engine;
  if (saveLock && saveLock->state() == sf::SaveLock::State::Unavailable) {
    engine.log().write("save store: cannot lock " + saveLock->lockPath() + " (" + saveLock->reason() +
                       "); another copy of the game could use the same save file");
  }
  prepare(engine, options);

  std::optional<Session> session;
  if (replay) {
    session.emplace(engine, recorder.get(), std::move(*replay), given.frames || given.seconds);
  } else if (options.autoplay) {
    AutoplayGoals goals{options.levels, options.losses};
    session.emplace(engine, recorder.get(), Autoplay(skillOf(options), seed, goals));
  } else {
    session.emplace(engine, recorder.get());
  }

  session->watch(stats.get());

  Lifecycle lifecycle(engine);
  if (options.headless) catchStopSignals();
  int code = options.headless ? runHeadless(engine, options, *session) : runWindowed(engine, options, *session, lifecycle);
  lifecycle.quit();
  if (recorder) recorder->finish(static_cast<std::int64_t>(engine.time().frame()));
  if (stats) stats->finish(engine);
  if (options.dumpState) {
    const auto* store = engine.services().find<sf::SaveStore>();
    const std::string savePath = store ? store->path() : std::string(sf::SaveStore::kInMemory);
    if (!dumpState(engine, savePath, *options.dumpState)) {
      std::fprintf(stderr, "splatfall: cannot write '%s'\n", options.dumpState->c_str());
      code = code ? code : 1;
    }
  }
  return code;
}

}  // namespace app
