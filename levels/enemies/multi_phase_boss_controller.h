#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Animation;
class AnimationClip;
class AnimationState;
}  // namespace engine

namespace game {

class BossPhase;

// A boss driven by one long main clip (its route), split into phases by the clip's events. A
// freezing phase pauses the route (main state at speed 0) until its kill goals are dead; at the
// end of the main clip the boss cross-fades to its looping end clip. Hidden from creation until
// its enemy set starts it.
class MultiPhaseBossController final : public engine::Behaviour {
 public:
  static constexpr float kEndLoopFadeLength = 0.5f;

  // Scene data.
  std::vector<engine::Ref<BossPhase>> phases;
  // The controller's own animation component when unset.
  engine::Ref<engine::Animation> animationNode;
  engine::Ref<engine::AnimationClip> mainAnimation;
  engine::Ref<engine::AnimationClip> endLoopingAnimation;
  std::int32_t currentPhase = 0;

  // Shows the boss and plays the main clip at the next frame.
  void StartSpawn();
  void Spawn();
  void StartPhase(std::int32_t newPhase);
  void EndPhase();
  void PlayEndLoop();
  // Hides the controller's parent object.
  void Disable();
  // A kill goal died.
  void OnKill(bool killed);

  void Awake() override;

 private:
  [[nodiscard]] BossPhase* CurrentPhase() const;
  [[nodiscard]] engine::AnimationState* MainState() const;
  [[nodiscard]] bool MainPlaying() const;
  // "PlayEndLoop" at the end of the main clip.
  void ScheduleEndLoop();
};

void RegisterMultiPhaseBossControllerClass();

}  // namespace game
