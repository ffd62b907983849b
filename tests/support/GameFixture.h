#pragma once
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/media/AudioDevice.h"
#include "engine/media/AudioSource.h"
#include "engine/media/SilentAudioDevice.h"
#include "engine/media/Sound.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiSystem.h"
#include "game/state/SharedState.h"
#include "platform/common/AdService.h"
#include "platform/common/SaveStore.h"
#include "platform/common/Vibrator.h"
#include "support/RecordingVibrator.h"
#include "support/ScriptedAdService.h"

namespace sftest {

/// A scene object under construction: `f.add("gun").with<controller1>()`. A light handle,
/// passed and returned by value (so a chain never leaves a reference to a temporary).
class Obj {
 public:
  explicit Obj(sf::SceneObject& obj) : obj_(&obj) {}
  /// Adds a component and returns it.
  template <class T, class... Args>
  T& with(Args&&... args) const {
    return obj_->add<T>(std::forward<Args>(args)...);
  }
  /// Adds a component and returns the object again, for chains.
  template <class T, class... Args>
  Obj also(Args&&... args) {
    obj_->add<T>(std::forward<Args>(args)...);
    return *this;
  }
  Obj tagged(std::string tag) {
    obj_->setTag(std::move(tag));
    return *this;
  }
  Obj at(glm::vec3 worldPosition) {
    obj_->setPosition(worldPosition);
    return *this;
  }
  Obj inactive() {
    obj_->deactivate();
    return *this;
  }
  /// A UI element centred at a canvas point, so `tap()` can find it.
  Obj ui(glm::vec2 center, glm::vec2 size = {200.0f, 200.0f}) {
    obj_->add<sf::UiElement>(glm::vec2(0.0f), size, glm::vec2(0.5f), center);
    return *this;
  }
  sf::SceneObject& object() const { return *obj_; }
  operator sf::SceneObject&() const { return *obj_; }  // NOLINT(google-explicit-constructor)
  sf::SceneObject* operator->() const { return obj_; }

 private:
  sf::SceneObject* obj_;
};

/// A fresh app around a small scene, for game tests. Every fixture starts from app-start
/// class-wide values (`resetSharedState()`) with the game's own tunables, a fresh save store (in memory, or a temporary
/// file when the test needs another connection on the same file), a silent audio device that
/// records what played, scripted ads and a recording vibrator, and captures every log line.
/// It steps the engine with a fixed dt of 1/60 s.
class GameFixture {
 public:
  static constexpr float kDt = 1.0f / 60.0f;
  enum class Store { Memory, File };

  sf::Engine engine;

