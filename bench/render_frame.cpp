/*
 * Measures drawing the showcase scene offscreen and reading it back, at two portrait sizes. The
 * scene is built and stepped once up front and the loop only draws, so simulation cost stays out
 * of the time. Without a renderer the benchmark is skipped with an error.
 */
#include <cstdlib>
#include <memory>

#include <benchmark/benchmark.h>

#include "content/meshes/MeshLibrary.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/gl/OffscreenRenderer.h"
#include "engine/gl/Showcase.h"

namespace {

// One frame of the showcase scene drawn offscreen and read back, at a phone-like size.
void BM_RenderShowcaseFrame(benchmark::State& state) {
  // The final 0 keeps a driver already set in the environment.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  sf::Engine engine;
  engine.log().setEcho(false);
  auto renderer = sf::OffscreenRenderer::create(engine.log());
  if (!renderer) {
    state.SkipWithError("no GL ES context");
    return;
  }
  content::registerMeshes();
  engine.scenes().registerScene("showcase", [](sf::Scene& scene) {
    auto& cam = scene.create("Main Camera");
    cam.setPosition({0.0f, 0.0f, 14.7f});
    cam.add<sf::Camera>();
    sftest::buildShowcase(scene);
  });
  engine.scenes().load("showcase");
  // About twelve steps of 1/60 s, so the frames drawn show a scene already running.
  engine.run(0.2f, 1.0f / 60.0f);
  const glm::ivec2 size(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  sf::setWindowView(engine, size);
  for (auto _ : state) {
    renderer->graphics().drawFrame(engine, size);
    // The read-back is inside the timed loop, so the figure covers finished pixels and not just
    // submitted commands.
    benchmark::DoNotOptimize(renderer->graphics().readPixels());
  }
  state.counters["draw_calls"] = renderer->graphics().stats().draw.drawCalls;
  state.counters["instances"] = renderer->graphics().stats().draw.instances;
  state.counters["triangles"] = renderer->graphics().stats().draw.triangles;
}
BENCHMARK(BM_RenderShowcaseFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

}  // namespace
