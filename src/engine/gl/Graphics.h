#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include <GLES3/gl3.h>
#include <glm/vec2.hpp>

#include "engine/gl/PictureCache.h"
#include "engine/gl/SceneDrawer.h"
#include "engine/gl/UiPainter.h"
#include "engine/render/RgbaImage.h"
#include "engine/ui/CanvasMapping.h"

namespace sf {

class Engine;
class Log;

/// What the last frame cost: its draw calls, and the time since the frame before it.
struct FrameStats {
  DrawStats draw;
  float frameMs = 0.0f;
};

/// What `Graphics::releaseCaches` gave back; everything is rebuilt by the next frame that
/// needs it.
struct GraphicsRelease {
  DrawerRelease drawer;
  std::size_t targetBytes = 0;   ///< the offscreen frame targets (multisampled colour, depth, resolve)
  std::size_t pictureBytes = 0;  ///< the model pictures' textures
  [[nodiscard]] std::size_t bytes() const {
    return drawer.meshBytes + drawer.scratchBytes + targetBytes + pictureBytes;
  }
};

/// Draws whole frames of the engine's current scene: the 3D view and the UI canvas,
/// letterboxed into a portrait viewport (bars where the framebuffer is wider or taller),
/// multisampled, into an offscreen target that `present` resolves straight into the window and
/// `readPixels` resolves into a single-sampled buffer of its own (made on the first read) to
/// read back. Needs a current GL ES 3.0 context for its whole life.
class Graphics {
 public:
  explicit Graphics(Log& log, int samples = 4);
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  /// True when the shaders built and the targets can be made.
  [[nodiscard]] bool ready() const;
  /// Draws the current scene into a frame of `size` pixels (no-op without a scene).
  void drawFrame(Engine& engine, glm::ivec2 size);
  /// Copies the last frame to framebuffer `target` (0: the window's).
  void present(GLuint target = 0);
  /// The last frame's pixels, rows from the top.
  [[nodiscard]] RgbaImage readPixels() const;
  [[nodiscard]] const FrameStats& stats() const { return stats_; }
  /// Low memory: frees the GPU meshes the last frame did not draw, the per-frame lists, the
  /// model pictures' textures and the frame targets (made again by the next `drawFrame`, so `present` and `readPixels`
  /// have nothing until then).
  GraphicsRelease releaseCaches();

  /// The context was lost and a new one is current (a browser gave it back): forgets every
  /// GL object of the old one and makes them again, the meshes, pictures and frame targets
  /// on the frames that next need them. False when the shaders did not build again.
  bool rebuild();

  /// The debug overlay (draw calls and frame time in the top left corner).
  void setOverlayVisible(bool on) { overlay_ = on; }
  [[nodiscard]] bool overlayVisible() const { return overlay_; }

  /// Something the app draws over the UI canvas each frame (an ad covering the game), in the
  /// canvas mapping of the frame; nullptr for nothing.
  using OverlayPainter = std::function<void(UiPainter&, const CanvasMapping&)>;
  void setOverlayPainter(OverlayPainter painter) { overlayPainter_ = std::move(painter); }

  /// The multisampling for a frame of `size` pixels, at most `most`: fewer samples for big
  /// frames, none above 1080x1920 / 2, where the pixels are small and filling them is the cost.
  [[nodiscard]] static int samplesFor(glm::ivec2 size, int most);

  /// The colour of the bars around a letterboxed view.
  static constexpr glm::vec4 kBarColor{0.06f, 0.06f, 0.09f, 1.0f};

 private:
  void start();
  void ensureTargets(glm::ivec2 size);
  void releaseTargets();
  void releaseResolve() const;
  // Resolves the frame into the single-sampled buffer, made on first use; false if it cannot be.
  bool resolve() const;
  void copy(GLuint from, GLuint to) const;

  Log& log_;
  int wantedSamples_;
  int samples_ = 0;        // the most a frame gets (what was asked for, up to what GL offers)
  int targetSamples_ = 0;  // what the current targets have
  GLenum colorFormat_ = GL_RGBA8;
  std::unique_ptr<SceneDrawer> scene_;
  std::unique_ptr<UiPainter> painter_;
  std::unique_ptr<PictureCache> pictures_;
  OverlayPainter overlayPainter_;
  glm::ivec2 size_{0};
  GLuint msFbo_ = 0;
  GLuint msColor_ = 0;
  GLuint msDepth_ = 0;
  // The resolve buffer: a cache of the frame for reading back, hence mutable.
  mutable GLuint fbo_ = 0;
  mutable GLuint color_ = 0;
  FrameStats stats_;
  bool overlay_ = false;
  bool targetsOk_ = false;
  bool presentChecked_ = false;
  bool resolveToPresent_ = false;
  std::optional<std::chrono::steady_clock::time_point> lastFrame_;
};

}  // namespace sf
