#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

namespace sf {

/// The placement of a UI object on the canvas (canvas units, y down). Its rectangle is laid
/// out in the rectangle of the nearest ancestor that has a UiElement, or in the whole canvas.
///
/// Anchors are points of the parent's rectangle (0..1 per axis, 0,0 = top left). With
/// `anchorMin == anchorMax` the element has a fixed `size`, and its `pivot` (0..1 of its own
/// size) sits at the anchor point plus `offset`. Where the anchors differ on an axis the
/// element stretches: its extent is the anchored span of the parent plus `size` (which may be
/// negative to inset), and the pivot is placed within that span.
///
/// The object's 3D transform plays no part in UI layout.
class UiElement : public Component {
 public:
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 offset{0.0f};
  glm::vec2 size{0.0f};
  /// The element takes pointer events itself (its object has components with pointer hooks);
  /// controls (Button, Toggle, Slider) take them without this flag.
  bool receivesPointer = false;

  UiElement() = default;
  /// A fixed-size element: anchor point, size, pivot, offset from the anchor.
  UiElement(glm::vec2 anchor, glm::vec2 elementSize, glm::vec2 elementPivot = {0.5f, 0.5f},
            glm::vec2 elementOffset = {0.0f, 0.0f});

  /// Puts both anchors at one point of the parent (no stretch).
  void setAnchor(glm::vec2 anchor) { anchorMin = anchorMax = anchor; }
  /// Stretches over the whole parent, inset by `inset` canvas units on every side.
  void stretchToParent(float inset = 0.0f);

  /// This element's rectangle given its parent's rectangle.
  [[nodiscard]] UiRect rectIn(const UiRect& parent) const;
  /// This element's rectangle on the canvas, laid out through its ancestors.
  [[nodiscard]] UiRect rect() const;
  /// The nearest ancestor's UiElement, or nullptr when this is a root of the canvas.
  [[nodiscard]] UiElement* parentElement() const;

  /// Registers with the scene's UiSystem.
  void created() override;
  /// Leaves the scene's UiSystem.
  void removed() override;
};

}  // namespace sf
