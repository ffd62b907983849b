/*
 * Checks where UI elements end up and in which order they are drawn. The mapping tests run window
 * sizes through CanvasMapping, the fixed portrait canvas fitted into a window, in both directions.
 * The element tests resolve anchors, pivot, offset and size against a parent rectangle, first by
 * direct calls to rectIn and then through a small object tree. The last test reads the UI system's
 * draw list while objects are deactivated and destroyed, comparing names from the bottom of the
 * picture to the top.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/CanvasMapping.h"
#include "engine/ui/Label.h"

using sf::CanvasMapping;
using sf::UiElement;
using sf::UiRect;
using sftest::UiFixture;

namespace {

void expectNear(glm::vec2 actual, glm::vec2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST(CanvasMapping, FitsTheCanvasInsideTheWindowCentredWithBars) {
  struct Case {
    const char* name;
    glm::vec2 window;
    float scale;
    glm::vec2 origin;
  };
  // The scale is the smaller of the two window-to-canvas ratios, and what is left over is split
  // into two equal bars. For 1920x1080 that is min(1920/1080, 1080/1920) = 0.5625, so the canvas
  // is 607.5 wide and each bar (1920 - 607.5) / 2 = 656.25.
  const Case cases[] = {
      {"reference portrait", {1080, 1920}, 1.0f, {0, 0}},
      {"half-size portrait", {540, 960}, 0.5f, {0, 0}},
      {"landscape: bars left and right", {1920, 1080}, 0.5625f, {656.25f, 0}},
      {"taller phone: bars top and bottom", {1080, 2400}, 1.0f, {0, 240}},
      {"wider portrait: bars left and right", {1440, 1920}, 1.0f, {180, 0}},
  };
  for (const Case& c : cases) {
    const CanvasMapping m(c.window);
    EXPECT_FLOAT_EQ(m.scale(), c.scale) << c.name;
    expectNear(m.origin(), c.origin, c.name);
    expectNear(m.canvasToWindow(CanvasMapping::kCanvasSize * 0.5f), c.window * 0.5f, std::string(c.name) + ": centre");
    // Mapping back does not clamp to the canvas: a window corner beyond a bar gives a point past
    // the canvas size by the bar's width in canvas units. With bars of 240 at scale 1 the corner
    // maps to (1080, 2160).
    expectNear(m.windowToCanvas(c.window), CanvasMapping::kCanvasSize + c.origin / c.scale,
               std::string(c.name) + ": window corner");
    const glm::vec2 p{123.0f, 1700.0f};
    expectNear(m.windowToCanvas(m.canvasToWindow(p)), p, std::string(c.name) + ": round trip");
    const glm::vec4 v = m.viewport();
    EXPECT_NEAR(v.z, 1080.0f * c.scale, 1e-3f) << c.name;
    EXPECT_NEAR(v.w, 1920.0f * c.scale, 1e-3f) << c.name;
    EXPECT_TRUE(m.onCanvas(c.window * 0.5f)) << c.name;
    EXPECT_FALSE(m.onCanvas({c.origin.x - 1.0f, c.origin.y - 1.0f})) << c.name << ": before the canvas";
    // The bars are equal on both sides, so window minus origin is the canvas's far corner in
    // window pixels; half a pixel further is already outside.
    EXPECT_FALSE(m.onCanvas(c.window - c.origin + glm::vec2(0.5f))) << c.name << ": past the canvas";
  }
}

// A window of no size gives scale 0, which cannot be inverted, so even the window's own origin has
// to count as off the canvas.
TEST(CanvasMapping, AnEmptyWindowMapsNothing) {
  const CanvasMapping m({0, 0});
  EXPECT_EQ(m.scale(), 0.0f);
  EXPECT_FALSE(m.onCanvas({0, 0}));
}

TEST(UiElement, LaysOutItsRectangleInTheParentsRectangle) {
  struct Case {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, offset, size;
    UiRect expected;
  };
  const UiRect parent{{100, 200}, {400, 600}};
  // The anchors pick a part of the parent and size is added to that part's extent; the pivot is
  // the point of the element that lands on the anchor position plus offset. For the bottom right
  // case the anchor is (500, 800), the offset makes it (490, 790), and a pivot of (1, 1) takes off
  // the full size, giving (390, 740). In the last case 400 - 1000 is negative, so the size stops
  // at 0 around the parent's centre.
  const Case cases[] = {
      {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {{250, 475}, {100, 50}}},
      {"top left with offset", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {{110, 220}, {100, 50}}},
      {"bottom right, pivot at its own corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {{390, 740}, {100, 50}}},
      {"pivot off centre", {.5f, 0}, {.5f, 0}, {.25f, 0}, {0, 0}, {100, 50}, {{275, 200}, {100, 50}}},
      {"stretched over the parent", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, parent},
      {"stretched, inset", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -40}, {{120, 220}, {360, 560}}},
      {"bar along the bottom", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 80}, {{100, 720}, {400, 80}}},
      {"left half", {0, 0}, {.5f, 1}, {0, 0}, {0, 0}, {0, 0}, {{100, 200}, {200, 600}}},
      {"inset beyond its size is empty", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-1000, -1000}, {{300, 500}, {0, 0}}},
  };
  UiFixture f;
  auto& e = f.add("e").add<UiElement>();
  // One element serves the whole table, so each case assigns all five fields; one left out would
  // carry over from the case before.
  for (const Case& c : cases) {
    e.anchorMin = c.anchorMin;
    e.anchorMax = c.anchorMax;
    e.pivot = c.pivot;
    e.offset = c.offset;
    e.size = c.size;
    const UiRect r = e.rectIn(parent);
    expectNear(r.min, c.expected.min, std::string(c.name) + ": corner");
    expectNear(r.size, c.expected.size, std::string(c.name) + ": size");
  }
}

TEST(UiElement, RootsLieInTheCanvasAndChildrenInTheNearestElementAbove) {
  UiFixture f;
  auto& panel = f.add("panel");
  panel.add<UiElement>(glm::vec2(0.5f), glm::vec2(800, 1000));  // centred: corner (140, 460)
  auto& group = f.add("group", &panel);                         // no element of its own
  auto& item = f.add("item", &group);
  item.add<UiElement>(glm::vec2(0.0f), glm::vec2(100, 100), glm::vec2(0.0f), glm::vec2(10, 20));

  expectNear(UiFixture::part<UiElement>(panel).rect().min, {140, 460}, "panel");
  expectNear(UiFixture::part<UiElement>(item).rect().min, {150, 480}, "item");
  // The group in between is passed over: the item is placed from the panel's corner, 140 + 10 and
  // 460 + 20.
  EXPECT_EQ(UiFixture::part<UiElement>(item).parentElement(), &UiFixture::part<UiElement>(panel));

  const auto& list = f.ui().drawList();
  // The group has no element and so no entry, which leaves the panel first and the item second,
  // parent before child.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].object, &item);
  EXPECT_EQ(list[1].rect, UiFixture::part<UiElement>(item).rect()) << "the draw list lays out as rect() does";
}

TEST(UiSystem, DrawsInHierarchyOrderAndSkipsInactiveSubtrees) {
  UiFixture f;
  auto& a = f.element("a", {540, 960}, {600, 600});
  auto& a1 = f.element("a1", {100, 100}, {50, 50}, &a);
  f.element("a1a", {10, 10}, {10, 10}, &a1);
  auto& b = f.element("b", {540, 960}, {300, 300});
  f.element("a2", {200, 200}, {50, 50}, &a);  // created after b, still drawn under it
  b.add<sf::Label>("b");

  // Fetches the draw list anew on each call, so the checks below see a change at once, without a
  // frame in between.
  auto names = [&] {
    std::vector<std::string> out;
    for (const auto& item : f.ui().drawList()) out.push_back(item.object->name());
    return out;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"a", "a1", "a1a", "a2", "b"}));
  EXPECT_NE(f.ui().drawList().back().label, nullptr);

  // Only a1 is switched off, but a1a below it disappears from the list too.
  a1.deactivate();
  EXPECT_EQ(names(), (std::vector<std::string>{"a", "a2", "b"}));
  f.scene().destroy(a);
  EXPECT_EQ(names(), (std::vector<std::string>{"b"})) << "an object on its way out is not drawn";
  // The frame lets the pending destruction go through; the list has to read the same before and
  // after it.
  f.frame();
  EXPECT_EQ(names(), (std::vector<std::string>{"b"}));
}

}  // namespace
