/*
 * Times the per-frame cost of particle emitters and animators in an otherwise empty scene, with
 * nothing drawn. Each benchmark builds its own engine, fills the scene, steps it before the timed
 * loop so that set-up stays out of the figures, then repeats one operation. Items processed are
 * particles or animated objects, so the rates can be compared across the argument sizes.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/media/Animator.h"
#include "engine/media/ParticleEmitter.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

sf::Engine& emptyScene(sf::Engine& engine) {
  engine.log().setEcho(false);
  engine.scenes().registerScene("bench", [](sf::Scene&) {});
  engine.scenes().load("bench");
  engine.frame(0.0f);
  return engine;
}

sf::ParticleSettings busy(int maxParticles) {
  sf::ParticleSettings s;
  s.maxParticles = maxParticles;
  s.burst = maxParticles;
  // At 1024 particles this asks for 1024 a second, about 17 per 1/60 s frame, while lives run from
  // 0.5 to 2 s.
  s.rate = static_cast<float>(maxParticles);  // keeps the buffer full and replacing
  s.loop = true;
  s.lifetime = {0.5f, 2.0f};
  s.speed = {1.0f, 5.0f};
  s.colorOverLife.keys = {{0.0f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}};
  s.sizeOverLife.keys = {{0.0f, 1.0f}, {0.5f, 1.5f}, {1.0f, 0.5f}};
  return s;
}

// One frame of one emitter with a full buffer: integration, deaths and emission.
void BM_ParticleFrame(benchmark::State& state) {
  sf::Engine engine;
  emptyScene(engine);
  const int n = static_cast<int>(state.range(0));
  auto& fx = engine.scene().create("fx").add<sf::ParticleEmitter>(busy(n));
  // Sixty untimed frames mix the ages, since the shortest-lived particles of the first burst have
  // died and been replaced by then.
  engine.run(1.0f, kDt);
  for (auto _ : state) {
    engine.frame(kDt);
    benchmark::DoNotOptimize(fx.particles().data());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ParticleFrame)->Arg(256)->Arg(1024)->Arg(4096);

// A burst of 32 into a full buffer: each new particle looks for the one nearest its end.
void BM_ParticleBurstIntoFullBuffer(benchmark::State& state) {
  sf::Engine engine;
  emptyScene(engine);
  sf::ParticleSettings s = busy(static_cast<int>(state.range(0)));
  s.rate = 0.0f;
  // With no rate and lives of a million seconds nothing expires between iterations, so the buffer
  // stays full and every emit has to replace particles.
  s.lifetime = {1e6f, 1e6f};
  auto& fx = engine.scene().create("fx").add<sf::ParticleEmitter>(s);
  engine.frame(kDt);
  for (auto _ : state) fx.emit(32);
  state.SetItemsProcessed(state.iterations() * 32);
}
BENCHMARK(BM_ParticleBurstIntoFullBuffer)->Arg(256)->Arg(1024);

// One frame of many animated objects, each writing position, rotation and scale.
void BM_AnimatorFrame(benchmark::State& state) {
  sf::Engine engine;
  emptyScene(engine);
  auto clip = std::make_shared<sf::AnimationClip>();
  clip->position.keys = {{0.0f, {0, 0, 0}}, {0.1f, {0, 0.2f, 0}}, {0.3f, {0, 0, 0}}};
  clip->rotation.keys = {{0.0f, {0, 0, 0}}, {0.15f, {0, 0, 10}}, {0.3f, {0, 0, 0}}};
  clip->scale.keys = {{0.0f, {1, 1, 1}}, {0.1f, {1.2f, 0.8f, 1}}, {0.3f, {1, 1, 1}}};
  const int n = static_cast<int>(state.range(0));
  // All the animators share one clip through the shared_ptr, so n adds objects but no key data.
  for (int i = 0; i < n; ++i) engine.scene().create("o").add<sf::Animator>().addState("squash", clip);
  engine.frame(kDt);
  for (auto _ : state) engine.frame(kDt);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_AnimatorFrame)->Arg(100)->Arg(1000);

}  // namespace
