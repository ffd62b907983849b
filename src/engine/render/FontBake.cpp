// Build-time tool: font_bake FONT.ttf OUT.cpp bakes the UI font's atlas into a C++ source.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/render/Font.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: font_bake FONT.ttf OUT.cpp\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto font = sf::Font::bake(ttf);
  if (!font) {
    std::fprintf(stderr, "font_bake: '%s' is not a TrueType font\n", argv[1]);
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << font->toSource();
  return out.good() ? 0 : 1;
}
