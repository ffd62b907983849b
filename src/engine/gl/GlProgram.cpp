/*
 * Compiles a vertex and a fragment shader, links them and hands the program to a move-only owner
 * that deletes it. An id of 0 means empty throughout: default objects, moved-from objects and
 * failed builds all share that state. Compile and link failures are logged with the driver's own
 * message.
 */
#include "engine/gl/GlProgram.h"

#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace sf {

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

// Zeroing the source keeps its destructor from deleting the program that moved here.
GlProgram::GlProgram(GlProgram&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
  // Without this check, moving an object onto itself would delete its own program.
  if (this != &other) {
    if (id_) glDeleteProgram(id_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

namespace {

// The info log of a shader or a program, read with the matching pair of GL calls.
std::string infoLog(GLuint id, void (*getiv)(GLuint, GLenum, GLint*),
                    void (*getLog)(GLuint, GLsizei, GLsizei*, GLchar*)) {
  GLint length = 0;
  getiv(id, GL_INFO_LOG_LENGTH, &length);
  // The reported length counts the terminating zero. At least one zeroed byte is allocated, so an
  // absent log reads as an empty string.
  std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1));
  getLog(id, length, nullptr, text.data());
  return text.data();
}

GLuint compile(GLenum kind, std::string_view source, std::string_view name, Log& log) {
  const GLuint shader = glCreateShader(kind);
  const GLchar* text = source.data();
  // The length is passed along because a string_view need not end in a zero.
  const auto length = static_cast<GLint>(source.size());
  glShaderSource(shader, 1, &text, &length);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    log.write("gfx: shader '" + std::string(name) + (kind == GL_VERTEX_SHADER ? "' (vertex)" : "' (fragment)") +
              " failed: " + infoLog(shader, glGetShaderiv, glGetShaderInfoLog));
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram GlProgram::build(std::string_view name, ShaderSources sources, Log& log) {
  // Both shaders are compiled before either result is checked, so errors in both reach the log in
  // one run.
  const GLuint vs = compile(GL_VERTEX_SHADER, sources.vertex, name, log);
  const GLuint fs = compile(GL_FRAGMENT_SHADER, sources.fragment, name, log);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return {};
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // GL keeps a deleted shader alive while it is attached, so these go away together with the
  // program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    log.write("gfx: program '" + std::string(name) +
              "' failed to link: " + infoLog(program, glGetProgramiv, glGetProgramInfoLog));
    glDeleteProgram(program);
    return {};
  }
  return GlProgram(program);
}

}  // namespace sf
