/*
 * Builds sounds either complete or waiting for `provide`, and gives each newly built one a fresh
 * id, while copies and moves keep the id of their source.
 */
#include "engine/media/Sound.h"

#include <cassert>
#include <cmath>
#include <utility>

namespace sf {

namespace {
std::atomic<std::uint64_t> nextSoundId{1};
}  // namespace

Sound::Sound(std::string name, std::vector<std::int16_t> samples)
    : name_(std::move(name)), samples_(std::move(samples)), id_(nextSoundId.fetch_add(1)), ready_(true) {}

Sound::Sound(std::string name) : name_(std::move(name)), id_(nextSoundId.fetch_add(1)), ready_(false) {}

Sound::Sound(const Sound& from)
    : name_(from.name_), samples_(from.samples().begin(), from.samples().end()), id_(from.id_), ready_(from.ready()) {}

Sound::Sound(Sound&& from) noexcept
    : name_(std::move(from.name_)), samples_(std::move(from.samples_)), id_(from.id_), ready_(from.ready()) {}

void Sound::provide(std::vector<std::int16_t> samples) {
  assert(!ready());
  samples_ = std::move(samples);
  // The release store comes after the samples are in place and pairs with the acquire in `ready`:
  // a thread that sees true also sees all the samples.
  ready_.store(true, std::memory_order_release);
}

Sound Sound::fromFloat(std::string name, std::span<const float> samples) {
  std::vector<std::int16_t> pcm;
  pcm.reserve(samples.size());
  for (float x : samples) {
    const float c = x > 1.0f ? 1.0f : (x > -1.0f ? x : -1.0f);  // NaN lands on -1
    // Scaling by 32767 maps -1 to -32767, so the output is symmetric and -32768 never occurs.
    pcm.push_back(static_cast<std::int16_t>(std::lrint(c * 32767.0f)));
  }
  return Sound(std::move(name), std::move(pcm));
}

}  // namespace sf
