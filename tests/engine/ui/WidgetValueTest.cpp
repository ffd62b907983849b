/*
 * Checks the values that sliders, fill images and toggles hold and how linked objects show them.
 * Slider cases set a range and a value, change the range and then compare the value, its
 * normalized form and the linked fill. Fill cases need no scene, as the filled part is computed
 * from a rectangle passed in. The toggle test follows the checkmark object as it is switched on
 * and off.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/FillImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using sf::FillImage;
using sf::Slider;
using sf::UiRect;
using sftest::UiFixture;

namespace {

TEST(Slider, KeepsItsValueInTheRangeAlsoWhenTheRangeChanges) {
  struct Case {
    const char* name;
    float min, max, value;  // set in this order
    float newMin, newMax;   // then the range changes
    float expected, expectedFill;
  };
  // The normalized value is (value - min) / (max - min); for the widened range that is (0.5 + 1) /
  // 4 = 0.375. When max is not above min, the value settles on min and the fill is 0, so an empty
  // range causes no division by zero.
  const Case cases[] = {
      {"inside stays", 0, 10, 5, 0, 10, 5, 0.5f},
      {"above max", 0, 10, 15, 0, 10, 10, 1},
      {"below min", 0, 10, -3, 0, 10, 0, 0},
      {"min raised past the value", 0, 10, 2, 4, 10, 4, 0},
      {"max lowered past the value", 0, 10, 8, 0, 6, 6, 1},
      {"range moved wholly above", 0, 1, 0.5f, 5, 9, 5, 0},
      {"range widened keeps the value", 0, 1, 0.5f, -1, 3, 0.5f, 0.375f},
      {"reversed range", 10, 0, 12, 10, 0, 10, 0},
      {"empty range", 3, 3, 7, 3, 3, 3, 0},
  };
  for (const Case& c : cases) {
    UiFixture f;
    auto& obj = f.element("slider", {540, 960}, {800, 60});
    auto& fill = f.element("fill", {400, 30}, {800, 60}, &obj);
    fill.add<FillImage>();
    auto& s = obj.add<Slider>();
    s.setFill(fill);
    s.setRange(c.min, c.max);
    s.setValue(c.value);
    // The ends change one at a time, so the range can be reversed in between: moving 0..1 to 5..9
    // passes through 5..1. The value must still end up at 5.
    s.setMinValue(c.newMin);
    s.setMaxValue(c.newMax);
    EXPECT_FLOAT_EQ(s.value(), c.expected) << c.name;
    EXPECT_FLOAT_EQ(s.normalizedValue(), c.expectedFill) << c.name;
    EXPECT_FLOAT_EQ(UiFixture::part<FillImage>(fill).fillAmount(), c.expectedFill) << c.name << ": linked fill";
  }
}

TEST(FillImage, ClampsTheFillAmountAndFillsFromItsOrigin) {
  struct Case {
    const char* name;
    FillImage::Mode mode;
    FillImage::Origin origin;
    float amount;
    float expectedAmount;
    UiRect expectedRect;  // of the rectangle {(100, 200), (400, 80)}
  };
  using M = FillImage::Mode;
  using O = FillImage::Origin;
  // A right or bottom origin moves the corner as well as the size: a quarter of 400 is 100, so the
  // part starts at 100 + 400 - 100 = 400. A radial fill keeps its amount but does not cut the
  // rectangle.
  const Case cases[] = {
      {"below zero", M::Horizontal, O::Left, -0.5f, 0, {{100, 200}, {0, 80}}},
      {"a quarter from the left", M::Horizontal, O::Left, 0.25f, 0.25f, {{100, 200}, {100, 80}}},
      {"a quarter from the right", M::Horizontal, O::Right, 0.25f, 0.25f, {{400, 200}, {100, 80}}},
      {"above one", M::Horizontal, O::Right, 3, 1, {{100, 200}, {400, 80}}},
      {"half from the top", M::Vertical, O::Top, 0.5f, 0.5f, {{100, 200}, {400, 40}}},
      {"half from the bottom", M::Vertical, O::Bottom, 0.5f, 0.5f, {{100, 240}, {400, 40}}},
      {"radial keeps the whole rectangle", M::Radial, O::Top, 0.5f, 0.5f, {{100, 200}, {400, 80}}},
  };
  for (const Case& c : cases) {
    FillImage fill({1, 1, 1, 1}, c.mode, c.origin);
    fill.setFillAmount(c.amount);
    EXPECT_FLOAT_EQ(fill.fillAmount(), c.expectedAmount) << c.name;
    EXPECT_EQ(fill.filledRect({{100, 200}, {400, 80}}), c.expectedRect) << c.name;
  }
}

TEST(Toggle, ShowsItsStateOnTheCheckmark) {
  UiFixture f;
  auto& obj = f.element("toggle", {540, 960}, {100, 100});
  auto& mark = f.element("mark", {50, 50}, {60, 60}, &obj);
  auto& t = obj.add<sf::Toggle>();
  t.setCheckmark(mark);
  // Linking alone is enough to hide the mark, since the toggle is off at that moment.
  EXPECT_FALSE(mark.isActive());
  t.setOn(true);
  EXPECT_TRUE(mark.isActive());
  // The mark lies over the centre of the toggle, exactly at the tapped point. Being a plain
  // element it does not take the tap, which goes on to the toggle.
  f.tap({540, 960});
  EXPECT_FALSE(t.isOn());
  EXPECT_FALSE(mark.isActive());
}

}  // namespace
