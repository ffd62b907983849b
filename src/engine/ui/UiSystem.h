#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/SceneSystem.h"
#include "engine/ui/CanvasMapping.h"
#include "engine/ui/UiRect.h"

namespace sf {

class Button;
class FillImage;
class Image;
class Label;
class UiControl;
class UiElement;

/// One UI element to draw, with its live widgets (nullptr where the object has none, or the
/// widget is disabled). Draw an item's parts in the order image, fill, label.
struct UiDrawItem {
  const SceneObject* object = nullptr;
  const UiElement* element = nullptr;
  UiRect rect;  // canvas units
  const Image* image = nullptr;
  const FillImage* fill = nullptr;
  const Label* label = nullptr;
  const UiControl* control = nullptr;  // a Button, Toggle or Slider; `pressed()` is its look
};

/// The scene's UI canvas: the mapping between window pixels and canvas units, the draw order
/// of the UI elements and the pointer hit test. Draw order is hierarchy order: root objects in
/// creation order, each object before its children, siblings in order, so later siblings and
/// children lie over earlier ones. Elements under an inactive object are neither drawn nor hit.
/// While the game is paused it sees no pointer events, so a release would be lost: holds on
/// controls are dropped then, and nothing stays pressed or clicks late.
class UiSystem : public SceneSystem {
 public:
  /// Built by `Scene::system<UiSystem>()`, at the latest when the first UiElement joins.
  explicit UiSystem(Scene& scene);
  ~UiSystem() override;

  /// The canvas mapping for the engine's current window size.
  [[nodiscard]] CanvasMapping mapping() const;
  /// Every drawn element, back to front, laid out now (rebuilt on each call).
  [[nodiscard]] const std::vector<UiDrawItem>& drawList();

  /// The topmost element under a window pixel that takes pointer events (a live control, or
  /// an element with `receivesPointer`); nullptr in the bars or where no such element is.
  SceneObject* pick(glm::vec2 windowPos) override;
  /// Before physics: a tap on the UI never reaches the 3D scene behind it.
  [[nodiscard]] int pickOrder() const override { return 0; }
  /// As `pick`, for a point in canvas units.
  [[nodiscard]] SceneObject* pickCanvas(glm::vec2 canvasPos);
  /// As `pickCanvas`, among the items of a `drawList()` taken earlier (several picks of one
  /// unchanged screen share one list).
  [[nodiscard]] SceneObject* pickIn(const std::vector<UiDrawItem>& items, glm::vec2 canvasPos) const;

  /// Called by UiElement when it joins the scene.
  void add(UiElement& element);
  /// Called by UiElement when it is removed.
  void remove(UiElement& element);
  /// Called by a control a pointer took hold of.
  void holdStarted(UiControl& control);
  /// Called by a control whose hold ended.
  void holdEnded(UiControl& control);
  /// Called by a live Button with keys: binds each of its keys in the scene on first use.
  /// A press of a bound key clicks the buttons as `Button` describes.
  void addShortcut(Button& button);
  /// Called by a Button that stops being live.
  void removeShortcut(Button& button);

 private:
  void collect(const SceneObject& obj, const UiRect& parentRect);
  void pressShortcut(std::int32_t key);

  // Widgets found on an element's object; components are only ever added, so the lookup
  // holds while the object's component count is unchanged.
  struct Entry {
    UiElement* element = nullptr;
    std::size_t componentCount = 0;
    const Image* image = nullptr;
    const FillImage* fill = nullptr;
    const Label* label = nullptr;
    const UiControl* control = nullptr;
  };
  void refresh(Entry& entry, const SceneObject& obj);

  std::unordered_map<const SceneObject*, Entry> elements_;
  std::vector<UiDrawItem> drawList_;
  std::vector<Button*> shortcuts_;
  std::vector<UiControl*> held_;
  int ticker_ = 0;
  std::vector<std::int32_t> boundKeys_;
};

}  // namespace sf
