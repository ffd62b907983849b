/*
 * Draws the 3D part of a frame and single model pictures with instanced GL calls. `draw` paints
 * the sky, sorts the visible renderers into an opaque and a transparent list, hands both to
 * `drawItems`, then adds particles and tracers. `drawItems` joins neighbouring items with the same
 * mesh and material into one call and gets buffers from `gpuMesh`, which uploads a mesh on first
 * use or after a change. `draws_` numbers the scene draws, and `releaseUnused` frees the meshes
 * that do not carry the latest number. Neither `draw` nor `drawPicture` clears the target, so the
 * caller does that first.
 */
#include "engine/gl/SceneDrawer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <type_traits>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/gl/Shaders.h"
#include "engine/media/ParticleEmitter.h"
#include "engine/render/ModelPicture.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Tracers.h"

namespace sf {

namespace {

// Not quite unit length (about 1.007), so `drawItems` normalises it before upload.
constexpr glm::vec3 kLightDirection{-0.45f, 0.75f, 0.5f};

void setVec3(GLint loc, glm::vec3 v) { glUniform3f(loc, v.x, v.y, v.z); }

// Depth tested and written, back faces culled, no blending.
void opaquePass() {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
}

// After the opaque pass: blended over it, depth tested but not written.
void transparentPass() {
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage adds up: 0.5 over an opaque 1.0 gives 0.5 + 0.5 =
  // 1.0, where GL_SRC_ALPHA would give 0.75 and leave the target partly see-through.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Transparent surfaces must not hide each other through the depth buffer; their order comes from
  // sorting. The depth test itself stays on from `opaquePass`.
  glDepthMask(GL_FALSE);
}

// Streams the quads' instance data into `buffer` and draws `count` of them (two triangles each)
// through `vao`, both faces showing.
void drawQuads(GLuint buffer, GLuint vao, const std::vector<float>& data, int count, DrawStats& stats) {
  // The caller has already chosen the program, uniforms and blending. `data` must hold `count`
  // whole instances in the layout recorded by `vao`: 8 floats for a sprite, 12 for a tracer.
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STREAM_DRAW);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(vao);
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, count);
  ++stats.drawCalls;
  stats.instances += count;
  stats.triangles += 2 * count;
}

}  // namespace

SceneDrawer::SceneDrawer(Log& log) : log_(log) {
  // lit: soft toon, three diffuse bands with narrow smooth steps, a sky/ground hemisphere
  // ambient, a warm rim and a hard highlight; glow vertices and unlit materials skip the lighting.
  lit_ = GlProgram::build("lit", shaders::lit(), log);
  sky_ = GlProgram::build("sky", shaders::sky(), log);
  sprite_ = GlProgram::build("sprite", shaders::sprite(), log);
  tracer_ = GlProgram::build("tracer", shaders::tracer(), log);
  // Made before any mesh is uploaded, because each mesh's vertex array records this buffer's name
  // for its instance attributes.
  glGenBuffers(1, &instanceBuffer_);
  glGenVertexArrays(1, &emptyVao_);

  // Two triangles covering the square from -1 to 1, shared by all sprites as attribute 0.
  const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
  GLuint cornerBuffer = 0;
  glGenBuffers(1, &cornerBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);

  glGenVertexArrays(1, &spriteVao_);
  glGenBuffers(1, &spriteBuffer_);
  glBindVertexArray(spriteVao_);
  glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, spriteBuffer_);
  // A sprite instance is 8 floats: attribute 1 reads position and size at byte 0, attribute 2 the
  // colour at byte 16. The divisor of 1 moves them on once per quad, not per corner.
  for (GLuint a = 1; a <= 2; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                          reinterpret_cast<const void*>(static_cast<std::uintptr_t>((a - 1) * 4 * sizeof(float))));
    glVertexAttribDivisor(a, 1);
  }

  // Tracer quads run along x from 0 (from) to 1 (to), across y from -1 to 1.
  const float strip[] = {0, -1, 1, -1, 1, 1, 0, -1, 1, 1, 0, 1};
  GLuint stripBuffer = 0;
  glGenBuffers(1, &stripBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, stripBuffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof(strip), strip, GL_STATIC_DRAW);
  glGenVertexArrays(1, &tracerVao_);
  glGenBuffers(1, &tracerBuffer_);
  // The array buffer binding is not part of a vertex array, so attribute 0 below still records the
  // strip buffer bound above.
  glBindVertexArray(tracerVao_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, tracerBuffer_);
  // A tracer instance is 12 floats, 48 bytes: start and width at byte 0, end and an unused 0 at
  // byte 16, colour at byte 32. `drawTracers` must write them in this order.
  for (GLuint a = 1; a <= 3; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, 12 * sizeof(float),
                          reinterpret_cast<const void*>(static_cast<std::uintptr_t>((a - 1) * 4 * sizeof(float))));
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
  // The VAOs keep the static corner buffers alive.
  glDeleteBuffers(1, &cornerBuffer);
  glDeleteBuffers(1, &stripBuffer);
}

