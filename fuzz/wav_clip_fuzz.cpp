// Reads outside bytes as a WAVE file: a read either refuses them or gives whole frames of
// samples in -1..1, and never reads past the bytes (the sanitisers watch a copy of exactly
// their size).
#include "engine/audio/wav_clip.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "engine/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::Log::SetSink(nullptr);
    return true;
  }();
  (void)quiet;
  const std::vector<std::uint8_t> bytes(data, data + size);
  const auto clip = engine::WavClip::Read(bytes, "fuzz");
  if (!clip) return 0;
  if (clip->channels() != 1 && clip->channels() != 2) std::abort();
  if (clip->sampleRate() < 1 || clip->sampleRate() > engine::WavClip::kMaxSampleRate) std::abort();
  if (clip->samples().size() % static_cast<std::size_t>(clip->channels()) != 0) std::abort();
  if (clip->samples().size() > size) std::abort();
  for (const float v : clip->samples())
    if (!std::isfinite(v) || v < -1.0f || v > 1.0f) std::abort();
  return 0;
}
