#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include <GLES3/gl3.h>

#include "engine/gl/SceneDrawer.h"

namespace sf {

/// The textures of the app's model pictures (`sf::pictures()`): each is drawn once, on the
/// first frame that shows it (multisampled, resolved into a texture), and kept for the life
/// of the app, or until `release`. Needs a current context.
class PictureCache {
 public:
  explicit PictureCache(SceneDrawer& drawer) : drawer_(drawer) {}
  ~PictureCache();
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  /// The texture of the picture of that name and its size in pixels, drawing it now when it
  /// is new or its picture changed; a texture of 0 for a name the library lacks. Leaves the
  /// bound framebuffer, viewport and scissor as they were.
  struct Texture {
    GLuint id = 0;
    float aspect = 1.0f;  // width / height
  };
  Texture texture(std::string_view name);
  /// Frees every texture (drawn again when shown next); returns the bytes freed.
  std::size_t release();
  [[nodiscard]] std::size_t size() const { return textures_.size(); }
  /// What drawing the pictures has cost so far.
  [[nodiscard]] const DrawStats& stats() const { return stats_; }

 private:
  struct Entry {
    GLuint texture = 0;
    std::uint32_t version = 0;
    float aspect = 1.0f;
    std::size_t bytes = 0;
  };
  void draw(Entry& entry, std::uint32_t id);

  SceneDrawer& drawer_;
  std::unordered_map<std::uint32_t, Entry> textures_;
  DrawStats stats_;
};

}  // namespace sf
