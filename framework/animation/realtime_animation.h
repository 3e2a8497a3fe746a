#pragma once

#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_state_ref.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Animation;
class AnimationClip;
}  // namespace engine

namespace game {

// Drives an object's clip states by the real-time clock instead of game time (always, or while
// the time scale is below a threshold), so they move on while the game is paused or slowed; or
// sets them to a global clock so that every such object shows the same frame.
class RealtimeAnimation final : public engine::Behaviour {
 public:
  // Scene data.
  bool realTimeAnimation = true;
  bool cappedRealtimeAnimation = false;
  bool globalSync = false;
  bool realTimeOnlyWhenSlow = false;
  float realTimeAnimationTimeScaleThreshold = 1.0f;
  engine::Ref<engine::Animation> animationNode;  // empty: the object's own
  std::vector<engine::Ref<engine::AnimationClip>> specificAnimations;  // empty: every state

  // State.
  std::vector<engine::AnimationStateRef> animationStateList;
  // The driven states; unset until the first frame found an animation.
  std::vector<engine::AnimationStateRef> animationStates;
  bool animationStatesSet = false;
  bool usingRealTime = false;

  // States to speed 0: only this component advances them.
  void UseRealTime();
  // States back to speed 1, advanced by the engine.
  void UseGameTime();
  void SetTimeState();

  void Start() override;
  void LateUpdate() override;
};

void RegisterRealtimeAnimationClass();

}  // namespace game
