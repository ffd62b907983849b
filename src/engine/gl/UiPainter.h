#pragma once
#include <string_view>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/gl/GlProgram.h"
#include "engine/gl/SceneDrawer.h"
#include "engine/render/Font.h"
#include "engine/ui/UiRect.h"

namespace sf {

class Log;

/// How a text reads on a busy background: nothing, an outline around the glyphs, or a soft
/// shadow offset down and right; `size` in the same pixels as the text.
struct TextEffect {
  enum class Kind : std::uint8_t { None, Outline, Shadow };
  Kind kind = Kind::None;
  glm::vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
  float size = 0.0f;
};

/// Batches flat 2D shapes in framebuffer pixels (origin top left, y down): anti-aliased
/// rounded rectangles with optional soft edges (shadows), pie slices and signed-distance text
/// in the UI font. Everything queued draws in one call at `flush`, in the order queued.
/// Needs a current context.
class UiPainter {
 public:
  explicit UiPainter(Log& log);
  ~UiPainter();
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;

  [[nodiscard]] bool ready() const { return program_.valid(); }
  /// Starts a batch for a framebuffer of `targetSize` pixels.
  void begin(glm::vec2 targetSize);
  /// A rounded rectangle; `softness` pixels of blur at its edge (0: crisp, anti-aliased).
  void roundedRect(const UiRect& rect, float radius, glm::vec4 color, float softness = 0.0f);
  /// A pie slice of the ellipse inscribed in `rect`: from `start` radians (clockwise on
  /// screen from up) over `sweep` radians (negative: counter-clockwise).
  void pie(const UiRect& rect, float start, float sweep, glm::vec4 color);
  /// Text of `size` pixels (the font's line height) laid out in `box`.
  void text(std::string_view text, float size, const UiRect& box, TextAlign align, TextVAlign valign, glm::vec4 color,
            const TextEffect& effect = {}, bool wrap = false);
  /// A texture (a model picture, rows bottom up, premultiplied alpha) stretched over `rect`,
  /// multiplied by `tint`.
  void picture(const UiRect& rect, GLuint texture, glm::vec4 tint);
  /// Draws everything queued since `begin`, in order: one draw call, and one more for each
  /// picture and the run after it (none when empty).
  void flush(DrawStats& stats);

 private:
  struct Vertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 params;
    glm::vec4 color;
    float mode;
  };
  void quad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 params, glm::vec4 color,
            float mode);
  void glyphs(const std::vector<GlyphQuad>& quads, glm::vec2 offset, float dilation, float softness, glm::vec4 color);

  GlProgram program_;
  GLuint vao_ = 0;
  GLuint buffer_ = 0;
  GLuint atlas_ = 0;
  glm::vec2 target_{1.0f};
  std::vector<Vertex> vertices_;
  // Where the pictures' runs start in `vertices_`, with the texture each binds (0: none).
  struct Run {
    std::size_t first;
    GLuint texture;
  };
  std::vector<Run> runs_;
  std::vector<GlyphQuad> layout_;
};

}  // namespace sf
