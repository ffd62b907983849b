#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneSystem.h"

namespace sftest {

/// Records every hook it gets as "<label>.<hook>" into a shared journal, so tests assert order.
class Recorder : public sf::Component {
 public:
  Recorder(std::vector<std::string>& journal, std::string label, int order = 0)
      : journal_(journal), label_(std::move(label)), order_(order) {}

  void created() override { note("created"); }
  void startUp() override { note("startUp"); }
  void frameStep() override { note("frameStep"); }
  void fixedStep() override { note("fixedStep"); }
  void enabled() override { note("enabled"); }
  void disabled() override { note("disabled"); }
  void removed() override { note("removed"); }
  void triggerContact(sf::SceneObject& other) override { note("contact:" + other.name()); }
  void pointerPressed() override { note("pressed"); }
  void pointerReleased() override { note("released"); }
  [[nodiscard]] int executionOrder() const override { return order_; }

  void note(const std::string& what) { journal_.push_back(label_ + "." + what); }

 private:
  std::vector<std::string>& journal_;
  std::string label_;
  int order_;
};

/// A pointer hit test that answers every press with one object.
struct FixedPicker : sf::SceneSystem {
  using sf::SceneSystem::SceneSystem;
  sf::ObjRef target;
  sf::SceneObject* pick(glm::vec2) override { return scene().resolve(target); }
};

/// The entries of `journal` that start with `label` + ".", in order.
inline std::vector<std::string> only(const std::vector<std::string>& journal, const std::string& label) {
  std::vector<std::string> out;
  for (const auto& e : journal) {
    if (e.rfind(label + ".", 0) == 0) out.push_back(e);
  }
  return out;
}

}  // namespace sftest
