/*
 * Collects 2D shapes as triangles in one CPU-side vertex list and draws them with a single
 * program, where a mode number in each vertex selects the kind of shape. A frame calls begin, then
 * the shape methods, then flush. The shape methods append six vertices through quad, so queue
 * order is paint order. Pictures also record runs, which tell flush where to change the bound
 * texture.
 */
#include "engine/gl/UiPainter.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/gl/Shaders.h"

namespace sf {

UiPainter::UiPainter(Log& log) {
  // Mode 0: rounded rectangle (uv: pixels from the centre; params: half size, radius, softness).
  // Mode 1: text (uv: atlas; params: dilation and softness in atlas pixels).
  // Mode 2: pie (uv: pixels from the centre; params: half size, start, sweep).
  // Mode 3: picture (uv: texture).
  program_ = GlProgram::build("ui", shaders::ui(), log);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vao_);
  // The buffer must be bound before the attribute pointers are set, because each
  // glVertexAttribPointer call stores the current GL_ARRAY_BUFFER in the vertex array.
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // With a buffer bound, GL reads the pointer argument as a byte offset into it, hence the cast.
  auto offset = [](std::size_t bytes) { return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes)); };
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), offset(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), offset(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), offset(offsetof(Vertex, params)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), offset(offsetof(Vertex, color)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex), offset(offsetof(Vertex, mode)));
  glBindVertexArray(0);

  const Font& font = Font::ui();
  glGenTextures(1, &atlas_);
  glBindTexture(GL_TEXTURE_2D, atlas_);
  // Atlas rows are packed one byte per pixel. Under GL's default alignment of 4, a 5-pixel row
  // would be read as 8 bytes and the following rows would shift.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.atlasWidth(), font.atlasHeight(), 0, GL_RED, GL_UNSIGNED_BYTE,
               font.atlas().data());
  // Only level 0 is uploaded and the default minifying filter needs mipmaps, so without this the
  // texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
}

UiPainter::~UiPainter() {
  glDeleteTextures(1, &atlas_);
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vao_);
}

void UiPainter::begin(glm::vec2 targetSize) {
  // Each side is raised to at least 1, so a 0 by 720 target becomes 1 by 720 and uTarget is never
  // zero.
  target_ = glm::max(targetSize, glm::vec2(1.0f));
  vertices_.clear();
  runs_.clear();
}

