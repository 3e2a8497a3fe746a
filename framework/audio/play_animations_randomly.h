#pragma once

#include <vector>

#include "engine/animation/animation_clip.h"
#include "framework/audio/random_player.h"

namespace game {

// Idle animations: a random clip of the list becomes the animation's clip and plays, at random
// waits counted from the end of the clip. Between plays the object rests in its clip's end pose.
class PlayAnimationsRandomly final : public RandomPlayer {
 public:
  // Scene data.
  std::vector<engine::Ref<engine::AnimationClip>> randomAnimations;

  void PickNextPlayTime();
  void PlayAnimation();

  void OnEnable() override;
  void Start() override;

 protected:
  void PlayDue() override { PlayAnimation(); }
};

void RegisterPlayAnimationsRandomlyClass();

}  // namespace game
