/*
 * Runs the life of a scene's objects and components, from creation through the frame phases to
 * teardown. Attaching or activating a component leads to wake(), which calls created() and
 * enabled() and queues startUp(); the step phases then visit only components that are live and
 * started. Removal is only requested during a frame: objects stay in memory until runRemovals()
 * sweeps them, so raw pointers held by the passes stay valid while hooks run. Hooks go through
 * guard(), which turns an escaping exception into fault() and switches that component off.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <unordered_set>

#include "engine/core/Engine.h"

namespace sf {

namespace {

// Counting starts at 1, so the scene id 0 of a default handle never matches a real scene.
std::uint64_t nextSceneId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

}  // namespace

Scene::Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)), id_(nextSceneId()) {}

Scene::~Scene() { unload(); }

SceneObject& Scene::create(std::string name, SceneObject* parent) {
  std::uint32_t index;
  if (!freeSlots_.empty()) {
    // A reused slot had its generation raised when it was freed, so handles to its former object
    // do not match the new one.
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  slot.object = std::make_unique<SceneObject>(*this, ObjRef{index, slot.generation, id_}, std::move(name));
  SceneObject& obj = *slot.object;
  if (parent) obj.setParent(parent, false);
  creationOrder_.push_back(&obj);
  ++liveObjects_;
  return obj;
}

void Scene::build(const std::function<void()>& fill) {
  ++buildDepth_;
  fill();
  // Only the outermost build wakes anything. A template instantiated inside another build
  // therefore waits until the whole outer fill is done.
  if (--buildDepth_ > 0) return;
  // Wake what the build made live, in creation order; hooks may add more, so index the vector.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    // Picks components that were never created, or that are enabled but not yet live. One attached
    // by a hook during this loop has already been woken by componentAttached(), so it is normally
    // passed over here.
    if (c && !c->removedCalled_ && c->object_->isActiveInHierarchy() &&
        (!c->created_ || (c->enabledFlag_ && !c->live_))) {
      wake(*c);
    }
  }
}

SceneObject& Scene::instantiate(const Template& tpl, SceneObject& parent) {
  SceneObject* made = nullptr;
  build([&] {
    SceneObject& root = create(tpl.name, &parent);
    root.setTag(tpl.tag);
    root.setLocalPosition(tpl.localPosition);
    root.setLocalRotation(tpl.localRotation);
    root.setLocalScale(tpl.localScale);
    if (tpl.build) tpl.build(root);
    made = &root;
  });
  return *made;
}

SceneObject& Scene::instantiate(const Template& tpl, glm::vec3 worldPosition) {
  SceneObject* made = nullptr;
  build([&] {
    SceneObject& root = create(tpl.name);
    root.setTag(tpl.tag);
    // With no parent, the local position is the world position. The template's own position and
    // rotation are not applied.
    root.setLocalPosition(worldPosition);
    root.setLocalScale(tpl.localScale);
    if (tpl.build) tpl.build(root);
    made = &root;
  });
  return *made;
}

SceneObject* Scene::resolve(ObjRef ref) const {
  if (ref.scene != id_ || ref.slot >= slots_.size()) return nullptr;
  const Slot& slot = slots_[ref.slot];
  // The slot may hold a newer object, so the generation has to match too. With generation 3 in the
  // slot, a handle carrying 2 gives nullptr.
  return slot.generation == ref.generation ? slot.object.get() : nullptr;
}

SceneObject* Scene::find(std::string_view name) const {
  for (SceneObject* o : creationOrder_) {
    // During a removal sweep, dying objects are still in the list, and swept_ hides them from
    // hooks that search. An object whose removal is merely requested is still found.
    if (!o->swept_ && o->name() == name && o->isActiveInHierarchy()) return o;
  }
  return nullptr;
}

std::vector<SceneObject*> Scene::findWithTag(std::string_view tag) const {
  std::vector<SceneObject*> found;
  for (SceneObject* o : creationOrder_) {
    if (!o->swept_ && o->tag() == tag && o->isActiveInHierarchy()) found.push_back(o);
  }
  return found;
}

SceneObject* Scene::findByPath(std::string_view path) const {
  for (SceneObject* o : creationOrder_) {
    if (!o->swept_ && o->path() == path) return o;
  }
  return nullptr;
}

void Scene::forEachObject(const std::function<void(SceneObject&)>& fn) const {
  // The copy lets fn create objects without disturbing the loop; those new ones are not visited.
  const auto snapshot = creationOrder_;
  for (SceneObject* o : snapshot) {
    if (!o->swept_) fn(*o);
  }
}

void Scene::destroy(SceneObject& obj) {
  // The flag keeps an object from being queued twice. The queue holds handles, so an entry whose
  // object has gone by the time it is processed resolves to nothing.
  if (obj.removalRequested_) return;
  obj.removalRequested_ = true;
  removals_.push_back(obj.ref());
}

void Scene::destroy(ObjRef ref) {
  if (SceneObject* obj = resolve(ref)) destroy(*obj);
}

void Scene::destroy(SceneObject& obj, float seconds) {
  if (seconds <= 0.0f) {
    destroy(obj);
    return;
  }
  // The due time is absolute: 2.5 seconds requested at time 10 is carried out by the first
  // runRemovals() whose now is at least 12.5. The handle makes the entry harmless if the object
  // goes earlier.
  timedRemovals_.push_back({obj.ref(), engine_.time().now() + static_cast<double>(seconds)});
}

void Scene::bindKey(std::int32_t key, std::function<void()> onPress) {
  keyBindings_.emplace_back(key, std::move(onPress));
}

void Scene::pressKey(std::int32_t key) {
  // Works on a copy because a handler may bind further keys. Every binding of the key runs, in the
  // order bound.
  const auto bindings = keyBindings_;
  for (const auto& [k, fn] : bindings) {
    if (k == key) fn();
  }
}

// --- activation ---------------------------------------------------------------------------

void Scene::componentAttached(Component& c) {
  c.sequence_ = nextComponentSequence_++;
  components_.push_back(&c);
  if (buildDepth_ == 0 && c.object_->isActiveInHierarchy()) wake(c);
}

// Brings a component as far as its state allows, and may be called repeatedly: the flags let
// created() run once and keep enabled() from running again while it is live. created() runs even
// when the component is disabled.
void Scene::wake(Component& c) {
  if (c.removedCalled_ || unloaded_) return;
  if (!c.created_) {
    c.created_ = true;
    guard(c, "created", [&] { c.created(); });
  }
  // Activity is checked again because created() may have deactivated the object.
  if (c.enabledFlag_ && !c.live_ && c.object_->isActiveInHierarchy()) {
    c.live_ = true;
    guard(c, "enabled", [&] { c.enabled(); });
  }
  if (c.live_ && !c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    pendingStart_.push_back(&c);
  }
}

// Wakes a subtree after it became active, stopping at objects that are themselves inactive.
// Component and child lists are copied first, since hooks may change them, and activity is
// rechecked before each wake for the same reason.
void Scene::refreshActivation(SceneObject& root) {
  if (buildDepth_ > 0 || !root.active_) return;
  const auto components = [&] {
    std::vector<Component*> list;
    for (auto& c : root.components_) list.push_back(c.get());
    return list;
  }();
  for (Component* c : components) {
    if (root.isActiveInHierarchy()) wake(*c);
  }
  const auto children = root.children_;
  for (SceneObject* child : children) refreshActivation(*child);
}

void Scene::sleepSubtree(SceneObject& root) {
  // Indexed: a hook may add a component to its own object.
  for (std::size_t i = 0; i < root.components_.size(); ++i) {
    Component* c = root.components_[i].get();
    stopRoutines(*c);
    if (c->live_) {
      // Cleared before the hook, so a nested sleep or a fault inside disabled() does not call
      // disabled() a second time.
      c->live_ = false;
      guard(*c, "disabled", [c] { c->disabled(); });
    }
  }
  const auto children = root.children_;
  for (SceneObject* child : children) {
    if (child->active_) sleepSubtree(*child);
  }
}

// --- frame phases ---------------------------------------------------------------------------

void Scene::runStartUps() {
  // Start-ups may make more components live; those start in the same phase.
  for (int pass = 0; pass < 64 && !pendingStart_.empty(); ++pass) {
    auto batch = std::exchange(pendingStart_, {});
    // Lower execution order starts first, and attachment order breaks ties. The sort covers one
    // batch only: components queued by these start-ups form the next pass, whatever their order
    // value.
    std::stable_sort(batch.begin(), batch.end(), [](const Component* a, const Component* b) {
      const int oa = a->executionOrder(), ob = b->executionOrder();
      return oa != ob ? oa < ob : a->sequence_ < b->sequence_;
    });
    for (Component* c : batch) {
      c->startQueued_ = false;
      // An earlier start-up in the batch may have disabled this component. Its queue flag is
      // already cleared, so a later wake() can queue it again.
      if (c->live_ && !c->started_) {
        c->started_ = true;
        guard(*c, "startUp", [c] { c->startUp(); });
      }
    }
  }
}

void Scene::runFixedStep(float dt) {
  // The count is fixed up front, so components attached by a hook wait for a later step. Indexing
  // is needed because attaching can reallocate the vector.
  const std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->live_ && c->started_) guard(*c, "fixedStep", [c] { c->fixedStep(); });
  }
  // The size is read anew each time, so a system first used during this loop is updated in the
  // same step.
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->fixedUpdate(dt);
}

void Scene::runFrameSteps() {
  const std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->live_ && c->started_) guard(*c, "frameStep", [c] { c->frameStep(); });
  }
}

void Scene::runCallsAndRoutines(double now, std::uint64_t frame) {
  // Delayed calls run before routines. A routine started by such a call has already taken its
  // first step, and its lastStepFrame keeps the loop below from stepping it twice in one frame.
  scheduler_.runDue(now);
  const std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n; ++i) {
    RoutineSlot& slot = *routines_[i];
    if (slot.handle && slot.lastStepFrame < frame) step(slot, frame);
  }
  std::erase_if(routines_, [](const auto& s) { return !s->handle; });
}

void Scene::runRemovals(double now) {
  for (auto& t : timedRemovals_) {
    if (t.due <= now) {
      destroy(t.ref);
      // An unbound handle marks the entry as done for the erase below.
      t.ref = {};
    }
  }
  std::erase_if(timedRemovals_, [](const TimedRemoval& t) { return !t.ref.bound(); });
  // removed() hooks may ask for more removals; those go in the same sweep.
  for (int pass = 0; pass < 64 && !removals_.empty(); ++pass) removeBatch(std::exchange(removals_, {}));
  compact();
}

void Scene::removeBatch(const std::vector<ObjRef>& batch) {
  // Every object of the batch's subtrees, parents before children; each appears once.
  std::vector<SceneObject*> roots;
  std::vector<SceneObject*> dying;
  for (ObjRef ref : batch) {
    SceneObject* root = resolve(ref);
    if (!root || root->swept_) continue;
    roots.push_back(root);
    const std::size_t first = dying.size();
    dying.push_back(root);
    // Marking on entry is what prevents duplicates: if a batch names both a parent and its child,
    // whichever is reached second is skipped.
    root->swept_ = true;
    for (std::size_t i = first; i < dying.size(); ++i) {
      for (SceneObject* child : dying[i]->children_) {
        if (!child->swept_) {
          child->swept_ = true;
          dying.push_back(child);
        }
      }
    }
  }
  if (dying.empty()) return;

  // As in an unload: disabled() over a whole subtree first, hierarchy intact, then removed().
  auto eachComponent = [](SceneObject& obj, auto&& fn) {
    for (std::size_t i = 0; i < obj.components_.size(); ++i) fn(*obj.components_[i]);  // hooks may add
  };
  for (SceneObject* obj : dying) {
    eachComponent(*obj, [this](Component& c) {
      if (c.live_) {
        c.live_ = false;
        guard(c, "disabled", [&c] { c.disabled(); });
      }
    });
  }
  for (SceneObject* obj : dying) {
    eachComponent(*obj, [this](Component& c) {
      if (!c.removedCalled_) {
        c.removedCalled_ = true;
        guard(c, "removed", [&c] { c.removed(); });
      }
    });
  }

  // Release in one linear pass over each list instead of an erase per object.
  for (SceneObject* obj : dying) {
    for (auto& c : obj->components_) c->released_ = true;
  }
  auto released = [](const Component* c) { return c && c->released_; };
  // Everything that points at the dying components must be dropped before the objects are reset
  // below, as their storage goes with them.
  scheduler_.dropIf([&](const Component* owner) { return released(owner); });
  for (auto& r : routines_) {
    if (!r->handle || !released(r->owner)) continue;
    if (r->running) {
      r->stopRequested = true;
    } else {
      r->handle.destroy();
      r->handle = {};
    }
  }
  std::erase_if(pendingStart_, released);
  // Entries are nulled here and erased once by compact(), after all removal passes.
  for (auto& c : components_) {
    if (released(c)) c = nullptr;
  }
  dirty_ = true;
  std::erase_if(creationOrder_, [](const SceneObject* o) { return o->swept_; });
  std::unordered_set<SceneObject*> parents;
  for (SceneObject* root : roots) {
    if (root->parent_ && !root->parent_->swept_) parents.insert(root->parent_);
  }
  // Surviving parents are collected in a set, so each child list is filtered once however many of
  // its children died.
  for (SceneObject* parent : parents) {
    std::erase_if(parent->children_, [](const SceneObject* o) { return o->swept_; });
  }
  // Children first, so no object outlives its parent's storage by a pointer.
  for (auto it = dying.rbegin(); it != dying.rend(); ++it) {
    SceneObject& obj = **it;
    obj.parent_ = nullptr;
    obj.children_.clear();
    --liveObjects_;
    Slot& slot = slots_[obj.ref().slot];
    // Raising the generation makes every handle to this object stale before the slot is reused.
    ++slot.generation;
    freeSlots_.push_back(obj.ref().slot);
    slot.object.reset();
  }
}

void Scene::compact() {
  if (!dirty_) return;
  std::erase(components_, nullptr);
  dirty_ = false;
}

void Scene::fault(Component& c, std::string_view what, std::string_view error) noexcept {
  if (c.faulted_) return;  // logged once; a hook of a switched-off component that throws again is dropped
  // Set before anything else, so if disabled() below throws as well, the nested fault returns at
  // once instead of recursing.
  c.faulted_ = true;
  // Building or writing the message may throw, and this function is noexcept, so an escape would
  // end the program.
  try {
    engine_.log().write("fault: " + c.object_->path() + " " + typeName(typeid(c)) + " threw in " + std::string(what) +
                        ": " + std::string(error) + "; component switched off");
  } catch (...) {
  }
  scheduler_.dropOwner(&c);
  stopRoutines(c);
  c.enabledFlag_ = false;
  if (c.live_) {
    c.live_ = false;
    guard(c, "disabled", [&c] { c.disabled(); });
  }
}

void Scene::unload() {
  if (unloaded_) return;
  // Set first, so hooks that run during the teardown can neither wake components nor start
  // routines.
  unloaded_ = true;
  const auto all = components_;
  // All disabled() calls come before the first removed(), while every object still exists.
  for (Component* c : all) {
    if (c && c->live_) {
      c->live_ = false;
      guard(*c, "disabled", [c] { c->disabled(); });
    }
  }
  for (Component* c : all) {
    if (c && !c->removedCalled_) {
      c->removedCalled_ = true;
      guard(*c, "removed", [c] { c->removed(); });
    }
  }
  scheduler_.clear();
  for (auto& r : routines_) {
    if (r->handle) r->handle.destroy();
  }
  routines_.clear();
  keyBindings_.clear();
  pendingStart_.clear();
  components_.clear();
  creationOrder_.clear();
  for (auto& slot : slots_) slot.object.reset();
  slots_.clear();
  liveObjects_ = 0;
  // Systems go after the objects, so they are still there while components are being destroyed.
  systems_.clear();
  systemIndex_.clear();
}

// --- routines -------------------------------------------------------------------------------

void Scene::startRoutine(Component& owner, Routine routine) {
  Routine::Handle h = routine.release();
  if (!h) return;
  if (unloaded_ || owner.removedCalled_ || !owner.object_->isActiveInHierarchy()) {
    h.destroy();  // a routine needs an active object to run on
    return;
  }
  routines_.push_back(std::make_unique<RoutineSlot>(RoutineSlot{h, &owner, 0}));
  // The slot is heap-allocated, so this reference survives if the step starts another routine and
  // the vector grows.
  step(*routines_.back(), engine_.time().frame());
}

void Scene::step(RoutineSlot& slot, std::uint64_t frame) {
  slot.running = true;
  // The step may ask to stop its own routine. A coroutine frame must not be destroyed while it is
  // executing, so running makes stopRoutines() leave a request that is honoured below.
  slot.handle.resume();
  slot.running = false;
  slot.lastStepFrame = frame;
  std::exception_ptr error = std::exchange(slot.handle.promise().error, nullptr);
  if (slot.handle.done() || slot.stopRequested || error) {
    slot.handle.destroy();
    slot.handle = {};
  }
  // Rethrown inside guard() so that it takes the same fault path as a hook. The handle is already
  // cleared by then, so the fault's stopRoutines() does not destroy it again.
  if (error) guard(*slot.owner, "a routine", [&] { std::rethrow_exception(error); });
}

void Scene::stopRoutines(const Component& owner) {
  for (auto& r : routines_) {
    if (!r->handle || r->owner != &owner) continue;
    if (r->running) {
      r->stopRequested = true;  // destroyed once its current step returns
    } else {
      r->handle.destroy();
      r->handle = {};
    }
  }
}

std::size_t Scene::routineCount() const {
  return static_cast<std::size_t>(
      std::count_if(routines_.begin(), routines_.end(), [](const auto& r) { return r->handle && !r->stopRequested; }));
}

std::size_t Scene::componentCount() const {
  return static_cast<std::size_t>(
      std::count_if(components_.begin(), components_.end(), [](const Component* c) { return c && !c->released_; }));
}

}  // namespace sf
