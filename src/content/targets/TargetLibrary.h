#pragma once
#include <cstddef>
#include <deque>
#include <string_view>
#include <vector>

#include "engine/core/Template.h"

namespace content {

/// Every target and effect template of the field, built once per process; the templates
/// keep their addresses for the life of the app, so spawner arrays and effect fields may
/// point at them across scene loads.
class TargetLibrary {
 public:
  static constexpr std::size_t kFruitKinds = 7;

  TargetLibrary();
  TargetLibrary(const TargetLibrary&) = delete;
  TargetLibrary& operator=(const TargetLibrary&) = delete;

  /// The library of the app, built on first use (registers the game's meshes first).
  [[nodiscard]] static const TargetLibrary& shared();

  /// Fruit in unlock order: apple, lemon, orange, grapes, pineapple, guava, papaya.
  [[nodiscard]] const std::vector<const sf::Template*>& fruit() const { return fruit_; }
  /// Enemies: the bomb, the ice block ("snowsplator"), then glass.
  [[nodiscard]] const std::vector<const sf::Template*>& enemies() const { return enemies_; }
  /// The bonus targets of an ordinary level ("extras" that burst like fruit).
  [[nodiscard]] const std::vector<const sf::Template*>& extras() const { return extras_; }
  /// The special level's targets: "pig", "diamond1", "diamond2", "gullak".
  [[nodiscard]] const std::vector<const sf::Template*>& rainingMoney() const { return money_; }
  /// The special level's enemies: the bomb and glass.
  [[nodiscard]] const std::vector<const sf::Template*>& rainingEnemies() const { return moneyEnemies_; }
  /// Every target above once, in that order.
  [[nodiscard]] const std::vector<const sf::Template*>& targets() const { return targets_; }

  /// The celebration confetti (`confettidestroy`).
  [[nodiscard]] const sf::Template& confetti() const { return *confetti_; }

  /// The template of that name (targets and effects), or nullptr.
  [[nodiscard]] const sf::Template* find(std::string_view name) const;

 private:
  const sf::Template* keep(sf::Template t);
  void buildFruit();
  void buildExtras();
  void buildEnemies();
  void buildMoney();

  std::deque<sf::Template> store_;
  std::vector<const sf::Template*> fruit_, enemies_, extras_, money_, moneyEnemies_, targets_;
  const sf::Template* confetti_ = nullptr;
};

}  // namespace content
