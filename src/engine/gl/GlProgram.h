#pragma once
#include <string>
#include <string_view>

#include <GLES3/gl3.h>

#include "engine/gl/Shaders.h"

namespace sf {

class Log;

/// A linked GL ES shader program; deletes it when it goes. Needs a current context.
class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(GlProgram&& other) noexcept;
  GlProgram& operator=(GlProgram&& other) noexcept;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  /// Compiles and links `#version 300 es` sources; on failure logs the compiler's message and
  /// returns an empty program.
  [[nodiscard]] static GlProgram build(std::string_view name, ShaderSources sources, Log& log);

  [[nodiscard]] bool valid() const { return id_ != 0; }
  [[nodiscard]] GLuint id() const { return id_; }
  /// The location of a uniform (-1 when the program has none of that name).
  [[nodiscard]] GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

 private:
  explicit GlProgram(GLuint id) : id_(id) {}
  GLuint id_ = 0;
};

}  // namespace sf
