#pragma once

#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

// The record of one build scene in the level table: a component on a child of the table's object.
// Only the values the music and ambient players read are here so far.
class LevelData final : public engine::Behaviour {
 public:
  // Scene data.
  std::int32_t sceneIndex = 0;
  engine::Ref<engine::AudioClip> themeMusicLoop;
  engine::Ref<engine::AudioClip> ambientSound;
  // 0: the level does not start its theme; above 0: the theme fades out this long after the
  // level's start delay; below 0: it plays on.
  float musicPlayTime = -1.0f;
  bool fadeOnStartIfDefaultTrackPlaying = true;
};

void RegisterLevelDataClass();

}  // namespace game
