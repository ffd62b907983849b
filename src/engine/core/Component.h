#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/Routine.h"

namespace sf {

class Engine;
class Fields;
class Log;
class Random;
class Scene;
class SceneObject;
class Time;

/// Base of every behaviour. Hooks run only while the component is enabled and its object is
/// active in the hierarchy (except `created()` and `removed()`, see below).
class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  /// Once, when the object is first active in the hierarchy; every component of the object
  /// (and of a template copy's whole tree) exists by then, enabled or not.
  virtual void created() {}
  /// Once, before the component's first fixed or frame step; runs in ascending
  /// `executionOrder()`, then creation order, at the start of a frame, before the frame's input
  /// (what the input switches on starts right after it).
  virtual void startUp() {}
  /// Every frame, after the fixed steps.
  virtual void frameStep() {}
  /// Every fixed step (0.02 s of game time), before the physics step.
  virtual void fixedStep() {}
  /// Each time the component becomes live (enabled with its object active in the hierarchy).
  virtual void enabled() {}
  /// Each time it stops being live, and before `removed()` when it is live at removal.
  virtual void disabled() {}
  /// Exactly once: its object was removed, or its scene unloaded.
  virtual void removed() {}
  /// A collider of this object began to overlap a trigger of `other`, or the reverse.
  /// Delivered after the physics step of a fixed step in which the overlap began (real shapes,
  /// once per collider pair until they part): first to the collider's object, then to the
  /// trigger's; pairs of one step in the order their colliders joined the world. Just before
  /// a pair is handed out it is dropped when either side was deactivated, switched off or had
  /// its removal requested (also by a handler of an earlier pair). A handler may remove objects (both sides stay
  /// readable until the frame ends), make copies and switch or change colliders: new colliders join for the next step,
  /// and a pair whose collider was switched off here is not delivered.
  virtual void triggerContact(SceneObject& /*other*/) {}
  /// A pointer went down on this object (a UI element, or the collider under the pointer).
  virtual void pointerPressed() {}
  /// The pointer that went down on this object moved while held (drags).
  virtual void pointerDragged() {}
  /// The pointer that went down on this object was released (wherever it is now).
  virtual void pointerReleased() {}

  /// Lists the fields that point at other objects or their components, by name (see
  /// `Fields`), so a scene's wiring rows can fill them and a check can report the empty ones.
  virtual void describe(Fields& /*fields*/) {}

  /// Start-up order key: lower runs first.
  [[nodiscard]] virtual int executionOrder() const { return 0; }

  [[nodiscard]] SceneObject& object() const { return *object_; }
  [[nodiscard]] Scene& scene() const;
  [[nodiscard]] Engine& engine() const;
  [[nodiscard]] Time& time() const;
  [[nodiscard]] Random& random() const;
  [[nodiscard]] Log& log() const;
  /// Seconds of the current frame.
  [[nodiscard]] float deltaTime() const;

  [[nodiscard]] bool isEnabled() const { return enabledFlag_; }
  /// Enables or disables this component; fires `enabled()` / `disabled()` when that changes
  /// whether it is live.
  void setEnabled(bool on);
  /// Enabled and its object active in the hierarchy.
  [[nodiscard]] bool isLive() const { return live_; }
  [[nodiscard]] bool hasStarted() const { return started_; }

  /// Runs `fn` after `seconds` of game time, even while the object is inactive; dies with
  /// this component or its scene. Scheduling a name again adds another pending call.
  void callAfter(std::string_view name, float seconds, std::function<void()> fn);
  /// Removes every pending call of that name scheduled by this component.
  void cancelCall(std::string_view name);
  [[nodiscard]] bool isCallPending(std::string_view name) const;

  /// Starts a stepped routine owned by this component: its first step runs now, the next
  /// in the following frame. It stops when the object is deactivated or removed.
  void startRoutine(Routine routine);
  /// Stops every routine this component started.
  void stopRoutines();

 private:
  friend class Scene;
  friend class SceneObject;
  SceneObject* object_ = nullptr;
  std::uint64_t sequence_ = 0;
  bool enabledFlag_ = true;
  bool live_ = false;
  bool created_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool removedCalled_ = false;
  bool released_ = false;  // its object's removal is being swept
  bool faulted_ = false;   // a hook threw; switched off for good
};

/// The readable name of a type ("game::GameManager"), for log lines.
[[nodiscard]] std::string typeName(const std::type_info& type);

}  // namespace sf
