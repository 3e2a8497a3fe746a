#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {

class AudioSystem;

// A simulated sound source: it keeps what plays, where in the clip and how loud, so behaviour
// that waits for a sound is testable headless. The audio system advances the play position at
// step 1 of each frame by the real (unscaled) frame time times pitch, while the source plays and
// is not paused and the listener is not paused (unless the source ignores the listener's pause):
// time scale 0 does not stop sound. A clip that does not loop stops at its end (no longer
// playing, time back to 0); a looping one wraps.
//
// Requests on a disabled source or one whose object is inactive do nothing, quietly. Disabling
// the source stops it. One-shots play beside the main clip, each from its start to its own end;
// Stop ends them too and Pause holds them.
class AudioSource final : public Behaviour {
 public:
  struct OneShot {
    Ref<AudioClip> clip;
    float volumeScale = 1.0f;
    double time = 0.0;
  };

  // Scene data.
  Ref<AudioClip> clip;
  bool loop = false;
  float volume = 1.0f;  // read clamped to 0..1
  float pitch = 1.0f;
  bool mute = false;
  bool playOnAwake = true;
  bool ignoreListenerVolume = false;
  bool ignoreListenerPause = false;
  float spatialBlend = 0.0f;
  int priority = 128;

  ~AudioSource() override;

  // Plays the clip: from the current position when stopped (0 after Stop or a clip's end), from
  // the start when it was playing or paused. Without a clip nothing plays.
  void Play();
  // Plays after this many seconds, counted like the play position (real time, held by pauses).
  // The source reads as playing while it waits.
  void PlayDelayed(float delay);
  void Stop();
  void Pause();
  void UnPause();
  void PlayOneShot(AudioClip* oneShotClip);
  void PlayOneShot(AudioClip* oneShotClip, float volumeScale);

  [[nodiscard]] bool isPlaying() const { return playing_ && !paused_; }
  [[nodiscard]] bool isPaused() const { return paused_; }
  // Play position in seconds. Setting it clamps to the clip's length.
  [[nodiscard]] float time() const { return static_cast<float>(time_); }
  void SetTime(float seconds);
  // The seconds of delay left before a delayed play starts.
  [[nodiscard]] float delayLeft() const { return static_cast<float>(delay_); }
  // What a mixer would apply: 0 when muted, else volume times the listener's volume (unless
  // ignored).
  [[nodiscard]] float effectiveVolume() const;
  // One-shots still playing, in the order they started; each ends on its own.
  [[nodiscard]] std::span<const OneShot> oneShots() const { return oneShots_; }
  // Every one-shot started since the source was created.
  [[nodiscard]] std::uint64_t oneShotsStarted() const { return oneShotsStarted_; }

  void OnEnable() override;
  void OnDisable() override;

  // Called by the audio system: advances by `realDelta` seconds of real time.
  void Advance(double realDelta, bool listenerPaused);

  static void RegisterReflection();

 private:
  [[nodiscard]] bool CanPlay() const { return isActiveAndEnabled() && !IsDestroyed(); }

  bool playing_ = false;
  bool paused_ = false;
  double time_ = 0.0;
  double delay_ = 0.0;
  std::vector<OneShot> oneShots_;
  std::uint64_t oneShotsStarted_ = 0;
  AudioSystem* system_ = nullptr;  // set while registered; the system outlives its sources
};

}  // namespace engine
