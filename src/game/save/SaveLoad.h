#pragma once
#include "engine/core/Component.h"
#include "game/save/SaveTransaction.h"

namespace sf {
class SaveStore;
class Slider;
}  // namespace sf

namespace game {

/// Moves the saved progress between the save store and the class-wide values (and the volume
/// slider). Lives on the object named "save and load".
class SaveLoad : public sf::Component {
 public:
  /// The settings' volume slider; its value is what "volume" stores.
  sf::Slider* slider = nullptr;

  void describe(sf::Fields& fields) override;
  /// Reads every record into its value, each brought to a sound value if the store held
  /// something the game cannot use.
  void Load();
  /// Writes the level-end records in one store transaction.
  void Save();

  /// Writes "coins" on its own.
  void savecoin();
  /// Adds "coins" to an enclosing operation's transaction.
  void savecoin(SaveTransaction& t);
  /// Adds "highscore" to an enclosing operation's transaction.
  void savehighscore(SaveTransaction& t);
  void LoadGun();
  void savespacial();
  void savespacial(SaveTransaction& t);
  void loadspacial();
  void loadvibration();
  void savevolume();
  void savevolume(SaveTransaction& t);
  void loadvolume();

 private:
  void loadtags();
  void saveforice(SaveTransaction& t);
  void loadforice();
  void saveforhealthbar(SaveTransaction& t);
  void loadforhealthbar();
  void loadcoin();
  void saveenemy(SaveTransaction& t);
  void loadenemy();
  void savefillamount(SaveTransaction& t);
  void loadfillamount();

  [[nodiscard]] sf::SaveStore* store() const;

  // Sound values written back in place of stored ones the game could not use.
  SaveTransaction repairs_;
};

}  // namespace game
