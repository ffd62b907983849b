#pragma once
#include <cstddef>

namespace sf::embedded {

/// DejaVu Sans Bold, compiled into the binary (no font file is read at run time).
extern const unsigned char kUiFont[];
extern const std::size_t kUiFontSize;

}  // namespace sf::embedded
