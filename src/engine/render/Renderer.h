#pragma once
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace sf {

/// Draws a mesh with a material at its object's world transform. The switch is the
/// component's enabled flag: it is drawn while live (enabled, object active in the hierarchy).
class Renderer : public Component {
 public:
  Renderer() = default;
  Renderer(MeshHandle mesh, MaterialHandle material) : mesh_(mesh), material_(material) {}

  [[nodiscard]] MeshHandle mesh() const { return mesh_; }
  void setMesh(MeshHandle mesh) { mesh_ = mesh; }
  [[nodiscard]] MaterialHandle material() const { return material_; }
  void setMaterial(MaterialHandle material) { material_ = material; }
  /// Per-object multiplier of colour and opacity (fades, hit flashes); opacity below 1 puts
  /// the object in the transparent pass.
  [[nodiscard]] glm::vec4 tint() const { return tint_; }
  void setTint(glm::vec4 tint) { tint_ = tint; }
  /// Turns drawing on or off (the same as `setEnabled`).
  void setVisible(bool on) { setEnabled(on); }
  /// True while it is drawn: enabled and its object active in the hierarchy.
  [[nodiscard]] bool isVisible() const { return isLive(); }

 private:
  MeshHandle mesh_;
  MaterialHandle material_;
  glm::vec4 tint_{1.0f};
};

}  // namespace sf
