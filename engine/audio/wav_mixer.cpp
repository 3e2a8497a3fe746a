#include "engine/audio/wav_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/storage/file_store.h"

namespace engine {

void WavMixer::SetSamples(const std::string& clipName, std::shared_ptr<const WavClip> samples) {
  samples_[clipName] = std::move(samples);
}

const WavClip* WavMixer::SamplesOf(const AudioClip& clip) {
  const auto known = samples_.find(clip.name());
  if (known != samples_.end()) return known->second.get();
  std::shared_ptr<const WavClip> read;
  const std::string file = clip.name() + ".wav";
  if (folder_.empty() || !FileStore::IsSafeName(file) || !FileStore(folder_).Exists(file)) {
    Log::Info("WavMixer.SamplesOf(): the clip \"{}\" has no {} in the audio folder; it plays silent", clip.name(), file);
  } else {
    read = WavClip::Load(folder_ / file);
  }
  // Remembered either way, so a missing or broken file is read and reported once.
  return (samples_[clip.name()] = std::move(read)).get();
}

void WavMixer::Mix(std::span<float> out, int rate, double secondsSinceLastMix) {
  std::fill(out.begin(), out.end(), 0.0f);
  next_.clear();
  const auto* system = world_.GetSystem<AudioSystem>();
  if (system && rate > 0) {
    const bool listenerPaused = AudioListener::pause();
    const double seconds = static_cast<double>(out.size() / 2) / rate;
    const auto play = [&](const AudioSource& source, const AudioClip& clip, bool main, double position, float gain) {
      const WavClip* samples = SamplesOf(clip);
      if (!samples) return;
      const double pitch = std::isfinite(source.pitch) ? source.pitch : 0.0;
      const bool loop = main && source.loop;
      Voice voice{source.GetObjectId(), clip.GetObjectId(), main, position, 0.0, false};
      // The clip's length is the one the source plays by; the file may be shorter or longer.
      const double length = clip.length() > 0.0f ? clip.length() : samples->length();
      const double from = ContinueFrom(voice, position, pitch, length, loop, secondsSinceLastMix);
      voice.mixedTo =
          gain > 0.0f ? MixVoice(out, rate, *samples, length, from, pitch, gain, loop) : from + seconds * pitch;
      next_.push_back(voice);
    };
    for (const AudioSource* source : system->sources()) {
      if (source->isPaused() || (listenerPaused && !source->ignoreListenerPause)) continue;
      const float gain = source->effectiveVolume();
      const AudioClip* clip = source->clip.Get();
      if (clip && source->isPlaying() && source->delayLeft() <= 0.0f) play(*source, *clip, true, source->time(), gain);
      for (const AudioSource::OneShot& shot : source->oneShots()) {
        if (const AudioClip* shotClip = shot.clip.Get()) play(*source, *shotClip, false, shot.time, gain * shot.volumeScale);
      }
    }
  }
  std::swap(last_, next_);
}

double WavMixer::ContinueFrom(const Voice& now, double position, double pitch, double length, bool loop,
                              double elapsed) {
  const double expected = std::isfinite(elapsed) && elapsed > 0.0 ? elapsed * pitch : 0.0;
  for (Voice& was : last_) {
    if (was.matched || was.source != now.source || was.clip != now.clip || was.main != now.main) continue;
    double drift = position - (was.heardAt + expected);
    // A loop that wrapped since is as far on as one that did not.
    if (loop && length > 0.0) drift = std::remainder(drift, length);
    // A short loop needs a tighter bound, or a jump by about its length would pass for none.
    if (std::abs(drift) > std::min(kDriftSeconds, length / 20.0)) continue;
    was.matched = true;
    return was.mixedTo;
  }
  return position;
}

double WavMixer::MixVoice(std::span<float> out, int rate, const WavClip& samples, double lengthSeconds,
                          double startSeconds, double pitch, float gain, bool loop) {
  const std::size_t frames = samples.frameCount();
  double length = lengthSeconds * samples.sampleRate();  // in frames of the file
  if (!(length > 0.0)) return startSeconds;
  // A length kept as a float misses the whole frames it means by a little.
  if (std::abs(length - std::round(length)) < 1e-3) length = std::round(length);
  const double step = pitch * samples.sampleRate() / rate;
  double position = startSeconds * samples.sampleRate();
  const bool stereo = samples.channels() == 2;
  // A clip longer than its file is silent after the samples.
  const auto at = [&](std::size_t frame, int channel) { return frame < frames ? samples.Sample(frame, channel) : 0.0f; };
  for (std::size_t i = 0; i + 1 < out.size(); i += 2) {
    if (position < 0.0 || position >= length) {
      if (!loop) return position / samples.sampleRate();
      position = std::fmod(position, length);
      if (position < 0.0) position += length;
      if (position >= length) position = 0.0;
    }
    const auto frame = static_cast<std::size_t>(position);
    // Past the last frame a loop reads its first one again; a clip that ends fades to silence.
    const std::size_t next = loop && static_cast<double>(frame + 1) >= length ? 0 : frame + 1;
    const auto fraction = static_cast<float>(position - static_cast<double>(frame));
    const float left = at(frame, 0) + (at(next, 0) - at(frame, 0)) * fraction;
    const float right = stereo ? at(frame, 1) + (at(next, 1) - at(frame, 1)) * fraction : left;
    out[i] += left * gain;
    out[i + 1] += right * gain;
    position += step;
  }
  return position / samples.sampleRate();
}

}  // namespace engine
