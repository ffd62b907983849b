#pragma once
#include "engine/core/Component.h"

namespace game {

/// The loading scene's only behaviour: two seconds after start-up, load "main_scene".
class loadingscreen : public sf::Component {
 public:
  void startUp() override;

 private:
  void mainscene();
};

}  // namespace game
