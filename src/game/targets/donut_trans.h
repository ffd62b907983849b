#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjRef.h"
#include "engine/core/SceneObject.h"

namespace game {

/// Once `torus003` has grown to an x scale of 150, reports every frame on the objects
/// tagged "donut".
class donut_trans : public sf::Component {
 public:
  sf::SceneObject* torus003 = nullptr;

  void describe(sf::Fields& fields) override;
  void frameStep() override;

 private:
  std::vector<sf::ObjRef> donut;
};

}  // namespace game
