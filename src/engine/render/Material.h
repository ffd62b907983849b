#pragma once
#include <glm/vec3.hpp>

#include "engine/render/AssetLibrary.h"
#include "engine/render/MeshData.h"

namespace sf {

/// How a surface is shaded: the toon-lit colour (multiplied by the mesh's vertex colours),
/// opacity (below 1: drawn in the transparent pass, sorted back to front), a self-lit
/// emissive, the strength of the warm rim light and of the hard highlight.
struct Material {
  glm::vec3 color{1.0f};
  float opacity = 1.0f;
  glm::vec3 emissive{0.0f};
  float rim = 1.0f;
  float gloss = 0.0f;
  bool unlit = false;
  bool doubleSided = false;

  [[nodiscard]] bool transparent() const { return opacity < 1.0f; }
};

using MeshHandle = AssetHandle<MeshData>;
using MaterialHandle = AssetHandle<Material>;
using MeshLibrary = AssetLibrary<MeshData>;
using MaterialLibrary = AssetLibrary<Material>;

/// The app-wide mesh library.
inline MeshLibrary& meshes() { return MeshLibrary::app(); }
/// The app-wide material library.
inline MaterialLibrary& materials() { return MaterialLibrary::app(); }

/// A colour from 0xRRGGBB.
[[nodiscard]] constexpr glm::vec3 rgb(unsigned hex) {
  return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
          static_cast<float>(hex & 0xFF) / 255.0f};
}

}  // namespace sf
