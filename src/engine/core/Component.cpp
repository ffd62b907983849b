/*
 * Reaches the scene through the owning object and the engine through the scene, so these calls
 * need object_ to be set. Delayed calls are keyed by component and name in the scene's scheduler,
 * and they run through the scene's guard, as the disabled hook does.
 */
#include "engine/core/Component.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace sf {

std::string typeName(const std::type_info& type) {
  int status = 0;
  const char* mangled = type.name();
  // The demangler returns a malloc'd buffer, hence std::free; on failure the raw name is returned.
  std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && readable ? readable.get() : mangled;
}

Scene& Component::scene() const { return object_->scene(); }
Engine& Component::engine() const { return scene().engine(); }
Time& Component::time() const { return engine().time(); }
Random& Component::random() const { return engine().random(); }
Log& Component::log() const { return engine().log(); }
float Component::deltaTime() const { return engine().time().delta(); }

void Component::setEnabled(bool on) {
  if (enabledFlag_ == on) return;
  enabledFlag_ = on;
  // Before creation or after removal only the flag changes and no hook fires.
  if (!created_ || removedCalled_) return;
  if (on && object_->isActiveInHierarchy()) {
    scene().wake(*this);
  } else if (!on && live_) {
    // Cleared first, so isLive() is already false inside the hook.
    live_ = false;
    scene().guard(*this, "disabled", [this] { disabled(); });
  }
}

void Component::callAfter(std::string_view name, float seconds, std::function<void()> fn) {
  // The name is copied because the view may dangle by the time the call runs.
  auto guarded = [this, what = "delayed call \"" + std::string(name) + "\"", fn = std::move(fn)] {
    scene().guard(*this, what, fn);
  };
  scene().scheduler().add(this, name, time().now() + static_cast<double>(seconds), std::move(guarded));
}

void Component::cancelCall(std::string_view name) { scene().scheduler().cancel(this, name); }

bool Component::isCallPending(std::string_view name) const { return scene().scheduler().pending(this, name); }

std::optional<float> Component::callTimeLeft(std::string_view name) const {
  const std::optional<double> due = scene().scheduler().due(this, name);
  if (!due) return std::nullopt;
  // Negative once overdue: a call due at 2.00 reads -0.01 in a frame step at 2.01, since calls run
  // after frame steps.
  return static_cast<float>(*due - time().now());
}

void Component::startRoutine(Routine routine) { scene().startRoutine(*this, std::move(routine)); }

void Component::stopRoutines() { scene().stopRoutines(*this); }

}  // namespace sf
