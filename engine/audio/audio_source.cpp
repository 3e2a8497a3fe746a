/*
 * Simulates playback as bookkeeping: a position, a start delay, a pause flag and a list of
 * one-shots. OnEnable registers the source with the world's AudioSystem and OnDisable takes it off
 * again. In between the system calls Advance, which uses up the delay, moves the position by time
 * and pitch, and drops what has ended.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_system.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// A position this close to a clip's end counts as the end (summed frame times round).
constexpr double kEndEpsilon = 1e-6;

// Whether a position moved off the clip, at either end.
bool PastEnd(double time, double length) { return time >= length - kEndEpsilon || time < 0.0; }

}  // namespace

// Covers a source freed while still registered; OnDisable clears system_, so nothing is removed
// twice.
AudioSource::~AudioSource() {
  if (system_) system_->Remove(*this);
}

void AudioSource::Play() {
  if (!CanPlay() || !clip) return;
  // A paused source still has playing_ set, so it restarts too. A stopped one keeps time_, which
  // lets SetTime choose where the next Play begins.
  if (playing_) time_ = 0.0;
  playing_ = true;
  paused_ = false;
  delay_ = 0.0;
}

void AudioSource::PlayDelayed(float delay) {
  if (!CanPlay() || !clip) return;
  Play();
  // Set after Play, which zeroes delay_. A negative or non-finite delay means an immediate start.
  delay_ = std::isfinite(delay) && delay > 0.0f ? delay : 0.0;
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  time_ = 0.0;
  delay_ = 0.0;
  oneShots_.clear();
}

void AudioSource::Pause() { paused_ = true; }

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(AudioClip* oneShotClip) { PlayOneShot(oneShotClip, 1.0f); }

void AudioSource::PlayOneShot(AudioClip* oneShotClip, float volumeScale) {
  if (!CanPlay()) return;
  if (!oneShotClip) {
    Log::Error("AudioSource.PlayOneShot(): \"{}\" was given no clip; nothing plays", GetName());
    return;
  }
  oneShots_.push_back({Ref<AudioClip>(oneShotClip), volumeScale, 0.0});
  ++oneShotsStarted_;
}

void AudioSource::SetTime(float seconds) {
  if (!std::isfinite(seconds)) {
    Log::Error("AudioSource.SetTime(): {} is no play position; \"{}\" stays at {}", seconds, GetName(), time_);
    return;
  }
  const AudioClip* c = clip.Get();
  // Without a clip the upper bound is 0, so the position becomes 0 whatever was asked.
  time_ = std::clamp(static_cast<double>(seconds), 0.0, c ? static_cast<double>(c->length()) : 0.0);
}

// A volume of 0.5 under a listener at 0.4 gives 0.2, or 0.5 when the listener is ignored.
float AudioSource::effectiveVolume() const {
  if (mute) return 0.0f;
  const float own = std::clamp(volume, 0.0f, 1.0f);
  return ignoreListenerVolume ? own : own * AudioListener::volume();
}

void AudioSource::OnEnable() {
  system_ = &gameObject()->world().GetOrAddSystem<AudioSystem>();
  system_->Add(*this);
  // Runs on each enable, not just the first; OnDisable has stopped the source, so it starts from 0
  // again.
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
  if (system_) system_->Remove(*this);
  system_ = nullptr;
}

void AudioSource::Advance(double realDelta, bool listenerPaused) {
  // Written as a negated comparison so that a NaN delta is rejected along with 0 and negative
  // ones.
  if (paused_ || (listenerPaused && !ignoreListenerPause) || !(realDelta > 0.0)) return;
  const double rate = std::isfinite(pitch) ? pitch : 0.0;

  if (playing_) {
    double played = realDelta;
    // The part of the frame left after the wait goes to the clip: with 0.05 s of delay and a 0.08
    // s frame, the clip plays 0.03 s.
    if (delay_ > 0.0) {
      const double waited = std::min(delay_, played);
      delay_ -= waited;
      played -= waited;
    }
    const AudioClip* c = clip.Get();
    if (!c) {
      playing_ = false;
      time_ = 0.0;
    } else if (played > 0.0) {
      const double length = c->length();
      time_ += played * rate;
      if (PastEnd(time_, length)) {
        // For a 2 s clip, 2.3 wraps to 0.3, and -0.3 (negative pitch) wraps to 1.7. A result
        // within the epsilon of the end becomes 0, so the next step does not count it as another
        // end. The length test keeps fmod from dividing by 0.
        if (loop && length > 0.0) {
          time_ = std::fmod(time_, length);
          if (time_ < 0.0) time_ += length;
          if (time_ >= length - kEndEpsilon) time_ = 0.0;
        } else {
          playing_ = false;
          time_ = 0.0;
        }
      }
    }
  }

  // One-shots take the whole frame, since the main clip's delay does not hold them, but they share
  // its pitch. One whose clip reference has gone null is dropped as well.
  for (OneShot& shot : oneShots_) shot.time += realDelta * rate;
  std::erase_if(oneShots_, [](const OneShot& shot) {
    const AudioClip* c = shot.clip.Get();
    return !c || PastEnd(shot.time, c->length());
  });
}

void AudioSource::RegisterReflection() {
  // The casts at the end choose the PlayOneShot overload for each entry, as the bare name would be
  // ambiguous.
  ClassDB::Class<AudioSource, Behaviour>("AudioSource")
      .Field("clip", &AudioSource::clip)
      .Field("loop", &AudioSource::loop)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("mute", &AudioSource::mute)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("ignoreListenerVolume", &AudioSource::ignoreListenerVolume)
      .Field("ignoreListenerPause", &AudioSource::ignoreListenerPause)
      .Field("spatialBlend", &AudioSource::spatialBlend)
      .Field("priority", &AudioSource::priority)
      .Method("Play", &AudioSource::Play)
      .Method("PlayDelayed", &AudioSource::PlayDelayed)
      .Method("Stop", &AudioSource::Stop)
      .Method("Pause", &AudioSource::Pause)
      .Method("UnPause", &AudioSource::UnPause)
      .Method("PlayOneShot", static_cast<void (AudioSource::*)(AudioClip*)>(&AudioSource::PlayOneShot))
      .Method("PlayOneShot", static_cast<void (AudioSource::*)(AudioClip*, float)>(&AudioSource::PlayOneShot));
}

}  // namespace engine
