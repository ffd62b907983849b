/*
 * Polls the shared tally each frame and turns any growth into a short swell of the label's font.
 */
#include "game/shop/CoinTally.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/TextFormat.h"
#include "engine/ui/Label.h"
#include "game/state/SharedState.h"

namespace game {

namespace {

constexpr float kPopSeconds = 0.25f;
constexpr float kPopScale = 1.4f;

}  // namespace

void CoinTally::describe(sf::Fields& fields) { fields("amount", amount); }

void CoinTally::startUp() {
  // Taking over the current tally keeps coins already earned from popping. The rest size must be
  // read before `frameStep` overwrites the font size.
  shown_ = coincollectionShared::coinIncr;
  if (amount) restSize_ = amount->fontSize;
  frameStep();
}

void CoinTally::frameStep() {
  if (!amount) return;
  const int now = coincollectionShared::coinIncr;
  if (now > shown_) pop_ = kPopSeconds;
  shown_ = now;
  pop_ = std::max(0.0f, pop_ - deltaTime());
  amount->text = sf::formatInt(now);
  // The size falls linearly back to rest: with 0.125 s of pop left it is 1.2 times the rest size.
  amount->fontSize = restSize_ * (1.0f + (kPopScale - 1.0f) * pop_ / kPopSeconds);
}

}  // namespace game
