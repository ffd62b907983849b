#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace sf {

/// A sound held in memory: 44.1 kHz mono 16-bit PCM and a name. Immutable once built, so
/// audio devices may cache their own form of it by `id()`.
class Sound {
 public:
  static constexpr int kSampleRate = 44100;

  /// A sound from 16-bit samples.
  Sound(std::string name, std::vector<std::int16_t> samples);
  /// A sound from float samples in -1..1 (clamped outside it).
  static Sound fromFloat(std::string name, std::span<const float> samples);

  /// The name, as recorded by the silent device and used in logs.
  [[nodiscard]] const std::string& name() const { return name_; }
  /// The PCM samples, at `kSampleRate`.
  [[nodiscard]] std::span<const std::int16_t> samples() const { return samples_; }
  /// Length in seconds.
  [[nodiscard]] float duration() const { return static_cast<float>(samples_.size()) / kSampleRate; }
  /// Unique per built sound (a copy shares it, its data being the same).
  [[nodiscard]] std::uint64_t id() const { return id_; }

 private:
  std::string name_;
  std::vector<std::int16_t> samples_;
  std::uint64_t id_;
};

}  // namespace sf
