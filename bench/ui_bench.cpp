/*
 * Times two UI operations, building the draw list and hit-testing a point, against a scene made
 * before the timed loop starts. The UiScene constructor registers, loads and steps that scene
 * once, so setup stays out of the measurement, and both benchmarks then reach the UiSystem through
 * ui(). The benchmark argument sets the number of panels while the plain objects stay at 500.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiSystem.h"

namespace {

// A scene the size of a busy frame: `panels` panels of 20 elements each (an image, a label,
// a button every other element) next to `others` plain 3D objects.
struct UiScene {
  sf::Engine engine;

  UiScene(int panels, int others) {
    engine.log().setEcho(false);
    engine.scenes().registerScene("bench", [panels, others](sf::Scene& s) {
      for (int i = 0; i < others; ++i) s.create("thing" + std::to_string(i));
      for (int p = 0; p < panels; ++p) {
        auto& panel = s.create("panel" + std::to_string(p));
        panel.add<sf::UiElement>().stretchToParent(40.0f);
        panel.add<sf::Image>();
        for (int e = 0; e < 20; ++e) {
          auto& item = s.create("item" + std::to_string(e), &panel);
          item.add<sf::UiElement>(glm::vec2(0.5f, 0.05f * static_cast<float>(e)), glm::vec2(600, 80));
          item.add<sf::Label>("label");
          // Even values of e get a button, which makes 10 per panel and 100 in the run with 10
          // panels.
          if (e % 2 == 0) item.add<sf::Button>([] {});
        }
      }
    });
    engine.scenes().load("bench");
    engine.frame(0.0f);
  }
  sf::UiSystem& ui() { return engine.scene().system<sf::UiSystem>(); }
};

void BM_DrawList(benchmark::State& state) {
  UiScene s(static_cast<int>(state.range(0)), 500);
  for (auto _ : state) benchmark::DoNotOptimize(s.ui().drawList().size());
  // A panel counts as 21 elements, itself and its 20 items, so Arg(10) reports 210 per iteration.
  state.SetItemsProcessed(state.iterations() * state.range(0) * 21);
}
BENCHMARK(BM_DrawList)->Arg(1)->Arg(10);

void BM_Pick(benchmark::State& state) {
  UiScene s(static_cast<int>(state.range(0)), 500);
  for (auto _ : state) benchmark::DoNotOptimize(s.ui().pick({540.0f, 10.0f}));  // misses every button
}
BENCHMARK(BM_Pick)->Arg(1)->Arg(10);

}  // namespace