  explicit GameFixture(Store store = Store::Memory, std::uint64_t seed = 1) : engine(seed), log_(engine.log()) {
    engine.log().setEcho(false);
    game::tuning = {};  // a test that changes the tunables changes them for itself
    game::resetSharedState();
    if (store == Store::File) {
      static std::atomic<int> counter{0};
      dir_ = std::filesystem::temp_directory_path() /
             ("splatfall-game-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
      std::filesystem::create_directories(dir_);
      savePath_ = (dir_ / "save.db").string();
    } else {
      savePath_ = std::string(sf::SaveStore::kInMemory);
    }
    openStore();
    engine.services().set<sf::AudioDevice>(std::make_unique<sf::SilentAudioDevice>());
    engine.services().set<sf::AdService>(std::make_unique<sf::ScriptedAdService>(engine));
    engine.services().set<sf::Vibrator>(std::make_unique<sf::RecordingVibrator>());
    engine.scenes().registerScene("test", [](sf::Scene&) {});
    load("test");
  }
  ~GameFixture() {
    engine.scenes().unloadCurrent();
    engine.services().remove<sf::SaveStore>();
    if (!dir_.empty()) {
      std::error_code ec;
      std::filesystem::remove_all(dir_, ec);
    }
  }
  GameFixture(const GameFixture&) = delete;
  GameFixture& operator=(const GameFixture&) = delete;

  // --- the scene ------------------------------------------------------------------------
  sf::Scene& scene() { return engine.scene(); }
  /// A new object, a root or a child of `parent`; its components start as they are added.
  Obj add(std::string name, sf::SceneObject* parent = nullptr) { return Obj(scene().create(std::move(name), parent)); }
  /// Runs `fill` with hooks held back, so every field can be wired before any `created()`.
  void build(const std::function<void()>& fill) { scene().build(fill); }
  /// A template: `name`, `tag` and what `build` adds to each copy.
  static sf::Template templ(std::string name, std::string tag = "", std::function<void(sf::SceneObject&)> build = {}) {
    sf::Template t;
    t.name = std::move(name);
    t.tag = std::move(tag);
    t.build = std::move(build);
    return t;
  }
  /// An audio source with a sound of that name (its plays show up in `played()`).
  static std::shared_ptr<const sf::Sound> sound(std::string name) {
    return std::make_shared<const sf::Sound>(std::move(name), std::vector<std::int16_t>(16, 0));
  }

  /// Registers a scene builder under `name` (for reload tests).
  void defineScene(std::string name, sf::SceneManager::Builder builder) {
    engine.scenes().registerScene(std::move(name), std::move(builder));
  }
  /// Loads a registered scene and runs the frame in which the load takes effect (dt 0:
  /// start-ups run, no time passes).
  void load(std::string_view name) {
    engine.scenes().load(name);
    engine.frame(0.0f);
  }
  /// Models the app ending and starting again: the scene is unloaded (its removal hooks
  /// run), the store connection closed, every class-wide value back at its app-start value,
  /// and a new store connection opened on the same file. Load a scene afterwards.
  void restartApp() {
    engine.scenes().unloadCurrent();
    engine.services().remove<sf::SaveStore>();
    game::resetSharedState();
    openStore();
  }

  // --- time -----------------------------------------------------------------------------
  void frame(float dt = kDt) { engine.frame(dt); }
  void runFrames(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) engine.frame(dt);
  }
  void runFor(float seconds, float dt = kDt) { engine.run(seconds, dt); }

  // --- the player's pointer (on UI elements) --------------------------------------------
  /// Presses on the centre of the element's rectangle (delivered in the next frame, which runs).
  void press(const sf::SceneObject& element) { pointer(sf::PointerEvent::Kind::Press, element); }
  void release(const sf::SceneObject& element) { pointer(sf::PointerEvent::Kind::Release, element); }
  /// Press and release on the element in one frame, as a finger's tap.
  void tap(const sf::SceneObject& element) {
    engine.input().tap(windowPoint(element));
    frame();
  }

  // --- what the fakes saw ---------------------------------------------------------------
  sf::SaveStore& store() { return service<sf::SaveStore>(); }
  const std::string& savePath() const { return savePath_; }
  sf::ScriptedAdService& ads() { return static_cast<sf::ScriptedAdService&>(service<sf::AdService>()); }
  sf::RecordingVibrator& vibrator() { return static_cast<sf::RecordingVibrator&>(service<sf::Vibrator>()); }
  sf::SilentAudioDevice& audio() { return static_cast<sf::SilentAudioDevice&>(service<sf::AudioDevice>()); }
  /// Names of the sounds played so far, in order.
  std::vector<std::string> played() {
    std::vector<std::string> names;
    for (const auto& p : audio().plays()) names.push_back(p.sound);
    return names;
  }
  /// Every log line written since the fixture started (or since `clearLog()`).
  const std::vector<std::string>& logLines() const { return log_.lines(); }
  bool logged(std::string_view line) const { return log_.contains(line); }
  void clearLog() { log_.clear(); }

 private:
  template <class T>
  T& service() {
    T* s = engine.services().find<T>();
    if (!s) std::abort();  // the fixture installs every service; a test removed one
    return *s;
  }
  void openStore() { engine.services().set<sf::SaveStore>(std::make_unique<sf::SaveStore>(engine.log(), savePath_)); }
  glm::vec2 windowPoint(const sf::SceneObject& element) {
    const auto* ui = element.get<sf::UiElement>();
    if (!ui) std::abort();  // tap() needs a UI element to aim at
    return scene().system<sf::UiSystem>().mapping().canvasToWindow(ui->rect().center());
  }
  void pointer(sf::PointerEvent::Kind kind, const sf::SceneObject& element) {
    engine.input().queuePointer({kind, windowPoint(element)});
    frame();
  }

  sf::LogCapture log_;
  std::filesystem::path dir_;
  std::string savePath_;
};

}  // namespace sftest