// Deletes GL objects, so their context has to be current here.
SceneDrawer::~SceneDrawer() {
  for (auto& [id, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteBuffers(1, &spriteBuffer_);
  glDeleteBuffers(1, &tracerBuffer_);
  glDeleteVertexArrays(1, &emptyVao_);
  glDeleteVertexArrays(1, &spriteVao_);
  glDeleteVertexArrays(1, &tracerVao_);
}

bool SceneDrawer::ready() const { return lit_.valid() && sky_.valid() && sprite_.valid() && tracer_.valid(); }

// Returns the mesh's GPU copy, uploading it if it is missing or its version differs from the
// library's. The result is valid until `releaseUnused` erases the entry.
const SceneDrawer::GpuMesh* SceneDrawer::gpuMesh(MeshHandle handle) {
  const MeshData* data = meshes().get(handle);
  // `draw` and `drawPicture` check only that the mesh exists; one without indices is turned away
  // here, and `drawItems` skips its batch.
  if (!data || data->indices.empty()) return nullptr;
  const std::uint32_t version = meshes().version(handle);
  GpuMesh& m = meshes_[handle.id];
  // Marked before the early return, so a mesh that needs no upload still counts as used in this
  // draw.
  m.lastDraw = draws_;
  if (m.vao && m.version == version) return &m;
  if (!m.vao) {
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
  }
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data->vertices.size() * sizeof(Vertex)), data->vertices.data(),
               GL_STATIC_DRAW);
  // The index buffer binding is stored in the bound vertex array, so this must happen while
  // `m.vao` is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data->indices.size() * sizeof(std::uint32_t)),
               data->indices.data(), GL_STATIC_DRAW);
  auto offset = [](std::size_t bytes) { return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes)); };
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), offset(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), offset(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), offset(offsetof(Vertex, color)));
  // Attribute pointers keep the buffer bound when they are set, so from here on they read the
  // shared instance buffer instead of the mesh's vertices.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // A matrix attribute takes one location per column: 3 to 6 hold the model matrix, read from byte
  // 0 of `Instance`, so the matrix has to stay its first member. Location 7 holds the tint.
  for (GLuint col = 0; col < 4; ++col) {
    glEnableVertexAttribArray(3 + col);
    glVertexAttribPointer(3 + col, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), offset(col * sizeof(glm::vec4)));
    glVertexAttribDivisor(3 + col, 1);
  }
  glEnableVertexAttribArray(7);
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), offset(offsetof(Instance, tint)));
  glVertexAttribDivisor(7, 1);
  glBindVertexArray(0);
  m.indexCount = static_cast<GLsizei>(data->indices.size());
  m.version = version;
  m.bytes = data->vertices.size() * sizeof(Vertex) + data->indices.size() * sizeof(std::uint32_t);
  return &m;
}

