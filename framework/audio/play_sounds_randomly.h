#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "framework/audio/random_player.h"

namespace game {

// Idle sounds: a random clip of the list once on the object's audio source, at random waits.
class PlaySoundsRandomly final : public RandomPlayer {
 public:
  // Scene data.
  std::vector<engine::Ref<engine::AudioClip>> randomSounds;

  void PickNextPlayTime();
  void PlaySound();

  void Start() override;

 protected:
  void PlayDue() override { PlaySound(); }
};

void RegisterPlaySoundsRandomlyClass();

}  // namespace game