void UiPainter::quad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 params, glm::vec4 color,
                     float mode) {
  const Vertex a{min, uvMin, params, color, mode};
  const Vertex b{{max.x, min.y}, {uvMax.x, uvMin.y}, params, color, mode};
  const Vertex c{max, uvMax, params, color, mode};
  const Vertex d{{min.x, max.y}, {uvMin.x, uvMax.y}, params, color, mode};
  // Two triangles share the diagonal a-c. There is no index buffer, so both corners are repeated.
  vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

void UiPainter::roundedRect(const UiRect& rect, float radius, glm::vec4 color, float softness) {
  if (color.w <= 0.0f || rect.size.x <= 0.0f || rect.size.y <= 0.0f) return;
  const glm::vec2 half = rect.size * 0.5f;
  // A radius above half the shorter side is cut down: a 100 by 20 rectangle asked for 30 gets 10.
  radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
  // The quad reaches past the rectangle to leave room for the blurred edge. Position and uv grow
  // alike, so uv stays in pixels from the centre: 100 by 20 with softness 4 grows by 5 to 110 by
  // 30, uv x runs from -55 to 55, and params keep the true half size 50 by 10.
  const float grow = softness + 1.0f;
  const glm::vec2 min = rect.min - glm::vec2(grow);
  const glm::vec2 max = rect.max() + glm::vec2(grow);
  quad(min, max, -half - glm::vec2(grow), half + glm::vec2(grow), {half.x, half.y, radius, softness}, color, 0.0f);
}

void UiPainter::pie(const UiRect& rect, float start, float sweep, glm::vec4 color) {
  if (color.w <= 0.0f || sweep == 0.0f || rect.size.x <= 0.0f || rect.size.y <= 0.0f) return;
  const glm::vec2 half = rect.size * 0.5f;
  quad(rect.min - glm::vec2(1.0f), rect.max() + glm::vec2(1.0f), -half - glm::vec2(1.0f), half + glm::vec2(1.0f),
       {half.x, half.y, start, sweep}, color, 2.0f);
}

void UiPainter::glyphs(const std::vector<GlyphQuad>& quads, glm::vec2 offset, float dilation, float softness,
                       glm::vec4 color) {
  for (const GlyphQuad& q : quads) {
    quad(q.min + offset, q.max + offset, q.uvMin, q.uvMax, {dilation, softness, 0.0f, 0.0f}, color, 1.0f);
  }
}

void UiPainter::text(std::string_view text, float size, const UiRect& box, TextAlign align, TextVAlign valign,
                     glm::vec4 color, const TextEffect& effect, bool wrap) {
  if (text.empty() || size <= 0.0f || color.w <= 0.0f) return;
  layout_.clear();
  Font::ui().layout(text, size, box.min, box.size, align, valign, wrap, layout_);
  // Pixels on screen per atlas pixel.
  const float scale = size / Font::kBakeHeight;
  if (effect.kind == TextEffect::Kind::Outline && effect.size > 0.0f) {
    // Converts the outline from screen to atlas pixels: at half the bake height the scale is 0.5,
    // so 2 pixels become 4. The cap stays one pixel below the font's padding.
    const float dilation = std::min(effect.size / scale, static_cast<float>(Font::kPadding) - 1.0f);
    glyphs(layout_, glm::vec2(0.0f), dilation, 0.0f, glm::vec4(glm::vec3(effect.color), effect.color.w * color.w));
  } else if (effect.kind == TextEffect::Kind::Shadow && effect.size > 0.0f) {
    // The offset is in screen pixels, but dilation and softness are in atlas pixels, so the blur
    // scales with the text size. Multiplying the alphas fades the effect together with its text.
    glyphs(layout_, glm::vec2(effect.size), 0.5f, 1.5f, glm::vec4(glm::vec3(effect.color), effect.color.w * color.w));
  }
  // Queued last so that the glyphs cover their own outline or shadow.
  glyphs(layout_, glm::vec2(0.0f), 0.0f, 0.0f, color);
}

void UiPainter::picture(const UiRect& rect, GLuint texture, glm::vec4 tint) {
  if (!texture || tint.w <= 0.0f || rect.size.x <= 0.0f || rect.size.y <= 0.0f) return;
  // Two runs bracket the picture's quad. With 12 vertices already queued they are {12, texture}
  // and {18, 0}, so later shapes leave the picture's texture.
  runs_.push_back({vertices_.size(), texture});
  // The v range is flipped because the texture's rows run bottom up: the top edge of the rectangle
  // samples v = 1.
  quad(rect.min, rect.max(), {0.0f, 1.0f}, {1.0f, 0.0f}, glm::vec4(0.0f), tint, 3.0f);
  runs_.push_back({vertices_.size(), 0});
}

void UiPainter::flush(DrawStats& stats) {
  if (vertices_.empty() || !ready()) {
    runs_.clear();
    return;
  }
  // Paint order alone decides what covers what. Depth testing and culling are still off on return,
  // so a later pass that needs them must enable them.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage adds up in the target: 0.5 over an empty pixel
  // leaves 0.5, where the colour factors would leave 0.25.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_.id());
  glUniform2f(program_.uniform("uTarget"), target_.x, target_.y);
  glUniform1f(program_.uniform("uSdfScale"), Font::kSdfScale);
  glUniform1i(program_.uniform("uAtlas"), 0);
  glUniform1i(program_.uniform("uPicture"), 1);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlas_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  std::size_t first = 0;
  GLuint texture = 0;
  // Draws the pending vertices from first up to end with the current texture. Empty ranges are
  // skipped, as when a picture comes first or two pictures are adjacent.
  auto drawTo = [&](std::size_t end) {
    if (end <= first) return;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, texture);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(end - first));
    ++stats.drawCalls;
    stats.triangles += static_cast<int>((end - first) / 3);
  };
  // A run is drawn only when the next one begins, so first and texture change after the draw. For
  // 12 vertices, a picture and 6 more, the ranges are 0-12, 12-18 and 18-24: three calls, 8
  // triangles.
  for (const Run& run : runs_) {
    drawTo(run.first);
    first = run.first;
    texture = run.texture;
  }
  drawTo(vertices_.size());
  // Texture unit 1 is still active from the last draw, so this releases the picture and not the
  // atlas.
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  vertices_.clear();
  runs_.clear();
}

}  // namespace sf
