#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

namespace sf {

/// Horizontal placement of text in its box.
enum class TextAlign : std::uint8_t { Left, Center, Right };
/// Vertical placement of text in its box.
enum class TextVAlign : std::uint8_t { Top, Middle, Bottom };

/// One glyph placed on screen: a rectangle (y down) and its rectangle in the atlas (0..1).
struct GlyphQuad {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  glm::vec2 uvMin{0.0f};
  glm::vec2 uvMax{0.0f};
};

/// A font baked into a signed-distance atlas (one channel, 128 on the outline, growing
/// inwards by `kSdfScale` per atlas pixel), so one atlas serves every size, outline and shadow.
namespace embedded {
struct BakedFont;
}

class Font {
 public:
  static constexpr float kBakeHeight = 64.0f;
  static constexpr int kPadding = 8;
  static constexpr float kSdfScale = 16.0f;

  /// The UI font (bold, embedded in the binary), baked once on first use.
  [[nodiscard]] static const Font& ui();
  /// Bakes ASCII and a few symbols of a TrueType font; nullptr when the data is not a font.
  [[nodiscard]] static std::unique_ptr<Font> bake(std::span<const unsigned char> ttf);
  /// C++ source defining `sf::embedded::kUiFontBaked` with this font's atlas, glyphs and
  /// kerning, bit for bit (written at build time so no start-up bakes).
  [[nodiscard]] std::string toSource() const;

  [[nodiscard]] int atlasWidth() const { return atlasWidth_; }
  [[nodiscard]] int atlasHeight() const { return atlasHeight_; }
  [[nodiscard]] const std::vector<std::uint8_t>& atlas() const { return atlas_; }

  /// Width of one line of UTF-8 `text` at a font size (the line height in the same units).
  [[nodiscard]] float measure(std::string_view text, float size) const;
  /// Lays out UTF-8 text (lines split at '\n', and wrapped at word gaps to the box width when
  /// `wrap`) inside the box at `boxMin` of `boxSize`, aligned as asked; appends the quads.
  void layout(std::string_view text, float size, glm::vec2 boxMin, glm::vec2 boxSize, TextAlign align,
              TextVAlign valign, bool wrap, std::vector<GlyphQuad>& out) const;
  /// True when the font has a glyph for the code point (others draw as '?').
  [[nodiscard]] bool hasGlyph(char32_t codepoint) const { return glyphs_.contains(codepoint); }

 private:
  struct Glyph {
    glm::vec2 offset;  // from the pen on the baseline to the quad's top left, bake pixels
    glm::vec2 size;    // bake pixels
    glm::vec2 uvMin, uvMax;
    float advance;  // bake pixels
    int index;      // glyph index for kerning
  };
  static std::unique_ptr<Font> fromBaked(const embedded::BakedFont& baked);
  const Glyph* glyph(char32_t c) const;
  float kern(const Glyph* a, const Glyph* b) const;
  std::vector<std::vector<char32_t>> lines(std::string_view text, float size, float maxWidth, bool wrap) const;
  float lineWidth(const std::vector<char32_t>& line, float size) const;

  std::unordered_map<char32_t, Glyph> glyphs_;
  std::unordered_map<std::uint64_t, float> kerning_;
  std::vector<std::uint8_t> atlas_;
  int atlasWidth_ = 0;
  int atlasHeight_ = 0;
  float ascent_ = 0.0f;   // bake pixels above the baseline
  float descent_ = 0.0f;  // bake pixels below (positive)
  float lineGap_ = 0.0f;
  float capHeight_ = 0.0f;
};

/// Decodes UTF-8; malformed bytes become U+FFFD.
[[nodiscard]] std::vector<char32_t> decodeUtf8(std::string_view text);

}  // namespace sf