DrawerRelease SceneDrawer::releaseUnused() {
  DrawerRelease out;
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    // Kept only if the latest `draw` or a picture drawn since used it; before the first `draw`
    // every mesh goes.
    if (it->second.lastDraw == draws_ && draws_ > 0) {
      ++it;
      continue;
    }
    glDeleteVertexArrays(1, &it->second.vao);
    glDeleteBuffers(1, &it->second.vbo);
    glDeleteBuffers(1, &it->second.ibo);
    ++out.meshes;
    out.meshBytes += it->second.bytes;
    it = meshes_.erase(it);
  }
  // Swapping with an empty vector gives the memory back, which `clear` would not. Capacity is
  // counted, not size, since that is what was held.
  auto drop = [&out](auto& list) {
    out.scratchBytes += list.capacity() * sizeof(list[0]);
    std::remove_reference_t<decltype(list)>().swap(list);
  };
  drop(opaque_);
  drop(transparent_);
  drop(batch_);
  drop(spriteData_);
  drop(tracerData_);
  return out;
}

void SceneDrawer::draw(const Scene& scene, glm::vec4 viewport, DrawStats& stats) {
  // An empty viewport returns before `draws_` moves on, so the meshes of the last real draw keep
  // their mark. It also keeps the aspect ratio below from dividing by zero.
  if (!ready() || viewport.z <= 0.0f || viewport.w <= 0.0f) return;
  // Has to precede the first `gpuMesh` call, which stamps this number on the meshes it hands out.
  ++draws_;
  glViewport(static_cast<GLint>(viewport.x), static_cast<GLint>(viewport.y), static_cast<GLsizei>(viewport.z),
             static_cast<GLsizei>(viewport.w));
  drawSky(scene, viewport, stats);
  const Camera* camera = Camera::main(scene);
  // Without a camera the frame is just the sky.
  if (!camera) return;
  const glm::mat4 view = camera->view();
  const glm::mat4 proj = camera->projection(viewport.z / viewport.w);
  const glm::mat4 viewProj = proj * view;
  const glm::vec3 eye = camera->object().position();

  opaque_.clear();
  transparent_.clear();
  scene.forEachObject([&](SceneObject& obj) {
    for (const auto& c : obj.components()) {
      const auto* r = dynamic_cast<const Renderer*>(c.get());
      if (!r || !r->isVisible()) continue;
      const Material* mat = materials().get(r->material());
      if (!mat || !meshes().get(r->mesh())) continue;
      Item item{r->mesh(), r->material(), 0.0f, {obj.worldMatrix(), r->tint()}};
      if (item.instance.tint.w <= 0.0f) continue;
      const glm::vec4 viewPos = view * item.instance.model[3];
      // The camera looks along negative z in view space, so an object at z = -5 gets depth 5 and
      // larger means farther. The depth is that of the object's origin, not of its nearest point.
      // A tint alpha below 1 makes even an opaque material's item transparent.
      item.depth = -viewPos.z;
      (mat->transparent() || item.instance.tint.w < 1.0f ? transparent_ : opaque_).push_back(item);
    }
  });

  opaquePass();
  // Puts equal material and mesh pairs side by side for batching: the meshes A, B, A in one
  // material become A, A, B and take two calls instead of three. The depth buffer makes the order
  // harmless to the picture.
  std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
    return a.material != b.material ? a.material < b.material : a.mesh < b.mesh;
  });
  const auto* settings = scene.findSystem<RenderSettings>();
  const Sky sky = settings ? settings->sky : Sky::day();
  drawItems(opaque_, viewProj, eye, sky, stats);

  transparentPass();
  // Blending needs the farthest first. The stable sort keeps items of equal depth in scene order,
  // so they do not swap from frame to frame while that order holds.
  std::stable_sort(transparent_.begin(), transparent_.end(),
                   [](const Item& a, const Item& b) { return a.depth > b.depth; });
  drawItems(transparent_, viewProj, eye, sky, stats);

  drawParticles(scene, view, proj, stats);
  // Tracers add their light to what is there, so they need no sorting among themselves.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  drawTracers(scene, viewProj, eye, stats);

  // `glClear` obeys the depth mask, so leaving it off would stop the next depth clear from
  // working.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
}

