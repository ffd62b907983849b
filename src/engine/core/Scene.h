#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/ObjRef.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Template.h"

namespace sf {

class Engine;

/// A loaded scene: owns every object (stable addresses), the delayed calls, the routines and
/// the per-scene systems. Built by `SceneManager` from a registered builder.
class Scene {
 public:
  Scene(Engine& engine, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] Engine& engine() const { return engine_; }
  /// Unique for the process's life (a reload of the same scene gets a new one); handles carry it.
  [[nodiscard]] std::uint64_t id() const { return id_; }

  // Objects.
  /// A new active object, a root or a child of `parent`.
  SceneObject& create(std::string name, SceneObject* parent = nullptr);
  /// A copy of a template as a child of `parent`, at the template's local placement.
  SceneObject& instantiate(const Template& tpl, SceneObject& parent);
  /// A copy of a template at a world position, identity rotation, no parent.
  SceneObject& instantiate(const Template& tpl, glm::vec3 worldPosition);
  /// Runs `fill` with component hooks held back, then starts what became active: every
  /// component of the new objects exists before the first `created()`.
  void build(const std::function<void()>& fill);

  /// The object behind a handle, or nullptr once it is removed.
  [[nodiscard]] SceneObject* resolve(ObjRef ref) const;
  /// First object active in the hierarchy with that name, in creation order.
  [[nodiscard]] SceneObject* find(std::string_view name) const;
  /// Every object active in the hierarchy with that tag, in creation order.
  [[nodiscard]] std::vector<SceneObject*> findWithTag(std::string_view tag) const;
  /// The object at a `SceneObject::path()`, active or not.
  [[nodiscard]] SceneObject* findByPath(std::string_view path) const;
  /// Every live object (inactive ones included), in creation order.
  void forEachObject(const std::function<void(SceneObject&)>& fn) const;
  [[nodiscard]] std::size_t objectCount() const { return liveObjects_; }

  /// Requests removal at the end of the frame (children go too). Repeats are harmless.
  void destroy(SceneObject& obj);
  void destroy(ObjRef ref);
  /// Requests removal after `seconds` of game time, active or not.
  void destroy(SceneObject& obj, float seconds);

  // Systems.
  /// The scene's system of type S, built on first use.
  template <class S>
  S& system() {
    auto it = systemIndex_.find(typeid(S));
    if (it != systemIndex_.end()) return static_cast<S&>(*systems_[it->second]);
    auto owned = std::make_unique<S>(*this);
    S& s = *owned;
    systemIndex_.emplace(typeid(S), systems_.size());
    systems_.push_back(std::move(owned));
    return s;
  }
  /// The system of type S when it exists, else nullptr.
  template <class S>
  [[nodiscard]] S* findSystem() const {
    auto it = systemIndex_.find(typeid(S));
    return it == systemIndex_.end() ? nullptr : static_cast<S*>(systems_[it->second].get());
  }
  [[nodiscard]] const std::vector<std::unique_ptr<SceneSystem>>& systems() const { return systems_; }

  // Key bindings of this scene (dropped with it). Key codes are SDL keycodes.
  void bindKey(std::int32_t key, std::function<void()> onPress);

  // Frame phases, driven by Engine::frame in this order.
  void runStartUps();
  void runFixedStep(float dt);
  void runFrameSteps();
  void runCallsAndRoutines(double now, std::uint64_t frame);
  void runRemovals(double now);
  void pressKey(std::int32_t key);
  /// Tears everything down: disabled() then removed() on every component, once.
  void unload();
  /// True from the start of `unload()`: a `removed()` running now is part of the teardown.
  [[nodiscard]] bool unloading() const { return unloaded_; }

  /// Runs one hook (`what` names it for the log) of `c`. An exception escaping it is a fault:
  /// it is logged once, with the object's path and the component's type, and the component is
  /// switched off (disabled, its routines and delayed calls dropped); the frame goes on. A net
  /// for a broken component, not a way of reporting errors.
  template <class F>
  void guard(Component& c, std::string_view what, F&& hook) noexcept {
    try {
      hook();
    } catch (const std::exception& e) {
      fault(c, what, e.what());
    } catch (...) {
      fault(c, what, "unknown exception");
    }
  }

  [[nodiscard]] Scheduler& scheduler() { return scheduler_; }
  [[nodiscard]] std::size_t routineCount() const;
  /// Components attached to live objects (removed ones are released at the end of the frame).
  [[nodiscard]] std::size_t componentCount() const;
  /// Delayed calls still to run (cancelled ones not counted).
  [[nodiscard]] std::size_t pendingCallCount() const { return scheduler_.pendingCount(); }

 private:
  friend class Component;
  friend class SceneObject;

  struct Slot {
    std::unique_ptr<SceneObject> object;
    std::uint32_t generation = 0;
  };
  struct RoutineSlot {
    Routine::Handle handle;
    Component* owner;
    std::uint64_t lastStepFrame;
    bool running = false;
    bool stopRequested = false;
  };
  struct TimedRemoval {
    ObjRef ref;
    double due;
  };

  void componentAttached(Component& c);
  void refreshActivation(SceneObject& root);
  void wake(Component& c);
  void sleepSubtree(SceneObject& root);
  void startRoutine(Component& owner, Routine routine);
  void stopRoutines(const Component& owner);
  void step(RoutineSlot& slot, std::uint64_t frame);
  void fault(Component& c, std::string_view what, std::string_view error) noexcept;
  void removeBatch(const std::vector<ObjRef>& batch);
  void compact();

  Engine& engine_;
  std::string name_;
  std::uint64_t id_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<SceneObject*> creationOrder_;
  std::size_t liveObjects_ = 0;
  std::vector<Component*> components_;  // creation order; nullptr once released
  std::vector<Component*> pendingStart_;
  std::uint64_t nextComponentSequence_ = 0;
  int buildDepth_ = 0;
  std::vector<ObjRef> builtRoots_;
  Scheduler scheduler_;
  std::vector<std::unique_ptr<RoutineSlot>> routines_;
  std::vector<ObjRef> removals_;
  std::vector<TimedRemoval> timedRemovals_;
  std::vector<std::unique_ptr<SceneSystem>> systems_;
  std::unordered_map<std::type_index, std::size_t> systemIndex_;
  std::vector<std::pair<std::int32_t, std::function<void()>>> keyBindings_;
  bool unloaded_ = false;
  bool dirty_ = false;
};

}  // namespace sf
