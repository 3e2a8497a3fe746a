#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/wav_mixer.h"

namespace engine {

class World;

// Sound out through SDL: once open, after every frame it mixes that frame's real time of what the
// world's audio sources play (see WavMixer) and queues it on the default device, keeping a short
// lead so that a slow frame does not starve the device and a stalled one does not pile up delay.
// Clips' samples come from the content's audio folder (next to its resources folder).
//
// Without a device the game stays silent: Open answers false and says why once. The output must
// not outlive its world.
class SdlAudioOutput {
 public:
  static constexpr int kRate = 44100;
  // Queued sound kept ahead of the device, and the most it may hold before frames are dropped.
  static constexpr double kLeadSeconds = 0.05;
  static constexpr double kMaxQueuedSeconds = 0.25;

  explicit SdlAudioOutput(World& world);
  ~SdlAudioOutput();
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  bool Open();
  void Close();
  [[nodiscard]] bool isOpen() const { return device_ != 0; }
  // The device's rate; 0 while closed.
  [[nodiscard]] int rate() const { return rate_; }
  [[nodiscard]] WavMixer& mixer() { return mixer_; }
  // Sound queued and not yet played; 0 while closed.
  [[nodiscard]] double queuedSeconds() const;

  // Mixes and queues `seconds` of sound (the world calls it after each frame while open).
  void Pump(double seconds);

 private:
  World& world_;
  WavMixer mixer_;
  std::uint32_t device_ = 0;
  int rate_ = 0;
  double owedFrames_ = 0.0;    // the part of a frame that the last pump could not queue
  double sinceLastMix_ = 0.0;  // real time the sources advanced by since the last mix
  bool initialisedAudio_ = false;
  bool reportedNoDevice_ = false;
  std::vector<float> buffer_;
};

}  // namespace engine
