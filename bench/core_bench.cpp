#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace {

// What a live target carries: a per-frame step and a timed call, as a falling fruit does.
struct Target : sf::Component {
  void startUp() override {
    callAfter("expire", 10.0f, [] {});
  }
  void frameStep() override { object().translate({0.0f, -0.01f, 0.0f}); }
};

// Removes `n` targets at once (a bomb clearing the field): children of two spawners among
// `n` other live objects. The time per removed target should stay flat as `n` grows.
void BM_RemoveManyAtOnce(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  sf::Engine engine;
  engine.log().setEcho(false);
  engine.scenes().registerScene("bench", [](sf::Scene&) {});
  engine.scenes().load("bench");
  engine.frame(0.0f);
  sf::Scene& scene = engine.scene();
  for (int i = 0; i < n; ++i) scene.create("scenery" + std::to_string(i)).add<Target>();
  sf::SceneObject* spawners[2] = {&scene.create("spawner1"), &scene.create("spawner2")};
  std::vector<sf::ObjRef> targets;
  for (auto _ : state) {
    state.PauseTiming();
    targets.clear();
    for (int i = 0; i < n; ++i) {
      auto& t = scene.create("target", spawners[i % 2]);
      t.add<Target>();
      targets.push_back(t.ref());
    }
    engine.frame(1.0f / 60.0f);
    for (sf::ObjRef ref : targets) scene.destroy(ref);
    state.ResumeTiming();
    scene.runRemovals(engine.time().now());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RemoveManyAtOnce)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