void SceneDrawer::drawSky(const Scene& scene, glm::vec4 /*viewport*/, DrawStats& stats) {
  const auto* settings = scene.findSystem<RenderSettings>();
  const Sky sky = settings ? settings->sky : Sky::day();
  // With the depth test off nothing is written to the depth buffer either, so everything drawn
  // later covers the sky.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glUseProgram(sky_.id());
  setVec3(sky_.uniform("uTop"), sky.top);
  setVec3(sky_.uniform("uBottom"), sky.bottom);
  glUniform1f(sky_.uniform("uStars"), sky.stars);
  // Wrapped at 1000 while still a double, so a long run does not cost the float its fine steps:
  // 1234.5 becomes 234.5.
  glUniform1f(sky_.uniform("uTime"), static_cast<float>(std::fmod(scene.engine().time().now(), 1000.0)));
  // No attributes are enabled; the shader has only the vertex index to tell the three corners
  // apart.
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats.drawCalls;
}

void SceneDrawer::drawPicture(const ModelPicture& picture, DrawStats& stats) {
  // Counted with the frame's own draw, so the scene's meshes stay "used in the last draw".
  if (!ready()) return;
  const ModelPicture::View v = picture.frame();
  // Shares its lists with `draw`, which refills them each time, so the two must not overlap. The
  // parts are not sorted: transparent ones blend in the order the picture lists them, and only
  // neighbours batch.
  opaque_.clear();
  transparent_.clear();
  for (const ModelPicture::Part& p : picture.parts) {
    const Material* mat = materials().get(p.material);
    if (!mat || !meshes().get(p.mesh) || p.tint.w <= 0.0f) continue;
    (mat->transparent() || p.tint.w < 1.0f ? transparent_ : opaque_)
        .push_back({p.mesh, p.material, 0.0f, {p.model, p.tint}});
  }
  opaquePass();
  drawItems(opaque_, v.viewProjection, v.eye, Sky::day(), stats);
  transparentPass();
  drawItems(transparent_, v.viewProjection, v.eye, Sky::day(), stats);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
}

// Draws the list in the order given, with depth and blend state set by the caller. Only adjacent
// equal items are merged, so the back to front order of the transparent list survives.
void SceneDrawer::drawItems(const std::vector<Item>& items, const glm::mat4& viewProj, glm::vec3 eye, const Sky& sky,
                            DrawStats& stats) {
  if (items.empty()) return;
  glUseProgram(lit_.id());
  glUniformMatrix4fv(lit_.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
  setVec3(lit_.uniform("uEye"), eye);
  setVec3(lit_.uniform("uLightDir"), glm::normalize(kLightDirection));
  setVec3(lit_.uniform("uLightColor"), sky.light);
  setVec3(lit_.uniform("uAmbientSky"), sky.ambientSky);
  setVec3(lit_.uniform("uAmbientGround"), sky.ambientGround);
  const GLint uColor = lit_.uniform("uColor");
  const GLint uOpacity = lit_.uniform("uOpacity");
  const GLint uEmissive = lit_.uniform("uEmissive");
  const GLint uRim = lit_.uniform("uRim");
  const GLint uGloss = lit_.uniform("uGloss");
  const GLint uUnlit = lit_.uniform("uUnlit");
  MaterialHandle bound;
  for (std::size_t i = 0; i < items.size();) {
    std::size_t end = i + 1;
    while (end < items.size() && items[end].mesh == items[i].mesh && items[end].material == items[i].material) ++end;
    const GpuMesh* mesh = gpuMesh(items[i].mesh);
    const Material* m = materials().get(items[i].material);
    if (mesh && m) {
      // Uniforms and culling change only with the material. After the opaque sort that is once per
      // material, while a transparent list may switch back and forth.
      if (items[i].material != bound) {
        setVec3(uColor, m->color);
        glUniform1f(uOpacity, m->opacity);
        setVec3(uEmissive, m->emissive);
        glUniform1f(uRim, m->rim);
        glUniform1f(uGloss, m->gloss);
        glUniform1f(uUnlit, m->unlit ? 1.0f : 0.0f);
        if (m->doubleSided) {
          glDisable(GL_CULL_FACE);
        } else {
          glEnable(GL_CULL_FACE);
        }
        bound = items[i].material;
      }
      batch_.clear();
      for (std::size_t k = i; k < end; ++k) batch_.push_back(items[k].instance);
      glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
      // Fresh storage for each batch leaves the data of earlier draws intact for the GPU. The
      // vertex arrays stay valid because the buffer's name does not change.
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(Instance)), batch_.data(),
                   GL_STREAM_DRAW);
      glBindVertexArray(mesh->vao);
      glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                              static_cast<GLsizei>(batch_.size()));
      ++stats.drawCalls;
      stats.instances += static_cast<int>(batch_.size());
      // For example, 36 indices are 12 triangles, and 5 instances count as 60.
      stats.triangles += mesh->indexCount / 3 * static_cast<int>(batch_.size());
    }
    i = end;
  }
  // A double-sided material may have come last; culling goes back on for whatever is drawn next.
  glEnable(GL_CULL_FACE);
}

