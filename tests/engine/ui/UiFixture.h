#pragma once
#include <cstdlib>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineFixture.h"

namespace sftest {

using Journal = std::vector<std::string>;

/// An engine fixture with helpers to place UI objects and to point at canvas positions
/// through the window mapping, as the player's finger does.
struct UiFixture : EngineFixture {
  Journal journal;

  sf::UiSystem& ui() { return scene().system<sf::UiSystem>(); }

  /// A fixed-size element centred at `center` of the canvas (or of the parent's rectangle,
  /// measured from its top left).
  sf::SceneObject& element(std::string name, glm::vec2 center, glm::vec2 size, sf::SceneObject* parent = nullptr) {
    auto& obj = add(std::move(name), parent);
    obj.add<sf::UiElement>(glm::vec2(0.0f), size, glm::vec2(0.5f), center);
    return obj;
  }
  /// A button whose click writes its name to the journal.
  sf::SceneObject& button(std::string name, glm::vec2 center, glm::vec2 size, sf::SceneObject* parent = nullptr) {
    auto& obj = element(name, center, size, parent);
    obj.add<sf::Button>([this, name] { journal.push_back(name); });
    return obj;
  }

  /// The component of type T on `obj`; the test stops when it is missing.
  template <class T>
  static T& part(const sf::SceneObject& obj) {
    T* c = obj.get<T>();
    if (!c) std::abort();
    return *c;
  }

  glm::vec2 window(glm::vec2 canvas) { return ui().mapping().canvasToWindow(canvas); }
  void pointer(sf::PointerEvent::Kind kind, glm::vec2 canvas) { engine.input().queuePointer({kind, window(canvas)}); }
  void press(glm::vec2 canvas) { pointer(sf::PointerEvent::Kind::Press, canvas); }
  void move(glm::vec2 canvas) { pointer(sf::PointerEvent::Kind::Move, canvas); }
  void release(glm::vec2 canvas) { pointer(sf::PointerEvent::Kind::Release, canvas); }
  /// A tap at a canvas point, delivered in the next frame.
  void tap(glm::vec2 canvas) {
    engine.input().tap(window(canvas));
    frame();
  }
  /// A tap at a window pixel, delivered in the next frame.
  void tapWindow(glm::vec2 pixel) {
    engine.input().tap(pixel);
    frame();
  }
};

}  // namespace sftest
