#pragma once
#include "engine/render/RgbaImage.h"

namespace app {

/// The window's icon, drawn here at `size` x `size` pixels: an orange with a leaf and a splash of
/// juice, on a clear background.
[[nodiscard]] sf::RgbaImage windowIcon(int size = 64);

}  // namespace app
