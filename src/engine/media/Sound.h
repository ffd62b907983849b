#pragma once
#include <atomic>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace sf {

/// A sound held in memory: 44.1 kHz mono 16-bit PCM and a name. Its samples are set once, when
/// it is built or later by `provide` (from any thread), and never change after; audio devices
/// may cache their own form of it by `id()`.
class Sound {
 public:
  static constexpr int kSampleRate = 44100;

  /// A sound from 16-bit samples.
  Sound(std::string name, std::vector<std::int16_t> samples);
  /// A sound whose samples come later through `provide`; until then it has none.
  explicit Sound(std::string name);
  /// A sound from float samples in -1..1 (clamped outside it).
  static Sound fromFloat(std::string name, std::span<const float> samples);
  /// The samples of `from`, under its name and id (the data being the same).
  Sound(const Sound& from);
  Sound(Sound&& from) noexcept;
  Sound& operator=(const Sound&) = delete;
  Sound& operator=(Sound&&) = delete;
  ~Sound() = default;

  /// Sets the samples of a sound made without them; once only, before any reader sees them.
  void provide(std::vector<std::int16_t> samples);
  /// True once the samples are there.
  [[nodiscard]] bool ready() const { return ready_.load(std::memory_order_acquire); }

  /// The name, as recorded by the silent device and used in logs.
  [[nodiscard]] const std::string& name() const { return name_; }
  /// The PCM samples, at `kSampleRate`; empty while not `ready()`.
  [[nodiscard]] std::span<const std::int16_t> samples() const {
    return ready() ? std::span<const std::int16_t>(samples_) : std::span<const std::int16_t>();
  }
  /// Length in seconds (0 while not `ready()`).
  [[nodiscard]] float duration() const { return static_cast<float>(samples().size()) / kSampleRate; }
  /// Unique per built sound (a copy shares it, its data being the same).
  [[nodiscard]] std::uint64_t id() const { return id_; }

 private:
  std::string name_;
  std::vector<std::int16_t> samples_;
  std::uint64_t id_;
  std::atomic<bool> ready_;
};

}  // namespace sf
