/*
 * Keeps the real balance apart from the displayed one: the award lands at once, and the display
 * catches up in fixed steps.
 */
#include "game/shop/coincollection.h"

#include "engine/core/Fields.h"
#include "engine/core/TextFormat.h"
#include "engine/ui/Label.h"
#include "game/state/Saturating.h"

namespace game {

void coincollection::describe(sf::Fields& fields) {
  fields("coincountertext", coincountertext);
  fields("coinIncrtext", coinIncrtext);
}

void coincollection::coinadd() {
  if (claim) return;
  coinspr = saturatingAdd(coinspr, coinIncr);
  claim = true;
}

// Starting at the balance leaves only later additions to count: 120 plus an award of 50 takes 50
// steps.
void coincollection::startUp() { coins = coinspr; }

void coincollection::fixedStep() {
  if (coins < coinspr) coins += 1;
  if (coincountertext) coincountertext->text = sf::formatInt(coins);
  if (coinIncrtext) coinIncrtext->text = "+" + sf::formatInt(coinIncr);
}

}  // namespace game
