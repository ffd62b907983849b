#include "app/Run.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "app/Services.h"
#include "app/Windowed.h"
#include "content/Scenes.h"
#include "engine/core/Engine.h"

namespace app {

void prepare(sf::Engine& engine, const Options& options) {
  const std::uint64_t seed = options.seedGiven
                                 ? options.seed
                                 : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  engine.random().setSeed(seed);
  installServices(engine, options, !options.headless);
  content::registerScenes(engine);
  engine.scenes().load(content::kLoadingScene);
}

int runHeadless(sf::Engine& engine, const Options& options) {
  const float dt = options.dt.value_or(1.0f / 60.0f);
  const std::int64_t frames =
      options.frames ? *options.frames : sf::Engine::framesFor(options.seconds.value_or(10.0f), dt);
  for (std::int64_t i = 0; i < frames && !engine.quitRequested(); ++i) engine.frame(dt);
  return 0;
}

int run(const Options& options) {
  sf::Engine engine;
  prepare(engine, options);
  if (!options.headless) return runWindowed(engine, options);
  return runHeadless(engine, options);
}

}  // namespace app
