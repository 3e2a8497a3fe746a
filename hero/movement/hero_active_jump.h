#pragma once

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"

namespace game {

class InputData;
class PlayerMovement;

// Jumps the hero on a quick swipe of the first finger along a direction (up on the screen by
// default). Runs after the movement in the frame, so a touch that the movement or the UI claimed
// is left alone; once a swipe jumped, its finger is claimed until it lifts.
class HeroActiveJump final : public engine::Behaviour {
 public:
  // The density assumed for a screen that reports none.
  static constexpr float kFallbackDpi = 160.0f;

  // Inches of vertical travel a swipe needs.
  float jumpThreshold = 0.2f;
  engine::Vector3 jumpDirection{0.0f, 1.0f, 0.0f};
  // Seconds: the longest touch that can still be a swipe.
  float ActiveInputTimeout = 0.2f;
  engine::Ref<PlayerMovement> hero;
  // Screen pixels where the current touch began.
  engine::Vector3 downPosition{0.0f};
  bool JumpInputDetectionEnded = false;
  bool jumpped = false;

  // Whether a touch lifted at `record` after beginning at `down` is a swipe that jumps, on a
  // screen of `dpi` dots per inch.
  [[nodiscard]] bool IsJumpSwipe(const InputData& record, engine::Vector3 down, float dpi) const;

  void Awake() override;
  void Update() override;
};

void RegisterHeroActiveJumpClass();

}  // namespace game
