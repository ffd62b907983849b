/*
 * Turns model pictures into textures that are kept by picture id. `texture` looks the name up and
 * returns the kept texture, calling `draw` first when there is none yet or the picture's version
 * has moved on. `draw` renders through the shared `SceneDrawer` into temporary multisampled
 * buffers and resolves them into the entry's texture, while `KeepTarget` saves and restores the
 * target of the frame under way. `release` empties the map, so the next request draws again.
 */
#include "engine/gl/PictureCache.h"

#include <algorithm>

#include "engine/render/ModelPicture.h"

namespace sf {

namespace {

constexpr int kSamples = 4;

// The framebuffer, viewport and scissor of the frame being drawn, put back on leaving.
class KeepTarget {
 public:
  KeepTarget() {
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fbo_);
    glGetIntegerv(GL_VIEWPORT, viewport_);
    glGetIntegerv(GL_SCISSOR_BOX, scissor_);
    scissorOn_ = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
  }
  ~KeepTarget() {
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(fbo_));
    glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
    glScissor(scissor_[0], scissor_[1], scissor_[2], scissor_[3]);
    // Only the enabled case needs restoring, since `PictureCache::draw` switches the scissor test
    // off.
    if (scissorOn_) glEnable(GL_SCISSOR_TEST);
  }
  KeepTarget(const KeepTarget&) = delete;
  KeepTarget& operator=(const KeepTarget&) = delete;

 private:
  GLint fbo_ = 0;
  GLint viewport_[4] = {};
  GLint scissor_[4] = {};
  bool scissorOn_ = false;
};

}  // namespace

PictureCache::~PictureCache() { release(); }

std::size_t PictureCache::release() {
  std::size_t bytes = 0;
  for (auto& [id, e] : textures_) {
    glDeleteTextures(1, &e.texture);
    bytes += e.bytes;
  }
  textures_.clear();
  return bytes;
}

PictureCache::Texture PictureCache::texture(std::string_view name) {
  const AssetHandle<ModelPicture> handle = pictures().find(name);
  if (!handle) return {};
  Entry& e = textures_[handle.id];
  // A new entry has texture 0 and is drawn at once; later calls redraw only after a version
  // change.
  if (!e.texture || e.version != pictures().version(handle)) draw(e, handle.id);
  return {e.texture, e.aspect};
}

void PictureCache::draw(Entry& entry, std::uint32_t id) {
  const AssetHandle<ModelPicture> handle{id};
  const ModelPicture* found = pictures().get(handle);
  if (!found) return;
  const ModelPicture& picture = *found;
  // At least 1 by 1, so an empty size still gives valid storage and no division by zero in the
  // aspect below.
  const int w = std::max(picture.size.x, 1);
  const int h = std::max(picture.size.y, 1);
  // Must come before the first framebuffer bind; its destructor runs on return, after the
  // temporary buffers are deleted.
  const KeepTarget keep;

  // A redraw keeps the texture's name and only replaces its storage, so the size may change
  // between versions.
  if (!entry.texture) glGenTextures(1, &entry.texture);
  glBindTexture(GL_TEXTURE_2D, entry.texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // There is one mip level, and the default minifying filter needs a full mipmap chain to sample
  // the texture.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);

  GLuint ms[3] = {};  // framebuffer, colour, depth
  glGenFramebuffers(1, &ms[0]);
  glGenRenderbuffers(2, &ms[1]);
  glBindRenderbuffer(GL_RENDERBUFFER, ms[1]);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, kSamples, GL_RGBA8, w, h);
  glBindRenderbuffer(GL_RENDERBUFFER, ms[2]);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, kSamples, GL_DEPTH_COMPONENT24, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, ms[0]);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, ms[1]);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, ms[2]);
  GLuint resolve = 0;
  glGenFramebuffers(1, &resolve);
  glBindFramebuffer(GL_FRAMEBUFFER, resolve);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, entry.texture, 0);

  glBindFramebuffer(GL_FRAMEBUFFER, ms[0]);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
    glViewport(0, 0, w, h);
    glDisable(GL_SCISSOR_TEST);
    // Alpha starts at 0, so whatever the picture leaves uncovered stays transparent.
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawer_.drawPicture(picture, stats_);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, ms[0]);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve);
    // Averages the samples into the texture; a multisampled source needs equal source and target
    // rectangles.
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glDeleteFramebuffers(1, &resolve);
  glDeleteFramebuffers(1, &ms[0]);
  glDeleteRenderbuffers(2, &ms[1]);

  entry.version = pictures().version(handle);
  entry.aspect = static_cast<float>(w) / static_cast<float>(h);
  // RGBA8 takes 4 bytes a pixel: 256 by 128 counts as 131072 bytes, with an aspect of 2.
  entry.bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
}

}  // namespace sf
