#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Scene.h"

namespace sf {

class Engine;

/// Scenes registered by name. A load requested now takes effect at the start of the next
/// frame: the old scene is unloaded (its pending calls and routines dropped), the new built.
class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;
  explicit SceneManager(Engine& engine) : engine_(engine) {}
  ~SceneManager();

  void registerScene(std::string name, Builder builder);
  [[nodiscard]] bool isRegistered(std::string_view name) const;
  /// Requests a load; an unknown name is logged and ignored.
  void load(std::string_view name);
  /// The loaded scene, or nullptr before the first load took effect.
  [[nodiscard]] Scene* current() const { return current_.get(); }
  [[nodiscard]] bool loadPending() const { return pending_.has_value(); }
  /// Applies a pending load (frame phase 1). Returns true when a scene was built.
  bool applyPending();
  /// Unloads the current scene, if any.
  void unloadCurrent();

 private:
  Engine& engine_;
  std::map<std::string, Builder, std::less<>> builders_;
  std::unique_ptr<Scene> current_;
  std::optional<std::string> pending_;
};

}  // namespace sf
