/*
 * Draws each frame into an offscreen multisampled framebuffer, then copies it to a target or reads
 * it back as a picture. drawFrame sizes the buffers and draws the scene, its UI canvas and the
 * overlays; present and readPixels work on what it left and do nothing while there is no complete
 * frame target. A second, single-sampled buffer is made only when a direct copy is refused or
 * pixels are read. After the GL context is replaced, rebuild starts everything afresh.
 */
#include "engine/gl/Graphics.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/gl/CanvasDrawer.h"
#include "engine/ui/CanvasMapping.h"

namespace sf {

Graphics::Graphics(Log& log, int samples) : log_(log), wantedSamples_(samples) { start(); }

Graphics::~Graphics() { releaseTargets(); }

void Graphics::start() {
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // The wish is limited to what the driver supports.
  samples_ = std::clamp(wantedSamples_, 0, static_cast<int>(maxSamples));
  // The frame takes the window's colour format: a multisampled copy goes only between equals.
  GLint windowAlpha = 8;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &windowAlpha);
  // RGB is chosen only when the query succeeded and found no alpha bits; otherwise the format
  // stays as it was.
  if (glGetError() == GL_NO_ERROR && windowAlpha == 0) colorFormat_ = GL_RGB8;
  scene_ = std::make_unique<SceneDrawer>(log_);
  painter_ = std::make_unique<UiPainter>(log_);
  // Built on the scene drawer, so it is created after it, and rebuild drops it first.
  pictures_ = std::make_unique<PictureCache>(*scene_);
}

bool Graphics::rebuild() {
  // Every old name goes before a new one is made: in the new context none of them is taken
  // yet, so no delete can hit an object of the new context.
  pictures_.reset();
  painter_.reset();
  scene_.reset();
  releaseTargets();
  // Clears pending errors, since start() judges its query of the window's format by glGetError.
  while (glGetError() != GL_NO_ERROR) {
  }
  // The new window may have another format, so what was learned about copying to the old one is
  // forgotten.
  presentChecked_ = false;
  resolveToPresent_ = false;
  colorFormat_ = GL_RGBA8;
  start();
  return ready();
}

// Spends fewer samples on larger frames: 540 x 960 is exactly 518,400 pixels and gets `most`, 720
// x 1280 gets at most 2, and 1080 x 1920 gets none. The widening cast comes before the
// multiplication, so large sizes do not overflow an int.
int Graphics::samplesFor(glm::ivec2 size, int most) {
  const long long pixels = static_cast<long long>(size.x) * size.y;
  if (pixels <= 1920LL * 1080 / 4) return most;
  if (pixels <= 1920LL * 1080 / 2) return std::min(most, 2);
  return 0;
}

bool Graphics::ready() const { return scene_->ready() && painter_->ready(); }

// GL ignores the name 0 in deletes, so this may run again when nothing is left. Clearing the size
// makes ensureTargets build anew.
void Graphics::releaseTargets() {
  glDeleteFramebuffers(1, &msFbo_);
  glDeleteRenderbuffers(1, &msColor_);
  glDeleteRenderbuffers(1, &msDepth_);
  msFbo_ = msColor_ = msDepth_ = 0;
  releaseResolve();
  size_ = glm::ivec2(0);
  targetsOk_ = false;
}

void Graphics::releaseResolve() const {
  glDeleteFramebuffers(1, &fbo_);
  glDeleteRenderbuffers(1, &color_);
  fbo_ = color_ = 0;
}

// Afterwards there is no frame to present or read until drawFrame makes the targets again.
GraphicsRelease Graphics::releaseCaches() {
  GraphicsRelease out;
  out.drawer = scene_->releaseUnused();
  out.pictureBytes = pictures_->release();
  // Counted before releaseTargets clears the sizes. At 540 x 960 with 4 samples this is 518,400 *
  // 32 = 16,588,800 bytes, plus 4 per pixel with the resolve buffer.
  if (msFbo_) {
    const auto pixels = static_cast<std::size_t>(size_.x) * static_cast<std::size_t>(size_.y);
    // Multisampled colour (stored in 32 bits) and 24-bit depth, and the single-sampled resolve if made.
    out.targetBytes = pixels * (static_cast<std::size_t>(targetSamples_) * 8 + (fbo_ ? 4 : 0));
  }
  releaseTargets();
  return out;
}

void Graphics::ensureTargets(glm::ivec2 size) {
  // Targets last from frame to frame until the size changes. A size that failed keeps its
  // framebuffer name, so it is neither retried nor logged on every frame.
  if (size == size_ && msFbo_) return;
  releaseTargets();
  size_ = size;
  targetSamples_ = samplesFor(size, samples_);
  glGenRenderbuffers(1, &msColor_);
  glBindRenderbuffer(GL_RENDERBUFFER, msColor_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, targetSamples_, colorFormat_, size.x, size.y);
  glGenRenderbuffers(1, &msDepth_);
  glBindRenderbuffer(GL_RENDERBUFFER, msDepth_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, targetSamples_, GL_DEPTH_COMPONENT24, size.x, size.y);
  glGenFramebuffers(1, &msFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth_);
  targetsOk_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (!targetsOk_)
    log_.write("gfx: cannot make a " + std::to_string(size.x) + "x" + std::to_string(size.y) + " frame target");
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Makes the single-sampled buffer on first use, then copies the multisampled frame into it. False
// means it could not be made.
bool Graphics::resolve() const {
  if (!fbo_) {
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, colorFormat_, size_.x, size_.y);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
      // Back to 0, so the next call tries again instead of copying into an incomplete framebuffer.
      releaseResolve();
      return false;
    }
  }
  copy(msFbo_, fbo_);
  return true;
}