// Gathers the particles of all live emitters into one list, so those of different emitters are
// sorted against each other and go out in a single call.
void SceneDrawer::drawParticles(const Scene& scene, const glm::mat4& view, const glm::mat4& proj, DrawStats& stats) {
  struct Sprite {
    float depth;
    glm::vec3 position;
    float size;
    glm::vec4 color;
  };
  std::vector<Sprite> sprites;
  scene.forEachObject([&](SceneObject& obj) {
    const auto* emitter = obj.get<ParticleEmitter>();
    if (!emitter || !emitter->isLive() || emitter->particles().empty()) return;
    const glm::mat4 toWorld = emitter->particleToWorld();
    for (const Particle& p : emitter->particles()) {
      // Particles without size or opacity would show nothing, so they are left out before sorting.
      if (p.size <= 0.0f || p.color.w <= 0.0f) continue;
      const glm::vec3 world(toWorld * glm::vec4(p.position, 1.0f));
      sprites.push_back({-(view * glm::vec4(world, 1.0f)).z, world, p.size, p.color});
    }
  });
  if (sprites.empty()) return;
  std::sort(sprites.begin(), sprites.end(), [](const Sprite& a, const Sprite& b) { return a.depth > b.depth; });
  spriteData_.clear();
  for (const Sprite& s : sprites) {
    // Eight floats in the order set up in the constructor; 3 sprites make 24 floats, one call and
    // 6 triangles.
    spriteData_.insert(spriteData_.end(),
                       {s.position.x, s.position.y, s.position.z, s.size, s.color.x, s.color.y, s.color.z, s.color.w});
  }
  glUseProgram(sprite_.id());
  glUniformMatrix4fv(sprite_.uniform("uView"), 1, GL_FALSE, glm::value_ptr(view));
  glUniformMatrix4fv(sprite_.uniform("uProj"), 1, GL_FALSE, glm::value_ptr(proj));
  drawQuads(spriteBuffer_, spriteVao_, spriteData_, static_cast<int>(sprites.size()), stats);
}

void SceneDrawer::drawTracers(const Scene& scene, const glm::mat4& viewProj, glm::vec3 eye, DrawStats& stats) {
  auto* tracers = scene.findSystem<Tracers>();
  if (!tracers) return;
  const double now = scene.engine().time().now();
  const auto& live = tracers->live(now);
  if (live.empty()) return;
  tracerData_.clear();
  for (const Tracers::Tracer& t : live) {
    const float left = Tracers::remaining(t, now);
    // Narrows to 40% of the width as `left` falls to 0 while the alpha fades out fully: at 0.5, a
    // width of 2 becomes 1.4 and the alpha is halved.
    const float width = t.width * (0.4f + 0.6f * left);
    tracerData_.insert(tracerData_.end(), {t.from.x, t.from.y, t.from.z, width, t.to.x, t.to.y, t.to.z, 0.0f, t.color.x,
                                           t.color.y, t.color.z, t.color.w * left});
  }
  glUseProgram(tracer_.id());
  glUniformMatrix4fv(tracer_.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
  setVec3(tracer_.uniform("uEye"), eye);
  drawQuads(tracerBuffer_, tracerVao_, tracerData_, static_cast<int>(live.size()), stats);
}

}  // namespace sf
