#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/gl/GlProgram.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

namespace sf {

class Log;
class Scene;
struct ModelPicture;

/// What `SceneDrawer::releaseUnused` gave back.
struct DrawerRelease {
  int meshes = 0;                ///< GPU meshes freed
  std::size_t meshBytes = 0;     ///< their vertex and index buffers
  std::size_t scratchBytes = 0;  ///< the per-frame lists' spare room
};

/// What one frame cost the GPU side: draw calls issued, instances and triangles drawn.
struct DrawStats {
  int drawCalls = 0;
  int instances = 0;
  int triangles = 0;
};

/// Draws a scene's 3D view into the bound framebuffer's current viewport: the sky gradient,
/// the opaque renderers grouped by mesh and material (instanced), the transparent ones back to
/// front, then particles and tracers. Meshes are uploaded on first use. Needs a current context.
class SceneDrawer {
 public:
  explicit SceneDrawer(Log& log);
  ~SceneDrawer();
  SceneDrawer(const SceneDrawer&) = delete;
  SceneDrawer& operator=(const SceneDrawer&) = delete;

  /// True when every shader built.
  [[nodiscard]] bool ready() const;
  /// Draws the scene seen by its main camera into a viewport of `viewport` pixels (x, y, w, h
  /// in GL's bottom-up framebuffer coordinates); adds to `stats`.
  void draw(const Scene& scene, glm::vec4 viewport, DrawStats& stats);
  /// Draws a model picture's parts, framed as the picture says, into the bound framebuffer's
  /// viewport in the day light, over what is there (clear it first); adds to `stats`.
  void drawPicture(const ModelPicture& picture, DrawStats& stats);
  /// Frees the GPU meshes the last draw did not use (uploaded again when a later draw needs
  /// them) and the per-frame lists' memory.
  DrawerRelease releaseUnused();
  /// GPU meshes uploaded now.
  [[nodiscard]] std::size_t gpuMeshCount() const { return meshes_.size(); }

 private:
  struct GpuMesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ibo = 0;
    GLsizei indexCount = 0;
    std::uint32_t version = 0;
    std::size_t bytes = 0;
    std::uint64_t lastDraw = 0;  // the draw that last used it
  };
  struct Instance {
    glm::mat4 model;
    glm::vec4 tint;
  };
  struct Item {
    MeshHandle mesh;
    MaterialHandle material;
    float depth;
    Instance instance;
  };

  const GpuMesh* gpuMesh(MeshHandle mesh);
  void drawSky(const Scene& scene, glm::vec4 viewport, DrawStats& stats);
  void drawItems(const std::vector<Item>& items, const glm::mat4& viewProj, glm::vec3 eye, const Sky& sky,
                 DrawStats& stats);
  void drawParticles(const Scene& scene, const glm::mat4& view, const glm::mat4& proj, DrawStats& stats);
  void drawTracers(const Scene& scene, const glm::mat4& viewProj, glm::vec3 eye, DrawStats& stats);

  Log& log_;
  GlProgram lit_;
  GlProgram sky_;
  GlProgram sprite_;
  GlProgram tracer_;
  GLuint instanceBuffer_ = 0;
  GLuint emptyVao_ = 0;
  GLuint spriteVao_ = 0;
  GLuint spriteBuffer_ = 0;
  GLuint tracerVao_ = 0;
  GLuint tracerBuffer_ = 0;
  std::unordered_map<std::uint32_t, GpuMesh> meshes_;
  std::vector<Item> opaque_;
  std::vector<Item> transparent_;
  std::vector<Instance> batch_;
  std::vector<float> spriteData_;
  std::vector<float> tracerData_;
  std::uint64_t draws_ = 0;
};

}  // namespace sf
