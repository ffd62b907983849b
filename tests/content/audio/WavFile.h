/*
 * Writes a sound as a WAV file with the plain 44-byte header and reads such a file back. Both
 * directions go through small helpers that handle numbers byte by byte, lowest first as the format
 * asks, so the host's byte order does not matter. The reader takes nothing but the writer's exact
 * layout, which lets it use fixed offsets instead of walking through chunks.
 */
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/media/Sound.h"

// Mono 16-bit PCM WAV files, for listening to the synthesized sounds.
namespace sftest {

struct Wav {
  int sampleRate = 0;
  std::vector<std::int16_t> samples;
};

namespace wavdetail {
// 0x1234 is written as the bytes 34 12.
inline void put16(std::ofstream& f, std::uint16_t v) {
  const std::array<char, 2> b{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
  f.write(b.data(), 2);
}
inline void put32(std::ofstream& f, std::uint32_t v) {
  put16(f, static_cast<std::uint16_t>(v & 0xFFFF));
  put16(f, static_cast<std::uint16_t>(v >> 16));
}
// Starts at the highest byte and shifts down, so 44 AC gives 0xAC44. There is no bounds check
// here: the caller must know that `at + bytes` lies within the data.
inline std::uint32_t get(const std::vector<unsigned char>& d, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | d[at + static_cast<std::size_t>(i)];
  return v;
}
}  // namespace wavdetail

/// Writes `sound` as a WAV file; false when the file cannot be written.
inline bool writeWav(const std::filesystem::path& path, const sf::Sound& sound) {
  using namespace wavdetail;
  std::ofstream f(path, std::ios::binary);
  if (!f) return false;
  const auto bytes = static_cast<std::uint32_t>(sound.samples().size() * 2);
  f.write("RIFF", 4);
  // This size leaves out the first 8 bytes, the tag and the size itself: 44 - 8 = 36, plus the
  // samples.
  put32(f, 36 + bytes);
  f.write("WAVEfmt ", 8);
  put32(f, 16);
  put16(f, 1);  // PCM
  put16(f, 1);  // mono
  put32(f, sf::Sound::kSampleRate);
  // Bytes per second, then bytes per sample frame, then bits per sample; with one channel of 16
  // bits a frame is 2 bytes.
  put32(f, sf::Sound::kSampleRate * 2);
  put16(f, 2);
  put16(f, 16);
  f.write("data", 4);
  put32(f, bytes);
  for (std::int16_t s : sound.samples()) put16(f, static_cast<std::uint16_t>(s));
  // A stream keeps its error state, so this one test also reports a write that failed earlier.
  return static_cast<bool>(f);
}

/// Reads a mono 16-bit PCM WAV file as written by `writeWav`; nothing for any other file.
inline std::optional<Wav> readWav(const std::filesystem::path& path) {
  using namespace wavdetail;
  std::ifstream f(path, std::ios::binary);
  if (!f) return std::nullopt;
  const std::vector<unsigned char> d((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  const auto tag = [&](std::size_t at, std::string_view t) {
    return d.size() >= at + 4 && std::string_view(reinterpret_cast<const char*>(d.data() + at), 4) == t;
  };
  // The length comes first: the fixed offsets read below all lie within these 44 bytes.
  if (d.size() < 44 || !tag(0, "RIFF") || !tag(8, "WAVE") || !tag(12, "fmt ") || !tag(36, "data")) return std::nullopt;
  if (get(d, 20, 2) != 1 || get(d, 22, 2) != 1 || get(d, 34, 2) != 16) return std::nullopt;
  const std::uint32_t bytes = get(d, 40, 4);
  // The stated size must match the file exactly, which turns away cut-off files and those with
  // further chunks after the samples.
  if (bytes % 2 != 0 || d.size() != 44 + static_cast<std::size_t>(bytes)) return std::nullopt;
  Wav w;
  w.sampleRate = static_cast<int>(get(d, 24, 4));
  // The cast restores the sign: 0xFFFF becomes -1.
  for (std::size_t i = 44; i < d.size(); i += 2) w.samples.push_back(static_cast<std::int16_t>(get(d, i, 2)));
  return w;
}

}  // namespace sftest
