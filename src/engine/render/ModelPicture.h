#pragma once
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/AssetLibrary.h"
#include "engine/render/Material.h"

namespace sf {

class SceneObject;

/// A still picture of a 3D model: its drawn parts, seen from one side and framed to fill the
/// picture. The GL backend draws it once into a texture of `size` pixels (transparent around
/// the model) the first time a `Picture` widget shows it.
struct ModelPicture {
  struct Part {
    MeshHandle mesh;
    MaterialHandle material;
    glm::mat4 model{1.0f};  // relative to the model's root
    glm::vec4 tint{1.0f};
  };

  std::vector<Part> parts;
  glm::ivec2 size{256, 128};
  /// From the model towards the eye (need not be unit length).
  glm::vec3 viewDirection{0.0f, 0.0f, 1.0f};
  /// Share of the picture left empty on each side of the model.
  float margin = 0.06f;

  /// The parts of `root` and its whole tree that carry a Renderer, active or not (a model
  /// hidden in the scene still makes its picture), placed relative to `root`.
  [[nodiscard]] static ModelPicture of(const SceneObject& root, glm::ivec2 size, glm::vec3 viewDirection);

  /// The eye and the orthographic view-projection that frame every vertex of the parts.
  struct View {
    glm::vec3 eye{0.0f};
    glm::mat4 viewProjection{1.0f};
  };
  [[nodiscard]] View frame() const;
};

using PictureLibrary = AssetLibrary<ModelPicture>;

/// The app-wide picture library, which `Picture` widgets name their pictures in.
inline PictureLibrary& pictures() { return PictureLibrary::app(); }

}  // namespace sf
