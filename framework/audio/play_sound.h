#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace game {

// A sound player for scenes: plays its clip on request and once for each interval after every
// enable; an animation may drive the source's volume and pitch through two transforms.
class PlaySound final : public engine::Behaviour {
 public:
  // Scene data.
  engine::Ref<engine::AudioClip> clip;
  // The own object's when empty in the first frame.
  engine::Ref<engine::AudioSource> audioSource;
  // Count the intervals in real time (through pause and slow motion) rather than game time.
  bool realTimeIntervals = false;
  // When set, the source's volume (pitch) follows the local x position of this transform.
  engine::Ref<engine::Transform> volumeHack;
  engine::Ref<engine::Transform> pitchHack;
  // Seconds after each enable at which the clip plays once.
  std::vector<float> intervals;

  // State: the countdowns of the intervals.
  std::vector<float> intervalsUpdated;

  void Play();
  void PlaySoundPlay() { Play(); }
  void PlayAudioSourceDefault();
  void Stop();
  void PlayIntervals();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
};

void RegisterPlaySoundClass();

}  // namespace game
