/*
 * Moves the coin balance and high score into the store outside the level-end save. saveEarnings()
 * takes the live values and needs a loaded game, while takeEarnings() takes a copy handed to it
 * and touches no shared value. Both compare with the store first and then write the two records
 * through one SaveTransaction, so they stay a matching pair.
 */
#include "game/save/EarningsSave.h"

#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TextFormat.h"
#include "game/flow/GameManager.h"
#include "game/save/SaveLoad.h"
#include "game/save/SaveTransaction.h"
#include "game/state/SharedState.h"
#include "platform/common/SaveStore.h"

namespace game {

namespace {

SaveLoad* startedSaveLoad(sf::Engine& engine) {
  sf::Scene* scene = engine.scenes().current();
  if (!scene || engine.scenes().loadPending()) return nullptr;
  GameManager* manager = nullptr;
  scene->forEachObject([&](sf::SceneObject& o) {
    // The first manager found is kept; the walk goes on, but later ones are ignored.
    if (!manager) manager = o.get<GameManager>();
  });
  // Its start-up runs the save load first: before that the values in memory are app-start ones.
  if (!manager || !manager->hasStarted() || !manager->SaveLoad) return nullptr;
  return manager->SaveLoad->get<SaveLoad>();
}

}  // namespace

EarningsSave saveEarnings(sf::Engine& engine) {
  SaveLoad* saveLoad = startedSaveLoad(engine);
  sf::SaveStore* store = engine.services().find<sf::SaveStore>();
  if (!saveLoad || !store) return EarningsSave::NotStarted;
  // A missing key reads as 0, so an empty store with 0 coins and no high score counts as
  // unchanged.
  if (store->load("coins", std::int32_t{0}) == coincollectionShared::coinspr &&
      store->load("highscore", std::int32_t{0}) == xpindicatorShared::highscore) {
    return EarningsSave::Unchanged;
  }
  SaveTransaction t;
  // The overload taking `t` only adds its record. The one without arguments would commit on its
  // own and split the pair.
  saveLoad->savecoin(t);
  saveLoad->savehighscore(t);
  return t.commit(store, engine.log()) ? EarningsSave::Saved : EarningsSave::Failed;
}

Earnings earningsInMemory() { return {coincollectionShared::coinspr, xpindicatorShared::highscore}; }

bool earningsLoaded(sf::Engine& engine) { return startedSaveLoad(engine) != nullptr; }

EarningsSave takeEarnings(sf::SaveStore& store, const Earnings& kept, sf::Log& log) {
  const Earnings stored{store.load("coins", std::int32_t{0}), store.load("highscore", std::int32_t{0})};
  // Any difference counts, a lower value included: 50 coins stored and 30 kept writes 30.
  if (stored == kept) return EarningsSave::Unchanged;
  SaveTransaction t;
  t.save("coins", kept.coins);
  t.save("highscore", kept.highscore);
  const std::string values = sf::formatInt(kept.coins) + " coins, high score " + sf::formatInt(kept.highscore);
  t.logOnCommit("save: took the earnings kept since the last save (" + values + ")",
                "save: could not take the earnings kept since the last save (" + values + ")");
  return t.commit(&store, log) ? EarningsSave::Saved : EarningsSave::Failed;
}

}  // namespace game
