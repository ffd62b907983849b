/*
 * Plays sounds on SDL_mixer channels: `chunkFor` converts a sound to the opened device's format,
 * and `playOn` sets the channel's volume and starts it. One-shots and loops search separate
 * channel ranges. `open` brings up SDL and the mixer before the constructor hooks the limiter into
 * the mixed output; the destructor undoes these steps in reverse. Chunks only point into the
 * cached buffers, so a buffer must outlive every channel that plays it.
 */
#include "engine/media/MixerAudioDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/media/Sound.h"

namespace sf {

namespace {

constexpr int kChunkFrames = 512;  // about 12 ms of latency at 44.1 kHz

// A volume of 1 gives 1 * 0.5 * 128 = 64, half the mixer's range; the clamp also holds negative or
// oversized products within 0..128.
int mixVolume(float v) {
  return std::clamp(static_cast<int>(std::lround(v * MixerAudioDevice::kHeadroom * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

void limit(void* limiter, Uint8* stream, int bytes) {
  // The device is opened as 16-bit with no format changes allowed.
  static_cast<Limiter*>(limiter)->process(
      {reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(bytes) / sizeof(std::int16_t)});
}

}  // namespace

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // No changes allowed: SDL converts to the hardware, and our chunks match the device exactly.
  if (Mix_OpenAudioDevice(Sound::kSampleRate, AUDIO_S16SYS, 1, kChunkFrames, nullptr, 0) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  Mix_AllocateChannels(kChannels);
  // Tags channels 2 to 31 as group 1, so that `start` can ask for the oldest one-shot without ever
  // being given a loop channel.
  Mix_GroupChannels(kLoopChannels, kChannels - 1, 1);
  return std::make_unique<MixerAudioDevice>(OpenKey{}, frequency, format, channels);
}

MixerAudioDevice::MixerAudioDevice(OpenKey, int frequency, std::uint16_t format, int channels)
    : frequency_(frequency),
      format_(format),
      outputChannels_(channels),
      channelVolume_(static_cast<std::size_t>(kChannels), 0.0f),
      limiter_(1.0f / kHeadroom, frequency) {
  // The mixer keeps this address and calls `limit` from its audio thread, so the object must stay
  // where it was built until the destructor removes the hook.
  Mix_SetPostMix(limit, &limiter_);
}

MixerAudioDevice::~MixerAudioDevice() {
  // The hook goes first, as `limiter_` is about to die, and the channels halt before the buffers
  // they read are freed.
  Mix_SetPostMix(nullptr, nullptr);
  Mix_HaltChannel(-1);
  for (auto& [id, c] : cache_) Mix_FreeChunk(c.chunk);
  cache_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerAudioDevice::playingChannels() const { return Mix_Playing(-1); }

Mix_Chunk* MixerAudioDevice::chunkFor(const Sound& sound) {
  if (auto it = cache_.find(sound.id()); it != cache_.end()) return it->second.chunk;
  const auto samples = sound.samples();
  // A sound that is not ready has no samples; nothing is cached for it, so a later call tries
  // again.
  if (samples.empty()) return nullptr;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, Sound::kSampleRate, format_, static_cast<Uint8>(outputChannels_),
                        frequency_) < 0) {
    return nullptr;
  }
  const std::size_t bytes = samples.size_bytes();
  Chunk c;
  // SDL converts in place and may need `len_mult` times the input size on the way, even if the
  // result is shorter.
  c.pcm.resize(bytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
  std::memcpy(c.pcm.data(), samples.data(), bytes);
  std::size_t outBytes = bytes;
  if (cvt.needed) {
    cvt.buf = c.pcm.data();
    cvt.len = static_cast<int>(bytes);
    if (SDL_ConvertAudio(&cvt) != 0) return nullptr;
    outBytes = static_cast<std::size_t>(cvt.len_cvt);
  }
  // The chunk refers to `pcm` without copying it. Moving the vector into the cache keeps its heap
  // block, so the pointer stays valid.
  c.chunk = Mix_QuickLoad_RAW(c.pcm.data(), static_cast<Uint32>(outBytes));
  if (!c.chunk) return nullptr;
  return cache_.emplace(sound.id(), std::move(c)).first->second.chunk;
}

// A paused channel still counts as playing here, so its sound is not replaced while everything is
// paused.
int MixerAudioDevice::freeChannel(int from, int to) const {
  for (int ch = from; ch < to; ++ch) {
    if (!Mix_Playing(ch)) return ch;
  }
  return -1;
}

void MixerAudioDevice::playOn(int channel, Mix_Chunk* chunk, float volume, int loops) {
  // The volume is set while the channel is idle, so the mixer thread never sees a stale one.
  channelVolume_[static_cast<std::size_t>(channel)] = volume;
  Mix_Volume(channel, mixVolume(volume * outputVolume()));
  Mix_PlayChannel(channel, chunk, loops);
}

void MixerAudioDevice::start(const Sound& sound, float volume) {
  Mix_Chunk* chunk = chunkFor(sound);
  if (!chunk) return;
  int ch = freeChannel(kLoopChannels, kChannels);
  if (ch < 0) {
    // Every channel busy: the newest sound wins over the one that has played longest.
    ch = Mix_GroupOldest(1);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
  }
  playOn(ch, chunk, volume, 0);
}

int MixerAudioDevice::startLoop(const Sound& sound, float volume) {
  Mix_Chunk* chunk = chunkFor(sound);
  const int ch = chunk ? freeChannel(0, kLoopChannels) : -1;
  if (ch < 0) return 0;
  playOn(ch, chunk, volume, -1);
  // Channel 0 becomes handle 1, which leaves 0 to mean that no loop started; `stopLoopOn`
  // subtracts the 1 again.
  return ch + 1;
}

void MixerAudioDevice::stopLoopOn(int handle) { Mix_HaltChannel(handle - 1); }

void MixerAudioDevice::masterChanged() {
  for (int ch = 0; ch < kChannels; ++ch) {
    Mix_Volume(ch, mixVolume(channelVolume_[static_cast<std::size_t>(ch)] * outputVolume()));
  }
}

}  // namespace sf

namespace sf {

void MixerAudioDevice::pauseAll() { Mix_Pause(-1); }

void MixerAudioDevice::resumeAll() { Mix_Resume(-1); }

std::size_t MixerAudioDevice::releaseCaches() {
  std::size_t freed = 0;
  for (auto it = cache_.begin(); it != cache_.end();) {
    bool playing = false;
    for (int ch = 0; ch < kChannels && !playing; ++ch) {
      // Both tests are needed: a channel that has finished may still report its last chunk.
      playing = Mix_Playing(ch) && Mix_GetChunk(ch) == it->second.chunk;
    }
    if (playing) {
      ++it;
      continue;
    }
    freed += it->second.pcm.capacity();
    // Frees the mixer's chunk record only; the samples go with the vector when the entry is
    // erased.
    Mix_FreeChunk(it->second.chunk);
    it = cache_.erase(it);
  }
  return freed;
}

}  // namespace sf
