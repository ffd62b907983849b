#pragma once
#include <string_view>

namespace sf {

/// A program's two GLSL ES 3.0 sources.
struct ShaderSources {
  std::string_view vertex;
  std::string_view fragment;
};

/// The programs of engine/gl/shaders/ (name.vert.glsl and name.frag.glsl), embedded at build
/// time; each stays valid for the whole run.
namespace shaders {
[[nodiscard]] ShaderSources lit();
[[nodiscard]] ShaderSources sky();
[[nodiscard]] ShaderSources sprite();
[[nodiscard]] ShaderSources tracer();
[[nodiscard]] ShaderSources ui();
}  // namespace shaders

}  // namespace sf
