#include "engine/audio/sdl_audio_output.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/resources/resources.h"

namespace engine {
namespace {

// Calls the open output after every frame; the world keeps its systems, so a closed output
// leaves it idle.
class SdlAudioPump final : public WorldSystem {
 public:
  explicit SdlAudioPump(World& world) : WorldSystem(world) {}

  SdlAudioOutput* output = nullptr;

  void EndFrame() override {
    if (output) output->Pump(world().clock().unscaledDeltaTime);
  }
};

constexpr std::size_t kBytesPerFrame = 2 * sizeof(float);

}  // namespace

SdlAudioOutput::SdlAudioOutput(World& world) : world_(world), mixer_(world) {}

SdlAudioOutput::~SdlAudioOutput() { Close(); }

bool SdlAudioOutput::Open() {
  if (device_ != 0) return true;
  const auto noDevice = [&](const char* reason) {
    if (!reportedNoDevice_) {
      Log::Warning("SdlAudioOutput.Open(): no sound device ({}); the game plays silent", reason);
      reportedNoDevice_ = true;
    }
    return false;
  };
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return noDevice(SDL_GetError());
    initialisedAudio_ = true;
  }
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the device takes, so the mix stays stereo float.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    noDevice(SDL_GetError());
    if (initialisedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    initialisedAudio_ = false;
    return false;
  }
  rate_ = have.freq;
  owedFrames_ = 0.0;
  sinceLastMix_ = 0.0;
  if (mixer_.folder().empty()) {
    const auto resources = Resources::Folder(world_);
    if (!resources.empty()) mixer_.SetFolder(resources.parent_path() / "audio");
  }
  world_.GetOrAddSystem<SdlAudioPump>().output = this;
  SDL_PauseAudioDevice(device_, 0);
  Log::Info("SdlAudioOutput.Open(): sound out through \"{}\" at {} Hz", SDL_GetCurrentAudioDriver(), rate_);
  return true;
}

void SdlAudioOutput::Close() {
  if (auto* pump = world_.GetSystem<SdlAudioPump>(); pump && pump->output == this) pump->output = nullptr;
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  device_ = 0;
  rate_ = 0;
  if (initialisedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  initialisedAudio_ = false;
}

double SdlAudioOutput::queuedSeconds() const {
  if (device_ == 0) return 0.0;
  return static_cast<double>(SDL_GetQueuedAudioSize(device_) / kBytesPerFrame) / rate_;
}

void SdlAudioOutput::Pump(double seconds) {
  if (device_ == 0) return;
  if (std::isfinite(seconds) && seconds > 0.0) sinceLastMix_ += seconds;
  const double queued = queuedSeconds() * rate_;
  const double room = kMaxQueuedSeconds * rate_ - queued;
  // Too far ahead (the device stalled or frames ran fast): skip a frame's sound, it drains.
  if (room < 1.0) {
    owedFrames_ = 0.0;
    return;
  }
  double wanted = owedFrames_ + (std::isfinite(seconds) && seconds > 0.0 ? seconds * rate_ : 0.0);
  // Starved (the first frame, or a slow one): fill up to the lead. A long stall queues no more
  // than the room left, so the sound does not fall behind the game.
  wanted = std::min(std::max(wanted, kLeadSeconds * rate_ - queued), room);
  const double whole = std::floor(wanted);
  owedFrames_ = wanted - whole;
  const auto frames = static_cast<std::size_t>(whole);
  if (frames == 0) return;
  buffer_.resize(frames * 2);
  mixer_.Mix(buffer_, rate_, sinceLastMix_);
  sinceLastMix_ = 0.0;
  for (float& sample : buffer_) sample = std::clamp(sample, -1.0f, 1.0f);
  if (SDL_QueueAudio(device_, buffer_.data(), static_cast<Uint32>(buffer_.size() * sizeof(float))) != 0) {
    Log::Error("SdlAudioOutput.Pump(): the device took no sound ({}); it is closed and the game plays silent",
               SDL_GetError());
    Close();
  }
}

}  // namespace engine
