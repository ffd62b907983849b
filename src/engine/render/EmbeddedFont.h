#pragma once
#include <cstddef>
#include <cstdint>

namespace sf::embedded {

struct BakedGlyph {
  char32_t codepoint;
  float offsetX, offsetY, sizeX, sizeY, uMin, vMin, uMax, vMax, advance;
  int index;
};

struct BakedKerning {
  std::uint64_t pair;  // glyph indices, first << 32 | second
  float advance;
};

/// The UI font (DejaVu Sans Bold) as baked at build time: atlas, glyphs, kerning, metrics.
struct BakedFont {
  int atlasWidth, atlasHeight;
  const std::uint8_t* atlas;
  const BakedGlyph* glyphs;
  std::size_t glyphCount;
  const BakedKerning* kerning;
  std::size_t kerningCount;
  float ascent, descent, lineGap, capHeight;
};

extern const BakedFont kUiFontBaked;

}  // namespace sf::embedded
