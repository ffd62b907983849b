/*
 * Switches scenes in two steps: load() only records a registered name, and applyPending() later
 * unloads the old scene and builds the new one.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"

namespace sf {

SceneManager::~SceneManager() { unloadCurrent(); }

void SceneManager::registerScene(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }

bool SceneManager::isRegistered(std::string_view name) const { return builders_.find(name) != builders_.end(); }

void SceneManager::load(std::string_view name) {
  if (!isRegistered(name)) {
    engine_.log().write("unknown scene: " + std::string(name));
    return;
  }
  pending_ = std::string(name);
}

bool SceneManager::applyPending() {
  if (!pending_) return false;
  // Emptied before the unload and the build, so that a load() requested by either stays pending
  // for the next call.
  const std::string name = *std::exchange(pending_, std::nullopt);
  unloadCurrent();
  current_ = std::make_unique<Scene>(engine_, name);
  // The lookup succeeds because load() stores only registered names and builders are never
  // removed.
  const Builder& builder = builders_.find(name)->second;
  Scene& scene = *current_;
  scene.build([&] { builder(scene); });
  engine_.log().write("loaded scene " + name);
  return true;
}

void SceneManager::unloadCurrent() {
  if (!current_) return;
  current_->unload();
  current_.reset();
}

}  // namespace sf
