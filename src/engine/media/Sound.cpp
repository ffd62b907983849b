#include "engine/media/Sound.h"

#include <atomic>
#include <cmath>
#include <utility>

namespace sf {

namespace {
std::atomic<std::uint64_t> nextSoundId{1};
}  // namespace

Sound::Sound(std::string name, std::vector<std::int16_t> samples)
    : name_(std::move(name)), samples_(std::move(samples)), id_(nextSoundId.fetch_add(1)) {}

Sound Sound::fromFloat(std::string name, std::span<const float> samples) {
  std::vector<std::int16_t> pcm;
  pcm.reserve(samples.size());
  for (float x : samples) {
    const float c = x > 1.0f ? 1.0f : (x > -1.0f ? x : -1.0f);  // NaN lands on -1
    pcm.push_back(static_cast<std::int16_t>(std::lrint(c * 32767.0f)));
  }
  return Sound(std::move(name), std::move(pcm));
}

}  // namespace sf