void Graphics::copy(GLuint from, GLuint to) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  // Source and destination rectangles are the same, as GL ES 3.0 demands when the source is
  // multisampled.
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Graphics::drawFrame(Engine& engine, glm::ivec2 size) {
  const auto now = std::chrono::steady_clock::now();
  // Measured from one call to the next, before the early returns, so a skipped frame still counts.
  if (lastFrame_) stats_.frameMs = std::chrono::duration<float, std::milli>(now - *lastFrame_).count();
  lastFrame_ = now;
  if (size.x <= 0 || size.y <= 0 || !ready()) return;
  ensureTargets(size);
  if (!targetsOk_) return;
  // The overlay is drawn while this frame's count is still growing, so it shows the last full
  // count.
  const int previousDraws = stats_.draw.drawCalls;
  stats_.draw = {};

  glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
  glViewport(0, 0, size.x, size.y);
  // Both the scissor and the depth mask limit glClear; leftover state would leave parts of the old
  // frame standing.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(kBarColor.x, kBarColor.y, kBarColor.z, kBarColor.w);
  glClearDepthf(1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  Scene* scene = engine.scenes().current();
  const CanvasMapping mapping{glm::vec2(size)};
  const glm::vec4 view = mapping.viewport();  // y down, window pixels
  // GL counts y from the bottom. In a frame 1000 high, a view at y = 100 with height 700 starts at
  // 1000 - 100 - 700 = 200.
  const glm::vec4 glView(view.x, static_cast<float>(size.y) - view.y - view.w, view.z, view.w);
  if (scene) {
    // Confines the scene and its canvas to the view, so the bars around it keep the clear colour.
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(glView.x), static_cast<GLint>(glView.y), static_cast<GLsizei>(glView.z + 0.5f),
              static_cast<GLsizei>(glView.w + 0.5f));
    scene_->draw(*scene, glView, stats_.draw);
    // The painter works in pixels of the whole window, so the full viewport is set again after the
    // scene.
    glViewport(0, 0, size.x, size.y);
    painter_->begin(glm::vec2(size));
    drawCanvas(*scene, mapping, *painter_, pictures_.get());
    painter_->flush(stats_.draw);
    glDisable(GL_SCISSOR_TEST);
  }
  // Runs with the scissor off and also without a scene, so it can reach the bars.
  if (overlayPainter_) {
    painter_->begin(glm::vec2(size));
    overlayPainter_(*painter_, mapping);
    painter_->flush(stats_.draw);
  }
  if (overlay_) {
    char line[96];
    std::snprintf(line, sizeof line, "%d draws  %.1f ms", previousDraws, static_cast<double>(stats_.frameMs));
    const float textSize = std::max(16.0f, 34.0f * mapping.scale());
    painter_->begin(glm::vec2(size));
    const UiRect box{{view.x + 8.0f, view.y + 8.0f}, {view.z, textSize * 1.2f}};
    painter_->roundedRect({box.min - glm::vec2(4.0f), {textSize * 9.0f, textSize * 1.3f}}, 6.0f, {0, 0, 0, 0.55f});
    painter_->text(line, textSize, box, TextAlign::Left, TextVAlign::Top, {0.6f, 1.0f, 0.6f, 1.0f});
    painter_->flush(stats_.draw);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Graphics::present(GLuint target) {
  if (!targetsOk_) return;
  // Empties the error queue, so that the check after the first copy sees only that copy's error.
  if (!presentChecked_) {
    while (glGetError() != GL_NO_ERROR) {
    }
  }
  if (!resolveToPresent_) copy(msFbo_, target);  // the multisampled frame resolves into the target
  if (!presentChecked_) {
    presentChecked_ = true;
    // A window whose format differs from the frame's takes no multisampled copy (GL ES 3.0).
    if (glGetError() == GL_INVALID_OPERATION) {
      resolveToPresent_ = true;
      log_.write("gfx: the window takes no multisampled copy; the frame is resolved first");
    }
  }
  // Also runs in the call that discovers the refusal, so that first frame still reaches the
  // target.
  if (resolveToPresent_ && resolve()) copy(fbo_, target);
}

RgbaImage Graphics::readPixels() const {
  RgbaImage image;
  // Without a finished frame or a resolve buffer the caller gets an empty image. The resolve is
  // needed because glReadPixels cannot read a multisampled framebuffer.
  if (!targetsOk_ || !resolve()) return image;
  image.width = size_.x;
  image.height = size_.y;
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(size_.x) * static_cast<std::size_t>(size_.y) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL rows run bottom up; pictures top down. Frames are opaque.
  image.pixels.resize(rows.size());
  const std::size_t stride = static_cast<std::size_t>(size_.x) * 4;
  // Copies rows in reverse: with a height of 3, picture row 0 comes from GL row 2.
  for (int y = 0; y < size_.y; ++y) {
    std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(size_.y - 1 - y) * stride), stride,
                image.pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * stride));
  }
  for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
  return image;
}

}  // namespace sf
