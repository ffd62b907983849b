/*
 * Turns UTF-8 text into textured quads, using a signed distance field atlas baked from a TrueType
 * font. Baking rasterises a fixed set of characters at one height, packs them and records their
 * metrics and kerning in baked pixels. Measuring and layout multiply those by size / kBakeHeight,
 * so one atlas serves all text sizes. Text is decoded first, then split into lines, then placed
 * glyph by glyph, with y running down.
 */
#include "engine/gfx/Font.h"

#include <algorithm>
#include <cmath>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include "engine/gfx/EmbeddedFont.h"

namespace sf {

// The lead byte gives the sequence length and the top bits; each continuation byte adds six more.
// E2 82 AC starts as 0x02, becomes 0x82, then 0x20AC. A bad lead or continuation byte yields
// U+FFFD and skips one byte, so decoding picks up again at the next one.
std::vector<char32_t> decodeUtf8(std::string_view text) {
  std::vector<char32_t> out;
  out.reserve(text.size());
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const unsigned char* end = p + text.size();
  while (p < end) {
    const unsigned char c = *p;
    int extra = 0;
    char32_t cp = 0;
    if (c < 0x80) {
      cp = c;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1Fu;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0Fu;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07u;
    } else {
      out.push_back(0xFFFD);
      ++p;
      continue;
    }
    // Checked before the loop below reads ahead, so p[k] stays inside the text; a sequence cut off
    // by the end yields one U+FFFD and ends decoding.
    if (end - p < extra + 1) {
      out.push_back(0xFFFD);
      break;
    }
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      if ((p[k] & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (p[k] & 0x3Fu);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      ++p;
      continue;
    }
    out.push_back(cp);
    p += extra + 1;
  }
  return out;
}

// The font is baked on the first call and kept for the rest of the run; C++ makes the
// initialisation of a local static thread-safe.
const Font& Font::ui() {
  static const std::unique_ptr<Font> font =
      bake(std::span<const unsigned char>(embedded::kUiFont, embedded::kUiFontSize));
  return *font;
}

// Returns null when the data is too short or stb_truetype cannot open it. All stored metrics are
// in pixels at kBakeHeight.
std::unique_ptr<Font> Font::bake(std::span<const unsigned char> ttf) {
  stbtt_fontinfo info;
  if (ttf.size() < 12 || stbtt_GetFontOffsetForIndex(ttf.data(), 0) < 0 ||
      !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
    return nullptr;
  }
  auto font = std::make_unique<Font>();
  const float scale = stbtt_ScaleForPixelHeight(&info, kBakeHeight);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  font->ascent_ = static_cast<float>(ascent) * scale;
  // The font gives its descent as a negative number; negated, it adds up with the ascent and gap
  // to the line height.
  font->descent_ = static_cast<float>(-descent) * scale;
  font->lineGap_ = static_cast<float>(gap) * scale;

  std::vector<char32_t> codepoints;
  for (char32_t c = 32; c < 127; ++c) codepoints.push_back(c);
  for (char32_t c : {U'\u00D7', U'\u2022', U'\u2026', U'\u2605', U'\u00A9', U'\uFFFD'}) codepoints.push_back(c);

  // Shelf packing into a fixed-width atlas; the height grows to fit.
  constexpr int kWidth = 1024;
  struct Bitmap {
    char32_t cp;
    int w, h, xoff, yoff;
    unsigned char* data;
  };
  std::vector<Bitmap> bitmaps;
  for (char32_t cp : codepoints) {
    const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
    // Index 0 is the font's missing glyph. Characters it lacks get no entry, which makes glyph()
    // fall back to '?'.
    if (index == 0 && cp != U' ') continue;
    Bitmap b{cp, 0, 0, 0, 0, nullptr};
    // The value 128 marks the outline, and kPadding leaves room around it for the falloff. A glyph
    // without an outline, such as the space, returns null and keeps its zero size, but its advance
    // is still recorded.
    b.data = stbtt_GetGlyphSDF(&info, scale, index, kPadding, 128, kSdfScale, &b.w, &b.h, &b.xoff, &b.yoff);
    int advance = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&info, index, &advance, &lsb);
    Glyph g{};
    g.advance = static_cast<float>(advance) * scale;
    g.index = index;
    g.offset = {static_cast<float>(b.xoff), static_cast<float>(b.yoff)};
    g.size = {static_cast<float>(b.w), static_cast<float>(b.h)};
    font->glyphs_[cp] = g;
    bitmaps.push_back(b);
  }
  // Slots are chosen before the atlas exists, because its height depends on them. One free pixel
  // separates neighbours: a bitmap 40 wide at x = 1 puts the next at 42.
  int x = 1, y = 1, rowHeight = 0;
  std::vector<glm::ivec2> slots;
  for (const Bitmap& b : bitmaps) {
    if (x + b.w + 1 > kWidth) {
      x = 1;
      y += rowHeight + 1;
      rowHeight = 0;
    }
    slots.emplace_back(x, y);
    x += b.w + 1;
    rowHeight = std::max(rowHeight, b.h);
  }
  // Doubles up to a power of two: 300 used rows give a height of 512.
  int height = 1;
  while (height < y + rowHeight + 1) height *= 2;
  font->atlasWidth_ = kWidth;
  font->atlasHeight_ = height;
  font->atlas_.assign(static_cast<std::size_t>(kWidth * height), 0);
  for (std::size_t i = 0; i < bitmaps.size(); ++i) {
    const Bitmap& b = bitmaps[i];
    const glm::ivec2 s = slots[i];
    for (int row = 0; row < b.h; ++row) {
      std::copy_n(b.data + row * b.w, b.w, font->atlas_.begin() + (s.y + row) * kWidth + s.x);
    }
    Glyph& g = font->glyphs_[b.cp];
    g.uvMin = {static_cast<float>(s.x) / kWidth, static_cast<float>(s.y) / static_cast<float>(height)};
    g.uvMax = {static_cast<float>(s.x + b.w) / kWidth, static_cast<float>(s.y + b.h) / static_cast<float>(height)};
    // stb_truetype allocated the bitmap, so it is freed here once its pixels are in the atlas.
    if (b.data) stbtt_FreeSDF(b.data, nullptr);
  }
  // The bitmap's top is negative above the baseline and includes the padding: a top of -30 with a
  // padding of 4 gives a cap height of 26.
  if (auto h = font->glyphs_.find(U'H'); h != font->glyphs_.end()) font->capHeight_ = -h->second.offset.y - kPadding;
  // Tries each ordered pair of baked glyphs. The key holds the left index in the high 32 bits and
  // the right one in the low; zero kerning is left out, so a failed lookup means 0.
  for (const auto& [a, ga] : font->glyphs_) {
    for (const auto& [b, gb] : font->glyphs_) {
      const int k = stbtt_GetGlyphKernAdvance(&info, ga.index, gb.index);
      if (k != 0) font->kerning_[(static_cast<std::uint64_t>(ga.index) << 32) | static_cast<std::uint32_t>(gb.index)] = static_cast<float>(k) * scale;
    }
  }
  return font;
}

// Null only when the font has neither the character nor '?', so callers check the result.
const Font::Glyph* Font::glyph(char32_t c) const {
  auto it = glyphs_.find(c);
  if (it != glyphs_.end()) return &it->second;
  it = glyphs_.find(U'?');
  return it != glyphs_.end() ? &it->second : nullptr;
}

// A null glyph counts as no neighbour, which is how the first glyph of a line gets no kerning.
float Font::kern(const Glyph* a, const Glyph* b) const {
  if (!a || !b) return 0.0f;
  auto it = kerning_.find((static_cast<std::uint64_t>(a->index) << 32) | static_cast<std::uint32_t>(b->index));
  return it == kerning_.end() ? 0.0f : it->second;
}

float Font::lineWidth(const std::vector<char32_t>& line, float size) const {
  float pen = 0.0f;
  const Glyph* prev = nullptr;
  for (char32_t c : line) {
    const Glyph* g = glyph(c);
    if (!g) continue;
    pen += kern(prev, g) + g->advance;
    prev = g;
  }
  return pen * size / kBakeHeight;
}

float Font::measure(std::string_view text, float size) const { return lineWidth(decodeUtf8(text), size); }

// Wraps greedily: when a character makes the line too wide, everything after its last space moves
// to a new line. If "the quick" overflows at the k, it becomes "the" and "quick". A word with no
// space before it stays whole, even when wider than maxWidth. There is at least one line, even for
// empty text, and layout relies on that when it subtracts one from the count.
std::vector<std::vector<char32_t>> Font::lines(std::string_view text, float size, float maxWidth, bool wrap) const {
  std::vector<std::vector<char32_t>> out(1);
  for (char32_t c : decodeUtf8(text)) {
    if (c == U'\n') {
      out.emplace_back();
      continue;
    }
    out.back().push_back(c);
    if (!wrap || c == U' ' || lineWidth(out.back(), size) <= maxWidth) continue;
    // Break at the last space of the line, if there is one.
    auto& line = out.back();
    auto space = std::find(line.rbegin(), line.rend(), U' ');
    if (space == line.rend()) continue;
    const auto cut = space.base();  // first character after the space
    // The tail is copied before the erase invalidates its iterators; cut - 1 is the space itself,
    // which belongs to neither line.
    std::vector<char32_t> rest(cut, line.end());
    line.erase(cut - 1, line.end());
    out.push_back(std::move(rest));
  }
  return out;
}

// Appends to `out` without clearing it. In a box 100 high with a cap height of 20, Middle puts a
// single line's baseline at (100 - 20) / 2 + 20 = 60, so capitals span 40 to 60.
void Font::layout(std::string_view text, float size, glm::vec2 boxMin, glm::vec2 boxSize, TextAlign align,
                  TextVAlign valign, bool wrap, std::vector<GlyphQuad>& out) const {
  const float k = size / kBakeHeight;
  const auto split = lines(text, size, boxSize.x, wrap);
  const float lineHeight = (ascent_ + descent_ + lineGap_) * k;
  const float lastLine = lineHeight * static_cast<float>(split.size() - 1);
  // Middle centres capitals and digits (cap height to baseline), which reads as centred.
  float baseline0 = boxMin.y + ascent_ * k;
  if (valign == TextVAlign::Middle) baseline0 = boxMin.y + (boxSize.y - capHeight_ * k - lastLine) * 0.5f + capHeight_ * k;
  if (valign == TextVAlign::Bottom) baseline0 = boxMin.y + boxSize.y - descent_ * k - lastLine;
  for (std::size_t li = 0; li < split.size(); ++li) {
    const auto& line = split[li];
    const float width = lineWidth(line, size);
    float pen = boxMin.x;
    if (align == TextAlign::Center) pen = boxMin.x + (boxSize.x - width) * 0.5f;
    if (align == TextAlign::Right) pen = boxMin.x + boxSize.x - width;
    const float baseline = baseline0 + lineHeight * static_cast<float>(li);
    const Glyph* prev = nullptr;
    for (char32_t c : line) {
      const Glyph* g = glyph(c);
      if (!g) continue;
      pen += kern(prev, g) * k;
      // Spaces and empty glyphs emit no quad but still move the pen.
      if (g->size.x > 0.0f && c != U' ') {
        GlyphQuad q;
        q.min = {pen + g->offset.x * k, baseline + g->offset.y * k};
        q.max = q.min + g->size * k;
        q.uvMin = g->uvMin;
        q.uvMax = g->uvMax;
        out.push_back(q);
      }
      pen += g->advance * k;
      prev = g;
    }
  }
}

}  // namespace sf
