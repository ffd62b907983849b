/*
 * Renders frames without a visible window: `create` makes a hidden GL context and the `Graphics`
 * that draws with it, and `render` sets the engine's view, draws a frame and reads it back.
 */
#include "engine/gl/OffscreenRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasMapping.h"

namespace sf {

void setWindowView(Engine& engine, glm::ivec2 windowPixels) {
  const glm::vec2 size(windowPixels);
  engine.setWindowSize(size);
  engine.setViewport(CanvasMapping(size).viewport());
}

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::create(Log& log) {
  GlContext::Options options;
  options.title = "Splatfall (offscreen)";
  // The window's size does not limit a frame, which goes to an offscreen target of the size given
  // to `render`.
  options.size = {64, 64};
  options.visible = false;
  options.resizable = false;
  options.vsync = false;
  auto context = GlContext::create(options, log);
  if (!context) return nullptr;
  auto renderer = std::make_unique<OffscreenRenderer>(Token{}, std::move(context), log);
  if (!renderer->graphics().ready()) return nullptr;
  return renderer;
}

// `context_` is declared before `graphics_`, so the context exists before `Graphics` makes its GL
// objects and outlives them on destruction.
OffscreenRenderer::OffscreenRenderer(Token, std::unique_ptr<GlContext> context, Log& log)
    : context_(std::move(context)), graphics_(std::make_unique<Graphics>(log)) {}

RgbaImage OffscreenRenderer::render(Engine& engine, glm::ivec2 size) {
  setWindowView(engine, size);
  graphics_->drawFrame(engine, size);
  return graphics_->readPixels();
}

}  // namespace sf
