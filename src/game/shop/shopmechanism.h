#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "game/save/SaveTransaction.h"
#include "game/state/SharedState.h"

namespace sf {
class AudioSource;
class SaveStore;
class SceneObject;
}  // namespace sf

namespace game {

class buygun;

/// The gun shop: the saved prices of the five guns, which gun model is shown, and the record
/// of the gun in use. Lives on the object named "shopmech".
class shopmechanism : public sf::Component, public shopmechanismShared {
 public:
  sf::SceneObject* scifigun = nullptr;
  sf::SceneObject* goldgun = nullptr;
  sf::SceneObject* pistol = nullptr;
  sf::SceneObject* watergun = nullptr;
  sf::SceneObject* candygun = nullptr;
  /// The default gun's model.
  sf::SceneObject* nerf = nullptr;
  sf::AudioSource* gunchange = nullptr;
  /// The buy buttons, one `buygun` each: sci-fi, gold, pistol, water, candy.
  std::vector<sf::SceneObject*> buttons;

  void describe(sf::Fields& fields) override;
  void startUp() override;

  /// Puts each saved price (or its default) on its buy button.
  void loadgunprice();
  /// Shows the model of the gun in use, at scene start.
  void setgun();
  /// Takes the shown gun as the gun in use and writes its records on their own.
  void setgunvar();
  /// The same, adding the records to an enclosing operation's transaction.
  void setgunvar(SaveTransaction& t);
  /// Writes "gunNo" on its own.
  void saveVar();
  void saveVar(SaveTransaction& t);
  /// Back to the default gun.
  void defaultgun();

 private:
  /// The buy button in `slot`, or nullptr when the scene has no such button.
  [[nodiscard]] buygun* button(std::size_t slot) const;
  [[nodiscard]] sf::SaveStore* store() const;
};

}  // namespace game
