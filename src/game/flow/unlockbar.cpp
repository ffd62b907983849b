/*
 * Keeps four fill values that carry progress towards the next fruit stage. The fillfruit methods
 * add one step to a value and, once it is full, set the shared difficulty to that fruit's stage;
 * frameStep() then redraws the bars and counters from the same values. Drawing never changes a
 * value, so the order of steps and frames does not matter.
 */
#include "game/flow/unlockbar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TextFormat.h"
#include "engine/ui/FillImage.h"
#include "engine/ui/Label.h"

namespace game {

namespace {

bool full(float fillValue) { return fillValue >= 1.0f; }

// NaN shows as empty and infinities as an empty or full bar; finite fills show as they are.
float shown(float fillValue) {
  if (std::isnan(fillValue)) return 0.0f;
  // Clamping is applied to infinities alone: minus infinity gives 0 and plus infinity 1.
  if (std::isinf(fillValue)) return std::clamp(fillValue, 0.0f, 1.0f);
  return fillValue;
}

// Ten float additions of 0.1 pass 0.80000007, which times 10 would read "8.000001": the
// counter shows the nearest whole step instead, out of the steps a full bar takes.
std::string stepCounter(float fillValue, float step) {
  const float steps = std::round(1.0f / step);
  // With a step of 0.1, three additions give about 0.3, times 10 rounds to 3, and the label reads
  // "(3/10)".
  const float done = std::round(shown(fillValue) * steps) + 0.0f;  // + 0 turns -0 into 0
  return "(" + sf::formatFloat(done) + "/" + sf::formatFloat(steps) + ")";
}

}  // namespace

void unlockbar::describe(sf::Fields& fields) {
  fields("fill", fill);
  fields("fillpine", fillpine);
  fields("fillguava", fillguava);
  fields("fillpapaya", fillpapaya);
  fields("counter", counter);
  fields("counterpine", counterpine);
  fields("counterguava", counterguava);
  fields("counterpapaya", counterpapaya);
  fields("pineapple", pineapple);
  fields("guava", guava);
  fields("papaya", papaya);
}

void unlockbar::fillfruitgrapes() {
  if (fillvalue < 1.0f) fillvalue += tuning.grapesStep;
  // Tested after the step, so the call that fills the bar also moves the stage. A bar that was
  // already full sets the stage again.
  if (full(fillvalue)) creater2Shared::difficulty = 4;
}

void unlockbar::fillfruitpine() { tenthStep(fillvaluepine, *pineapple, 5); }

void unlockbar::fillfruitguava() { tenthStep(fillvalueguava, *guava, 6); }

void unlockbar::fillfruitpapaya() { tenthStep(fillvaluepapaya, *papaya, 7); }

// Shared body of the three gated bars. With a step of 0.1 the tenth call takes the value just past
// 1, and from then on the first test stops further growth.
void unlockbar::tenthStep(float& fillValue, const sf::SceneObject& gate, int nextStage) {
  if (fillValue < 1.0f && gate.isActive()) {
    fillValue += tuning.fruitStep;
    log().write("add 1 to counter");
  }
  // Outside the gate test: a full bar sets the stage even while its gate object is inactive.
  if (full(fillValue)) creater2Shared::difficulty = nextStage;
}

void unlockbar::frameStep() { graphicUpdate(); }

void unlockbar::graphicUpdate() {
  fill->setFillAmount(shown(fillvalue));
  counter->text = stepCounter(fillvalue, tuning.grapesStep);
  fillpine->setFillAmount(shown(fillvaluepine));
  counterpine->text = stepCounter(fillvaluepine, tuning.fruitStep);
  fillguava->setFillAmount(shown(fillvalueguava));
  counterguava->text = stepCounter(fillvalueguava, tuning.fruitStep);
  fillpapaya->setFillAmount(shown(fillvaluepapaya));
  counterpapaya->text = stepCounter(fillvaluepapaya, tuning.fruitStep);
}

}  // namespace game
