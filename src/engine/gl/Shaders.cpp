/*
 * Pairs the vertex and fragment source of each GL program as string views over byte arrays linked
 * into the program. Nothing is copied or allocated, and the arrays have static storage, so a
 * returned view never dangles.
 */
#include "engine/gl/Shaders.h"

#include <cstddef>

// Generated from shaders/*.glsl by EmbedFile.cmake.
namespace sf::embedded {
// In C++ a const object at namespace scope is local to its file unless declared extern. The arrays
// have no bound here, so sizeof cannot measure them and each needs its size constant.
extern const unsigned char litVertex[], litFragment[], skyVertex[], skyFragment[], spriteVertex[], spriteFragment[],
    tracerVertex[], tracerFragment[], uiVertex[], uiFragment[];
extern const std::size_t litVertexSize, litFragmentSize, skyVertexSize, skyFragmentSize, spriteVertexSize,
    spriteFragmentSize, tracerVertexSize, tracerFragmentSize, uiVertexSize, uiFragmentSize;
}  // namespace sf::embedded

namespace sf::shaders {

namespace {
// The explicit length means the bytes need no terminating zero.
std::string_view text(const unsigned char* bytes, std::size_t size) {
  return {reinterpret_cast<const char*>(bytes), size};
}
}  // namespace

ShaderSources lit() {
  return {text(embedded::litVertex, embedded::litVertexSize), text(embedded::litFragment, embedded::litFragmentSize)};
}
ShaderSources sky() {
  return {text(embedded::skyVertex, embedded::skyVertexSize), text(embedded::skyFragment, embedded::skyFragmentSize)};
}
ShaderSources sprite() {
  return {text(embedded::spriteVertex, embedded::spriteVertexSize),
          text(embedded::spriteFragment, embedded::spriteFragmentSize)};
}
ShaderSources tracer() {
  return {text(embedded::tracerVertex, embedded::tracerVertexSize),
          text(embedded::tracerFragment, embedded::tracerFragmentSize)};
}
ShaderSources ui() {
  return {text(embedded::uiVertex, embedded::uiVertexSize), text(embedded::uiFragment, embedded::uiFragmentSize)};
}

}  // namespace sf::shaders
