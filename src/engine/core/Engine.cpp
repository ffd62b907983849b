#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>

namespace sf {

Engine::Engine(std::uint64_t seed) : random_(seed), scenes_(*this) {}

Engine::~Engine() {
  scenes_.unloadCurrent();
  // Services go while the rest of the engine still stands: one may remove its ticker.
  services_ = Services();
}

void Engine::frame(float dt) {
  ++time_.frame_;
  if (scenes_.applyPending()) pressTargets_.clear();
  runTickers(dt);
  Scene* scene = scenes_.current();
  if (paused_ || !scene) {
    time_.delta_ = 0.0f;
    input_.takePointers();  // the ad overlay has the screen; the game sees no input
    input_.takeKeys();
    pressTargets_.clear();  // a press held through a pause gets no release
    return;
  }
  // A stall (a debugger, the app coming back from the background) counts as one long frame.
  dt = std::min(dt, Time::kMaxFrameTime);
  time_.delta_ = dt;
  time_.now_ += static_cast<double>(dt);

  // What became live since the last frame starts before a tap can reach it; what the input
  // switched on starts after it, still before its first step.
  scene->runStartUps();
  dispatchInput(*scene);
  scene->runStartUps();

  time_.fixedAccumulator_ += static_cast<double>(dt);
  const double period = static_cast<double>(time_.fixedDelta_);
  int steps = 0;
  while (time_.fixedAccumulator_ >= period && steps < Time::kMaxFixedSteps) {
    time_.fixedAccumulator_ -= period;
    scene->runFixedStep(time_.fixedDelta_);
    ++steps;
  }
  if (steps == Time::kMaxFixedSteps) time_.fixedAccumulator_ = std::min(time_.fixedAccumulator_, period);

  scene->runFrameSteps();
  scene->runCallsAndRoutines(time_.now_, time_.frame_);
  scene->runRemovals(time_.now_);
}

int Engine::addTicker(std::function<void(float)> tick) {
  (ticking_ ? addedTickers_ : tickers_).push_back({nextTicker_, std::move(tick)});
  return nextTicker_++;
}

void Engine::removeTicker(int id) {
  std::erase_if(addedTickers_, [id](const Ticker& t) { return t.id == id; });
  if (!ticking_) {
    std::erase_if(tickers_, [id](const Ticker& t) { return t.id == id; });
    return;
  }
  // The running ticker may be this one: it is only marked, and goes after the pass.
  for (Ticker& t : tickers_) {
    if (t.id == id) t.removed = true;
  }
}

void Engine::runTickers(float dt) {
  ticking_ = true;
  for (Ticker& t : tickers_) {
    if (!t.removed) t.tick(dt);
  }
  ticking_ = false;
  std::erase_if(tickers_, [](const Ticker& t) { return t.removed; });
  for (Ticker& t : addedTickers_) tickers_.push_back(std::move(t));
  addedTickers_.clear();
}

void Engine::run(float seconds, float dt) {
  const std::int64_t frames = framesFor(seconds, dt);
  for (std::int64_t i = 0; i < frames && !quitRequested_; ++i) frame(dt);
}

std::int64_t Engine::framesFor(float seconds, float dt) {
  // Counted once: summing dt in a float drifts by whole frames over a long run.
  return static_cast<std::int64_t>(std::max(0.0, std::ceil(static_cast<double>(seconds) / dt - 0.5)));
}

namespace {

void deliver(SceneObject& target, PointerEvent::Kind kind) {
  // Index the list: a hook may add components to its own object.
  for (std::size_t i = 0; i < target.components().size(); ++i) {
    Component& c = *target.components()[i];
    if (!c.isLive()) continue;
    switch (kind) {
      case PointerEvent::Kind::Press: target.scene().guard(c, "pointerPressed", [&c] { c.pointerPressed(); }); break;
      case PointerEvent::Kind::Move: target.scene().guard(c, "pointerDragged", [&c] { c.pointerDragged(); }); break;
      case PointerEvent::Kind::Release:
        target.scene().guard(c, "pointerReleased", [&c] { c.pointerReleased(); });
        break;
    }
  }
}

}  // namespace

void Engine::dispatchInput(Scene& scene) {
  for (const PointerEvent& e : input_.takePointers()) {
    input_.setPointerPosition(e.position);
    auto held = std::find_if(pressTargets_.begin(), pressTargets_.end(),
                             [&](const auto& p) { return p.first == e.pointer; });
    SceneObject* heldTarget = held == pressTargets_.end() ? nullptr : scene.resolve(held->second);
    if (e.kind == PointerEvent::Kind::Move) {
      if (heldTarget) deliver(*heldTarget, e.kind);
      continue;
    }
    if (held != pressTargets_.end()) pressTargets_.erase(held);
    if (e.kind == PointerEvent::Kind::Release) {
      if (heldTarget) deliver(*heldTarget, e.kind);
      continue;
    }
    // A press while the same pointer is still held: its release was lost (the window lost the
    // mouse, say), so the object it went down on hears one now.
    if (heldTarget) deliver(*heldTarget, PointerEvent::Kind::Release);
    std::vector<SceneSystem*> order;
    for (const auto& s : scene.systems()) order.push_back(s.get());
    std::stable_sort(order.begin(), order.end(),
                     [](const SceneSystem* a, const SceneSystem* b) { return a->pickOrder() < b->pickOrder(); });
    SceneObject* target = nullptr;
    for (SceneSystem* s : order) {
      if ((target = s->pick(e.position))) break;
    }
    if (!target) continue;
    pressTargets_.emplace_back(e.pointer, target->ref());
    deliver(*target, e.kind);
  }
  for (const KeyEvent& k : input_.takeKeys()) scene.pressKey(k.key);
}

}  // namespace sf
