#include "engine/render/EmbeddedFont.h"
#include "engine/render/Font.h"

namespace sf {

// Apart from Font.cpp, so the build-time baker links without the data it makes.
const Font& Font::ui() {
  static const std::unique_ptr<Font> font = fromBaked(embedded::kUiFontBaked);
  return *font;
}

}  // namespace sf
