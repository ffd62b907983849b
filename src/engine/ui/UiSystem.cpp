/*
 * Flattens the scene's object tree into a back-to-front list of laid-out elements, and answers
 * pointer picks and key shortcuts from that same list, so what is drawn on top is also what
 * reacts. Elements, held controls and shortcut buttons register themselves here by raw pointer and
 * must take themselves out again. Widget lookups are cached per element, while rectangles are
 * computed anew with each list.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FillImage.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiControl.h"
#include "engine/ui/UiElement.h"

namespace sf {

namespace {

template <class T>
const T* ifLive(const T* w) {
  return w && w->isLive() ? w : nullptr;
}

}  // namespace

UiSystem::UiSystem(Scene& scene) : SceneSystem(scene) {
  // The ticker polls for a pause. Each cancelHold() comes back through holdEnded(), which erases
  // the control from held_, so the loop runs until the list is empty.
  ticker_ = scene.engine().addTicker([this](float) {
    if (!this->scene().engine().paused()) return;
    while (!held_.empty()) held_.back()->cancelHold();
  });
}

// The ticker's callback captures this, so it must not outlive the system.
UiSystem::~UiSystem() { scene().engine().removeTicker(ticker_); }

CanvasMapping UiSystem::mapping() const { return CanvasMapping(scene().engine().windowSize()); }

// Returns a reference to a member that the next call refills. pick() and pickCanvas() also call
// this, so a list obtained earlier changes under its holder.
const std::vector<UiDrawItem>& UiSystem::drawList() {
  drawList_.clear();
  if (elements_.empty()) return drawList_;
  const UiRect canvas = CanvasMapping::canvasRect();
  scene().forEachObject([&](SceneObject& obj) {
    if (!obj.parent()) collect(obj, canvas);
  });
  return drawList_;
}

void UiSystem::collect(const SceneObject& obj, const UiRect& parentRect) {
  // Returning here skips the whole subtree, not just this object.
  if (!obj.isActive() || obj.isRemovalRequested()) return;
  UiRect rect = parentRect;
  // An object without an element hands its parent's rectangle on unchanged, so its children are
  // laid out in the nearest ancestor element, as in UiElement::rect().
  if (auto it = elements_.find(&obj); it != elements_.end()) {
    Entry& entry = it->second;
    if (entry.componentCount != obj.components().size()) refresh(entry, obj);
    const UiElement& e = *entry.element;
    rect = e.rectIn(parentRect);
    // An element that is not live is left out of the list, but its rectangle still places its
    // children.
    if (e.isLive()) {
      drawList_.push_back(
          {&obj, &e, rect, ifLive(entry.image), ifLive(entry.fill), ifLive(entry.label), ifLive(entry.control)});
    }
  }
  for (const SceneObject* child : obj.children()) collect(*child, rect);
}

void UiSystem::refresh(Entry& entry, const SceneObject& obj) {
  entry.componentCount = obj.components().size();
  entry.image = obj.get<Image>();
  entry.fill = obj.get<FillImage>();
  entry.label = obj.get<Label>();
  entry.control = obj.get<UiControl>();
}

SceneObject* UiSystem::pick(glm::vec2 windowPos) {
  const CanvasMapping m = mapping();
  if (!m.onCanvas(windowPos)) return nullptr;
  return pickCanvas(m.windowToCanvas(windowPos));
}

SceneObject* UiSystem::pickCanvas(glm::vec2 canvasPos) {
  if (!CanvasMapping::canvasRect().contains(canvasPos)) return nullptr;
  return pickIn(drawList(), canvasPos);
}

SceneObject* UiSystem::pickIn(const std::vector<UiDrawItem>& items, glm::vec2 canvasPos) const {
  if (!CanvasMapping::canvasRect().contains(canvasPos)) return nullptr;
  // Goes from front to back, so the first hit is the topmost. A live control decides through its
  // own hitTest(), which lets a slider's handle count outside the track; otherwise receivesPointer
  // and the rectangle decide.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    const bool hit = it->control ? it->control->hitTest(canvasPos)
                                 : it->element->receivesPointer && it->rect.contains(canvasPos);
    if (hit) return scene().resolve(it->object->ref());
  }
  return nullptr;
}

// A second element on the same object does not replace the first, and remove() compares pointers
// so that taking out the second leaves the first one's entry alone.
void UiSystem::add(UiElement& element) { elements_.try_emplace(&element.object(), Entry{&element}); }

void UiSystem::remove(UiElement& element) {
  auto it = elements_.find(&element.object());
  if (it != elements_.end() && it->second.element == &element) elements_.erase(it);
}

void UiSystem::holdStarted(UiControl& control) {
  if (std::find(held_.begin(), held_.end(), &control) == held_.end()) held_.push_back(&control);
}

void UiSystem::holdEnded(UiControl& control) { std::erase(held_, &control); }

void UiSystem::addShortcut(Button& button) {
  if (std::find(shortcuts_.begin(), shortcuts_.end(), &button) == shortcuts_.end()) shortcuts_.push_back(&button);
  for (const Button::Key& k : button.keys()) {
    const std::int32_t key = k.code;
    if (std::find(boundKeys_.begin(), boundKeys_.end(), key) != boundKeys_.end()) continue;
    boundKeys_.push_back(key);
    scene().bindKey(key, [this, key] { pressShortcut(key); });
  }
}

// The key itself stays bound in the scene and in boundKeys_, so a button that returns does not
// bind it twice.
void UiSystem::removeShortcut(Button& button) { std::erase(shortcuts_, &button); }

// Clicks the buttons bound to the key that are in the current draw list. Of those with Topmost
// reach one is chosen, the frontmost, while those with All reach are all taken: with Topmost
// buttons A behind B and an All button C, B and C are clicked.
void UiSystem::pressShortcut(std::int32_t key) {
  const auto& items = drawList();
  const auto boundHere = [&](const UiDrawItem& item, KeyReach reach) {
    std::vector<Button*> found;
    for (Button* b : shortcuts_) {
      if (&b->object() == item.object && b->isLive() && b->reachOf(key) == reach) found.push_back(b);
    }
    return found;
  };
  Button* topmost = nullptr;
  for (auto it = items.rbegin(); it != items.rend() && !topmost; ++it) {
    const auto found = boundHere(*it, KeyReach::Topmost);
    if (!found.empty()) topmost = found.front();
  }
  // Targets are gathered before the first click, because a click that leads to drawList() would
  // rebuild the vector being walked.
  std::vector<Button*> targets;
  for (const UiDrawItem& item : items) {
    for (Button* b : boundHere(item, KeyReach::All)) targets.push_back(b);
    if (topmost && &topmost->object() == item.object) targets.push_back(topmost);
  }
  // A click may hide or remove a later target; those are no longer in play.
  for (Button* b : targets) {
    if (b->isLive()) scene().guard(*b, "key shortcut", [b] { b->click(); });
  }
}

}  // namespace sf
