#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "platform/common/SaveStore.h"

namespace {

namespace fs = std::filesystem;

// A store in a fresh folder under the system temp folder (TMPDIR picks the disk), removed after.
struct TempStore {
  fs::path dir;
  sf::Log log;
  std::unique_ptr<sf::SaveStore> store;

  TempStore() {
    std::string tmpl = (fs::temp_directory_path() / "splatfall-bench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    dir = tmpl;
    log.setEcho(false);
    store = std::make_unique<sf::SaveStore>(log, (dir / "save.db").string());
  }
  ~TempStore() {
    store.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

// One durable save: a single record replaced, on disk when the call returns.
void BM_SaveOneRecord(benchmark::State& state) {
  TempStore t;
  std::int32_t coins = 0;
  for (auto _ : state) {
    if (!t.store->save("coins", ++coins)) state.SkipWithError("save failed");
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SaveOneRecord)->UseRealTime();

// A batch of 16 records of mixed types in one transaction.
void BM_SaveBatchOf16(benchmark::State& state) {
  TempStore t;
  std::int32_t round = 0;
  for (auto _ : state) {
    ++round;
    const auto ok = t.store->transaction([round](sf::SaveBatch& b) {
      for (int i = 0; i < 12; ++i) b.save("gun" + std::to_string(i), round + i);
      b.save("volume", 0.5f);
      b.save("sound", true);
      b.save("spawn", glm::vec3(1.0f, 2.0f, 3.0f));
      b.save("best", round);
    });
    if (!ok) state.SkipWithError("batch failed");
  }
  state.SetItemsProcessed(state.iterations() * 16);
}
BENCHMARK(BM_SaveBatchOf16)->UseRealTime();

// A read of an existing record, for comparison (no disk access once cached).
void BM_LoadOneRecord(benchmark::State& state) {
  TempStore t;
  if (!t.store->save("coins", 5)) std::abort();
  for (auto _ : state) benchmark::DoNotOptimize(t.store->load("coins", 0));
}
BENCHMARK(BM_LoadOneRecord);

}  // namespace
