/*
 * Lays out text with the built-in interface font and checks the positions of the resulting glyph
 * quads, then the UTF-8 decoder and the rejection of bad font data. Layout results are judged by
 * the extent of all quads together and by comparison with measured widths, so the tests hold no
 * glyph sizes of their own.
 */
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <gtest/gtest.h>

#include "engine/render/Font.h"

namespace {

// Starts inside out, so the first quad replaces both corners. With no quads it stays that way.
struct Extent {
  glm::vec2 min{1e9f};
  glm::vec2 max{-1e9f};
};

Extent extent(const std::vector<sf::GlyphQuad>& quads) {
  Extent e;
  for (const auto& q : quads) {
    e.min = glm::min(e.min, q.min);
    e.max = glm::max(e.max, q.max);
  }
  return e;
}

TEST(Font, AlignsInsideTheBox) {
  const sf::Font& font = sf::Font::ui();
  const glm::vec2 boxMin(100.0f, 50.0f);
  const glm::vec2 boxSize(600.0f, 120.0f);
  struct Case {
    const char* name;
    sf::TextAlign align;
    float expectedLeft;  // where the ink starts, within a few units (side bearing)
  };
  // The expected left edges derive from this width: the box spans 100 to 700, so right-aligned
  // text starts at 700 - width.
  const float width = font.measure("HELLO 42", 60.0f);
  const Case cases[] = {{"left", sf::TextAlign::Left, boxMin.x},
                        {"center", sf::TextAlign::Center, boxMin.x + (boxSize.x - width) * 0.5f},
                        {"right", sf::TextAlign::Right, boxMin.x + boxSize.x - width}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<sf::GlyphQuad> quads;
    font.layout("HELLO 42", 60.0f, boxMin, boxSize, c.align, sf::TextVAlign::Middle, false, quads);
    ASSERT_EQ(quads.size(), 7u);  // the space has no quad
    const Extent e = extent(quads);
    // Quads carry the distance-field padding around the ink.
    const float pad = static_cast<float>(sf::Font::kPadding) * 60.0f / sf::Font::kBakeHeight;
    // The padding is set at bake height and scales with the text, so it is converted to size 60
    // before being taken off the quad's edge.
    EXPECT_NEAR(e.min.x + pad, c.expectedLeft, 6.0f);
    // Capitals and digits are centred vertically.
    EXPECT_NEAR((e.min.y + e.max.y) * 0.5f, boxMin.y + boxSize.y * 0.5f, 4.0f);
  }
}

TEST(Font, MeasureScalesWithSizeAndWrapBreaksAtSpaces) {
  const sf::Font& font = sf::Font::ui();
  const float small = font.measure("Splat the fruit", 30.0f);
  EXPECT_GT(small, 100.0f);
  EXPECT_NEAR(font.measure("Splat the fruit", 60.0f), small * 2.0f, 0.01f);

  std::vector<sf::GlyphQuad> one;
  // The box is 60% of the text's width, so the line can't fit. With wrapping off it must run past
  // the edge instead of being broken.
  font.layout("Splat the fruit", 30.0f, {0, 0}, {small * 0.6f, 200.0f}, sf::TextAlign::Left, sf::TextVAlign::Top, false,
              one);
  std::vector<sf::GlyphQuad> wrapped;
  font.layout("Splat the fruit", 30.0f, {0, 0}, {small * 0.6f, 200.0f}, sf::TextAlign::Left, sf::TextVAlign::Top, true,
              wrapped);
  // Spaces have no quads, so breaking at them leaves the count unchanged.
  ASSERT_EQ(one.size(), wrapped.size());
  EXPECT_GT(extent(one).max.x, small * 0.6f);
  // The 4 units of slack leave room for the padding around the last glyph.
  EXPECT_LE(extent(wrapped).max.x, small * 0.6f + 4.0f);
  // Y grows downward, so a second line shows as a larger maximum.
  EXPECT_GT(extent(wrapped).max.y, extent(one).max.y + 20.0f);

  std::vector<sf::GlyphQuad> lines;
  // A newline breaks the line even with wrapping off.
  font.layout("a\nb", 30.0f, {0, 0}, {500, 200}, sf::TextAlign::Left, sf::TextVAlign::Top, false, lines);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_GT(lines[1].min.y, lines[0].min.y + 20.0f);
}

TEST(Font, DecodesUtf8AndReplacesBrokenBytes) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<char32_t> expected;
  };
  // A stray continuation byte becomes one U+FFFD and decoding resumes at the next byte. A sequence
  // cut off by the end of the text gives a single U+FFFD, not one for each byte.
  const Case cases[] = {
      {"ascii", "x5", {U'x', U'5'}},
      {"two bytes", "\xC3\x97", {U'\u00D7'}},
      {"three bytes", "\xE2\x98\x85!", {U'\u2605', U'!'}},
      {"stray continuation", "a\x80z", {U'a', U'\uFFFD', U'z'}},
      {"cut short", "a\xE2\x98", {U'a', U'\uFFFD'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(sf::decodeUtf8(c.text), c.expected);
  }
  EXPECT_TRUE(sf::Font::ui().hasGlyph(U'\u00D7'));
  EXPECT_TRUE(sf::Font::ui().hasGlyph(U'W'));
}

TEST(Font, RejectsDataThatIsNoFont) {
  const unsigned char junk[64] = {1, 2, 3};
  // Bad data is reported by a null result, which callers have to check.
  EXPECT_EQ(sf::Font::bake(junk), nullptr);
}

}  // namespace
